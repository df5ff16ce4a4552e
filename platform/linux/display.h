// The primary display's modes, shared by the display-mode calls and the
// window code.
//
// ChangeDisplaySettingsA only records a granted full-screen mode; the switch
// takes effect on the borderless pop-up window that covers the screen: the
// window code looks for a switched mode when it makes a WS_POPUP window and
// then calls ApplySwitchedMode() on it. Restoring the desktop takes every
// such window out of full screen and forgets the switch.
#pragma once

#include <optional>
#include <vector>

#include "platform_core/state.h"
#include "platform_decisions/display_mode_match.h"

namespace platform {

// The desktop's mode, from the state's display-mode source (display 0's
// desktop mode unless a test replaced it). None when it cannot be known.
std::optional<DisplayMode> DesktopDisplayMode();

// The modes the display offers, from the same source; display 0's carry
// their index in SDL's list of modes.
std::vector<DisplayMode> OfferedDisplayModes();

// Puts a window into full screen in the switched mode (nothing without a
// switch) and marks it, so that RestoreDesktopMode takes it out again.
void ApplySwitchedMode(Window& window);

// Takes every marked window out of full screen and forgets the switched mode.
void RestoreDesktopMode();

}  // namespace platform
