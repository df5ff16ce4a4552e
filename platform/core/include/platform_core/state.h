// The layer's state: every record behind the opaque handles, the queue, the
// cursor, the sources (sources.h) and the calls a test made fail, in one
// structure behind one accessor, with the home's own part in `home`, each
// window's native window and each GL context's native context in `native`
// (all defined by the home in its home_state.h). Start() makes a fresh one;
// Stop() takes down what is left and discards it, so a test's reset is
// Stop() then Start() (lifetime.h).
// platform/README.md lists where each piece of state lives, and the little
// that lives elsewhere and why.
//
// All of it is single-threaded, like the program. No signal handler reaches
// it: one may run on another thread while Stop() frees it, so what a handler
// needs the home keeps outside the State.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "home_state.h"
#include "platform/win32/gdi.h"
#include "platform/win32/messages.h"
#include "platform/win32/types.h"
#include "platform/win32/windows.h"
#include "platform_core/handles.h"
#include "platform_core/logical_font.h"
#include "platform_core/seam_types.h"
#include "platform_core/seams.h"
#include "platform_core/sources.h"
#include "platform_core_decisions/display_mode.h"

namespace platform {

struct WindowClass {
  std::string name;
  WNDCLASSA record{};  // lpszClassName points at `name`
};

struct Window {
  HWND handle = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string title;
  std::string className;
  // Requested outer geometry; CW_USEDEFAULT in x is resolved by the home
  // when it makes the native window.
  int x = 0, y = 0, cx = 0, cy = 0;
  bool needsPaint = false;
  bool erase = false;
  bool shown = false;
  bool destroying = false;
  HDC dc = nullptr;     // the window's own device context; none for a foreign one
  NativeWindow native;  // the home's window behind this record (home_state.h)
  // A window another program made (WindowFromNativeId, GetDesktopWindow):
  // no procedure, no device context, never shown or destroyed by us;
  // `foreignId` is the window system's id of it.
  bool foreign = false;
  std::uintptr_t foreignId = 0;
  HWND parent = nullptr;  // a WS_CHILD window's foreign parent
};

struct DeviceContext {
  HDC handle = nullptr;
  HWND window = nullptr;              // null once its window is gone
  int pixelFormat = 0;                // 0 until SetPixelFormat
  PIXELFORMATDESCRIPTOR requested{};  // what SetPixelFormat was asked for
  PIXELFORMATDESCRIPTOR granted{};    // what the window system gave, read back
  HGDIOBJ font = nullptr;
};

struct Font {
  HGDIOBJ handle = nullptr;
  LogicalFont logical;
};

// An OpenGL rendering context (gl_contexts.cpp). It outlives the window of
// its device context: it may be released and deleted after that is gone.
struct GlContext {
  HGLRC handle = nullptr;
  HDC dc = nullptr;        // the device context it was made for
  int pixelFormat = 0;     // that device context's pixel format
  NativeGlContext native;  // the home's context behind this record (home_state.h)
};

// The thread's message queue.
struct MessageQueue {
  std::deque<MSG> posted;
  bool quitPending = false;
  int quitCode = 0;
  int waits = 0;  // times WaitMessage blocked
};

struct State {
  std::map<std::string, WindowClass> classes;
  std::map<std::uintptr_t, Window> windows;
  std::map<std::uintptr_t, DeviceContext> dcs;
  std::map<std::uintptr_t, Font> fonts;
  std::map<std::uintptr_t, GlContext> glContexts;
  // The context wglMakeCurrent made current and the device context it draws
  // to; both null while none is.
  HGLRC currentGlContext = nullptr;
  HDC currentGlDc = nullptr;
  // Device contexts of destroyed windows: releasing one still succeeds.
  std::set<std::uintptr_t> retiredDcs;

  MessageQueue queue;
  // Whether the application holds the keyboard focus, as last reported by
  // WM_ACTIVATEAPP.
  bool applicationActive = true;
  int cursorCounter = 0;  // ShowCursor's display counter

  Sources sources;     // the home's real ones unless a test replaced one
  seams::Hooks hooks;  // calls a test made fail
  HomeState home;      // the home's own state (home_state.h)

  // The full-screen mode ChangeDisplaySettingsA switched to, none while the
  // display is in its desktop mode (display_modes.cpp).
  std::optional<DisplayMode> switchedMode;
};

// The one state, between Start() and Stop(). A call outside them is a
// misuse: it asserts (and the process aborts) instead of starting afresh.
State& state();
// The state when there is one, else null; never allocates (for callbacks
// that may come when the home has stopped, such as Xlib's error handler or a
// forked child's hook; never for signal handlers, see above).
State* CurrentState();

Window* FindWindow(HWND h);
DeviceContext* FindDc(HDC h);
Font* FindFont(HGDIOBJ h);
GlContext* FindGlContext(HGLRC h);

// Whether any window exists that is not being destroyed.
bool AnyWindowOpen();

// The window a device context belongs to, or null.
Window* WindowOfDc(HDC dc);

}  // namespace platform
