// The program's heap: every variable-size buffer of the program comes from
// here, so that a test can make allocations fail and walk each failure path.
#pragma once

#include <cstddef>

// A block of cb bytes, or null when none can be had (also for cb == 0).
void *queldoAlloc(size_t cb);
// Releases a block of queldoAlloc; null is allowed.
void queldoFree(void *block);

// Makes queldoAlloc fail from the n-th call after this one on (1: the next
// call); 0 never fails.
void queldoFailAllocationsFrom(unsigned long n);
