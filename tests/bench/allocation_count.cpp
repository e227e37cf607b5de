/*
 * Replaces the C allocation functions with versions that forward to glibc's own and, while a
 * switch is on, add one to a tally shared by the threads.
 */
#include "tests/bench/allocation_count.h"

#include <atomic>
#include <cstddef>

extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void Count() {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

// Every heap allocation of the process, from any thread, passes through these.
extern "C" void* malloc(std::size_t size) {
  Count();
  return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
  Count();
  return __libc_calloc(count, size);
}
// A resize counts as one allocation, even where the block stays in place.
extern "C" void* realloc(void* pointer, std::size_t size) {
  Count();
  return __libc_realloc(pointer, size);
}

void StartCountingAllocations() {
  // Zeroed before the switch goes on, or the reset could wipe out allocations already counted.
  allocations = 0;
  counting = true;
}

long StopCountingAllocations() {
  counting = false;
  return allocations;
}
