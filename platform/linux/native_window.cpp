// Native windows over SDL2.
//
// WS_POPUP gives a borderless window, WS_OVERLAPPEDWINDOW a decorated,
// resizable one whose outer size is fitted to the requested size once the
// window manager reports its frame.
#include "native_window.h"

#include <SDL.h>

#include "display.h"
#include "video.h"
#include "x_errors.h"

namespace platform {
namespace {

bool IsPopup(const Window& w) {
  return (w.style & WS_POPUP) != 0;
}

void ApplyGlAttributes(const PIXELFORMATDESCRIPTOR& f) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, f.cRedBits);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, f.cGreenBits);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, f.cBlueBits);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, f.cAlphaBits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, f.cDepthBits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, f.cStencilBits);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_RED_SIZE, f.cAccumRedBits);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_GREEN_SIZE, f.cAccumGreenBits);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_BLUE_SIZE, f.cAccumBlueBits);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_ALPHA_SIZE, f.cAccumAlphaBits);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, (f.dwFlags & PFD_DOUBLEBUFFER) ? 1 : 0);
  // OpenGL 1.1 immediate mode needs the compatibility profile.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}

}  // namespace

bool MakeNativeWindow(Window& w, const PIXELFORMATDESCRIPTOR* format) {
  if (w.sdl != nullptr) return true;
  if (!EnsureVideo()) return false;
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
  if (format != nullptr) {
    ApplyGlAttributes(*format);
    flags |= SDL_WINDOW_OPENGL;
  }
  const bool fullScreen = IsPopup(w) && state().switchedMode.has_value();
  if (IsPopup(w)) {
    flags |= SDL_WINDOW_BORDERLESS;
  } else if (w.style & WS_THICKFRAME) {
    flags |= SDL_WINDOW_RESIZABLE;
  }
  // Only a full-screen run asks a compositor to step aside.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, fullScreen ? "1" : "0");
  int x = w.x, y = w.y;
  if (x == CW_USEDEFAULT) {
    // A pop-up's default position is the screen's origin.
    x = IsPopup(w) ? 0 : static_cast<int>(SDL_WINDOWPOS_UNDEFINED);
    y = IsPopup(w) ? 0 : static_cast<int>(SDL_WINDOWPOS_UNDEFINED);
  }
  w.sdl = SDL_CreateWindow(w.title.c_str(), x, y, w.cx, w.cy, flags);
  if (w.sdl == nullptr) return false;
  if (fullScreen) ApplySwitchedMode(w);
  return true;
}

bool MakeNativeGlWindow(Window& w, const PIXELFORMATDESCRIPTOR& format) {
  if (w.sdl != nullptr && !(SDL_GetWindowFlags(w.sdl) & SDL_WINDOW_OPENGL)) DestroyNativeWindow(w);
  return MakeNativeWindow(w, &format);
}

void DestroyNativeWindow(Window& w) {
  if (w.sdl == nullptr) return;
  // Once video has stopped, SDL has destroyed its windows itself.
  if (VideoStarted()) {
    BeforeDestroyingNativeWindow(w.sdl);  // x_errors.h
    SDL_DestroyWindow(w.sdl);
  }
  w.sdl = nullptr;
  w.fullScreen = false;
}

void FitFrame(Window& w) {
  if (w.sdl == nullptr || IsPopup(w) || w.frameFitted) return;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(w.sdl, &top, &left, &bottom, &right) != 0) return;
  if (top + left + bottom + right == 0) return;
  w.frameFitted = true;
  const int clientWidth = w.cx - left - right;
  const int clientHeight = w.cy - top - bottom;
  if (clientWidth > 0 && clientHeight > 0) SDL_SetWindowSize(w.sdl, clientWidth, clientHeight);
  if (w.x != CW_USEDEFAULT) SDL_SetWindowPosition(w.sdl, w.x + left, w.y + top);
}

void ClientSize(const Window& w, int* width, int* height) {
  *width = w.cx;
  *height = w.cy;
  if (w.sdl == nullptr) return;
  if (SDL_GetWindowFlags(w.sdl) & SDL_WINDOW_OPENGL) {
    SDL_GL_GetDrawableSize(w.sdl, width, height);
  } else {
    SDL_GetWindowSize(w.sdl, width, height);
  }
}

}  // namespace platform
