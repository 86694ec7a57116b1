#pragma once
// Faults in the heap that the window's start needs with one system call.

#include <cstddef>

namespace enummern {

// The start of the window allocates about 2 MiB: fontconfig's parsed configuration (about
// 1 MiB), the window's backing store (667 x 383 pixels of 4 bytes) and Qt's objects. Every
// fresh page of it used to be a page fault of its own, some 500 of them, and a page fault
// costs about 10 us on a virtual machine: more than a tenth of the start.
//
// WarmUpHeap grows the heap by `bytes` at once and has the kernel fault the new pages in with
// one call (MADV_POPULATE_WRITE). So that the allocations land there:
// - every thread allocates from this one heap (a second thread would open a heap of its own,
//   64 MiB of address space with its own faults);
// - the heap keeps `bytes` of free space at its top instead of 128 KiB, so pages freed during
//   the start are not handed back and faulted in again.
// Pages the start does not use stay resident: at most `bytes`.
//
// Call it first thing in main, before any thread exists. Where the C library or the kernel
// cannot do this (other C libraries, kernels before 5.14, sanitizer builds) it changes nothing
// and the pages are faulted in one by one, as before.
void WarmUpHeap(std::size_t bytes);

} // namespace enummern
