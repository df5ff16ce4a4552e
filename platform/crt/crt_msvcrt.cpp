// On Windows the generator is the C runtime's own, whose range is 0..32767.
#include "platform/crt.h"

#include <cstdlib>

static_assert(RAND_MAX == crt::kRandMax, "the C runtime's rand() has the classic 15-bit range");

namespace crt {

void srand(unsigned int seed) {
  std::srand(seed);
}

int rand() {
  return std::rand();
}

}  // namespace crt
