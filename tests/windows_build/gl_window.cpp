/*
 * Builds a window, its device context, a pixel format and a current OpenGL context in that order,
 * each step needing the one before; a failed step returns early and leaves context_ null, so
 * Ready() is false.
 */
#include "gl_window.h"

#include <GL/gl.h>

namespace {

LRESULT CALLBACK TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

const char* WindowClass() {
  // The static's initializer runs once, so later windows reuse the one registered class.
  static const char* name = [] {
    WNDCLASSA wc{};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = TestWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = "GlTestWindow";
    RegisterClassA(&wc);
    return wc.lpszClassName;
  }();
  return name;
}

}  // namespace

GlWindow::GlWindow(int width, int height) {
  window_ = CreateWindowExA(0, WindowClass(), "GL test", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                            nullptr, GetModuleHandleA(nullptr), nullptr);
  if (window_ == nullptr) return;
  dc_ = GetDC(window_);
  PIXELFORMATDESCRIPTOR request{};
  request.nSize = sizeof(request);
  request.nVersion = 1;
  request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  request.iPixelType = PFD_TYPE_RGBA;
  request.cColorBits = 32;
  request.cDepthBits = 16;
  const int format = ChoosePixelFormat(dc_, &request);
  if (format == 0 || !SetPixelFormat(dc_, format, &request)) return;
  HGLRC context = wglCreateContext(dc_);
  if (context == nullptr) return;
  // context_ is set only once the context is current, so one that fails here must be deleted on
  // the spot: the destructor would not see it.
  if (!wglMakeCurrent(dc_, context)) {
    wglDeleteContext(context);
    return;
  }
  context_ = context;
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, width, 0, height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

GlWindow::~GlWindow() {
  // Undoes the constructor in reverse; the null checks let it follow a constructor that stopped
  // early.
  if (context_ != nullptr) {
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context_);
  }
  if (dc_ != nullptr) ReleaseDC(window_, dc_);
  if (window_ != nullptr) DestroyWindow(window_);
}
