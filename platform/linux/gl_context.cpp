// The Linux home's OpenGL contexts (platform_core/native.h): SDL's GL
// contexts on the native windows.
//
// SDL makes a new context current as it creates it; wglCreateContext must
// not, so the previous binding is put back. What the window system granted
// (colour, depth, stencil bits) is read back from the new context for the
// device context, for anyone who wants to compare it with the request.
#include <GL/gl.h>
#include <SDL.h>

#include "platform_core/native.h"
#include "platform_core/state.h"
#include "x_errors.h"

namespace platform::native {
namespace {

int Attribute(SDL_GLattr attr) {
  int value = 0;
  return SDL_GL_GetAttribute(attr, &value) == 0 ? value : 0;
}

// Reads the current context's real buffers into a pixel format record.
void ReadGrantedFormat(PIXELFORMATDESCRIPTOR* f) {
  f->cRedBits = static_cast<BYTE>(Attribute(SDL_GL_RED_SIZE));
  f->cGreenBits = static_cast<BYTE>(Attribute(SDL_GL_GREEN_SIZE));
  f->cBlueBits = static_cast<BYTE>(Attribute(SDL_GL_BLUE_SIZE));
  f->cAlphaBits = static_cast<BYTE>(Attribute(SDL_GL_ALPHA_SIZE));
  f->cColorBits = static_cast<BYTE>(f->cRedBits + f->cGreenBits + f->cBlueBits);
  f->cDepthBits = static_cast<BYTE>(Attribute(SDL_GL_DEPTH_SIZE));
  f->cStencilBits = static_cast<BYTE>(Attribute(SDL_GL_STENCIL_SIZE));
  f->dwFlags &= ~PFD_DOUBLEBUFFER;
  if (Attribute(SDL_GL_DOUBLEBUFFER)) f->dwFlags |= PFD_DOUBLEBUFFER;
}

}  // namespace

bool MakeGlContext(Window& window, const PIXELFORMATDESCRIPTOR&, NativeGlContext* context,
                   PIXELFORMATDESCRIPTOR* granted) {
  SDL_Window* sdl = window.native.sdl;
  SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
  SDL_GLContext previous = SDL_GL_GetCurrentContext();
  const unsigned long mark = XErrorCount();
  SDL_GLContext made = SDL_GL_CreateContext(sdl);
  // The X server may refuse a context only after GLX handed it out (an
  // indirect one, say): then it is no context at all (x_errors.h).
  if (made != nullptr && XErrorsSince(sdl, mark)) {
    const unsigned long refused = XErrorCount();
    SDL_GL_DeleteContext(made);
    XErrorsSince(sdl, refused);
    made = nullptr;
  }
  if (made != nullptr) {
    ReadGrantedFormat(granted);
    SDL_GL_SetSwapInterval(0);
  }
  SDL_GL_MakeCurrent(previousWindow, previous);
  context->sdl = made;
  return made != nullptr;
}

bool MakeGlContextCurrent(Window& window, NativeGlContext& context) {
  SDL_Window* sdl = window.native.sdl;
  const unsigned long mark = XErrorCount();
  if (SDL_GL_MakeCurrent(sdl, context.sdl) != 0 || XErrorsSince(sdl, mark)) return false;
  // No wait in the swap: the program paces its own frames.
  SDL_GL_SetSwapInterval(0);
  return true;
}

bool ReleaseGlContext() {
  return SDL_GL_MakeCurrent(nullptr, nullptr) == 0;
}

void DeleteGlContext(NativeGlContext& context) {
  if (SDL_GL_GetCurrentContext() == context.sdl) SDL_GL_MakeCurrent(nullptr, nullptr);
  SDL_GL_DeleteContext(context.sdl);
  context.sdl = nullptr;
}

void PresentFrame(Window& window) {
  SDL_GL_SwapWindow(window.native.sdl);
}

// With no current context every GL call is a no-op, and this one says so.
bool GlContextCurrent() {
  return glGetString(GL_VERSION) != nullptr;
}

}  // namespace platform::native
