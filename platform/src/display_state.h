// The layer's display-mode state, shared by the display-mode calls and the
// window code.
//
// ChangeDisplaySettingsA only records a granted full-screen mode; the switch
// takes effect on the borderless pop-up window that covers the screen: the
// window code asks SwitchedDisplayMode() when it makes a WS_POPUP window and
// then calls ApplyDisplayModeTo() on it. Restoring the desktop takes every
// such window out of full screen and forgets the switch.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "display_mode_match.h"

namespace platform {

// The desktop's mode: the test seam's when set, otherwise display 0's
// desktop mode. None when SDL video cannot start.
std::optional<DisplayMode> DesktopDisplayMode();

// The modes display 0 offers (the test seam's list when set), each with its
// index in SDL's list of modes.
std::vector<DisplayMode> OfferedDisplayModes();

// The full-screen mode granted by ChangeDisplaySettingsA, none while the
// display is in its desktop mode.
std::optional<DisplayMode> SwitchedDisplayMode();

// The mode as the layer sees it: the switched mode, otherwise the desktop
// mode; all zero when neither is known.
DisplayMode CurrentDisplayMode();

// Puts a window into full screen in the switched mode and remembers it, so
// that RestoreDesktopMode can take it out again. Nothing without a switch.
void ApplyDisplayModeTo(SDL_Window* window);

// Takes every window the mode was applied to out of full screen and
// forgets the switched mode.
void RestoreDesktopMode();

// Called before an SDL window is destroyed, so that it is never touched again.
void ForgetWindow(SDL_Window* window);

// Back to the state at start-up: no switch, no full-screen windows. For the
// test seams, between tests.
void ResetDisplayState();

}  // namespace platform
