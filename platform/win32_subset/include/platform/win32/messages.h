// The thread's message queue and the window messages the program handles.
//
// One queue serves the one thread. Window-system events are turned into these
// messages inside the layer; the program only ever sees messages.
#pragma once

#include "platform/win32/types.h"

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
// Mouse messages: lParam holds the client position, x in the low word and
// y in the high word, each a signed 16-bit value. The layer sends none.
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_QUERYNEWPALETTE = 0x030F;
constexpr UINT WM_PALETTECHANGED = 0x0311;

// WM_SIZE types.
constexpr UINT SIZE_RESTORED = 0;
constexpr UINT SIZE_MINIMIZED = 1;
constexpr UINT SIZE_MAXIMIZED = 2;

// WM_KEYDOWN and WM_KEYUP: lParam bits 0..15 repeat count, 16..23 scan
// code; its high word carries these key flags: the key was down before (set
// on auto-repeat), the key is being released.
constexpr UINT KF_REPEAT = 0x4000;
constexpr UINT KF_UP = 0x8000;

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
using LPMSG = MSG*;

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// Reports whether a message is waiting (filling *msg with it) after taking in
// the window system's pending events. Only the whole-queue filter (hWnd
// NULL, range 0..0) is supported. WM_PAINT is reported only when nothing else
// is waiting, and until the window validates itself.
BOOL PeekMessageA(LPMSG msg, HWND hWnd, UINT filterMin, UINT filterMax, UINT removeFlags);

// Blocks until a message is waiting. Returns at once if one already is.
BOOL WaitMessage();

// Appends a message to the queue. Fails for a window handle that does not
// (or no longer) exist; a NULL window posts a thread message.
BOOL PostMessageA(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Removes the next message, waiting for one if needed. Returns FALSE for the
// quit message, TRUE otherwise. Only the whole-queue filter is supported, as
// for PeekMessageA.
BOOL GetMessageA(LPMSG msg, HWND hWnd, UINT filterMin, UINT filterMax);

// Produces character messages from key messages. The layer produces none
// (the program handles no characters) and returns FALSE.
BOOL TranslateMessage(const MSG* msg);

// Hands a message to its window's procedure.
LRESULT DispatchMessageA(const MSG* msg);

// Sends a message straight to a window's procedure, bypassing the queue.
LRESULT SendMessageA(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// The window system's default processing: WM_CLOSE destroys the window,
// WM_PAINT validates it; everything else is ignored.
LRESULT DefWindowProcA(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Posts WM_QUIT carrying the exit code.
void PostQuitMessage(int exitCode);
