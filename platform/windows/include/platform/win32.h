// The Win32 API subset the framework and the program are written against.
// In the Windows build it is the system's own: the SDK headers as mingw-w64
// installs them, and WINMM's clock.
#pragma once

#include <windows.h>
// After windows.h, which it builds on.
#include <mmsystem.h>
