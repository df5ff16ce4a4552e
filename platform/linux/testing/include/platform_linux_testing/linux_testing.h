// Test seams of the Linux home, beside the core's (platform_testing/
// testing.h, which this includes): the close signals, the display
// connection, the native SDL window behind a record, full screen as the
// home shows it, and the font mapper. Linked by tests only.
#pragma once

#include <cstdint>
#include <string>

#include "platform_testing/testing.h"

namespace platform::testing {

// Close signals: how long one may wait to be answered before a later one
// ends the process (instead of the real 5 s); whether one has arrived since
// the last Reset, and whether it still waits to become WM_CLOSE.
void SetCloseSignalGrace(std::int64_t nanoseconds);
bool CloseSignalReceived();
bool CloseSignalPending();

// Connects to the display now; false with the reason when it cannot.
bool StartVideo(std::string* error = nullptr);

// The window's native SDL window (an SDL_Window*), null until it is made.
void* NativeWindowOf(HWND hwnd);
// Whether a window is shown full screen in the switched mode.
bool IsFullScreen(HWND hwnd);

// The font mapper replaced: every face then resolves to `file`; "" means the
// mapper finds no font, so wglUseFontBitmapsA fails and builds no lists.
// UseRealFontMapper puts fontconfig back (Reset does too).
void SetFontMapperResult(const std::string& file);
void UseRealFontMapper();

}  // namespace platform::testing
