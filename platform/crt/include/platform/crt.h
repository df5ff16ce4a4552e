// The C runtime's pseudo-random generator, with its classic 15-bit range.
//
// The program's arithmetic relies on values in 0..kRandMax = 32767. On
// Windows these are the C runtime's rand and srand; on Linux, whose C library
// returns values up to 2^31 - 1, the same classic generator is built in. They
// live in their own namespace so that they never collide with <cstdlib>.
#pragma once

namespace crt {

constexpr int kRandMax = 0x7FFF;  // RAND_MAX is a macro of <cstdlib>

// The same seed gives the same sequence on both systems.
void srand(unsigned int seed);
int rand();

}  // namespace crt
