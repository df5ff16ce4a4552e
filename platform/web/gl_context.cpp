// The web home's OpenGL contexts (platform_core/native.h): the canvas's one
// WebGL context, which the GL calls of platform/web/gl draw into
// (canvas_context.h). A browser that gives no WebGL, or whose WebGL cannot
// build the programs those calls draw with, refuses the context.
//
// A page cannot take a WebGL context back from its canvas, so the context
// is made once and then stays bound to the canvas: every context record
// stands for it, and binding, releasing and deleting one change nothing of
// it; a later context for the canvas is the same context again. A frame is
// not presented by a call either: the browser shows what was drawn when the
// program next yields (event_translation.cpp), which it does between frames.
#include "page.h"
#include "platform_core/native.h"
#include "platform_core/state.h"
#include "platform_web_gl/canvas_context.h"

namespace platform::native {

// The canvas's buffers are the ones asked for: depth and stencil only when
// the request has them.
bool MakeGlContext(Window&, const PIXELFORMATDESCRIPTOR& requested, NativeGlContext*,
                   PIXELFORMATDESCRIPTOR* granted) {
  HomeState& home = state().home;
  if (!home.contextMade) {
    if (!web_gl::StartCanvasContext(requested.cDepthBits, requested.cStencilBits)) return false;
    home.contextMade = true;
  }
  granted->cDepthBits = static_cast<BYTE>(web_gl::CanvasContextDepthBits());
  return true;
}

bool MakeGlContextCurrent(Window&, NativeGlContext&) {
  return true;
}

bool ReleaseGlContext() {
  return true;
}

void DeleteGlContext(NativeGlContext&) {}

// Counts the frame for the page (window.globePage).
void PresentFrame(Window&) {
  page_frame_shown();
}

// GL calls reach the canvas's context from the moment it is made.
bool GlContextCurrent() {
  return state().home.contextMade;
}

}  // namespace platform::native
