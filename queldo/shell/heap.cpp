/*
 * Wraps malloc and free with a call counter that can force failures.
 */
#include "shell/heap.h"

#include <cstdlib>

namespace {

unsigned long failFrom = 0;      // 0: allocations never fail
unsigned long callsSinceArm = 0;

}  // namespace

void *queldoAlloc(size_t cb) {
    // With failFrom 3, two calls pass and the third returns null; zero-size calls count too.
    if (failFrom != 0 && ++callsSinceArm >= failFrom) return nullptr;
    if (cb == 0) return nullptr;
    return std::malloc(cb);
}

void queldoFree(void *block) { std::free(block); }

void queldoFailAllocationsFrom(unsigned long n) {
    failFrom = n;
    callsSinceArm = 0;
}
