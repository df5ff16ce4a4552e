// Both clocks come from the browser's monotonic clock (performance.now(),
// milliseconds since the page was opened, with a resolution the browser
// chooses: 5 microseconds to 0.1 ms). The high-resolution counter counts
// microseconds; the millisecond clock counts from the page's start and wraps
// every 2^32 ms, as timeGetTime does.
#include <emscripten.h>

#include <cstdint>

#include "platform/win32/clock.h"

namespace {
constexpr std::int64_t kCounterFrequency = 1000000;  // ticks per second
}  // namespace

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (frequency == nullptr) return FALSE;
  frequency->QuadPart = kCounterFrequency;
  return TRUE;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (count == nullptr) return FALSE;
  count->QuadPart = static_cast<std::int64_t>(emscripten_get_now() * (kCounterFrequency / 1000));
  return TRUE;
}

DWORD timeGetTime() {
  return static_cast<DWORD>(static_cast<std::uint64_t>(emscripten_get_now()));
}
