// How a home feeds the thread's message queue (state.h holds it): the
// funnels through which window-system events, close signals and lost
// windows become messages.
#pragma once

#include "platform/win32/types.h"

namespace platform {

// Appends a message for a window (no check that it exists).
void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Records whether the application holds the keyboard focus; on a change,
// posts WM_ACTIVATEAPP to `hwnd`.
void SetApplicationActive(HWND hwnd, bool active);

}  // namespace platform
