// The Linux home's state: every record behind the opaque handles, the queue,
// the display, the cursor and the test hooks, in one structure behind one
// accessor. Start() makes a fresh one; Stop() takes down what is left and
// discards it, so a test's reset is Stop() then Start().
//
// Every handle value is an identifier from one counter that is never reused
// in the process, not even across a reset, so a stale handle of any kind
// fails to look up instead of reaching a newer object. All of it is single-threaded, like the program;
// only the close-signal fields are written from a signal handler.
#pragma once

#include <SDL.h>
#include <sys/types.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "home.h"
#include "platform/win32/gdi.h"
#include "platform/win32/messages.h"
#include "platform/win32/types.h"
#include "platform/win32/windows.h"
#include "platform_decisions/display_mode_match.h"
#include "platform_linux/seam_types.h"
#include "seams.h"

struct _XDisplay;  // Xlib's Display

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
  // Requested outer geometry (CW_USEDEFAULT resolved when the native window
  // is made).
  int x = 0, y = 0, cx = 0, cy = 0;
  SDL_Window* sdl = nullptr;  // the native window; null until made
  bool fullScreen = false;    // shown in the switched display mode
  bool needsPaint = false;
  bool erase = false;
  bool shown = false;
  bool destroying = false;
  bool frameFitted = false;  // outer size matched to cx x cy once the frame is known
  HDC dc = nullptr;          // the window's own device context
};

struct DeviceContext {
  HDC handle = nullptr;
  HWND window = nullptr;              // null once its window is gone
  int pixelFormat = 0;                // 0 until SetPixelFormat
  PIXELFORMATDESCRIPTOR requested{};  // what SetPixelFormat was asked for
  PIXELFORMATDESCRIPTOR granted{};    // what the window system gave, read back
  HGDIOBJ font = nullptr;
};

struct GlContext {
  HGLRC handle = nullptr;
  SDL_GLContext sdl = nullptr;
  HDC dc = nullptr;  // the device context it was made for
};

struct Font {
  HGDIOBJ handle = nullptr;
  testing::LogicalFont logical;
};

// The thread's message queue.
struct MessageQueue {
  std::deque<MSG> posted;
  bool quitPending = false;
  int quitCode = 0;
  int waits = 0;  // times WaitMessage blocked
};

// An X error as the handler saw it (x_errors.h).
struct XErrorRecord {
  unsigned long resource = 0;
  unsigned char code = 0, request = 0, minor = 0;
  bool handled = false;
};
constexpr unsigned long kXErrorsKept = 64;

struct State {
  std::map<std::string, WindowClass> classes;
  std::map<std::uintptr_t, Window> windows;
  std::map<std::uintptr_t, DeviceContext> dcs;
  std::map<std::uintptr_t, GlContext> contexts;
  std::map<std::uintptr_t, Font> fonts;
  // Device contexts of destroyed windows: releasing one still succeeds.
  std::set<std::uintptr_t> retiredDcs;

  MessageQueue queue;
  // Whether the application holds the keyboard focus, as last reported by
  // WM_ACTIVATEAPP.
  bool applicationActive = true;
  // Close signals (close_signals.h), written from their handler: whether
  // one is still to be turned into WM_CLOSE, and the monotonic time of the
  // first, in nanoseconds (0 before it).
  std::atomic<int> closeSignalPending{0};
  std::atomic<std::int64_t> firstCloseSignal{0};

  // X errors as the home's own handler recorded them (x_errors.h), the
  // latest kXErrorsKept in a ring.
  XErrorRecord xErrors[kXErrorsKept] = {};
  std::atomic<unsigned long> xErrorCount{0};
  unsigned long xErrorsExamined = 0;
  std::set<unsigned long> lostXWindows;  // ours, destroyed by another client
  int xErrorsReported = 0;
  bool askAboutXWindows = false;

  // The display guardian (display_guardian.h) while one runs.
  pid_t guardianPid = 0;
  int guardianSocket = -1;               // our end; closing it tells the guardian we are done
  _XDisplay* guardianDisplay = nullptr;  // SDL's connection, flushed before that

  // SDL's video subsystem (the display connection), started on first need.
  bool videoStarted = false;
  bool videoFailed = false;  // tried, failed and reported once
  // The full-screen mode granted by ChangeDisplaySettingsA, none while the
  // display is in its desktop mode.
  std::optional<DisplayMode> switchedMode;
  int cursorCounter = 0;  // ShowCursor's display counter

  seams::Hooks hooks;
};

// The one state; valid between Start() and Stop().
State& state();
// The state when there is one, else null; never allocates (signal handlers).
State* CurrentState();

std::uintptr_t NextHandleId();

template <typename Handle>
Handle MakeHandle(std::uintptr_t id) {
  return reinterpret_cast<Handle>(id);
}
template <typename Handle>
std::uintptr_t HandleId(Handle h) {
  return reinterpret_cast<std::uintptr_t>(h);
}

Window* FindWindow(HWND h);
DeviceContext* FindDc(HDC h);
GlContext* FindContext(HGLRC h);
Font* FindFont(HGDIOBJ h);

// The window a device context belongs to, or null.
Window* WindowOfDc(HDC dc);
// The window whose native window has this SDL id, or null.
Window* WindowFromSdlId(Uint32 windowId);

}  // namespace platform
