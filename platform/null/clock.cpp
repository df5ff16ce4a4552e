// Time in the null home is the test's: the clocks stand still at 0 until a
// test replaces them (platform_testing's SetPerformanceCounter and
// SetMilliseconds). The counter is present, at a nanosecond's resolution.
#include <cstdint>

#include "platform_core/native.h"

namespace platform {

Clocks native::RealClocks() {
  Clocks clocks;
  clocks.frequency = [](std::int64_t* frequency) {
    *frequency = 1000000000;
    return true;
  };
  clocks.counter = [](std::int64_t* count) {
    *count = 0;
    return true;
  };
  clocks.milliseconds = [] { return DWORD{0}; };
  return clocks;
}

}  // namespace platform
