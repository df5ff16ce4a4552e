// Windows over SDL2.
//
// A window record exists from CreateWindowExA on; its native SDL window is
// made (realised) when the pixel format is set, because on X11 the visual
// cannot change afterwards, or at the end of creation when no format was set.
// WS_POPUP gives a borderless window, WS_OVERLAPPEDWINDOW a decorated,
// resizable one whose outer size is fitted to the requested size once the
// window manager reports its frame.
#include <SDL.h>

#include <set>
#include <string>

#include "display_state.h"
#include "handles.h"
#include "message_queue.h"
#include "platform/afx.h"
#include "platform/messages.h"
#include "platform/window_services.h"
#include "seams.h"
#include "video_start.h"
#include "x_errors.h"

namespace platform {
namespace {

bool g_videoStarted = false;
int g_cursorCounter = 0;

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

bool VideoStarted() {
  return g_videoStarted;
}

bool EnsureVideo(std::string* error) {
  if (g_videoStarted) return true;
  // Close requests come from our own signal handlers; the last window
  // closing is the program's business, not SDL's.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The layer's own X error handlers (x_errors.cpp): installed before SDL's
  // video starts, so that SDL hands them back when it stops, and again after,
  // in place of SDL's own.
  InstallXErrorHandlers();
  // Which driver, and why none started: video_start.cpp.
  if (!StartVideoDriver(error)) return false;
  InstallXErrorHandlers();
  g_videoStarted = true;
  return true;
}

void StopVideo() {
  if (!g_videoStarted) return;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  g_videoStarted = false;
}

bool RealiseWindow(Window& w, const PIXELFORMATDESCRIPTOR* format) {
  if (w.sdl != nullptr) return true;
  if (!EnsureVideo()) return false;
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
  if (format != nullptr) {
    ApplyGlAttributes(*format);
    flags |= SDL_WINDOW_OPENGL;
  }
  const bool fullScreen = IsPopup(w) && SwitchedDisplayMode().has_value();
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
  if (fullScreen) ApplyDisplayModeTo(w.sdl);
  return true;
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

int& CursorCounter() {
  return g_cursorCounter;
}

}  // namespace platform

using platform::FindWindow;
using platform::Window;

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, WNDPROC proc, void* lpParam) {
  auto& objects = platform::objects();
  const std::uintptr_t id = platform::NextHandleId();
  HWND hwnd = platform::MakeHandle<HWND>(id);
  Window record;
  record.handle = hwnd;
  record.proc = proc;
  record.style = style;
  record.exStyle = exStyle;
  record.title = windowName ? windowName : "";
  record.className = className ? className : "";
  record.x = x;
  record.y = y;
  record.cx = width == CW_USEDEFAULT ? 640 : width;
  record.cy = height == CW_USEDEFAULT ? 480 : height;
  // Every window gets its own permanent device context.
  record.dc = platform::MakeHandle<HDC>(platform::NextHandleId());
  platform::DeviceContext dc;
  dc.handle = record.dc;
  dc.window = hwnd;
  objects.dcs[platform::HandleId(record.dc)] = dc;
  objects.windows[id] = record;

  CREATESTRUCTA cs{
      lpParam,    nullptr,   menu,   parent, record.cy, record.cx, y, x, static_cast<LONG>(style),
      windowName, className, exStyle};
  const LRESULT created = SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs));
  if (!IsWindow(hwnd)) return nullptr;  // destroyed while WM_CREATE was handled
  Window* window = FindWindow(hwnd);
  if (created == -1 || !platform::RealiseWindow(*window, nullptr)) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  int clientWidth = 0, clientHeight = 0;
  platform::ClientSize(*window, &clientWidth, &clientHeight);
  SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED,
               MAKELPARAM(static_cast<WORD>(clientWidth), static_cast<WORD>(clientHeight)));
  if (IsWindow(hwnd) && (style & WS_VISIBLE)) ShowWindow(hwnd, SW_SHOW);
  return IsWindow(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hWnd) {
  Window* window = FindWindow(hWnd);
  if (window == nullptr || window->destroying) return FALSE;
  if (platform::seams::Fails("DestroyWindow")) return FALSE;
  window->destroying = true;
  SendMessageA(hWnd, WM_DESTROY, 0, 0);
  // The window's last message; its object may delete itself here, and any
  // GL resources it releases still find the native window in place.
  SendMessageA(hWnd, WM_NCDESTROY, 0, 0);
  window = FindWindow(hWnd);
  auto& objects = platform::objects();
  if (window->sdl != nullptr) {
    platform::ForgetWindow(window->sdl);
    platform::BeforeDestroyingNativeWindow(window->sdl);  // x_errors.h
    SDL_DestroyWindow(window->sdl);
  }
  const std::uintptr_t dcId = platform::HandleId(window->dc);
  objects.dcs.erase(dcId);
  objects.retiredDcs[dcId] = true;
  objects.windows.erase(platform::HandleId(hWnd));
  return TRUE;
}

