// The start's heap comes faulted in: allocations after WarmUpHeap touch no fresh page.
// Its own test program, because the allocator settings it makes hold for the whole process.

#include "services/heap_warm_up.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

long PageFaults() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt;
}

// Allocates `bytes` in the small blocks a start makes, writes every byte, and returns the page
// faults that took. The blocks are freed again.
long FaultsToFill(std::size_t bytes) {
  constexpr std::size_t kBlock = 2000;
  std::vector<char*> blocks;
  blocks.reserve(bytes / kBlock);
  const long before = PageFaults();
  for (std::size_t k = 0; k < bytes / kBlock; ++k) {
    blocks.push_back(static_cast<char*>(std::malloc(kBlock)));
    std::memset(blocks.back(), 1, kBlock);
  }
  const long faults = PageFaults() - before;
  for (char* block : blocks) {
    std::free(block);
  }
  return faults;
}

} // namespace

TEST(HeapWarmUp, StartAllocationsFindTheirPagesFaultedIn) {
  constexpr std::size_t kWarm = 2 * 1024 * 1024;
  if (!enummern::WarmUpHeap(kWarm)) {
    // Another allocator (a sanitizer's), or a kernel before 5.14: there it changes nothing.
    GTEST_SKIP() << "the warm-up cannot work here";
  }
  // 1.5 MiB of fresh heap would be some 380 faults without the warm-up.
  EXPECT_LT(FaultsToFill(kWarm * 3 / 4), 20);
  // Freed during the start, the pages stay: the next allocations find them again.
  EXPECT_LT(FaultsToFill(kWarm * 3 / 4), 20);
}
