// The thread's message queue (state.h holds it), as the event translation
// and the close signals feed it.
#pragma once

#include "state.h"

namespace platform {

// Appends a message for a window (no check that it exists).
void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Turns pending window-system events and close signals into posted messages.
void TranslatePendingEvents();

}  // namespace platform
