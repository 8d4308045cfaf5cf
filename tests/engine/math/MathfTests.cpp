/*
 * Checks the scalar helpers for wrapping, angles, stepping, interpolation, integer conversion and
 * damping, mostly through tables whose row name is printed on failure. The damping tests simulate
 * frames: they feed the returned position back in and carry the velocity in a variable that the
 * call updates. They therefore check whole trajectories for overshoot, speed and convergence,
 * besides single results.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/math/Mathf.hpp"

using engine::Mathf;

namespace {

// One row for a function of two floats; name labels the failing row in the output.
struct BinaryCase {
    const char* name;
    float a;
    float b;
    float expected;
};

TEST(Mathf, RepeatWrapsIntoHalfOpenRange) {
    const BinaryCase cases[] = {
        {"inside", 2.0f, 3.0f, 2.0f},
        {"above", 5.0f, 3.0f, 2.0f},
        {"negative", -1.0f, 3.0f, 2.0f},
        {"exact length", 3.0f, 3.0f, 0.0f},
        {"negative multiple", -6.0f, 3.0f, 0.0f},
        {"fraction", 7.75f, 2.5f, 0.25f},
        {"tiny negative", -1e-9f, 360.0f, 0.0f},
        {"zero length", 5.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        const float r = Mathf::Repeat(c.a, c.b);
        EXPECT_NEAR(r, c.expected, 1e-5f) << c.name;
        // The upper bound is strict: -1e-9 + 360 rounds to 360 as a float, so a wrap that just
        // adds the length would return the excluded end. A zero length has no such range, so that
        // row is checked against its expected 0 alone.
        if (c.b > 0) {
            EXPECT_GE(r, 0.0f) << c.name;
            EXPECT_LT(r, c.b) << c.name;
        }
    }
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    // The wave has period 4 here: -0.5 wraps to 3.5, which lies on the falling half and gives 4 -
    // 3.5 = 0.5.
    EXPECT_FLOAT_EQ(Mathf::PingPong(-0.5f, 2.0f), 0.5f);
}

// The range is -180 excluded to 180 included, so a half turn reads +180 from either side, and 540
// also reduces to 180.
TEST(Mathf, DeltaAngleIsShortestDifferenceInHalfOpenRange) {
    const BinaryCase cases[] = {
        {"quarter", 0, 90, 90},          {"wrap back", 0, 270, -90},
        {"across zero up", 350, 10, 20}, {"across zero down", 10, 350, -20},
        {"half turn", 0, 180, 180},      {"half turn back", 180, 0, 180},
        {"negative half", 0, -180, 180}, {"full turns", 720, 0, 0},
        {"one and a half", 0, 540, 180},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.expected, 1e-4f) << c.name;
    // The short way from 350 to 10 is +20, and a quarter of it gives 355. The result isn't
    // wrapped, which is why the clamped case below ends at 370 and not at 10.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.25f), 355.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 2.0f), 370.0f, 1e-4f);  // t clamped
}

TEST(Mathf, MoveTowardsStopsOnTarget) {
    struct Case {
        const char* name;
        float current, target, maxDelta, expected;
    } cases[] = {
        {"step up", 0, 10, 3, 3},
        {"step down", 0, -10, 3, -3},
        {"reach", 9, 10, 3, 10},
        {"exact", 7, 10, 3, 10},
        {"negative delta moves away", 5, 10, -1, 4},
        {"already there", 4, 4, 0, 4},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected) << c.name;
    // Angles go the short way round and land exactly on the target.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    // The step of 30 covers the remaining 20 degrees, so the target comes back as given, 10,
    // instead of the equivalent 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(Mathf, InterpolationAndSmallHelpers) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 1.5f), 4);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, -1), 2);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 9), 1);
    // Equal ends would divide by zero; the expected answer is 0.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
    // Zero counts as positive, so the result can be used as a factor without wiping out the other
    // operand.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    // The curve is 3t² - 2t³: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625 of the span.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 10 * 0.15625f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

TEST(Mathf, RoundToIntTakesHalvesToEvenAndSaturates) {
    const struct {
        float in;
        int out;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0}, {-0.5f, 0},
                 {1.5f, 2}, {2.4f, 2}, {2.6f, 3},   {-2.6f, -3}, {7.0f, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
    // Converting an out-of-range float to int is undefined in C++, so the limits must be applied
    // before the cast. NaN has no nearest integer and gives 0.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
}

TEST(Mathf, SmoothDampWithZeroStepChangesNothing) {
    // With no time elapsed both the position and the caller's velocity must come back bit-equal,
    // even when dividing a zero distance by a zero step.
    for (float current : {0.0f, 5.0f}) {  // 5 == target is the 0/0 trap
        float velocity = 2.0f;
        EXPECT_EQ(Mathf::SmoothDamp(current, 5.0f, velocity, 0.3f, 0.0f), current);
        EXPECT_EQ(velocity, 2.0f);
    }
    float velocity = 0.0f;
    const float out = Mathf::SmoothDamp(0.0f, 5.0f, velocity, 0.0f, 1.0f / 60);  // smoothTime floored
    EXPECT_TRUE(std::isfinite(out) && std::isfinite(velocity));
    EXPECT_NEAR(out, 5.0f, 1e-3f);
}

TEST(Mathf, SmoothDampApproachesWithoutPassingTheTarget) {
    const struct {
        const char* name;
        float current, target, velocity;
    } cases[] = {
        {"from below", 0, 10, 0},
        {"from above", 10, -3, 0},
        {"rushing in", 0, 1, 500},  // far more speed than needed: must clamp on the target
        {"rushing in from above", 1, 0, -500},
        {"moving away first", 0, 1, -20},
    };
    for (const auto& c : cases) {
        float x = c.current, v = c.velocity;
        // The sign of side records where the start lies. From 10 to -3 it is -13, and target - x
        // stays negative until x passes -3, so the product in the loop stays at or above 0. Moving
        // away first also passes, since it remains on the starting side.
        const float side = c.target - c.current;
        // 600 steps of 1/60 are 10 seconds, or 40 smoothing times, which leaves ample time to
        // settle.
        for (int i = 0; i < 600; ++i) {
            x = Mathf::SmoothDamp(x, c.target, v, 0.25f, 1.0f / 60);
            ASSERT_TRUE(std::isfinite(x) && std::isfinite(v)) << c.name;
            ASSERT_GE((c.target - x) * side, 0.0f) << c.name << " passed the target at step " << i;
        }
        EXPECT_NEAR(x, c.target, 1e-3f) << c.name;
    }
}

TEST(Mathf, SmoothDampRespectsMaxSpeed) {
    float x = 0, v = 0;
    const float dt = 1.0f / 60, maxSpeed = 2.0f;
    for (int i = 0; i < 120; ++i) {
        const float before = x;
        // This overload takes maxSpeed before the time step. Two seconds at 2 units per second
        // cover at most about 4 of the 100 units, so the motion is still held by the cap when the
        // velocity is checked.
        x = Mathf::SmoothDamp(x, 100.0f, v, 0.5f, maxSpeed, dt);
        EXPECT_LE((x - before) / dt, maxSpeed * 1.001f) << "step " << i;
    }
    // Cruising just under the cap far from the target.
    EXPECT_LE(v, maxSpeed * 1.001f);
    EXPECT_GT(v, maxSpeed * 0.95f);
}

TEST(Mathf, SmoothDampAngleGoesTheShortWayRound) {
    float a = 350.0f, v = 0.0f;
    a = Mathf::SmoothDampAngle(a, 10.0f, v, 0.2f, 1.0f / 60);
    // The angle must rise past 350 instead of falling towards 10, which would be the long way
    // round.
    EXPECT_GT(a, 350.0f);
    EXPECT_GT(v, 0.0f);
    for (int i = 0; i < 300; ++i)
        a = Mathf::SmoothDampAngle(a, 10.0f, v, 0.2f, 1.0f / 60);
    // Comparing through DeltaAngle accepts 370 as well as 10, since the two differ by a full turn.
    EXPECT_NEAR(Mathf::DeltaAngle(a, 10.0f), 0.0f, 1e-2f);
}

}  // namespace
