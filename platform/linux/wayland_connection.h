// The connection to the Wayland compositor, when SDL's video runs on one.
//
// When the compositor goes (it crashed, or the session ended) nothing can be
// shown or torn down any more: the program says so in one line and ends with
// exit code 1, as after a lost X connection (x_errors.h).
//
// SDL tells of the loss with SDL_QUIT when its own read of the connection
// fails. A read made during a buffer swap, for the GL driver's own event
// queue, can meet the loss first while events for the main queue wait unread
// behind it; from there libdecor's next dispatch, inside SDL's event pump,
// loops for ever. So the connection is looked at before every pump.
#pragma once

namespace platform {

// Ends the program as above when the connection of our windows has failed;
// nothing on X11 or with no window.
void EndIfWaylandConnectionLost();

// The one line and exit code 1.
[[noreturn]] void EndForLostWaylandConnection();

}  // namespace platform
