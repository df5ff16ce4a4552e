// The program's module and its entry point.
#pragma once

#include "platform/win32/types.h"

// The handle of the running program (moduleName must be NULL).
HMODULE GetModuleHandleA(LPCSTR moduleName);

// The path of the running program's executable (module must be NULL),
// truncated to fit `size` characters with its terminating NUL; returns the
// number of characters copied without the NUL, 0 on failure.
DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);

// The program's entry point, defined by the framework (afx.h) and called by
// the system's start-up code with the program's instance, no previous
// instance, the command line without the program's name, and how the main
// window is to be shown.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);
