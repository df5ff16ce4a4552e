// The thread's message queue, shared by the queue calls, the event
// translation and the test seams.
#pragma once

#include <deque>

#include "platform/messages.h"

namespace platform {

struct MessageQueue {
  std::deque<MSG> posted;
  bool quitPending = false;
  int quitCode = 0;
  int waits = 0;  // times WaitMessage blocked
};
MessageQueue& queue();

// Turns pending window-system events and close signals into posted messages.
void TranslatePendingEvents();

// Whether the application as a whole holds the keyboard focus, as last
// reported by WM_ACTIVATEAPP.
bool& ApplicationActive();

void ResetQueue();

}  // namespace platform
