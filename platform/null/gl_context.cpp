// GL contexts in the null home (platform_core/native.h): Mesa's, through
// EGL on Mesa's surfaceless platform, which needs no X server, no Wayland
// compositor and no GPU (libegl-mesa0 with llvmpipe). Each window with a
// pixel format draws into a pbuffer of its client size, made with the
// config chosen for its format; GL's own calls (libGL, through GLVND's
// dispatch) reach whichever context EGL made current. A pbuffer is single
// buffered: presenting a frame changes nothing in it.
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>
#include <vector>

#include "gl_display.h"
#include "platform_core/native.h"

namespace platform {
namespace {

// Starts EGL on first use and keeps the outcome in the home's state. A success is cached in
// eglDisplay, a failure in eglFailed, so a machine without the surfaceless platform is tried once
// and later calls fail at once. StopGlDisplay clears only eglDisplay, so after it the next call
// initialises again.
EGLDisplay Display() {
  HomeState& home = state().home;
  if (home.eglDisplay != nullptr) return home.eglDisplay;
  if (home.eglFailed) return EGL_NO_DISPLAY;
  // An extension's entry point, so it is looked up at run time and may be null.
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  EGLDisplay display = getPlatformDisplay != nullptr
                           ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                           : EGL_NO_DISPLAY;
  // EGL's default API is OpenGL ES; without eglBindAPI, eglCreateContext would not make a desktop
  // GL context.
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr) || !eglBindAPI(EGL_OPENGL_API)) {
    home.eglFailed = true;
    return EGL_NO_DISPLAY;
  }
  home.eglDisplay = display;
  return display;
}

// A config with at least the requested format's colour, alpha, depth and
// stencil bits: the first that EGL's own order of the matches gives.
EGLConfig ChooseConfig(EGLDisplay display, const PIXELFORMATDESCRIPTOR& requested) {
  // Minimum bits per channel: a 32-bit or 24-bit request gives 8, a 16-bit one 5, and 0 sets no
  // minimum.
  const int colour = requested.cColorBits >= 24 ? 8 : requested.cColorBits > 0 ? 5 : 0;
  const EGLint attributes[] = {EGL_SURFACE_TYPE,
                               EGL_PBUFFER_BIT,
                               EGL_RENDERABLE_TYPE,
                               EGL_OPENGL_BIT,
                               EGL_RED_SIZE,
                               colour,
                               EGL_GREEN_SIZE,
                               colour,
                               EGL_BLUE_SIZE,
                               colour,
                               EGL_ALPHA_SIZE,
                               requested.cAlphaBits,
                               EGL_DEPTH_SIZE,
                               requested.cDepthBits,
                               EGL_STENCIL_SIZE,
                               requested.cStencilBits,
                               EGL_NONE};
  EGLConfig config = nullptr;
  EGLint found = 0;
  // eglChooseConfig also succeeds when nothing matches, so the count is checked too.
  if (!eglChooseConfig(display, attributes, &config, 1, &found) || found < 1) return nullptr;
  return config;
}

// Makes the window's pbuffer on first need and keeps it. Its size is the client size at that
// moment. A surface already there serves only the config it was made with; any other config gets
// false.
bool EnsureSurface(Window& window, EGLConfig config) {
  NativeWindow& n = window.native;
  if (n.surface != nullptr) return n.config == config;
  int width = 0, height = 0;
  native::ClientSize(window, &width, &height);
  // At least one pixel each way: a client area of 0 x 480 gets a 1 x 480 pbuffer.
  const EGLint attributes[] = {EGL_WIDTH, std::max(width, 1), EGL_HEIGHT, std::max(height, 1), EGL_NONE};
  EGLSurface surface = eglCreatePbufferSurface(Display(), config, attributes);
  if (surface == EGL_NO_SURFACE) return false;
  n.surface = surface;
  n.config = config;
  return true;
}

