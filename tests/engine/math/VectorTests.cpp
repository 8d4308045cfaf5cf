/*
 * Covers the vector and colour types: axis conventions, behaviour on degenerate input, stepping
 * towards a target, conversions and comparison. Zero-length vectors recur throughout, because
 * normalising, projecting or measuring an angle would otherwise divide by zero. The damping test
 * feeds position and velocity back in frame by frame, and the colour test goes from floats to
 * bytes and back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/math/Vector4.hpp"
#include "tests/engine/support/MathTestUtil.hpp"

using engine::Color;
using engine::Color32;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using mathtest::Near;

namespace {

// Fixes the sign of the cross product for the named axes. Swapping the operands negates the
// result, so code that builds a frame must keep this order.
TEST(Vector3, FrameIsLeftHanded) {
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(-Vector3::left(), Vector3::right());
    EXPECT_EQ(-Vector3::down(), Vector3::up());
    EXPECT_EQ(-Vector3::back(), Vector3::forward());
}

TEST(Vector3, NormalizedIsZeroBelowThreshold) {
    EXPECT_TRUE(Near(Vector3(3, 0, 4).Normalized(), {0.6f, 0, 0.8f}, 1e-6f));
    EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::zero());
    EXPECT_EQ(Vector3::zero().Normalized(), Vector3::zero());
    // The cut-off lies between 1e-6 and 2e-5: this vector is short but still becomes a unit
    // vector, while the ones of length 1e-6 become zero.
    Vector3 v(0, 0, 2e-5f);
    v.Normalize();
    EXPECT_EQ(v, Vector3::forward());
    EXPECT_EQ(Vector2(0, 1e-6f).Normalized(), Vector2::zero());
    EXPECT_EQ(Vector4(0, 0, 0, 1e-6f).Normalized(), Vector4::zero());
}

TEST(Vector3, AnglesAreZeroForDegenerateInputAndSignedAboutAxis) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::left()), 180.0f);
    EXPECT_EQ(Vector3::Angle(Vector3::right(), Vector3(2, 0, 0)), 0.0f);
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
    // The sign agrees with AngleAxis about the same axis.
    const Vector3 to = engine::Quaternion::AngleAxis(-40, Vector3::up()) * Vector3::forward();
    // Unlike Angle, which has no sign, SignedAngle needs an axis: about up, the turn from forward
    // to right is positive.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), to, Vector3::up()), -40.0f, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f);
    // In 2D the positive sense is from right to up, so the reverse order gives -90.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f);
    EXPECT_EQ(Vector2::Angle(Vector2::zero(), Vector2::up()), 0.0f);
}

TEST(Vector3, ProjectionsAndReflection) {
    const Vector3 v(3, 4, 5);
    // The length of the axis cancels out: Dot is 8, the squared length is 4, and 8 / 4 * 2 = 4.
    EXPECT_TRUE(Near(Vector3::Project(v, Vector3(0, 2, 0)), {0, 4, 0}));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3::up()), {3, 0, 5}));
    // Reflection removes the normal component twice: -1 - 2 * (-1) = 1, and x is untouched.
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}));
    EXPECT_TRUE(Near(Vector2::Reflect({1, -1}, Vector2::up()), {1, 1}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 0, 10}, 2), {0, 0, 2}));
    // A vector already within the limit is returned unchanged, not stretched to length 2.
    EXPECT_EQ(Vector3::ClampMagnitude({0, 1, 0}, 2), Vector3(0, 1, 0));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {2, 3, 4}), Vector3(1, 3, 3));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {2, 3, 4}), Vector3(2, 5, 4));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
}

TEST(Vector3, InterpolationAndMoveTowards) {
    const Vector3 a(0, 0, 0), b(10, 0, 0);
    EXPECT_EQ(Vector3::Lerp(a, b, 1.5f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 1.5f), Vector3(15, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards(a, b, 4), Vector3(4, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards(a, b, 40), b);  // never overshoots
    // With no distance left there is no direction to divide out, so the target itself has to be
    // returned.
    EXPECT_EQ(Vector3::MoveTowards(b, b, 0), b);   // zero distance, no NaN
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 3}, 1), Vector2(0, 1));
    EXPECT_EQ(Vector4::MoveTowards(Vector4::zero(), Vector4(0, 0, 0, 2), 5), Vector4(0, 0, 0, 2));
}

TEST(Vector3, SmoothDampNeverPassesTargetAndIgnoresZeroStep) {
    const Vector3 target(10, -5, 2);
    Vector3 v(1, 2, 3);
    // A zero time step must leave both the position and the velocity as they were.
    EXPECT_EQ(Vector3::SmoothDamp({0, 0, 0}, target, v, 0.3f, 0.0f), Vector3::zero());
    EXPECT_EQ(v, Vector3(1, 2, 3));
    Vector3 same(7, 7, 7);
    EXPECT_EQ(Vector3::SmoothDamp(target, target, same, 0.3f, 0.0f), target);  // no 0/0

    Vector3 p = Vector3::zero();
    v = Vector3(0, 0, 0);
    const Vector3 start = p;
    for (int i = 0; i < 600; ++i) {
        p = Vector3::SmoothDamp(p, target, v, 0.2f, 1.0f / 60);
        // The dot product turns positive once p crosses the plane through the target perpendicular
        // to the path. It starts at -(100 + 25 + 4) = -129 and climbs towards 0; the small slack
        // absorbs rounding.
        ASSERT_LE(Vector3::Dot(target - start, p - target), 1e-5f) << "passed the target at step " << i;
    }
    EXPECT_TRUE(Near(p, target, 1e-3f));

    // Capped speed: each step moves at most maxSpeed * dt.
    Vector2 q = Vector2::zero(), qv = Vector2::zero();
    for (int i = 0; i < 60; ++i) {
        const Vector2 before = q;
        // The cap applies to the length of the move, 3 / 60 = 0.05 per step, and not to x and y
        // separately.
        q = Vector2::SmoothDamp(q, {100, 100}, qv, 0.3f, 3.0f, 1.0f / 60);
        EXPECT_LE(Vector2::Distance(before, q), 3.0f / 60 * 1.001f);
    }
}

TEST(Vector3, IndexAccessAndConversions) {
    Vector3 v(1, 2, 3);
    v[2] = 9;
    EXPECT_EQ(v.z, 9);
    EXPECT_EQ(v[1], 2);
    {
        // The inner scope ends the capture right after the bad access it is meant to observe.
        engine::LogCapture log;
        EXPECT_EQ(v[3], 1);  // falls back to x
        EXPECT_TRUE(log.Contains("Vector3: component index 3 out of range", engine::LogLevel::Warning));
    }
    const Vector4 h(v, 1);
    EXPECT_EQ(h, Vector4(1, 2, 9, 1));
    // Going back to three components drops w without dividing by it; the w of 1 used here would
    // hide a divide.
    EXPECT_EQ(h.ToVector3(), v);
    EXPECT_EQ(Vector3(Vector2(4, 5)), Vector3(4, 5, 0));
    EXPECT_EQ(v.ToVector2(), Vector2(1, 2));
    EXPECT_EQ(Vector2(1, 2) * Vector2(3, 4), Vector2(3, 8));
    EXPECT_EQ(2.0f * Vector4(1, 2, 3, 4) / 2.0f, Vector4(1, 2, 3, 4));
    // The literal is the next float after 1, so a single step already makes vectors unequal,
    // unlike Quaternion, whose == accepts rounding.
    EXPECT_NE(Vector3(0, 0, 1), Vector3(0, 0, 1.0000001f));  // exact comparison
}

TEST(Vector3, IsFiniteOnlyWhenEveryComponentIs) {
    const float nan = std::nanf("");
    const float inf = INFINITY;
    // A huge value such as -1e30 is still finite; only infinities and NaN are rejected, in
    // whichever component they sit.
    EXPECT_TRUE(Vector3(0, -1e30f, 3).IsFinite());
    for (const Vector3& bad :
         {Vector3(nan, 0, 0), Vector3(0, inf, 0), Vector3(0, 0, -inf), Vector3(nan, nan, nan)})
        EXPECT_FALSE(bad.IsFinite()) << bad.x << " " << bad.y << " " << bad.z;
}

TEST(Color, LerpClampsAndBytesRoundTrip) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white());
    // Black and white both have alpha 1, so the blend stays opaque.
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::grey(), Color::gray());
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_EQ(Color::red() * Color(0.5f, 1, 1, 1), Color(0.5f, 0, 0, 1));
    const Color32 bytes(Color(1.5f, 0.5f, -1.0f, 1.0f));
    // Components are clamped to 0..1 before scaling: 1.5 gives 255, -1 gives 0, and 0.5 * 255 =
    // 127.5 rounds up to 128.
    EXPECT_EQ(bytes, Color32(255, 128, 0, 255));
    // Converting bytes to floats and back must return the same bytes, so repeated conversion
    // doesn't drift.
    EXPECT_EQ(Color32(bytes.ToColor()), bytes);
}

}  // namespace
