// Heap allocations made by the whole process, counted by replacements of
// operator new / new[] and of malloc, calloc, realloc and the aligned
// allocators, linked into globe_bench only.
//
// The two counts are kept apart: C++ allocations (operator new, that is our
// code, the C++ standard library and any C++ library in the process) and C
// allocations (malloc and friends: SDL, Mesa, libc). operator new takes its
// memory from glibc directly, so one allocation is counted once. Both count
// every thread, llvmpipe's rasteriser threads included.
//
// Not available in sanitizer builds, whose runtimes own the allocators.
#pragma once

#include <cstdint>

struct AllocCounts {
  std::uint64_t cxx = 0;  // operator new and new[] calls
  std::uint64_t c = 0;    // malloc, calloc, realloc, memalign, posix_memalign, aligned_alloc calls
};

bool AllocCountingAvailable();
AllocCounts CurrentAllocCounts();

inline AllocCounts operator-(const AllocCounts& a, const AllocCounts& b) {
  return AllocCounts{a.cxx - b.cxx, a.c - b.c};
}
