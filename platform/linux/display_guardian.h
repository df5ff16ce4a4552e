// The display guardian: a small process of the layer's own that puts the
// display configuration back when the program ends without doing so itself.
//
// Windows undoes a temporary mode change (CDS_FULLSCREEN) when the process
// that made it ends, however it ends. On X11 nothing does: a program killed,
// crashed or cut off from its X server leaves the screen in its mode. So
// before the first real switch the layer starts the guardian helper (see
// DisplayGuardianCandidates), which records the screen size and every CRTC's
// mode, position, rotation and outputs over its own X connection, and then
// waits on a socket from the program. The socket closes when the program
// ends, whichever way; the guardian then puts back what still differs and
// exits. The normal teardown restores the mode itself first and then ends
// the guardian, which finds nothing to do. A windowed run starts none.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace platform {

// Starts the guardian for the X display `window` is on, unless one runs
// already, and returns once it has recorded the configuration. When it
// cannot be started the switch goes ahead without it, after one line on
// standard error. Nothing on other video drivers.
void StartDisplayGuardian(SDL_Window* window);

// Called once the program has put the display back: the guardian checks,
// finds nothing to do and ends; waits (briefly) for it.
void StopDisplayGuardian();

// Where the helper is looked for, in order: beside the running program (the
// build tree), then in its installed helper directory relative to the
// program's own directory (make install).
std::vector<std::string> DisplayGuardianCandidates();

}  // namespace platform
