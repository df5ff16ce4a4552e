// QueryPerformanceFrequency, QueryPerformanceCounter and timeGetTime read the
// clocks of the state's sources (sources.h): the home's real ones, or a
// test's.
#include "platform/win32/clock.h"
#include "platform_core/state.h"

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (frequency == nullptr) return FALSE;
  return platform::state().sources.clocks.frequency(&frequency->QuadPart) ? TRUE : FALSE;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (count == nullptr) return FALSE;
  return platform::state().sources.clocks.counter(&count->QuadPart) ? TRUE : FALSE;
}

DWORD timeGetTime() {
  return platform::state().sources.clocks.milliseconds();
}
