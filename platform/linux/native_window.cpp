// Native windows over SDL2, and the cursor over them.
//
// WS_POPUP gives a borderless window, WS_OVERLAPPEDWINDOW a decorated,
// resizable one whose outer size is fitted to the requested size once the
// window manager reports its frame.
#include "native_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <optional>

#include "display_modes.h"
#include "platform_core/native.h"
#include "platform_core/queue.h"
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

// The X connection and window id of an SDL window on X11; false elsewhere.
bool XWindowOf(SDL_Window* sdl, Display** display, ::Window* xid) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (sdl == nullptr || !SDL_GetWindowWMInfo(sdl, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  *display = info.info.x11.display;
  *xid = info.info.x11.window;
  return true;
}

void DestroyNativeWindow(Window& w) {
  NativeWindow& n = w.native;
  if (n.sdl == nullptr) return;
  if (n.borrowed) {
    n.sdl = nullptr;
    n.borrowed = false;
    return;
  }
  // Once video has stopped, SDL has destroyed its windows itself.
  if (VideoStarted()) {
    BeforeDestroyingNativeWindow(n.sdl);  // x_errors.h
    SDL_DestroyWindow(n.sdl);
  }
  n.sdl = nullptr;
  n.fullScreen = false;
}

// A child draws into its foreign parent's window: the parent's SDL window,
// whose GL context takes that window's visual. SDL's GL attributes are left
// at their defaults so that SDL makes the context with the window's own
// visual rather than choosing a framebuffer configuration of its own.
bool BorrowParentWindow(Window& w) {
  NativeWindow& n = w.native;
  if (n.sdl != nullptr) return true;
  const Window* parent = FindWindow(w.parent);
  if (parent == nullptr || parent->native.sdl == nullptr) return false;
  SDL_GL_ResetAttributes();
  n.sdl = parent->native.sdl;
  n.borrowed = true;
  return true;
}

bool MakeNativeWindow(Window& w, const PIXELFORMATDESCRIPTOR* format) {
  NativeWindow& n = w.native;
  if (w.parent != nullptr) return BorrowParentWindow(w);
  if (n.sdl != nullptr) return true;
  if (!EnsureVideo()) return false;
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
  if (format != nullptr) {
    ApplyGlAttributes(*format);
    flags |= SDL_WINDOW_OPENGL;
  }
  const std::optional<DisplayMode> switched = state().switchedMode;
  const bool fullScreen = IsPopup(w) && switched.has_value();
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
  n.sdl = SDL_CreateWindow(w.title.c_str(), x, y, w.cx, w.cy, flags);
  if (n.sdl == nullptr) return false;
  if (fullScreen) ShowInDisplayMode(w, *switched);
  return true;
}

}  // namespace

Window* WindowFromSdlId(Uint32 windowId) {
  for (auto& [id, window] : state().windows) {
    if (window.native.sdl != nullptr && SDL_GetWindowID(window.native.sdl) == windowId) return &window;
  }
  return nullptr;
}

namespace native {

bool MakeWindow(Window& w, const PIXELFORMATDESCRIPTOR* format) {
  // On X11 a window's visual is fixed when it is made: one made without a
  // GL visual is made again for a pixel format.
  if (format != nullptr && w.native.sdl != nullptr && w.parent == nullptr &&
      !(SDL_GetWindowFlags(w.native.sdl) & SDL_WINDOW_OPENGL)) {
    DestroyNativeWindow(w);
  }
  return MakeNativeWindow(w, format);
}

void DestroyWindow(Window& w) {
  DestroyNativeWindow(w);
}

// The root window of the default screen of the display SDL connects to,
// read on a connection of its own: SDL tells no window id before it has a
// window.
std::uintptr_t RootWindowId() {
  if (!EnsureVideo() || SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) return 0;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 0;
  const ::Window root = DefaultRootWindow(display);
  XCloseDisplay(display);
  return root;
}

bool AdoptForeignWindow(Window& w, std::uintptr_t nativeId) {
  if (!EnsureVideo()) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || SDL_strcmp(driver, "x11") != 0) return false;
  const auto xid = static_cast<::Window>(nativeId);
  // Drawn into with OpenGL: SDL loads GL and marks the window for it.
  SDL_SetHint(SDL_HINT_VIDEO_FOREIGN_WINDOW_OPENGL, "1");
  const unsigned long mark = XErrorCount();
  SDL_Window* sdl = SDL_CreateWindowFrom(reinterpret_cast<const void*>(xid));
  if (sdl == nullptr) return false;
  // SDL takes any id; the server says whether the window exists.
  if (XErrorsSince(sdl, mark)) {
    const unsigned long refused = XErrorCount();
    SDL_DestroyWindow(sdl);
    XErrorsSince(sdl, refused);
    return false;
  }
  w.native.sdl = sdl;
  w.native.foreign = true;
  return true;
}

