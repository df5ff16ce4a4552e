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

// The desktop's mode: the test seam's when set, otherwise display 0's
// desktop mode. None when SDL video cannot start.
std::optional<DisplayMode> DesktopDisplayMode();

// The modes display 0 offers (the test seam's list when set), each with its
// index in SDL's list of modes.
std::vector<DisplayMode> OfferedDisplayModes();

// Puts a window into full screen in the switched mode (nothing without a
// switch) and marks it, so that RestoreDesktopMode takes it out again.
void ApplySwitchedMode(Window& window);

// Takes every marked window out of full screen and forgets the switched mode.
void RestoreDesktopMode();

}  // namespace platform
