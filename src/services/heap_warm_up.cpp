#include "services/heap_warm_up.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace enummern {

#if defined(__GLIBC__) && defined(MADV_POPULATE_WRITE)

namespace {

// Below the size from which malloc maps a block of its own (128 KiB), so these come from the heap.
constexpr std::size_t kBlock = 64 * 1024;

char* Break() {
  return static_cast<char*>(sbrk(0));
}

} // namespace

bool WarmUpHeap(std::size_t bytes) {
  if (bytes == 0 || bytes > static_cast<std::size_t>(INT_MAX)) {
    return false;
  }
  mallopt(M_TOP_PAD, static_cast<int>(bytes));
  // The heap grows only when a block does not fit: blocks are taken until the break moves, and
  // that growth carries the pad. Freed again, they leave the pad at the top of the heap.
  char* const start = Break();
  std::array<void*, 64> blocks{};
  std::size_t taken = 0;
  while (taken < blocks.size() && Break() == start) {
    blocks[taken++] = std::malloc(kBlock);
  }
  while (taken > 0) {
    std::free(blocks[--taken]);
  }
  char* const end = Break();
  if (end <= start) {
    return false; // the heap did not grow at the break (another allocator, or mapped memory)
  }
  // The top `bytes` of the growth (all of it when the growth is smaller). A kernel without this
  // advice answers EINVAL; the pages are then faulted in as they are used.
  const std::size_t size = std::min(static_cast<std::size_t>(end - start), bytes);
  return madvise(end - size, size, MADV_POPULATE_WRITE) == 0;
}

#else

bool WarmUpHeap(std::size_t) {
  return false;
}

#endif

} // namespace enummern
