// Window classes, window records and their messages.
//
// A window record exists from CreateWindowExA on; its native window is made
// by the home (native.h) when the pixel format is set, because on X11 the
// visual cannot change afterwards, or at the end of creation when no format
// was set. Messages sent to a window go straight to its class's procedure.
#include "platform/win32/windows.h"

#include <cassert>
#include <string>

#include "platform/win32/messages.h"
#include "platform_core/current_display_mode.h"
#include "platform_core/native.h"
#include "platform_core/seams.h"
#include "platform_core/state.h"

using platform::FindWindow;
using platform::Window;

// Returns 0 for a missing name or procedure and for a name already registered, whose first record
// stays untouched.
ATOM RegisterClassA(const WNDCLASSA* windowClass) {
  assert(windowClass == nullptr || (windowClass->cbClsExtra == 0 && windowClass->cbWndExtra == 0));
  if (windowClass == nullptr || windowClass->lpszClassName == nullptr ||
      windowClass->lpfnWndProc == nullptr) {
    return 0;
  }
  auto& classes = platform::state().classes;
  const std::string name = windowClass->lpszClassName;
  if (classes.count(name) != 0) return 0;
  platform::WindowClass& entry = classes[name];
  entry.name = name;
  entry.record = *windowClass;
  // The caller's name buffer may not outlive this call, so the record points at the entry's own
  // copy, which stays put because map nodes do not move as the map grows.
  entry.record.lpszClassName = entry.name.c_str();
  // The new entry is already counted, so the first class gets 0xC001 and no success looks like the
  // failing 0.
  return static_cast<ATOM>(0xC000 + classes.size());
}

BOOL GetClassInfoA(HINSTANCE, LPCSTR className, WNDCLASSA* windowClass) {
  if (className == nullptr) return FALSE;
  const auto& classes = platform::state().classes;
  const auto it = classes.find(className);
  if (it == classes.end()) return FALSE;
  if (windowClass != nullptr) *windowClass = it->second.record;
  return TRUE;
}

namespace {

// The record of a live foreign window, or null.
Window* FindForeignWindow(HWND h) {
  Window* window = FindWindow(h);
  return window != nullptr && window->foreign ? window : nullptr;
}

// Asking twice for the same native id gives the same handle, so handles can be compared. The
// record is stored only once the home has accepted the window.
HWND AdoptForeignWindow(std::uintptr_t nativeId) {
  if (nativeId == 0) return nullptr;
  auto& objects = platform::state();
  for (auto& [id, window] : objects.windows) {
    if (window.foreign && window.foreignId == nativeId) return window.handle;
  }
  const std::uintptr_t id = platform::NextHandleId();
  Window record;
  record.handle = platform::MakeHandle<HWND>(id);
  record.foreign = true;
  record.foreignId = nativeId;
  if (!platform::native::AdoptForeignWindow(record, nativeId)) return nullptr;
  objects.windows[id] = record;
  return record.handle;
}

}  // namespace

HWND WindowFromNativeId(std::uintptr_t nativeId) {
  return AdoptForeignWindow(nativeId);
}

HWND GetDesktopWindow() {
  // One record for the root, however it was asked for.
  return AdoptForeignWindow(platform::native::RootWindowId());
}

