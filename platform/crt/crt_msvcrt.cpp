// Windows: the C runtime's own generator, whose range is already 0..32767.
#include <cstdlib>

#include "platform/crt.h"

static_assert(RAND_MAX == crt::kRandMax, "the C runtime's rand() must have the classic 15-bit range");

namespace crt {

void srand(unsigned int seed) {
  std::srand(seed);
}

int rand() {
  return std::rand();
}

}  // namespace crt
