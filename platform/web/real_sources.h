// The web home's real sources (platform_core/sources.h), each defined in the
// file of its concern; home.cpp gathers them into native::RealSources().
#pragma once

#include "platform_core/sources.h"

namespace platform {

// The browser's monotonic clock (clock.cpp).
Clocks PageClocks();
// The canvas's one mode, 640 x 480 x 32 (display_modes.cpp).
DisplayModes PageDisplayModes();
// The page's modal dialog (message_box.cpp).
int ShowPageDialog(const MessageBoxCall& call);
// A yield until the page has an event for the program, at most 100 ms
// (event_translation.cpp).
void WaitForPageEvents();

}  // namespace platform