BOOL IsWindow(HWND hWnd) {
  Window* window = FindWindow(hWnd);
  return window != nullptr && !window->destroying ? TRUE : FALSE;
}

BOOL ShowWindow(HWND hWnd, int cmdShow) {
  Window* window = FindWindow(hWnd);
  if (window == nullptr || !platform::RealiseWindow(*window, nullptr)) return FALSE;
  const BOOL wasVisible = window->shown ? TRUE : FALSE;
  switch (cmdShow) {
    case SW_HIDE:
      SDL_HideWindow(window->sdl);
      window->shown = false;
      return wasVisible;
    case SW_SHOWMINIMIZED:
      SDL_ShowWindow(window->sdl);
      SDL_MinimizeWindow(window->sdl);
      break;
    case SW_SHOWMAXIMIZED:
      SDL_ShowWindow(window->sdl);
      SDL_MaximizeWindow(window->sdl);
      break;
    default:
      SDL_ShowWindow(window->sdl);
      break;
  }
  if (!window->shown) platform::FitFrame(*window);
  window->shown = true;
  window->needsPaint = true;
  return wasVisible;
}

BOOL UpdateWindow(HWND hWnd) {
  Window* window = FindWindow(hWnd);
  if (window == nullptr) return FALSE;
  if (window->needsPaint) SendMessageA(hWnd, WM_PAINT, 0, 0);
  return TRUE;
}

BOOL InvalidateRect(HWND hWnd, const RECT*, BOOL erase) {
  Window* window = FindWindow(hWnd);
  if (window == nullptr) return FALSE;
  window->needsPaint = true;
  window->erase = window->erase || erase;
  return TRUE;
}

BOOL ValidateRect(HWND hWnd, const RECT*) {
  Window* window = FindWindow(hWnd);
  if (window == nullptr) return FALSE;
  window->needsPaint = false;
  window->erase = false;
  return TRUE;
}

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* paint) {
  Window* window = FindWindow(hWnd);
  if (window == nullptr) return nullptr;
  if (paint != nullptr) {
    paint->hdc = window->dc;
    paint->fErase = window->erase ? TRUE : FALSE;
    paint->rcPaint = RECT{0, 0, window->cx, window->cy};
  }
  ValidateRect(hWnd, nullptr);
  return window->dc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT*) {
  return FindWindow(hWnd) != nullptr ? TRUE : FALSE;
}

BOOL IsChild(HWND, HWND) {
  return FALSE;
}

int GetSystemMetrics(int index) {
  const platform::DisplayMode mode = platform::CurrentDisplayMode();
  switch (index) {
    case SM_CXSCREEN:
      return mode.width;
    case SM_CYSCREEN:
      return mode.height;
    default:
      return 0;
  }
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR name) {
  // Only the arrow exists; its handle is its resource number.
  if (name != IDC_ARROW) return nullptr;
  return reinterpret_cast<HCURSOR>(32512);
}

int ShowCursor(BOOL show) {
  int& counter = platform::CursorCounter();
  counter += show ? 1 : -1;
  if (platform::VideoStarted()) SDL_ShowCursor(counter >= 0 ? SDL_ENABLE : SDL_DISABLE);
  return counter;
}

BOOL GetClientRect(HWND hWnd, LPRECT rect) {
  Window* window = FindWindow(hWnd);
  if (window == nullptr || rect == nullptr) return FALSE;
  int width = 0, height = 0;
  platform::ClientSize(*window, &width, &height);
  *rect = RECT{0, 0, width, height};
  return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT rect) {
  Window* window = FindWindow(hWnd);
  if (window == nullptr || rect == nullptr || window->sdl == nullptr) return FALSE;
  int x = 0, y = 0, width = 0, height = 0;
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowPosition(window->sdl, &x, &y);
  SDL_GetWindowSize(window->sdl, &width, &height);
  if (!(window->style & WS_POPUP)) SDL_GetWindowBordersSize(window->sdl, &top, &left, &bottom, &right);
  *rect = RECT{x - left, y - top, x + width + right, y + height + bottom};
  return TRUE;
}
