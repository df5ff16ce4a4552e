// Clocks.
//
// The high-resolution counter is the system's monotonic clock; its readings
// never go backwards. timeGetTime is milliseconds since system start, as an
// unsigned 32-bit value: it wraps every 2^32 ms (about 49.7 days).
#pragma once

#include "platform/win32/types.h"

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
DWORD timeGetTime();
