// The high-resolution counter is SDL's performance counter, which on Linux
// reads CLOCK_MONOTONIC (time since boot, never going backwards); the
// millisecond clock is derived from it, so it too counts from system start.
// The core's clock calls (core/clocks.cpp) read them through the state's
// sources, where a test may put its own.
#include <SDL_timer.h>

#include <cstdint>

#include "platform_core/native.h"

namespace platform {

Clocks native::RealClocks() {
  Clocks clocks;
  clocks.frequency = [](std::int64_t* frequency) {
    *frequency = static_cast<std::int64_t>(SDL_GetPerformanceFrequency());
    return *frequency > 0;
  };
  clocks.counter = [](std::int64_t* count) {
    *count = static_cast<std::int64_t>(SDL_GetPerformanceCounter());
    return true;
  };
  clocks.milliseconds = [] {
    const Uint64 ticks = SDL_GetPerformanceCounter();
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    // Split to keep ticks * 1000 from overflowing after long uptimes.
    const Uint64 ms = (ticks / frequency) * 1000 + (ticks % frequency) * 1000 / frequency;
    return static_cast<DWORD>(ms);  // wraps every 2^32 ms
  };
  return clocks;
}

}  // namespace platform
