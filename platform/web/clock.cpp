// Both clocks come from the browser's monotonic clock (performance.now(),
// milliseconds since the page was opened, with a resolution the browser
// chooses: 5 microseconds to 0.1 ms). The high-resolution counter counts
// microseconds; the millisecond clock counts from the page's opening and
// wraps every 2^32 ms, as timeGetTime does. The core's clock calls
// (core/clocks.cpp) read them through the state's sources.
#include <emscripten.h>

#include <cstdint>

#include "platform_core/native.h"

namespace platform {
namespace {
constexpr std::int64_t kCounterFrequency = 1000000;  // ticks per second
}  // namespace

Clocks native::RealClocks() {
  Clocks clocks;
  clocks.frequency = [](std::int64_t* frequency) {
    *frequency = kCounterFrequency;
    return true;
  };
  clocks.counter = [](std::int64_t* count) {
    *count = static_cast<std::int64_t>(emscripten_get_now() * (kCounterFrequency / 1000));
    return true;
  };
  clocks.milliseconds = [] { return static_cast<DWORD>(static_cast<std::uint64_t>(emscripten_get_now())); };
  return clocks;
}

}  // namespace platform
