// OpenGL rendering contexts and buffer swaps on the core's device contexts.
//
// A context is made for a device context whose pixel format is set, which
// is when its window's native window draws with OpenGL (device_contexts.cpp).
// The records (each context's device context and pixel format, which one is
// current and on which device context) are kept here; the home makes,
// binds, releases and deletes the native contexts behind them and presents
// the frames (native.h).
//
// Destroying a window changes none of these records: its contexts live on
// until they are deleted, and the current one stays current on the retired
// device context until it is released, as on Windows. (The Linux home's
// binding goes with the native window: GL calls then reach no context until
// one is made current again.)
#include "platform/win32/gdi.h"
#include "platform/win32/wgl.h"
#include "platform_core/native.h"
#include "platform_core/seams.h"
#include "platform_core/state.h"

using platform::FindDc;
using platform::FindGlContext;
using platform::seams::Call;
using platform::seams::Fails;

namespace {

// The window of a device context whose pixel format is set, else null:
// only such a window draws with OpenGL.
platform::Window* GlWindowOf(HDC hdc) {
  const platform::DeviceContext* dc = FindDc(hdc);
  return dc != nullptr && dc->pixelFormat != 0 ? platform::WindowOfDc(hdc) : nullptr;
}

void ForgetCurrent() {
  platform::State& s = platform::state();
  s.currentGlContext = nullptr;
  s.currentGlDc = nullptr;
}

}  // namespace

BOOL SwapBuffers(HDC hdc) {
  platform::Window* window = GlWindowOf(hdc);
  if (window == nullptr) return FALSE;
  platform::native::PresentFrame(*window);
  return TRUE;
}

HGLRC wglCreateContext(HDC hdc) {
  if (Fails(Call::wglCreateContext)) return nullptr;
  platform::Window* window = GlWindowOf(hdc);
  if (window == nullptr) return nullptr;
  platform::DeviceContext& dc = *FindDc(hdc);
  platform::GlContext context;
  PIXELFORMATDESCRIPTOR granted = dc.granted;
  if (!platform::native::MakeGlContext(*window, dc.requested, &context.native, &granted)) return nullptr;
  dc.granted = granted;
  context.handle = platform::MakeHandle<HGLRC>(platform::NextHandleId());
  context.dc = hdc;
  context.pixelFormat = dc.pixelFormat;
  platform::state().glContexts[platform::HandleId(context.handle)] = context;
  return context.handle;
}

// With a context: the device context may be another than the one the context
// was made for, as long as it has the same pixel format. With none: the
// device context is not looked at.
BOOL wglMakeCurrent(HDC hdc, HGLRC hglrc) {
  if (hglrc == nullptr) {
    if (Fails(Call::wglMakeCurrentNull)) return FALSE;
    if (!platform::native::ReleaseGlContext()) return FALSE;
    ForgetCurrent();
    return TRUE;
  }
  if (Fails(Call::wglMakeCurrent)) return FALSE;
  platform::GlContext* context = FindGlContext(hglrc);
  platform::Window* window = GlWindowOf(hdc);
  if (context == nullptr || window == nullptr || FindDc(hdc)->pixelFormat != context->pixelFormat)
    return FALSE;
  if (!platform::native::MakeGlContextCurrent(*window, context->native)) return FALSE;
  platform::State& s = platform::state();
  s.currentGlContext = hglrc;
  s.currentGlDc = hdc;
  return TRUE;
}

// A current context is made not current first.
BOOL wglDeleteContext(HGLRC hglrc) {
  if (Fails(Call::wglDeleteContext)) return FALSE;
  platform::GlContext* context = FindGlContext(hglrc);
  if (context == nullptr) return FALSE;
  platform::native::DeleteGlContext(context->native);
  if (platform::state().currentGlContext == hglrc) ForgetCurrent();
  platform::state().glContexts.erase(platform::HandleId(hglrc));
  return TRUE;
}
