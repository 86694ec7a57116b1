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
// one call (MADV_POPULATE_WRITE). The heap keeps `bytes` of free space at its top instead of
// 128 KiB, so that pages freed during the start are not handed back and faulted in again.
// Pages the start does not use stay resident: at most `bytes`.
//
// Call it first thing in main, before any thread exists. Where the C library or the kernel
// cannot do this (other C libraries, kernels before 5.14, sanitizer builds) the pages are
// faulted in one by one, as before. Returns whether the pages were faulted in.
bool WarmUpHeap(std::size_t bytes);

} // namespace enummern
