// Counting replacements of the process's allocators. glibc exports its own
// allocator under __libc_* names; the replacements count and forward there,
// so memory from either side may be freed by the other.
#include "alloc_counter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

// Callers ask this before they report a count, since the zeros returned below would otherwise read
// as a measurement.
bool AllocCountingAvailable() {
  return false;
}
AllocCounts CurrentAllocCounts() {
  return {};
}

#else

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* pointer);
}

namespace {

// Constant-initialised, so allocations made by other static constructors before main are counted
// correctly.
std::atomic<std::uint64_t> g_cxx{0};
std::atomic<std::uint64_t> g_c{0};

void CountC() {
  // Relaxed order is enough: the count is a bare tally, and no other data is published through it.
  g_c.fetch_add(1, std::memory_order_relaxed);
}

// Shared by all the throwing forms of operator new. The call is counted once, before the loop,
// however often the allocation is retried. An alignment of 0 asks for the default one.
void* NewBlock(std::size_t size, std::size_t alignment) {
  g_cxx.fetch_add(1, std::memory_order_relaxed);
  // operator new must return a non-null pointer even for zero bytes.
  if (size == 0) size = 1;
  for (;;) {
    // Where max_align_t is aligned to 16, a request for 64 goes to memalign, while 16 or less is
    // already met by malloc.
    void* block =
        alignment > alignof(std::max_align_t) ? __libc_memalign(alignment, size) : __libc_malloc(size);
    if (block != nullptr) return block;
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    // The handler may release memory, install another handler or throw; if it returns, the
    // allocation is tried again.
    handler();
  }
}

void* NewBlockNoThrow(std::size_t size, std::size_t alignment) noexcept {
  // An exception leaving a noexcept function would end the process, so both bad_alloc and whatever
  // the new handler throws become null.
  try {
    return NewBlock(size, alignment);
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

bool AllocCountingAvailable() {
  return true;
}

AllocCounts CurrentAllocCounts() {
  // The two loads are separate, so with other threads allocating the pair need not belong to one
  // instant.
  return AllocCounts{g_cxx.load(std::memory_order_relaxed), g_c.load(std::memory_order_relaxed)};
}

// ---- C allocators -----------------------------------------------------------

extern "C" {

void* malloc(std::size_t size) noexcept {
  CountC();
  // Calling malloc here would re-enter this replacement without end; the __libc_ name goes
  // straight to the allocator.
  return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
  CountC();
  return __libc_calloc(count, size);
}

void* realloc(void* pointer, std::size_t size) noexcept {
  // Each call counts as one, even when the block is resized in place.
  CountC();
  return __libc_realloc(pointer, size);
}

// Frees are not counted: the totals only grow, and tell how many allocations were requested, not
// how many blocks are live.
void free(void* pointer) noexcept {
  __libc_free(pointer);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
  CountC();
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  CountC();
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
  // The alignment must be a multiple of the pointer size and a power of two: with 8-byte pointers
  // 24 passes the first test, but 24 & 23 is 16, so it is refused. A refused call is not counted.
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  CountC();
  void* block = __libc_memalign(alignment, size);
  // Failure is reported through the return value, and *out keeps its old value.
  if (block == nullptr) return ENOMEM;
  *out = block;
  return 0;
}

}  // extern "C"

// ---- C++ allocators -----------------------------------------------------------

void* operator new(std::size_t size) {
  return NewBlock(size, 0);
}
void* operator new[](std::size_t size) {
  return NewBlock(size, 0);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return NewBlockNoThrow(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return NewBlockNoThrow(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  // The compiler picks the align_val_t forms for types aligned more strictly than plain operator
  // new guarantees.
  return NewBlock(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return NewBlock(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return NewBlockNoThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return NewBlockNoThrow(size, static_cast<std::size_t>(alignment));
}

// Every form of delete ends in __libc_free, which takes blocks from both malloc and memalign and
// ignores null. The size and alignment passed to the other forms are therefore not needed.
void operator delete(void* block) noexcept {
  __libc_free(block);
}
void operator delete[](void* block) noexcept {
  __libc_free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  __libc_free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  __libc_free(block);
}
// The nothrow forms of delete are called when a constructor throws after a nothrow new has
// obtained the memory.
void operator delete(void* block, const std::nothrow_t&) noexcept {
  __libc_free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  __libc_free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
  __libc_free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
  __libc_free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
  __libc_free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
  __libc_free(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  __libc_free(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  __libc_free(block);
}

#endif
