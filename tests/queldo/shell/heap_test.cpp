// The program's heap and its failure switch.
#include <gtest/gtest.h>

#include "shell/heap.h"

// Arms the failure switch at 3: calls one and two succeed, later ones return null until 0 disarms
// it. A zero size also gives null, and null may be freed.
TEST(QueldoHeap, FailsFromTheNthCallUntilReset) {
    queldoFailAllocationsFrom(3);
    void *first = queldoAlloc(8), *second = queldoAlloc(8);
    EXPECT_NE(first, nullptr);
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(queldoAlloc(8), nullptr);
    EXPECT_EQ(queldoAlloc(8), nullptr);
    queldoFailAllocationsFrom(0);
    void *third = queldoAlloc(8);
    EXPECT_NE(third, nullptr);
    EXPECT_EQ(queldoAlloc(0), nullptr);
    for (void *block : {first, second, third}) queldoFree(block);
    queldoFree(nullptr);
}
