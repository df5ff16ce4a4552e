// The C runtime's pseudo-random generator, with its classic 15-bit range.
//
// The C library here returns values up to 2^31 - 1; the program's arithmetic
// relies on values in 0..kRandMax = 32767. These live in their own namespace
// so that they never collide with <cstdlib>.
#pragma once

namespace crt {

constexpr int kRandMax = 0x7FFF;  // RAND_MAX is a macro of <cstdlib>

// A linear congruential generator; the same seed gives the same sequence.
void srand(unsigned int seed);
int rand();

}  // namespace crt
