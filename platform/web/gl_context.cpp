// OpenGL contexts in the page: the canvas's one WebGL context, which the GL
// calls of platform/web/gl draw into (canvas_context.h). A browser that
// gives no WebGL, or whose WebGL cannot build the programs those calls draw
// with, fails wglCreateContext.
//
// A page cannot take a WebGL context back from its canvas, so the context
// is made once and then stays bound to the canvas: wglDeleteContext and
// wglMakeCurrent(NULL, NULL) only let go of the handle, and a later
// wglCreateContext for the canvas gets the same context again. SwapBuffers
// presents nothing itself: the browser shows what was drawn when the
// program next yields (event_translation.cpp), which it does between frames.
#include "page.h"
#include "platform/win32/gdi.h"
#include "platform_web_gl/canvas_context.h"
#include "platform/win32/wgl.h"
#include "platform_core/state.h"

namespace {

std::map<std::uintptr_t, HDC>& Contexts() {
  return platform::state().home.contexts;
}

platform::Window* CanvasWindowOf(HDC hdc) {
  platform::Window* window = platform::WindowOfDc(hdc);
  return window != nullptr && window->native.canvas ? window : nullptr;
}

}  // namespace

BOOL SwapBuffers(HDC hdc) {
  if (CanvasWindowOf(hdc) == nullptr) return FALSE;
  page_frame_shown();
  return TRUE;
}

HGLRC wglCreateContext(HDC hdc) {
  platform::DeviceContext* dc = platform::FindDc(hdc);
  platform::Window* window = CanvasWindowOf(hdc);
  if (dc == nullptr || window == nullptr || dc->pixelFormat == 0) return nullptr;
  platform::HomeState& home = platform::state().home;
  if (!home.contextMade) {
    if (!web_gl::StartCanvasContext(dc->requested.cDepthBits, dc->requested.cStencilBits)) return nullptr;
    home.contextMade = true;
  }
  dc->granted.cDepthBits = static_cast<BYTE>(web_gl::CanvasContextDepthBits());
  HGLRC handle = platform::MakeHandle<HGLRC>(platform::NextHandleId());
  Contexts()[platform::HandleId(handle)] = hdc;
  return handle;
}

BOOL wglMakeCurrent(HDC hdc, HGLRC hglrc) {
  if (hglrc == nullptr) return TRUE;
  const auto it = Contexts().find(platform::HandleId(hglrc));
  if (it == Contexts().end() || CanvasWindowOf(hdc) == nullptr) return FALSE;
  return TRUE;
}

BOOL wglDeleteContext(HGLRC hglrc) {
  return Contexts().erase(platform::HandleId(hglrc)) != 0 ? TRUE : FALSE;
}
