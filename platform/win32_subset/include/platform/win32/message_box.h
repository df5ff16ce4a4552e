// Modal message boxes.
//
// Shown by the home (the desktop's dialog or SDL's on Linux, a dialog of the
// page in the browser), before any window exists too. Return chooses the
// first button (Yes or OK), Escape chooses No (or OK when it is the only
// button). Owned by `owner`'s window when there is one.
#pragma once

#include "platform/win32/types.h"

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_ICONSTOP = 0x00000010;
constexpr UINT MB_ICONERROR = MB_ICONSTOP;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONINFORMATION = 0x00000040;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Returns the button chosen, or 0 when the box could not be shown.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
