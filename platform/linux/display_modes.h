// The switched display mode on the window code's side.
//
// ChangeDisplaySettingsA (the core) records a granted full-screen mode
// (State::switchedMode); the switch takes effect on the borderless pop-up
// window that covers the screen: the window code looks for a switched mode
// when it makes a WS_POPUP window and then shows it in that mode. Restoring
// the desktop (native::RestoreDesktopDisplayMode) takes every such window
// out of full screen.
#pragma once

#include "platform_core/state.h"
#include "platform_core_decisions/display_mode.h"

namespace platform {

// Puts a window into full screen in `mode` and marks it, so that
// native::RestoreDesktopDisplayMode takes it out again; a real change of the
// screen's mode starts the display guardian first.
void ShowInDisplayMode(Window& window, const DisplayMode& mode);

}  // namespace platform
