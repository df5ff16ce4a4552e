// The high-resolution counter is SDL's performance counter, which on Linux
// reads CLOCK_MONOTONIC (time since boot, never going backwards); the
// millisecond clock is derived from it, so it too counts from system start.
#include "platform/win32/clock.h"

#include <SDL_timer.h>

#include "platform_core/state.h"

namespace {

const platform::seams::Hooks& hooks() {
  return platform::state().hooks;
}

}  // namespace

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (frequency == nullptr) return FALSE;
  if (hooks().perfCounterPresent.has_value()) {
    if (!*hooks().perfCounterPresent) {
      frequency->QuadPart = 0;
      return FALSE;
    }
    frequency->QuadPart = hooks().perfFrequency;
    return TRUE;
  }
  frequency->QuadPart = static_cast<std::int64_t>(SDL_GetPerformanceFrequency());
  return frequency->QuadPart > 0 ? TRUE : FALSE;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (count == nullptr) return FALSE;
  if (hooks().perfCounterPresent.has_value()) {
    if (!*hooks().perfCounterPresent || !hooks().perfCounter) {
      count->QuadPart = 0;
      return FALSE;
    }
    count->QuadPart = hooks().perfCounter();
    return TRUE;
  }
  count->QuadPart = static_cast<std::int64_t>(SDL_GetPerformanceCounter());
  return TRUE;
}

DWORD timeGetTime() {
  if (hooks().milliseconds) return hooks().milliseconds();
  const Uint64 ticks = SDL_GetPerformanceCounter();
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  // Split to keep ticks * 1000 from overflowing after long uptimes.
  const Uint64 ms = (ticks / frequency) * 1000 + (ticks % frequency) * 1000 / frequency;
  return static_cast<DWORD>(ms);  // wraps every 2^32 ms
}
