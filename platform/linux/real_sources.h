// The home's real sources (platform_core/sources.h), each defined in the file
// of its concern; home.cpp gathers them into native::RealSources().
#pragma once

#include "platform_core/sources.h"

namespace platform {

// SDL's performance counter and the millisecond clock derived from it
// (clock.cpp).
Clocks SystemClocks();
// Display 0's modes as SDL reports them (display_modes.cpp).
DisplayModes SystemDisplayModes();
// The message box: zenity's, else SDL's (message_box.cpp).
int ShowSystemMessageBox(const MessageBoxCall& call);
// SDL's wait for events, bounded so that a close signal is noticed promptly
// (event_translation.cpp).
void WaitForSystemEvents();

}  // namespace platform
