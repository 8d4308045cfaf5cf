/*
 * Fixes the rotation conventions (left-handed axes, Euler order z, x, y, and products that apply
 * the right factor first) and checks conversions, construction and interpolation against them. A
 * quaternion and its negation are the same rotation, and several Euler triples can describe one
 * rotation, so most results are compared as rotations or by the vectors they turn, not component
 * by component. Exact component comparison is kept for the paired Euler form and a few fallbacks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/math/Quaternion.hpp"
#include "tests/engine/support/MathTestUtil.hpp"

using engine::Quaternion;
using engine::Vector3;
using mathtest::Near;
using mathtest::SameRotation;

namespace {

const Vector3 kForward = Vector3::forward(), kRight = Vector3::right(), kUp = Vector3::up();

TEST(Quaternion, EulerRotatesKnownVectors) {
    const struct {
        const char* name;
        Vector3 euler, in, out;
    } cases[] = {
        {"yaw right", {0, 90, 0}, kForward, kRight},
        {"yaw left", {0, -90, 0}, kForward, Vector3::left()},
        {"turn around", {0, 180, 0}, kForward, Vector3::back()},
        {"pitch down", {90, 0, 0}, kForward, Vector3::down()},
        {"pitch up", {-90, 0, 0}, kForward, kUp},
        {"roll", {0, 0, 90}, kRight, kUp},
        // Order: z first, then x, then y.
        {"roll then yaw", {0, 90, 90}, kUp, kForward},
        {"roll then pitch", {90, 0, 90}, kRight, kForward},
        {"pitch then yaw", {90, 90, 0}, kForward, Vector3::down()},
        {"pitch then yaw, right", {90, 90, 0}, kUp, kRight},
    };
    // The order matters for the combined rows. In "roll then yaw", 90 about z takes up to left,
    // then 90 about y takes left to forward. Yawing first would leave up unchanged and the roll
    // would end at left.
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.in, c.out, 1e-5f)) << c.name;
        // Same as composing the single-axis rotations.
        const Quaternion composed = Quaternion::AngleAxis(c.euler.y, kUp) *
                                    Quaternion::AngleAxis(c.euler.x, kRight) *
                                    Quaternion::AngleAxis(c.euler.z, kForward);
        // The rightmost factor acts first, so y * x * z spells out the same order, z then x then
        // y.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(c.euler), composed)) << c.name;
    }
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    const struct {
        Vector3 in, out;
    } cases[] = {
        {{30, 45, 60}, {30, 45, 60}},  {{10, 200, 350}, {10, 200, 350}}, {{-30, 0, 0}, {330, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},    {{45, 400, -20}, {45, 40, 340}},  {{0, 0, 0}, {0, 0, 0}},
        {{100, 0, 0}, {80, 180, 180}},  // past vertical: an equivalent triple with x in -90..90
    };
    // Angles are read back in 0..360, so -30 returns as 330 and 400 as 40. The row with x = 100
    // can't return unchanged, because the x angle is recovered only within 90 degrees of level: 80
    // with both other axes turned by 180 is the same rotation.
    for (const auto& c : cases) {
        const Vector3 e = Quaternion::Euler(c.in).EulerAngles();
        EXPECT_TRUE(Near(e, c.out, 2e-3f)) << c.in << " read back as " << e;
    }
}

TEST(Quaternion, EulerRoundTripsOverAGrid) {
    // x stops at 85 on both sides to stay clear of the poles, which have their own test below.
    for (float x = -85; x <= 85; x += 17)
        for (float y = -180; y < 360; y += 47)
            for (float z = -170; z < 360; z += 53) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 e = q.EulerAngles();
                for (float c : {e.x, e.y, e.z}) {
                    ASSERT_GE(c, 0.0f);
                    // The upper end is strict, so a tiny negative angle must not round up to 360
                    // when it is wrapped.
                    ASSERT_LT(c, 360.0f);
                }
                // The rebuilt rotation is compared, not the angles, since an input of -180
                // legitimately reads back as 180.
                ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q)) << x << " " << y << " " << z;
            }
}

// The paired form must give Euler's very bits: callers swap one for the other.
TEST(Quaternion, EulerXYMatchesEulerBitForBit) {
    // memcmp tells 0.0 from -0.0, which operator== on floats treats as equal; that is why both
    // zeros appear among the inputs.
    auto same = [](const Quaternion& a, const Quaternion& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (float x : {0.0f, -0.0f, 12.5f, -37.25f, 89.9f, 181.0f, -1e-30f})
        for (float y : {0.0f, -0.0f, 3.0f, -120.5f, 359.9f, 1e-30f}) {
            Quaternion xy, ox, oy;
            // One call fills three outputs: the combined rotation, the x part alone and the y part
            // alone.
            Quaternion::EulerXY(x, y, xy, ox, oy);
            EXPECT_TRUE(same(xy, Quaternion::Euler(x, y, 0))) << x << " " << y;
            EXPECT_TRUE(same(ox, Quaternion::Euler(x, 0, 0))) << x;
            EXPECT_TRUE(same(oy, Quaternion::Euler(0, y, 0))) << y;
        }
}

TEST(Quaternion, GimbalLockGivesAnEquivalentTriple) {
    // With x at 90 or -90 the y and z turns share one axis, so only their combination can be
    // recovered. The triple read back may differ from the input but must rebuild the same
    // rotation.
    for (const Vector3 in : {Vector3(90, 30, 20), Vector3(-90, 30, 20), Vector3(90, 0, 0),
                             Vector3(-90, 200, -45), Vector3(89.99f, 10, 10)}) {
        const Quaternion q = Quaternion::Euler(in);
        const Vector3 e = q.EulerAngles();
        EXPECT_TRUE(e.IsFinite());
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 1e-5f)) << in << " read back as " << e;
        // The turned forward vector is checked as well, as a direct test of where the rotation
        // points.
        EXPECT_TRUE(Near(Quaternion::Euler(e) * kForward, q * kForward, 1e-3f)) << in;
    }
    EXPECT_NEAR(Quaternion::Euler(90, 30, 20).EulerAngles().x, 90.0f, 1e-3f);
    // A pitch of -90 is reported in the 0..360 range, hence 270.
    EXPECT_NEAR(Quaternion::Euler(-90, 30, 20).EulerAngles().x, 270.0f, 1e-3f);
}

TEST(Quaternion, LookRotationCases) {
    const struct {
        const char* name;
        Vector3 forward, up;
    } cases[] = {
        {"forward", kForward, kUp},
        {"right", kRight, kUp},
        {"back", Vector3::back(), kUp},
        {"slanted", {1, 2, 3}, kUp},
        {"tilted up vector", kForward, {1, 1, 0}},
        {"straight up", kUp, kUp},
        {"straight down", Vector3::down(), kUp},
        {"parallel custom up", {0, 0, 5}, {0, 0, 1}},
        {"zero up", {1, 0, 1}, Vector3::zero()},
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ASSERT_TRUE(SameRotation(q, q)) << c.name;  // finite, unit
        // Aiming is exact even when up is zero or parallel to forward; the up vector affects just
        // the roll around that direction.
        EXPECT_TRUE(Near(q * kForward, c.forward.Normalized(), 1e-5f)) << c.name;
        // The rotated up leans towards the requested up wherever that is possible.
        if (Vector3::Cross(c.up, c.forward).SqrMagnitude() > 1e-6f) {
            // When up and forward are parallel their cross product vanishes and no roll is
            // preferred, so those rows skip this check.
            EXPECT_GT(Vector3::Dot(q * kUp, c.up), 0.0f) << c.name;
        }
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(kRight), Quaternion::Euler(0, 90, 0)));
    // The direction (0, -1, 1) points 45 degrees below the horizon, and a positive x angle pitches
    // down.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation({0, -1, 1}), Quaternion::Euler(45, 0, 0)));
    // A zero direction gives the identity exactly, so it can be compared without a tolerance.
    const Quaternion none = Quaternion::LookRotation(Vector3::zero());
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.w, 1.0f);
}

TEST(Quaternion, FromToRotationIncludingOpposites) {
    const struct {
        Vector3 from, to;
    } cases[] = {
        {kForward, kRight},     {kUp, {1, 1, 1}},          {kForward, Vector3::back()},
        {kUp, Vector3::down()}, {kRight, Vector3::left()}, {{1, 2, 3}, {-1, -2, -3}},
        {{0, 0, 2}, {0, 0, 5}},
    };
    for (const auto& c : cases) {
        // For opposite vectors the cross product is zero and any perpendicular axis will do, so
        // the test asks where the vector lands and not which axis was chosen. Lengths don't
        // matter, as the last row shows.
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(SameRotation(q, q));
        EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized(), 1e-5f)) << c.from << " -> " << c.to;
    }
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::zero(), kUp), Quaternion::identity()));
}

TEST(Quaternion, AlgebraAndAngles) {
    const Quaternion a = Quaternion::Euler(10, 20, 30), b = Quaternion::AngleAxis(50, {1, 2, 3});
    const Vector3 v(0.3f, -2, 5);
    EXPECT_TRUE(Near((a * b) * v, a * (b * v), 1e-4f));  // b applies first
    EXPECT_TRUE(SameRotation(a * Quaternion::Inverse(a), Quaternion::identity()));
    EXPECT_TRUE(Near(Quaternion::Inverse(b) * (b * v), v, 1e-4f));
    // A quaternion of zero length has no direction to scale or invert; both calls return the
    // identity instead of dividing by zero.
    EXPECT_TRUE(SameRotation(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::identity()));
    EXPECT_TRUE(SameRotation(Quaternion::Inverse({0, 0, 0, 0}), Quaternion::identity()));
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(30, Vector3::zero()), Quaternion::identity()));
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, {0, 5, 0}) * kForward, kRight, 1e-6f));

    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(30, kUp)), 30.0f, 1e-3f);
    // The cosine of the half angle, 0.025 degrees, is about 1 - 9.5e-8, less than two float steps
    // below 1. An arc cosine of the dot product alone could not resolve the angle to this
    // tolerance.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(0.05f, kUp)), 0.05f, 1e-4f);
    // Angle measures the shorter way, so 270 degrees counts as 90.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(270, kUp)), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, a), 0.0f, 1e-3f);

    float angle = 0;
    Vector3 axis;
    Quaternion::AngleAxis(120, {1, 1, 0}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 120.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1, 1, 0).Normalized(), 1e-5f));
    // The identity has no axis, so a fixed one, right, is returned with angle 0. Both outputs hold
    // values from the call before, which shows that they are overwritten.
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, kRight);
}

TEST(Quaternion, InterpolationTakesTheShortArc) {
    const Quaternion id = Quaternion::identity();
    const Quaternion q90 = Quaternion::AngleAxis(90, kUp);
    const Quaternion negated(-q90.x, -q90.y, -q90.z, -q90.w);  // same rotation, other hemisphere
    const Quaternion q270 = Quaternion::AngleAxis(270, kUp);   // same as -90
    // Blending raw components towards the negated form would go the long way, through -135 degrees
    // at the halfway point; the sign has to be matched first to get 45.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(id, negated, 0.5f), Quaternion::AngleAxis(45, kUp)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(id, negated, 0.5f), Quaternion::AngleAxis(45, kUp)));
    // 270 degrees is the same as -90, so half of the short arc is -45.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(id, q270, 0.5f), Quaternion::AngleAxis(-45, kUp)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(id, q90, 0.25f), Quaternion::AngleAxis(22.5f, kUp)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(id, q90, 3.0f), q90));  // clamped
    // Without the clamp, t = 2 carries on along the same arc, from 30 to 60 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(id, Quaternion::AngleAxis(30, kUp), 2.0f),
                             Quaternion::AngleAxis(60, kUp)));
    // Nearly equal inputs take the linear path and stay unit length.
    const Quaternion tiny = Quaternion::AngleAxis(0.01f, kRight);
    // At this size the sine of the angle is close to zero, and dividing by it would magnify
    // rounding errors.
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(id, tiny, 0.5f), Quaternion::AngleAxis(0.005f, kRight), 1e-6f));
}

TEST(Quaternion, RotateTowardsStepsAndStops) {
    const Quaternion from = Quaternion::identity(), to = Quaternion::AngleAxis(30, kUp);
    const Quaternion step = Quaternion::RotateTowards(from, to, 10);
    // The limit is in degrees: a step of 10 out of 30 leaves 20 to go.
    EXPECT_NEAR(Quaternion::Angle(from, step), 10.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(step, to), 20.0f, 1e-3f);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 45), to));
    // The angle left is zero here, so a step fraction computed by dividing by it would be
    // undefined.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(to, to, 5), to));
}

TEST(Quaternion, EqualityToleratesRoundingOnly) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    // The factor is about one float step above 1, so this is rounding noise, while the single
    // degree of yaw below must count as a difference.
    EXPECT_TRUE(q == Quaternion::Normalize({q.x * 1.0000001f, q.y, q.z, q.w}));
    EXPECT_TRUE(q != Quaternion::Euler(10, 21, 30));
}

}  // namespace
