// The canvas as the native window (platform_core/native.h).
//
// The page has one canvas, so at most one window has a native window: the
// first one made takes the canvas, a second is refused as a window system
// refuses a window it cannot make. The canvas keeps its drawing size of the
// window's requested size, has no frame (the client area is the whole
// window) and stays centred by the page, wherever the window asks to be.
#include "page.h"
#include "platform_core/native.h"

namespace platform::native {

bool MakeWindow(Window& window, const PIXELFORMATDESCRIPTOR* /*format*/) {
  HomeState& home = state().home;
  if (window.native.canvas) return true;
  if (home.canvasOwner != nullptr && home.canvasOwner != window.handle) return false;
  home.canvasOwner = window.handle;
  window.native.canvas = true;
  return true;
}

void DestroyWindow(Window& window) {
  if (!window.native.canvas) return;
  page_hide_canvas();
  window.native = NativeWindow{};
  state().home.canvasOwner = nullptr;
}

// The page hosts in no window of another program.
std::uintptr_t RootWindowId() {
  return 0;
}

bool AdoptForeignWindow(Window&, std::uintptr_t) {
  return false;
}

bool ForeignWindowExists(const Window&) {
  return false;
}

void Show(Window& window, int cmdShow) {
  if (!window.native.canvas) return;
  // Minimised and hidden alike leave the page without the canvas.
  if (cmdShow == SW_HIDE || cmdShow == SW_SHOWMINIMIZED) {
    page_hide_canvas();
    return;
  }
  page_show_canvas(window.title.c_str(), window.cx, window.cy);
}

void FitFrame(Window&) {}

void ClientSize(const Window& window, int* width, int* height) {
  *width = window.cx;
  *height = window.cy;
}

bool OuterRect(const Window& window, RECT* rect) {
  if (!window.native.canvas) return false;
  *rect = RECT{0, 0, window.cx, window.cy};
  return true;
}

void ShowCursor(bool visible) {
  page_show_cursor(visible ? 1 : 0);
}

}  // namespace platform::native
