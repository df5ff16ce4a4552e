// The null home's part of the layer's state (platform_core/state.h). The
// null home has no window system: a window is its record, events come only
// from the test (PostMessageA, SendMessageA), time stands still unless the
// test sets the clocks, and a GL context, where a test makes one, is Mesa's
// offscreen one (EGL on Mesa's surfaceless platform) drawing into a pbuffer
// of the window's size.
//
// Every file of the core includes this header, so it names nothing of EGL
// but by opaque pointers.
#pragma once

namespace platform {

struct NativeWindow {
  bool made = false;        // MakeWindow has made it
  bool fullScreen = false;  // a pop-up shown in the switched display mode
  void* surface = nullptr;  // its EGLSurface, a pbuffer, once a GL context needs one
  void* config = nullptr;   // the EGLConfig of that surface
};

struct NativeGlContext {
  void* context = nullptr;  // its EGLContext
  void* config = nullptr;   // the EGLConfig it was made with
};

struct HomeState {
  // Mesa's surfaceless EGL display, initialised by the first GL context and
  // terminated by Stop(); `eglFailed` once it could not be had.
  void* eglDisplay = nullptr;
  bool eglFailed = false;
};

}  // namespace platform