// Stores the record, sends WM_CREATE, makes the native window if the handler has not caused that
// already, then sends WM_SIZE and shows the window if asked. Each message may destroy the window,
// hence the repeated IsWindow checks.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID lpParam) {
  WNDCLASSA windowClass{};
  if (!GetClassInfoA(instance, className, &windowClass)) return nullptr;
  // A child lives only inside a window another program made, and fills it.
  const Window* foreignParent = (style & WS_CHILD) ? FindForeignWindow(parent) : nullptr;
  if ((style & WS_CHILD) && (foreignParent == nullptr || !IsWindow(parent))) return nullptr;
  auto& objects = platform::state();
  const std::uintptr_t id = platform::NextHandleId();
  HWND hwnd = platform::MakeHandle<HWND>(id);
  Window record;
  record.handle = hwnd;
  record.proc = windowClass.lpfnWndProc;
  record.style = style;
  record.exStyle = exStyle;
  record.title = windowName ? windowName : "";
  record.className = className ? className : "";
  record.x = x;
  record.y = y;
  // Only the sizes get defaults here; a CW_USEDEFAULT in x stays in the record for the home to
  // resolve.
  record.cx = width == CW_USEDEFAULT ? 640 : width;
  record.cy = height == CW_USEDEFAULT ? 480 : height;
  if (foreignParent != nullptr) {
    record.parent = parent;
    record.x = record.y = 0;
    platform::native::ClientSize(*foreignParent, &record.cx, &record.cy);
  }
  // Every window gets its own permanent device context.
  record.dc = platform::MakeHandle<HDC>(platform::NextHandleId());
  platform::DeviceContext dc;
  dc.handle = record.dc;
  dc.window = hwnd;
  objects.dcs[platform::HandleId(record.dc)] = dc;
  // Must come before WM_CREATE: SendMessageA finds the procedure through the map. The map holds a
  // copy, so later changes to `record` would not reach the window.
  objects.windows[id] = record;

  CREATESTRUCTA cs{
      lpParam,    instance,  menu,   parent, record.cy, record.cx, y, x, static_cast<LONG>(style),
      windowName, className, exStyle};
  const LRESULT created = SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs));
  if (!IsWindow(hwnd)) return nullptr;  // destroyed while WM_CREATE was handled
  // Fetches the stored record, which the handler may have changed, for instance by setting a pixel
  // format.
  Window* window = FindWindow(hwnd);
  if (created == -1 || !platform::native::MakeWindow(*window, nullptr)) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  // The size sent is what the home reports, not what was requested. A client area of 640 by 480
  // travels as 640 in the low word and 480 in the high word.
  int clientWidth = 0, clientHeight = 0;
  platform::native::ClientSize(*window, &clientWidth, &clientHeight);
  SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED,
               MAKELPARAM(static_cast<WORD>(clientWidth), static_cast<WORD>(clientHeight)));
  if (IsWindow(hwnd) && (style & WS_VISIBLE)) ShowWindow(hwnd, SW_SHOW);
  return IsWindow(hwnd) ? hwnd : nullptr;
}

// Sends both farewell messages while the record and native window still exist, then removes the
// native window, the device context and the record, in that order.
BOOL DestroyWindow(HWND hWnd) {
  Window* window = FindWindow(hWnd);
  // Another program's window is not ours to destroy.
  if (window == nullptr || window->destroying || window->foreign) return FALSE;
  if (platform::seams::Fails(platform::seams::Call::DestroyWindow)) return FALSE;
  // Set before any message goes out: a handler that calls DestroyWindow again gets FALSE, and
  // IsWindow already denies the window, while FindWindow still finds it so that messages arrive.
  window->destroying = true;
  SendMessageA(hWnd, WM_DESTROY, 0, 0);
  // The window's last message; its object may delete itself here, and any
  // GL resources it releases still find the native window in place.
  SendMessageA(hWnd, WM_NCDESTROY, 0, 0);
  // Still present after the handlers, since the flag turned away any nested destruction; hence no
  // null check.
  window = FindWindow(hWnd);
  auto& objects = platform::state();
  platform::native::DestroyWindow(*window);
  const std::uintptr_t dcId = platform::HandleId(window->dc);
  objects.dcs.erase(dcId);
  objects.retiredDcs.insert(dcId);
  objects.windows.erase(platform::HandleId(hWnd));
  return TRUE;
}

// A foreign window can vanish without notice, so the home is asked each time. One of our own stops
// counting as soon as its destruction begins, before its record is erased.
BOOL IsWindow(HWND hWnd) {
  Window* window = FindWindow(hWnd);
  if (window != nullptr && window->foreign)
    return platform::native::ForeignWindowExists(*window) ? TRUE : FALSE;
  return window != nullptr && !window->destroying ? TRUE : FALSE;
}

// Works only for a child of a foreign window, and ignores the requested geometry: it takes over
// the client size the home reports and announces it with WM_SIZE, even if nothing changed.
BOOL MoveWindow(HWND hWnd, int, int, int, int, BOOL) {
  Window* window = FindWindow(hWnd);
  if (window == nullptr || window->destroying || window->parent == nullptr) return FALSE;
  int clientWidth = 0, clientHeight = 0;
  platform::native::ClientSize(*window, &clientWidth, &clientHeight);
  window->cx = clientWidth;
  window->cy = clientHeight;
  SendMessageA(hWnd, WM_SIZE, SIZE_RESTORED,
               MAKELPARAM(static_cast<WORD>(clientWidth), static_cast<WORD>(clientHeight)));
  return TRUE;
}

// Returns whether the window was visible before, not whether the call worked: a successful first
// show returns FALSE.
BOOL ShowWindow(HWND hWnd, int cmdShow) {
  Window* window = FindWindow(hWnd);
  if (window == nullptr || window->foreign || !platform::native::MakeWindow(*window, nullptr)) return FALSE;
  const BOOL wasVisible = window->shown ? TRUE : FALSE;
  platform::native::Show(*window, cmdShow);
  if (cmdShow == SW_HIDE) {
    window->shown = false;
    return wasVisible;
  }
  // Fitted only on the change from hidden to shown; showing a visible window again just asks for a
  // repaint.
  if (!window->shown) platform::native::FitFrame(*window);
  window->shown = true;
  window->needsPaint = true;
  return wasVisible;
}