// The value stays 0 if EGL cannot answer.
BYTE Attribute(EGLDisplay display, EGLConfig config, EGLint attribute) {
  EGLint value = 0;
  eglGetConfigAttrib(display, config, attribute, &value);
  return static_cast<BYTE>(value);
}

}  // namespace

// Has to run before StopGlDisplay, which clears the display used here; Stop() keeps that order.
// Clearing config as well lets the next context choose its format afresh.
void DestroyWindowSurface(Window& window) {
  NativeWindow& n = window.native;
  if (n.surface != nullptr) eglDestroySurface(state().home.eglDisplay, n.surface);
  n.surface = nullptr;
  n.config = nullptr;
}

void StopGlDisplay() {
  HomeState& home = state().home;
  if (home.eglDisplay == nullptr) return;
  // EGL puts off destroying what is still current, so the context is released before the display
  // ends.
  eglMakeCurrent(home.eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglTerminate(home.eglDisplay);
  home.eglDisplay = nullptr;
}

namespace native {

// Writes to context and granted only once the context exists, so a failure leaves both untouched.
// The window may keep its new pbuffer even then.
bool MakeGlContext(Window& window, const PIXELFORMATDESCRIPTOR& requested, NativeGlContext* context,
                   PIXELFORMATDESCRIPTOR* granted) {
  EGLDisplay display = Display();
  if (display == EGL_NO_DISPLAY) return false;
  // A window with a surface keeps that surface's config whatever is requested now, since
  // EnsureSurface would refuse another.
  EGLConfig config =
      window.native.config != nullptr ? window.native.config : ChooseConfig(display, requested);
  if (config == nullptr || !EnsureSurface(window, config)) return false;
  EGLContext made = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
  if (made == EGL_NO_CONTEXT) return false;
  context->context = made;
  context->config = config;
  granted->cRedBits = Attribute(display, config, EGL_RED_SIZE);
  granted->cGreenBits = Attribute(display, config, EGL_GREEN_SIZE);
  granted->cBlueBits = Attribute(display, config, EGL_BLUE_SIZE);
  granted->cAlphaBits = Attribute(display, config, EGL_ALPHA_SIZE);
  // Alpha is not counted: 8 + 8 + 8 gives 24 even with 8 alpha bits.
  granted->cColorBits = static_cast<BYTE>(granted->cRedBits + granted->cGreenBits + granted->cBlueBits);
  granted->cDepthBits = Attribute(display, config, EGL_DEPTH_SIZE);
  granted->cStencilBits = Attribute(display, config, EGL_STENCIL_SIZE);
  return true;
}

// The window need not be the one the context was made for: one without a surface gets a pbuffer in
// the context's config here.
bool MakeGlContextCurrent(Window& window, NativeGlContext& context) {
  if (!EnsureSurface(window, context.config)) return false;
  EGLSurface surface = window.native.surface;
  return eglMakeCurrent(state().home.eglDisplay, surface, surface, context.context) == EGL_TRUE;
}

// With no display nothing can be current, which counts as success.
bool ReleaseGlContext() {
  EGLDisplay display = state().home.eglDisplay;
  if (display == nullptr) return true;
  return eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT) == EGL_TRUE;
}

void DeleteGlContext(NativeGlContext& context) {
  EGLDisplay display = state().home.eglDisplay;
  if (display == nullptr || context.context == nullptr) return;
  // Destroying a current context would only mark it for deletion, so it is released first.
  if (eglGetCurrentContext() == context.context) {
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  }
  eglDestroyContext(display, context.context);
  // The emptied record makes a second delete do nothing.
  context = NativeGlContext{};
}

void PresentFrame(Window& window) {
  if (window.native.surface != nullptr) eglSwapBuffers(state().home.eglDisplay, window.native.surface);
}

// Asks EGL itself, for the calling thread, so there is no flag to keep in step.
bool GlContextCurrent() {
  return eglGetCurrentContext() != EGL_NO_CONTEXT;
}

}  // namespace native
}  // namespace platform
