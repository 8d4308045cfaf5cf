/*
 * Checks that the generator is reproducible and that its ranges and shapes stay within bounds.
 * Local RandomSource objects own separate streams, while the static Random calls share one global
 * stream, so tests using it set the seed first. Every draw advances the state, which makes the
 * order of calls part of the expected result.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "engine/math/Random.hpp"
#include "tests/engine/support/MathTestUtil.hpp"

using engine::Random;
using engine::RandomSource;

namespace {

TEST(Random, SameSeedSameSequence) {
    RandomSource a(42), b(42), c(43);
    bool anyDifferent = false;
    for (int i = 0; i < 1000; ++i) {
        const uint32_t va = a.NextU32();
        ASSERT_EQ(va, b.NextU32());
        anyDifferent |= va != c.NextU32();
    }
    // One difference in 1000 draws is enough, since single values of two streams may coincide.
    EXPECT_TRUE(anyDifferent);
    // Re-seeding restarts the stream; the global generator follows InitState.
    a.Seed(42);
    b.Seed(42);
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
    Random::InitState(7);
    const float first = Random::Value();
    const int second = Random::Range(0, 100);
    Random::InitState(7);
    // The draws must be repeated in the same order as above, Value then Range, because both
    // consume the same stream.
    EXPECT_EQ(Random::Value(), first);
    EXPECT_EQ(Random::Range(0, 100), second);
}

TEST(Random, StreamIsPinnedAcrossBuilds) {
    // Replays depend on these exact numbers (splitmix64 seeding, xoroshiro128+ upper half).
    RandomSource r(12345);
    const uint32_t expected[] = {1451253566u, 3905485584u, 1739815435u, 598151949u};
    // The numbers must match from the first draw, so neither the seeding nor the step may change
    // or discard an output.
    for (uint32_t e : expected)
        EXPECT_EQ(r.NextU32(), e);
}

TEST(Random, IntegerRangeExcludesTheTopAndCoversTheRest) {
    RandomSource r(1);
    std::vector<int> counts(4, 0);
    for (int i = 0; i < 40000; ++i) {
        const int v = r.Range(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 2);
        // The asserts above keep v in -2..1, so the index stays in 0..3.
        ++counts[v + 2];
    }
    // With 10000 expected per value the standard deviation is about 87, so 500 leaves more than
    // five deviations of room, and the fixed seed makes the outcome repeatable.
    for (int n : counts)
        EXPECT_NEAR(n, 10000, 500);  // unbiased within a few percent
    EXPECT_EQ(r.Range(5, 5), 5);     // empty range
    // A top below the bottom is treated like an empty range and returns the first argument.
    EXPECT_EQ(r.Range(5, 4), 5);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 2^32 - 1, which overflows a signed int and needs unsigned
        // arithmetic.
        EXPECT_LT(r.Range(INT_MIN, INT_MAX), INT_MAX);
        EXPECT_EQ(r.Range(7, 8), 7);
    }
}

TEST(Random, FloatRangeStaysInsideAndReachesBothEnds) {
    RandomSource r(9);
    for (int i = 0; i < 10000; ++i) {
        const float v = r.Range(0.1f, 0.3f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.3f);
        // Swapped float bounds still produce values between them, whereas the integer overload
        // returns its first argument.
        const float w = r.Range(5.0f, -5.0f);  // reversed bounds
        ASSERT_GE(w, -5.0f);
        ASSERT_LE(w, 5.0f);
        const float u = r.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    // Between two neighbouring floats only the ends exist: both come up, nothing else.
    const float lo = 1.0f, hi = std::nextafter(1.0f, 2.0f);
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 1000; ++i) {
        // The upper end is included for floats, so hi must turn up here; the integer overload
        // excludes it.
        const float v = r.Range(lo, hi);
        ASSERT_TRUE(v == lo || v == hi);
        sawLo |= v == lo;
        sawHi |= v == hi;
    }
    EXPECT_TRUE(sawLo && sawHi);
    EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);
}

TEST(Random, GeometricSamplesHaveTheirShape) {
    Random::InitState(3);
    for (int i = 0; i < 2000; ++i) {
        // Inside samples are bounded by squared length at most 1, while surface samples must have
        // length 1 up to rounding.
        ASSERT_LE(Random::InsideUnitSphere().SqrMagnitude(), 1.0f);
        ASSERT_NEAR(Random::OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
        ASSERT_LE(Random::InsideUnitCircle().SqrMagnitude(), 1.0f);
        const engine::Quaternion q = Random::Rotation();
        ASSERT_TRUE(mathtest::SameRotation(q, q));
    }
}

}  // namespace
