/*
 * Runs the message loop on one shared queue: window-system events are translated into posted
 * messages, peeking picks the next one, and dispatching calls the window's procedure directly.
 * Posted messages go first, then the quit flag, then paint requests, which are flags on the window
 * records rather than queue entries. Waiting polls the same three sources.
 */
#include "message_queue.h"

#include <SDL.h>

#include "handles.h"
#include "platform/window_services.h"
#include "seams.h"

namespace platform {

MessageQueue& queue() {
  static MessageQueue instance;
  return instance;
}

void ResetQueue() {
  queue() = MessageQueue{};
  ApplicationActive() = true;
}

namespace {

// The map is ordered by id and ids grow, so the window created first is painted first.
HWND WindowNeedingPaint() {
  for (auto& [id, window] : objects().windows) {
    if (window.needsPaint && !window.destroying) return window.handle;
  }
  return nullptr;
}

bool AnythingWaiting() {
  return !queue().posted.empty() || queue().quitPending || WindowNeedingPaint() != nullptr;
}

}  // namespace
}  // namespace platform

using platform::queue;

BOOL PeekMessageA(LPMSG msg, HWND, UINT, UINT, UINT removeFlags) {
  platform::TranslatePendingEvents();
  const bool remove = (removeFlags & PM_REMOVE) != 0;
  auto& q = queue();
  MSG found{};
  if (!q.posted.empty()) {
    found = q.posted.front();
    if (remove) q.posted.pop_front();
  } else if (q.quitPending) {
    // Reached only once the posted messages are drained, so anything posted before the quit
    // request is still delivered.
    found.message = WM_QUIT;
    found.wParam = static_cast<WPARAM>(q.quitCode);
    if (remove) q.quitPending = false;
  } else if (HWND paint = platform::WindowNeedingPaint()) {
    // Stays "waiting" until the window validates itself, as on the original.
    found.hwnd = paint;
    found.message = WM_PAINT;
  } else {
    return FALSE;
  }
  if (msg != nullptr) *msg = found;
  return TRUE;
}

BOOL WaitMessage() {
  for (;;) {
    platform::TranslatePendingEvents();
    if (platform::AnythingWaiting()) return TRUE;
    ++queue().waits;
    // The hook replaces the sleep, so it must itself make something wait in the queue, or this
    // loop keeps spinning.
    if (platform::seams::hooks().onWait) {
      platform::seams::hooks().onWait();
    } else if (platform::VideoStarted()) {
      // Bounded so that a close signal is noticed promptly.
      SDL_WaitEventTimeout(nullptr, 100);
    } else {
      SDL_Delay(10);
    }
  }
}

BOOL GetMessageA(LPMSG msg, HWND hWnd, UINT filterMin, UINT filterMax) {
  while (!PeekMessageA(msg, hWnd, filterMin, filterMax, PM_REMOVE)) WaitMessage();
  // Reads the message after peeking, so msg must not be null here.
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PostMessageA(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null window is accepted; DispatchMessageA later answers such a message with 0.
  if (hWnd != nullptr && platform::FindWindow(hWnd) == nullptr) return FALSE;
  // Turned into the flag, so that it too waits behind the posted messages.
  if (message == WM_QUIT && hWnd == nullptr) {
    PostQuitMessage(static_cast<int>(wParam));
    return TRUE;
  }
  queue().posted.push_back(MSG{hWnd, message, wParam, lParam, 0, {0, 0}});
  return TRUE;
}

LRESULT SendMessageA(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  platform::Window* window = platform::FindWindow(hWnd);
  if (window == nullptr || window->proc == nullptr) return 0;
  WNDPROC proc = window->proc;  // the record may go away while it runs
  return proc(hWnd, message, wParam, lParam);
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (msg == nullptr || msg->hwnd == nullptr) return 0;
  return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT DefWindowProcA(HWND hWnd, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(hWnd);
      return 0;
    case WM_PAINT:
      // Clears the paint flag; otherwise a window that ignores WM_PAINT would be handed it again
      // on every peek.
      ValidateRect(hWnd, nullptr);
      return 0;
    default:
      return 0;
  }
}

void PostQuitMessage(int exitCode) {
  queue().quitPending = true;
  queue().quitCode = exitCode;
}
