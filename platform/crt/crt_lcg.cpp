#include "platform/crt.h"

namespace crt {
namespace {
// The classic C runtime generator: state * 214013 + 2531011, bits 16..30.
unsigned int g_state = 1;
}  // namespace

void srand(unsigned int seed) {
  g_state = seed;
}

int rand() {
  g_state = g_state * 214013u + 2531011u;
  return static_cast<int>((g_state >> 16) & 0x7FFFu);
}

}  // namespace crt