// Sends WM_PAINT directly, ahead of whatever is queued. The flag is left for the handler to clear
// through BeginPaint or ValidateRect; otherwise the queue offers the paint again.
BOOL UpdateWindow(HWND hWnd) {
  Window* window = FindWindow(hWnd);
  if (window == nullptr) return FALSE;
  if (window->needsPaint) SendMessageA(hWnd, WM_PAINT, 0, 0);
  return TRUE;
}

BOOL InvalidateRect(HWND hWnd, const RECT* rect, BOOL erase) {
  assert(rect == nullptr && "only the whole client area can be invalidated");
  (void)rect;
  Window* window = FindWindow(hWnd);
  if (window == nullptr) return FALSE;
  window->needsPaint = true;
  // An erase request sticks until validation: TRUE followed by FALSE still leaves it set.
  window->erase = window->erase || erase;
  return TRUE;
}

BOOL ValidateRect(HWND hWnd, const RECT* rect) {
  assert(rect == nullptr && "only the whole client area can be validated");
  (void)rect;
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
  // Clears the erase flag, so it must follow the copy into `paint`. Validating here rather than in
  // EndPaint lets an invalidation made during painting survive and bring another WM_PAINT.
  ValidateRect(hWnd, nullptr);
  return window->dc;
}

// Has nothing to release, because the device context belongs to the window for its whole life.
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT*) {
  return FindWindow(hWnd) != nullptr ? TRUE : FALSE;
}

// Tests the direct parent only. The null check matters because a top-level window's recorded
// parent is null and would otherwise match.
BOOL IsChild(HWND parent, HWND child) {
  const Window* window = FindWindow(child);
  return window != nullptr && parent != nullptr && window->parent == parent ? TRUE : FALSE;
}

// The virtual screen is the one display with its origin at 0,0; an unknown index also gives 0.
int GetSystemMetrics(int index) {
  const platform::DisplayMode mode = platform::CurrentDisplayMode();
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXVIRTUALSCREEN:
      return mode.width;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
      return mode.height;
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN:
      return 0;
    default:
      return 0;
  }
}

// The name is compared as a pointer value, not as text, because IDC_ARROW is a number cast to a
// pointer.
HCURSOR LoadCursorA(HINSTANCE, LPCSTR name) {
  // Only the arrow exists; its handle is its resource number.
  if (name != IDC_ARROW) return nullptr;
  return reinterpret_cast<HCURSOR>(32512);
}

// Calls nest: two hides take the counter from 0 to -2, and the cursor returns only after two
// shows, when it is 0 again.
int ShowCursor(BOOL show) {
  int& counter = platform::state().cursorCounter;
  counter += show ? 1 : -1;
  platform::native::ShowCursor(counter >= 0);
  return counter;
}

BOOL GetClientRect(HWND hWnd, LPRECT rect) {
  Window* window = FindWindow(hWnd);
  if (window == nullptr || rect == nullptr) return FALSE;
  int width = 0, height = 0;
  platform::native::ClientSize(*window, &width, &height);
  *rect = RECT{0, 0, width, height};
  return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT rect) {
  Window* window = FindWindow(hWnd);
  if (window == nullptr || rect == nullptr) return FALSE;
  return platform::native::OuterRect(*window, rect) ? TRUE : FALSE;
}

// Calls the procedure at once, bypassing the queue. Unknown and foreign windows have none and
// yield 0. A window being destroyed still receives messages, which DestroyWindow relies on.
LRESULT SendMessageA(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = FindWindow(hWnd);
  if (window == nullptr || window->proc == nullptr) return 0;
  WNDPROC proc = window->proc;  // the record may go away while it runs
  return proc(hWnd, message, wParam, lParam);
}

// Messages without a window, such as WM_QUIT, are dropped, as are those whose window has gone
// since they were posted.
LRESULT DispatchMessageA(const MSG* msg) {
  if (msg == nullptr || msg->hwnd == nullptr) return 0;
  return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT DefWindowProcA(HWND hWnd, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(hWnd);
      return 0;
    case WM_PAINT:
      // Without this an unhandled paint would stay pending, and PeekMessageA would return WM_PAINT
      // again whenever the queue is otherwise empty.
      ValidateRect(hWnd, nullptr);
      return 0;
    default:
      return 0;
  }
}
