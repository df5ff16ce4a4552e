// The thread's message queue: posted messages first, then the quit message,
// then WM_PAINT for a window that needs painting; and the funnels that
// feed it (queue.h), where keys, focus and the close of every window become
// messages for all homes.
#include <cassert>

#include "platform/win32/messages.h"
#include "platform_core/native.h"
#include "platform_core/queue.h"
#include "platform_core/state.h"

namespace platform {
namespace {

// The map is ordered by handle value and handles only grow, so the oldest window needing paint is
// picked. It is picked again until it is validated, and later windows wait behind it.
HWND WindowNeedingPaint() {
  for (auto& [id, window] : state().windows) {
    if (window.needsPaint && !window.destroying) return window.handle;
  }
  return nullptr;
}

// Must test the same three sources as PeekMessageA: otherwise WaitMessage could block on a message
// that is ready, or return with nothing to fetch.
bool AnythingWaiting() {
  const MessageQueue& q = state().queue;
  return !q.posted.empty() || q.quitPending || WindowNeedingPaint() != nullptr;
}

}  // namespace

// The message's time and cursor position are left at zero.
void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  state().queue.posted.push_back(MSG{hwnd, message, wParam, lParam, 0, {0, 0}});
}

void PostKey(HWND hwnd, UINT virtualKey, bool down, bool repeat, UINT scanCode) {
  // The flags are lParam's high word: the scan code in its low byte,
  // KF_REPEAT (the key was down before) and KF_UP (the key goes up).
  UINT flags = scanCode & 0xFF;
  if (!down) {
    flags |= KF_REPEAT | KF_UP;
  } else if (repeat) {
    flags |= KF_REPEAT;
  }
  Post(hwnd, down ? WM_KEYDOWN : WM_KEYUP, virtualKey, MAKELPARAM(1, static_cast<WORD>(flags)));
}

void SetFocused(HWND hwnd, bool focused) {
  bool& active = state().applicationActive;
  const bool changed = active != focused;
  active = focused;
  if (focused) {
    if (changed) Post(hwnd, WM_ACTIVATEAPP, TRUE, 0);
    Post(hwnd, WM_SETFOCUS, 0, 0);
  } else {
    Post(hwnd, WM_KILLFOCUS, 0, 0);
    if (changed) Post(hwnd, WM_ACTIVATEAPP, FALSE, 0);
  }
}

bool PostToEveryWindow(UINT message) {
  if (!AnyWindowOpen()) return false;
  for (auto& [id, window] : state().windows) {
    if (!window.destroying) Post(window.handle, message, 0, 0);
  }
  return true;
}

}  // namespace platform

// Window-system events are translated first, so input that has just arrived can be returned by
// this same call. When nothing waits, the result is FALSE and `msg` is left untouched.
BOOL PeekMessageA(LPMSG msg, HWND hWnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  assert(hWnd == nullptr && filterMin == 0 && filterMax == 0 && "only the whole-queue filter is supported");
  (void)hWnd, (void)filterMin, (void)filterMax;
  platform::native::TranslatePendingEvents();
  const bool remove = (removeFlags & PM_REMOVE) != 0;
  auto& q = platform::state().queue;
  MSG found{};
  if (!q.posted.empty()) {
    found = q.posted.front();
    if (remove) q.posted.pop_front();
  } else if (q.quitPending) {
    found.message = WM_QUIT;
    found.wParam = static_cast<WPARAM>(q.quitCode);
    // The quit message is delivered once; without PM_REMOVE the flag stays set and the next call
    // finds it again.
    if (remove) q.quitPending = false;
  } else if (HWND paint = platform::WindowNeedingPaint()) {
    // Stays "waiting" until the window validates itself.
    found.hwnd = paint;
    found.message = WM_PAINT;
  } else {
    return FALSE;
  }
  // With a null `msg` a message is still taken off the queue when PM_REMOVE is given.
  if (msg != nullptr) *msg = found;
  return TRUE;
}

// Each return of the wait source leads to another translate and check, so waking without a message
// only goes round the loop again.
BOOL WaitMessage() {
  for (;;) {
    platform::native::TranslatePendingEvents();
    if (platform::AnythingWaiting()) return TRUE;
    platform::State& s = platform::state();
    ++s.queue.waits;
    s.sources.waitForEvents();
  }
}

// `msg` must not be null, since it is read after the fetch. WaitMessage removes nothing, so the
// loop goes back to PeekMessageA to take the message. FALSE means WM_QUIT, which ends a caller's
// message loop.
BOOL GetMessageA(LPMSG msg, HWND hWnd, UINT filterMin, UINT filterMax) {
  while (!PeekMessageA(msg, hWnd, filterMin, filterMax, PM_REMOVE)) WaitMessage();
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL TranslateMessage(const MSG*) {
  return FALSE;
}

// A null window is accepted and its message queued. WM_QUIT without a window becomes the quit flag
// instead, so it is delivered after messages already posted.
BOOL PostMessageA(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hWnd != nullptr && platform::FindWindow(hWnd) == nullptr) return FALSE;
  if (message == WM_QUIT && hWnd == nullptr) {
    PostQuitMessage(static_cast<int>(wParam));
    return TRUE;
  }
  platform::Post(hWnd, message, wParam, lParam);
  return TRUE;
}

// A second call before delivery replaces the exit code and still yields a single WM_QUIT.
void PostQuitMessage(int exitCode) {
  auto& q = platform::state().queue;
  q.quitPending = true;
  q.quitCode = exitCode;
}
