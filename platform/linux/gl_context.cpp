// OpenGL contexts over SDL2, on the core's device contexts.
//
// SDL makes a new context current as it creates it; wglCreateContext must
// not, so the previous binding is put back. What the window system granted
// (colour, depth, stencil bits) is read back from the new context and kept
// on the device context for anyone who wants to compare it with the request.
#include <SDL.h>

#include "platform/win32/gdi.h"
#include "platform/win32/wgl.h"
#include "platform_core/seams.h"
#include "platform_core/state.h"
#include "x_errors.h"

using platform::FindDc;
using platform::seams::Call;
using platform::seams::Fails;

namespace {

int Attribute(SDL_GLattr attr) {
  int value = 0;
  return SDL_GL_GetAttribute(attr, &value) == 0 ? value : 0;
}

// Reads the current context's real buffers into a pixel format record.
PIXELFORMATDESCRIPTOR GrantedFormat(const PIXELFORMATDESCRIPTOR& requested) {
  PIXELFORMATDESCRIPTOR f = requested;
  f.cRedBits = static_cast<BYTE>(Attribute(SDL_GL_RED_SIZE));
  f.cGreenBits = static_cast<BYTE>(Attribute(SDL_GL_GREEN_SIZE));
  f.cBlueBits = static_cast<BYTE>(Attribute(SDL_GL_BLUE_SIZE));
  f.cAlphaBits = static_cast<BYTE>(Attribute(SDL_GL_ALPHA_SIZE));
  f.cColorBits = static_cast<BYTE>(f.cRedBits + f.cGreenBits + f.cBlueBits);
  f.cDepthBits = static_cast<BYTE>(Attribute(SDL_GL_DEPTH_SIZE));
  f.cStencilBits = static_cast<BYTE>(Attribute(SDL_GL_STENCIL_SIZE));
  f.dwFlags &= ~PFD_DOUBLEBUFFER;
  if (Attribute(SDL_GL_DOUBLEBUFFER)) f.dwFlags |= PFD_DOUBLEBUFFER;
  return f;
}

platform::GlContext* FindContext(HGLRC h) {
  auto& contexts = platform::state().home.contexts;
  const auto it = h != nullptr ? contexts.find(platform::HandleId(h)) : contexts.end();
  return it == contexts.end() ? nullptr : &it->second;
}

SDL_Window* NativeWindowOf(HDC hdc) {
  const platform::Window* window = platform::WindowOfDc(hdc);
  return window != nullptr ? window->native.sdl : nullptr;
}

}  // namespace

BOOL SwapBuffers(HDC hdc) {
  SDL_Window* sdl = NativeWindowOf(hdc);
  if (sdl == nullptr) return FALSE;
  SDL_GL_SwapWindow(sdl);
  return TRUE;
}

HGLRC wglCreateContext(HDC hdc) {
  if (Fails(Call::wglCreateContext)) return nullptr;
  platform::DeviceContext* dc = FindDc(hdc);
  SDL_Window* sdl = NativeWindowOf(hdc);
  if (dc == nullptr || sdl == nullptr || dc->pixelFormat == 0) return nullptr;
  SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
  SDL_GLContext previous = SDL_GL_GetCurrentContext();
  const unsigned long mark = platform::XErrorCount();
  SDL_GLContext context = SDL_GL_CreateContext(sdl);
  // The X server may refuse a context only after GLX handed it out (an
  // indirect one, say): then it is no context at all (x_errors.h).
  if (context != nullptr && platform::XErrorsSince(sdl, mark)) {
    const unsigned long refused = platform::XErrorCount();
    SDL_GL_DeleteContext(context);
    platform::XErrorsSince(sdl, refused);
    context = nullptr;
  }
  if (context == nullptr) {
    SDL_GL_MakeCurrent(previousWindow, previous);
    return nullptr;
  }
  dc->granted = GrantedFormat(dc->granted);
  SDL_GL_SetSwapInterval(0);
  SDL_GL_MakeCurrent(previousWindow, previous);
  HGLRC handle = platform::MakeHandle<HGLRC>(platform::NextHandleId());
  platform::state().home.contexts[platform::HandleId(handle)] = platform::GlContext{handle, context, hdc};
  return handle;
}

BOOL wglMakeCurrent(HDC hdc, HGLRC hglrc) {
  if (hglrc == nullptr) {
    if (Fails(Call::wglMakeCurrentNull)) return FALSE;
    return SDL_GL_MakeCurrent(nullptr, nullptr) == 0 ? TRUE : FALSE;
  }
  if (Fails(Call::wglMakeCurrent)) return FALSE;
  platform::GlContext* context = FindContext(hglrc);
  SDL_Window* sdl = NativeWindowOf(hdc);
  if (context == nullptr || sdl == nullptr) return FALSE;
  const unsigned long mark = platform::XErrorCount();
  if (SDL_GL_MakeCurrent(sdl, context->sdl) != 0 || platform::XErrorsSince(sdl, mark)) return FALSE;
  // No wait in the swap: the program paces its own frames.
  SDL_GL_SetSwapInterval(0);
  return TRUE;
}

BOOL wglDeleteContext(HGLRC hglrc) {
  if (Fails(Call::wglDeleteContext)) return FALSE;
  platform::GlContext* context = FindContext(hglrc);
  if (context == nullptr) return FALSE;
  if (SDL_GL_GetCurrentContext() == context->sdl) SDL_GL_MakeCurrent(nullptr, nullptr);
  SDL_GL_DeleteContext(context->sdl);
  platform::state().home.contexts.erase(platform::HandleId(hglrc));
  return TRUE;
}
