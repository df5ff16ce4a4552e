// SDL events become window messages here and nowhere else.
//
//   key press / auto-repeat    -> PostKey (queue.h): WM_KEYDOWN, marked as a repeat
//   key release                -> PostKey: WM_KEYUP
//   size change                -> WM_SIZE (client size in pixels)
//   minimised                  -> WM_SIZE (SIZE_MINIMIZED, 0 x 0)
//   exposure                   -> the window needs paint (WM_PAINT)
//   focus gained / lost        -> SetFocused (queue.h): the activation and the focus messages
//   close button               -> WM_CLOSE
//   SIGINT / SIGTERM / SIGHUP  -> WM_CLOSE to every top-level window (close_signals.h)
//   X error about our window   -> WM_CLOSE to that window (x_errors.h)
//   Wayland compositor gone    -> one line on standard error, exit code 1
//                                 (wayland_connection.h)
#include <SDL.h>

#include "close_signals.h"
#include "native_window.h"
#include "platform/win32/windows.h"
#include "platform_core/native.h"
#include "platform_core/queue.h"
#include "platform_linux_decisions/virtual_keys.h"
#include "video.h"
#include "wayland_connection.h"
#include "x_errors.h"

namespace platform {
namespace {

LPARAM ClientSizeParam(const Window& window) {
  int width = 0, height = 0;
  native::ClientSize(window, &width, &height);
  return MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(height));
}

void TranslateWindowEvent(const SDL_WindowEvent& e) {
  Window* window = WindowFromSdlId(e.windowID);
  if (window == nullptr || window->destroying) return;
  HWND hwnd = window->handle;
  // The window manager reports its frame some time after the window is
  // shown: fit the outer size as soon as it is known.
  if (window->shown) native::FitFrame(*window);
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      Post(hwnd, WM_SIZE, e.event == SDL_WINDOWEVENT_MAXIMIZED ? SIZE_MAXIMIZED : SIZE_RESTORED,
           ClientSizeParam(*window));
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      Post(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      InvalidateRect(hwnd, nullptr, FALSE);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      SetFocused(hwnd, true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      SetFocused(hwnd, false);
      AskWhetherOurWindowsExist();  // another client may have destroyed it
      break;
    case SDL_WINDOWEVENT_CLOSE:
      Post(hwnd, WM_CLOSE, 0, 0);
      break;
    default:
      break;
  }
}

// The window a key went to. SDL names none while it has not yet taken in
// that one of its windows got the focus (it waits a moment after a focus
// change under a window manager), though the key went to that window: it
// is the program's only shown window then.
Window* KeyWindow(Uint32 windowId) {
  if (Window* window = WindowFromSdlId(windowId)) return window;
  Window* shown = nullptr;
  for (auto& [id, window] : state().windows) {
    if (!window.shown || window.destroying || window.native.sdl == nullptr) continue;
    if (shown != nullptr) return nullptr;
    shown = &window;
  }
  return shown;
}

void TranslateKeyEvent(const SDL_KeyboardEvent& e) {
  Window* window = KeyWindow(e.windowID);
  if (window == nullptr || window->destroying) return;
  const UINT key = VirtualKeyFromSdl(e.keysym.sym);
  if (key == 0) return;
  // The scan code is SDL's own numbering of the physical keys, not the PC
  // keyboard's codes that Windows reports; the program reads only the key.
  PostKey(window->handle, key, e.type == SDL_KEYDOWN, e.repeat != 0, static_cast<UINT>(e.keysym.scancode));
}

void Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(e.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      TranslateKeyEvent(e.key);
      break;
    case SDL_QUIT:
      // With SDL's signal handlers off and no quit on the last window's
      // close, SDL's Wayland driver sends this only when the compositor
      // has closed the connection: nothing can be shown or torn down there
      // any more, as after a lost X connection (x_errors.h).
      if (SDL_strcasecmp(SDL_GetCurrentVideoDriver(), "wayland") == 0) {
        EndForLostWaylandConnection();
      }
      break;
    default:
      break;
  }
}

}  // namespace

namespace native {

void TranslatePendingEvents() {
  TranslateCloseSignal();
  if (!VideoStarted()) return;
  // One pump, and the connection looked at before it (wayland_connection.h);
  // what arrives after it is for the next call.
  EndIfWaylandConnectionLost();
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) Translate(event);
  // Windows that X errors showed to be gone: x_errors.h.
  CloseWindowsLostToXErrors();
}

}  // namespace native

void native::RealWaitForEvents() {
  if (VideoStarted()) {
    EndIfWaylandConnectionLost();
    // Bounded so that a close signal is noticed promptly.
    SDL_WaitEventTimeout(nullptr, 100);
  } else {
    SDL_Delay(10);
  }
}

}  // namespace platform