bool ForeignWindowExists(const Window& w) {
  Display* display = nullptr;
  ::Window xid = 0;
  if (!XWindowOf(w.native.sdl, &display, &xid)) return false;
  HomeState& home = state().home;
  if (home.lostXWindows.count(xid) != 0) return false;
  const unsigned long mark = XErrorCount();
  XWindowAttributes attributes;
  XGetWindowAttributes(display, xid, &attributes);
  if (!XErrorsSince(w.native.sdl, mark)) return true;
  home.lostXWindows.insert(xid);
  // As an X error about it would (x_errors.h): its children are asked to close.
  for (auto& [id, window] : state().windows) {
    if (window.parent == w.handle && !window.destroying) Post(window.handle, WM_CLOSE, 0, 0);
  }
  return false;
}

void Show(Window& w, int cmdShow) {
  SDL_Window* sdl = w.native.sdl;
  if (w.native.foreign || w.native.borrowed) return;  // another program's window
  switch (cmdShow) {
    case SW_HIDE:
      SDL_HideWindow(sdl);
      break;
    case SW_SHOWMINIMIZED:
      SDL_ShowWindow(sdl);
      SDL_MinimizeWindow(sdl);
      break;
    case SW_SHOWMAXIMIZED:
      SDL_ShowWindow(sdl);
      SDL_MaximizeWindow(sdl);
      break;
    default:
      SDL_ShowWindow(sdl);
      break;
  }
}

void FitFrame(Window& w) {
  NativeWindow& n = w.native;
  if (n.sdl == nullptr || IsPopup(w) || n.frameFitted || n.foreign || n.borrowed) return;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(n.sdl, &top, &left, &bottom, &right) != 0) return;
  if (top + left + bottom + right == 0) return;
  n.frameFitted = true;
  const int clientWidth = w.cx - left - right;
  const int clientHeight = w.cy - top - bottom;
  if (clientWidth > 0 && clientHeight > 0) SDL_SetWindowSize(n.sdl, clientWidth, clientHeight);
  if (w.x != CW_USEDEFAULT) SDL_SetWindowPosition(n.sdl, w.x + left, w.y + top);
}

void ClientSize(const Window& w, int* width, int* height) {
  *width = w.cx;
  *height = w.cy;
  SDL_Window* sdl = w.native.sdl;
  if (sdl == nullptr) return;
  if (w.native.foreign || w.native.borrowed) {
    // SDL follows no size of a window it did not make: ask the server.
    Display* display = nullptr;
    ::Window xid = 0;
    XWindowAttributes attributes;
    if (XWindowOf(sdl, &display, &xid) && state().home.lostXWindows.count(xid) == 0 &&
        XGetWindowAttributes(display, xid, &attributes)) {
      *width = attributes.width;
      *height = attributes.height;
    }
    return;
  }
  if (SDL_GetWindowFlags(sdl) & SDL_WINDOW_OPENGL) {
    SDL_GL_GetDrawableSize(sdl, width, height);
  } else {
    SDL_GetWindowSize(sdl, width, height);
  }
}

bool OuterRect(const Window& w, RECT* rect) {
  SDL_Window* sdl = w.native.sdl;
  if (sdl == nullptr) return false;
  int x = 0, y = 0, width = 0, height = 0;
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowPosition(sdl, &x, &y);
  SDL_GetWindowSize(sdl, &width, &height);
  if (!IsPopup(w)) SDL_GetWindowBordersSize(sdl, &top, &left, &bottom, &right);
  *rect = RECT{x - left, y - top, x + width + right, y + height + bottom};
  return true;
}

void ShowCursor(bool visible) {
  if (VideoStarted()) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace native
}  // namespace platform
