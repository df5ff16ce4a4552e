// How a home feeds the thread's message queue (state.h holds it): the
// funnels through which window-system events, close signals and lost
// windows become messages. What a key, a focus change or a request to close
// means in messages is written here once, for every home: a home says what
// happened in these terms and builds no message parameters of its own.
#pragma once

#include "platform/win32/types.h"

namespace platform {

// Appends a message for a window (no check that it exists).
void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// A key pressed (`down`), repeated while held (`down` and `repeat`), or let
// go, on `hwnd`: WM_KEYDOWN or WM_KEYUP with the virtual-key code, a repeat
// count of 1 and the home's scan code (0 where it has none; only its low
// byte is kept). The key's previous state is down on a repeat and on every
// release; a release is marked as the transition to up.
void PostKey(HWND hwnd, UINT virtualKey, bool down, bool repeat, UINT scanCode = 0);

// The keyboard focus came to `hwnd` (`focused`) or left it. Records whether
// the application is active and, on a change, tells `hwnd` with
// WM_ACTIVATEAPP: gaining posts that first, then WM_SETFOCUS; losing posts
// WM_KILLFOCUS first, then the application's deactivation.
void SetFocused(HWND hwnd, bool focused);

// Posts `message`, without arguments, to every window that is not being
// destroyed; false when there is none (nothing posted).
bool PostToEveryWindow(UINT message);

}  // namespace platform
