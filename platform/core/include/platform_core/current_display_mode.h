// The display's mode as the layer sees it now (display_modes.cpp): what
// EnumDisplaySettingsA reports and the screen size and pixel depth are read
// from.
#pragma once

#include <optional>

#include "platform_core_decisions/display_mode.h"

namespace platform {

// The full-screen mode ChangeDisplaySettingsA switched to (State::switchedMode),
// otherwise the desktop's from the state's display-mode source (sources.h);
// none when neither is known (no display).
std::optional<DisplayMode> KnownDisplayMode();
// The same, all zero when it is not known.
DisplayMode CurrentDisplayMode();

}  // namespace platform
