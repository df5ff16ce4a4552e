// Page events become window messages here and nowhere else, and this is
// where the program's loop gives the browser its turn.
//
//   key press / auto-repeat       -> PostKey (queue.h): WM_KEYDOWN, marked as a repeat;
//                                    an on-screen key held down repeats as a keyboard key does
//   key release                   -> PostKey: WM_KEYUP
//   focus or visibility changed   -> SetFocused (queue.h): the activation and the focus messages
//   full screen left (Escape)     -> PostToEveryWindow (queue.h): WM_CLOSE, as Esc does on the
//                                    desktop, when the full screen was ours (HomeState::fullScreen)
//   the WebGL context lost        -> the program stops, as on a lost display connection
//
// The loop never returns to the browser by itself: PeekMessageA and
// WaitMessage translate events first, and with nothing waiting the
// translation yields to the browser (page_yield) and takes what arrived
// meanwhile. The pacing stays the program's own: a yield costs microseconds,
// not a frame.
#include "page.h"
#include "platform/win32/messages.h"
#include "platform_web_gl/canvas_context.h"
#include "platform_core/native.h"
#include "platform_core/queue.h"
#include "platform_web_decisions/web_decisions.h"

namespace platform {
namespace {

// RealWaitForEvents comes back at least this often, for the caller to look again.
constexpr int kLongestWaitMs = 100;

bool MessagesWaiting() {
  const MessageQueue& q = state().queue;
  return !q.posted.empty() || q.quitPending;
}

void Translate(int type, const char* key, const char* code, int flag) {
  HWND canvas = state().home.canvasOwner;
  switch (type) {
    case web::kKeyDown:
    case web::kKeyUp: {
      const UINT vk = web::VirtualKeyFromBrowser(key, code);
      if (vk == 0 || canvas == nullptr) return;
      // The browser gives no scan code.
      PostKey(canvas, vk, type == web::kKeyDown, flag != 0);
      return;
    }
    case web::kActivation:
      // Reported again when the canvas is shown.
      if (canvas == nullptr) return;
      SetFocused(canvas, flag != 0);
      return;
    case web::kFullScreenLeft:
      // The page reports every change; ours is left only once.
      if (!state().home.fullScreen) return;
      state().home.fullScreen = false;
      PostToEveryWindow(WM_CLOSE);
      return;
    default:
      return;
  }
}

void TakePageEvents() {
  char key[32];
  char code[32];
  int flag = 0;
  for (int type; (type = page_next_event(key, sizeof key, code, sizeof code, &flag)) != web::kNoEvent;) {
    Translate(type, key, code, flag);
  }
}

// Looked at whenever the program has been away: nothing is drawn into a
// context the browser has taken back.
void EndIfContextLost() {
  if (web_gl::CanvasContextLost()) page_end_context_lost();
}

}  // namespace

void native::TranslatePendingEvents() {
  if (!MessagesWaiting()) page_yield();
  EndIfContextLost();
  TakePageEvents();
}

void native::RealWaitForEvents() {
  page_wait(kLongestWaitMs);
  EndIfContextLost();
}

}  // namespace platform
