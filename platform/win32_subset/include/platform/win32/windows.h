// Windows: classes, creation, showing, destruction, painting state, cursor and
// screen metrics.
//
// A window is a record of the layer's own (class, styles, pending paint, its
// own device context) plus the home's native window: an SDL window on Linux,
// the page's canvas in the browser. The native window is made once its pixel
// format is known (see gdi.h), or at the end of creation when none is set.
#pragma once

#include "platform/win32/types.h"

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// Extended styles.
constexpr DWORD WS_EX_TOPMOST = 0x00000008;  // recorded; the layer's windows have no z-order of their own
constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;

// The "let the system choose" position and size.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWDEFAULT = 10;

// GetSystemMetrics.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
// The rectangle of all monitors together: the primary display's on the layer.
constexpr int SM_XVIRTUALSCREEN = 76;
constexpr int SM_YVIRTUALSCREEN = 77;
constexpr int SM_CXVIRTUALSCREEN = 78;
constexpr int SM_CYVIRTUALSCREEN = 79;

// Cursors: only the standard arrow exists.
#define IDC_ARROW (reinterpret_cast<LPCSTR>(32512))

struct CREATESTRUCTA {
  void* lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};
using CREATESTRUCT = CREATESTRUCTA;
using LPCREATESTRUCT = CREATESTRUCTA*;

// A window's message procedure: every message of every window of its class.
using WNDPROC = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};

// Registers a window class under its name; 0 when the name is taken or the
// record has no name or procedure. Extra class and window bytes are not
// supported (they must be 0).
ATOM RegisterClassA(const WNDCLASSA* windowClass);
// Fills *windowClass with a registered class's record; FALSE when no class
// has that name.
BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* windowClass);

// Creates a window of a registered class; NULL for a class that is not
// registered. WS_POPUP gives a borderless window at (x, y), the origin when x
// is CW_USEDEFAULT; WS_OVERLAPPEDWINDOW a decorated, resizable window whose
// outer size is cx by cy wherever the window manager reports its frame.
// WM_CREATE is sent during the call (with lpParam in lpCreateParams); a -1
// from it, or the window being destroyed inside it, makes the call return
// NULL. WM_SIZE with the client size follows a successful WM_CREATE.
//
// WS_CHILD makes a window hosted in `parent`, which must be a window another
// program made (GetDesktopWindow, WindowFromNativeId): NULL for any other
// parent, or none. Such a child fills its parent's client area whatever x,
// y, cx and cy say, and draws into it: its native window is the parent's,
// so it draws with the parent's visual, selects no input on it and grabs
// nothing. It gets no keys, mouse or focus, and no WM_SIZE when the parent
// changes size: ask GetClientRect(parent) and MoveWindow it. It gets
// WM_CLOSE when the parent turns out to be gone (the parent is then no
// window: IsWindow). Without WS_CHILD only top-level windows exist: `parent`
// is ignored; `menu` is recorded and ignored.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID lpParam);

// Sends WM_DESTROY and WM_NCDESTROY, then frees the window and its own device
// context. FALSE for a handle that is not a live window.
BOOL DestroyWindow(HWND hWnd);

// A window another program made, named by the window system's id (an X
// window id on X11; on Windows an HWND is that id), as a handle for the
// parent of a WS_CHILD window, GetClientRect and IsWindow. NULL when there
// is no such window, or none that the home can host in. The handle stays
// valid until the layer stops; asking again gives the same one. Not a
// Win32 call: on Windows it is the cast (platform/win32.h).
HWND WindowFromNativeId(std::uintptr_t nativeId);
// The screen's root window (X11's root; the desktop on Windows), as
// WindowFromNativeId gives a window.
HWND GetDesktopWindow();

// Moves and sizes a window. On the layer only a WS_CHILD window can be
// moved, and it always fills its parent: it gets WM_SIZE with the parent's
// client size as it is now. FALSE for every other window.
BOOL MoveWindow(HWND hWnd, int x, int y, int width, int height, BOOL repaint);

BOOL ShowWindow(HWND hWnd, int cmdShow);
BOOL UpdateWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);

// Marks the whole client area as needing paint; the queue then reports
// WM_PAINT when nothing else is waiting. Only the whole client area is
// supported: `rect` must be NULL.
BOOL InvalidateRect(HWND hWnd, const RECT* rect, BOOL erase);
// Marks the whole client area as painted; `rect` must be NULL.
BOOL ValidateRect(HWND hWnd, const RECT* rect);

// TRUE when `child` is a descendant of `parent`: a WS_CHILD window of it.
BOOL IsChild(HWND parent, HWND child);

// Size in pixels of the primary display's current mode.
int GetSystemMetrics(int index);

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);

// Adjusts the display counter and returns its new value; the cursor is shown
// while the counter is at least 0 (it starts at 0).
int ShowCursor(BOOL show);

// Client area size in pixels (the drawable size where the display scales).
BOOL GetClientRect(HWND hWnd, LPRECT rect);
// Outer rectangle in screen coordinates, frame included where known.
BOOL GetWindowRect(HWND hWnd, LPRECT rect);

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  // Used by the system only.
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};

// A paint cycle: BeginPaint validates the whole client area.
HDC BeginPaint(HWND hWnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* paint);
