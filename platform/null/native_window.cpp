// Windows in the null home are their records: a native window is only
// marked as made, its client area is the requested size (or the switched
// mode's, for a pop-up shown full screen), it has no frame, and its default
// position is the screen's origin; there is no other program's window to
// host in. A GL context draws into a pbuffer of the
// window's own (gl_context.cpp).
#include "gl_display.h"
#include "platform_core/native.h"

namespace platform::native {

bool MakeWindow(Window& window, const PIXELFORMATDESCRIPTOR*) {
  NativeWindow& n = window.native;
  if (!n.made) {
    n.made = true;
    n.fullScreen = (window.style & WS_POPUP) != 0 && state().switchedMode.has_value();
  }
  return true;
}

void DestroyWindow(Window& window) {
  DestroyWindowSurface(window);
  window.native = NativeWindow{};
}

// Tests make no window of another program here: there is none to host in.
std::uintptr_t RootWindowId() {
  return 0;
}

bool AdoptForeignWindow(Window&, std::uintptr_t) {
  return false;
}

bool ForeignWindowExists(const Window&) {
  return false;
}

void Show(Window&, int) {}

void FitFrame(Window&) {}

void ClientSize(const Window& window, int* width, int* height) {
  const std::optional<DisplayMode>& mode = state().switchedMode;
  if (window.native.fullScreen && mode) {
    *width = mode->width;
    *height = mode->height;
    return;
  }
  *width = window.cx;
  *height = window.cy;
}

bool OuterRect(const Window& window, RECT* rect) {
  if (!window.native.made) return false;
  int width = 0, height = 0;
  ClientSize(window, &width, &height);
  const bool placed = window.x != CW_USEDEFAULT && !window.native.fullScreen;
  rect->left = placed ? window.x : 0;
  rect->top = placed ? window.y : 0;
  rect->right = rect->left + width;
  rect->bottom = rect->top + height;
  return true;
}

void ShowCursor(bool) {}

}  // namespace platform::native
