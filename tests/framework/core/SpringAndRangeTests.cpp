/*
 * Checks two damped springs and a closed float range against worked numbers. Both springs carry a
 * current value, a velocity and a target through time steps, and equal inputs must give exactly
 * equal results in the two types. The range maps a fraction onto its span, counts both ends as
 * inside and draws seeded random values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Random.hpp"
#include "framework/containers/SPRINGFLOAT.hpp"
#include "framework/core/FLTSPRING.hpp"
#include "framework/core/FloatRange.hpp"

namespace {

TEST(FLTSPRING, OneStepMatchesTheRationalDecay) {
    FLTSPRING s;
    EXPECT_EQ(s.GetSmoothTime(), 1.0f);
    s.mTarget = 1;
    s.Update(0.5f);
    // omega 2, x 1, decay 1 / 2.715; temp -1.
    const float decay = 1.0f / 2.715f;
    // With x = 1 the decay's divisor is 1 + 1 + 0.48 + 0.235 = 2.715. Velocity becomes (0 + 2 * 1)
    // * decay, about 0.737, and the position 1 + (-1 - 1) * decay, about 0.263.
    EXPECT_NEAR(s.GetVelocity(), 2.0f * decay, 1e-6f);
    EXPECT_NEAR(s.mCurrent, 1.0f - 2.0f * decay, 1e-6f);

    const float current = s.mCurrent;
    const float velocity = s.mVelocity;
    // A step of zero length must change nothing, down to the last bit.
    s.Update(0);
    EXPECT_EQ(s.mCurrent, current);
    EXPECT_EQ(s.mVelocity, velocity);

    s.Reset(3);
    EXPECT_EQ(s.mCurrent, 3.0f);
    EXPECT_EQ(s.mTarget, 3.0f);
    EXPECT_EQ(s.mVelocity, 0.0f);
}

TEST(FLTSPRING, ConvergesAndNeverTurnsNaNAtTinySmoothTimes) {
    for (float smooth : {1.0f, 0.5f, 1e-5f, 0.0f, -1.0f}) {
        SCOPED_TRACE(smooth);
        FLTSPRING s;
        s.SetTime(smooth);
        s.mTarget = 10;
        // 600 steps are ten seconds, ten times the longest smooth time used. Zero and negative
        // times must settle as well, without dividing by zero.
        for (int i = 0; i < 600; ++i) {
            s.Update(1.0f / 60.0f);
            ASSERT_TRUE(std::isfinite(s.mCurrent) && std::isfinite(s.mVelocity)) << "step " << i;
            ASSERT_LE(s.mCurrent, 10.0f + 1e-4f);  // critically damped: no overshoot
        }
        EXPECT_NEAR(s.mCurrent, 10.0f, 1e-3f);
    }
}

TEST(SPRINGFLOAT, FollowsTheSameStepAsFLTSPRING) {
    FLTSPRING a;
    BromLib::SPRINGFLOAT b;
    a.SetTime(0.3f);
    b.SetTime(0.3f);
    a.Reset(-2);
    b.Reset(-2);
    a.mTarget = 5;
    b.SetTarget(5);
    for (float dt : {0.016f, 0.1f, 0.0f, 0.5f, 0.033f}) {
        a.Update(dt);
        b.Update(dt);
        // Compared without tolerance, so both types have to do the same arithmetic in the same
        // order.
        EXPECT_EQ(a.mCurrent, b.GetCurrent());
        EXPECT_EQ(a.GetVelocity(), b.GetVelocity());
    }
    b.Reset(1);
    EXPECT_EQ(b.GetVelocity(), 0.0f);
    EXPECT_TRUE(b.AtTarget());
    // Only the target moves to 0; the current value stays at 1, so the spring is no longer at its
    // target.
    b.FadeOut();
    EXPECT_EQ(b.GetTarget(), 0.0f);
    EXPECT_FALSE(b.AtTarget());
    // The two values bracket the tolerance of AtTarget: a distance of 0.0009 counts as arrived,
    // 0.0011 does not.
    b.SetCurrent(0.0009f);
    EXPECT_TRUE(b.AtTarget());
    b.SetCurrent(0.0011f);
    EXPECT_FALSE(b.AtTarget());
    b.FadeIn();
    EXPECT_EQ(b.GetTarget(), 1.0f);
}

TEST(FloatRange, ValClampsAndContainsIncludesBothEnds) {
    const FloatRange r(2, 6);
    // The argument is a fraction clamped to 0 to 1: -1 gives the lower end, 2 the upper, and 0.25
    // gives 2 + 0.25 * 4 = 3.
    EXPECT_EQ(r.Val(-1), 2.0f);
    EXPECT_EQ(r.Val(2), 6.0f);
    EXPECT_EQ(r.Val(0.25f), 3.0f);
    EXPECT_TRUE(r.Contains(2));
    EXPECT_TRUE(r.Contains(6));
    EXPECT_FALSE(r.Contains(6.0001f));
    EXPECT_FALSE(r.Contains(1.9999f));
    const FloatRange fromVector(engine::Vector2(-1, 1));
    EXPECT_EQ(fromVector.min, -1.0f);
    EXPECT_EQ(fromVector.ToVector2().y, 1.0f);
}

TEST(FloatRange, RandomStaysWithinTheRange) {
    engine::Random::InitState(7);
    const FloatRange r(-0.5f, 0.25f);
    // Both start beyond the opposite end of the range, so the first draw replaces them.
    float lowest = 1, highest = -1;
    for (int i = 0; i < 1000; ++i) {
        const float v = r.Random();
        ASSERT_TRUE(r.Contains(v)) << v;
        lowest = std::fmin(lowest, v);
        highest = std::fmax(highest, v);
    }
    EXPECT_LT(lowest, -0.45f);  // spread over the whole range
    EXPECT_GT(highest, 0.2f);
    EXPECT_EQ(FloatRange(3, 3).Random(), 3.0f);
}

}  // namespace
