/*
 * Checks that equal seeds give equal sequences, that another seed diverges, and that integer
 * ranges stop short of their upper bound.
 */
#include <gtest/gtest.h>

#include "platform/core/random.h"

using zorv::Random;

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        uint32_t x = a.next();
        EXPECT_EQ(x, b.next());
        differs |= x != c.next();
    }
    EXPECT_TRUE(differs);

    Random r(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 5000; ++i) {
        int v = r.range(5, 10);  // half-open
        ASSERT_GE(v, 5);
        ASSERT_LT(v, 10);
        sawLow |= v == 5;
        sawHigh |= v == 9;
        float f = r.range(-2.0f, 3.0f);  // closed
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);
    }
    // Both 5 and 9 must turn up, or a generator stuck mid-range would pass.
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(r.range(4, 4), 4);
    EXPECT_EQ(r.range(1.5f, 1.5f), 1.5f);
}
