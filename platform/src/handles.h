// The layer's objects behind the opaque handles.
//
// Every handle value is an identifier from one counter that is never reused,
// so a stale handle of any kind fails to look up instead of reaching a newer
// object. All of it is single-threaded, like the program.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>

#include "platform/gdi.h"
#include "platform/types.h"
#include "platform/window_services.h"

namespace platform {

std::uintptr_t NextHandleId();

template <typename Handle>
Handle MakeHandle(std::uintptr_t id) {
  return reinterpret_cast<Handle>(id);
}
template <typename Handle>
std::uintptr_t HandleId(Handle h) {
  return reinterpret_cast<std::uintptr_t>(h);
}

struct Window {
  HWND handle = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string title;
  std::string className;
  // Requested outer geometry (CW_USEDEFAULT resolved at realisation).
  int x = 0, y = 0, cx = 0, cy = 0;
  SDL_Window* sdl = nullptr;  // null until realised
  bool needsPaint = false;
  bool erase = false;
  bool shown = false;
  bool destroying = false;
  bool frameFitted = false;  // outer size matched to cx x cy once the frame is known
  HDC dc = nullptr;          // the window's own device context
};

struct DeviceContext {
  HDC handle = nullptr;
  HWND window = nullptr;            // null once its window is gone
  int pixelFormat = 0;              // 0 until SetPixelFormat
  PIXELFORMATDESCRIPTOR granted{};  // what the window system gave, read back
  HGDIOBJ font = nullptr;
};

struct GlContext {
  HGLRC handle = nullptr;
  SDL_GLContext sdl = nullptr;
  HDC dc = nullptr;  // the device context it was made for
};

struct Font {
  HGDIOBJ handle = nullptr;
  int height = 0;
  int width = 0;
  int weight = 0;
  bool italic = false;
  DWORD charSet = 0;
  DWORD quality = 0;
  std::string face;
};

// The live objects, by handle id.
struct Objects {
  std::map<std::uintptr_t, Window> windows;
  std::map<std::uintptr_t, DeviceContext> dcs;
  std::map<std::uintptr_t, GlContext> contexts;
  std::map<std::uintptr_t, Font> fonts;
  // Device contexts of destroyed windows: releasing one still succeeds.
  std::map<std::uintptr_t, bool> retiredDcs;
};
Objects& objects();

Window* FindWindow(HWND h);
DeviceContext* FindDc(HDC h);
GlContext* FindContext(HGLRC h);
Font* FindFont(HGDIOBJ h);

// The SDL window showing a device context's window, or null.
SDL_Window* SdlWindowOf(HDC dc);
// The window whose SDL window has this id, or null.
Window* WindowFromSdlId(Uint32 windowId);

// Starts SDL's video subsystem once; FALSE (with the reason in `error`) when
// no display can be reached.
bool EnsureVideo(std::string* error = nullptr);
bool VideoStarted();
void StopVideo();

// Creates the native window for a window record, with the GL attributes of
// `format` when given. Idempotent.
bool RealiseWindow(Window& w, const PIXELFORMATDESCRIPTOR* format);
// Fits a decorated window's outer size and position to the requested ones
// once the window manager has reported its frame; until then (and with no
// window manager at all) it does nothing and may be called again.
void FitFrame(Window& w);
void ClientSize(const Window& w, int* width, int* height);

// The cursor's display counter (ShowCursor).
int& CursorCounter();

}  // namespace platform
