// Choosing and starting SDL's video driver, and saying truthfully why none
// started.
#pragma once

#include <string>

namespace platform {

// Starts SDL's video subsystem on the first driver that works: the ones
// SDL_VIDEODRIVER names (a comma-separated list) when it is set, otherwise
// x11 and then, in a Wayland session (WAYLAND_DISPLAY set), wayland. SDL's
// headless drivers are used only when asked for by name. When none starts,
// `error` gets one line: the values of DISPLAY, WAYLAND_DISPLAY and
// SDL_VIDEODRIVER, and each driver tried with what failed.
bool StartVideoDriver(std::string* error);

}  // namespace platform
