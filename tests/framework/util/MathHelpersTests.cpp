/*
 * Runs small numeric and vector helpers over tables of hand-worked inputs and results. The cases
 * concentrate on the conventions a caller can get wrong: the sign of zero, wrapping at the ends of
 * a cycle, which vector of a dot product is normalised, and the direction in which angles turn.
 * The random range test seeds the shared generator first, so its draws repeat from run to run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.hpp"
#include "engine/math/Random.hpp"
#include "framework/util/MathfEx.hpp"
#include "framework/util/MinMaxRangeAttribute.hpp"
#include "framework/util/Random2.hpp"
#include "framework/util/Utils.hpp"
#include "framework/util/Vector2Extensions.hpp"
#include "framework/util/Vector3Extensions.hpp"

namespace {

using engine::Vector3;
constexpr float kPi = engine::Mathf::PI;

// Compares by component with an absolute tolerance, so a failure names the axis that is off.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(MathfEx, SquareSignedKeepsTheSign) {
    const struct { float v, expected; } cases[] = {{-2, -4}, {3, 9}, {0.5f, 0.25f}, {-0.5f, -0.25f}};
    for (const auto& c : cases)
        EXPECT_EQ(MathfEx::SquareSigned(c.v), c.expected) << c.v;
    // Needs signbit, because -0 and 0 compare equal and EXPECT_EQ could not tell them apart.
    EXPECT_TRUE(std::signbit(MathfEx::SquareSigned(0.0f)));  // 0 gives -0
}

// Each call moves one step and wraps only at the end it moves toward; it is not a modulo. With max
// 3, IncCycle takes -4 to -3, still outside the range, while DecCycle takes it to the top slot, 2.
// In the same way DecCycle takes 5 to 4, but IncCycle takes it to 0.
TEST(ZennUtils, CountersWrapAround) {
    const struct {
        const char* name;
        int v, max, inc, dec;
    } cases[] = {
        {"middle", 1, 3, 2, 0},
        {"top wraps up", 2, 3, 0, 1},
        {"bottom wraps down", 0, 3, 1, 2},
        {"above the range wraps to 0", 5, 3, 0, 4},
        {"below the range wraps to the top", -4, 3, -3, 2},
        {"single slot", 0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Zenn::Utils::IncCycle(c.v, c.max), c.inc);
        EXPECT_EQ(Zenn::Utils::DecCycle(c.v, c.max), c.dec);
    }
}

// The second vector keeps its length, so swapping the arguments changes the result: (3, 4) / 5 .
// (2, 5) = 1.2 + 4 = 5.2. A first pair too short to normalise gives 0; dividing (1e-5, 0) by its
// length would have given 2 in the last row.
TEST(Vector3Extensions, PlanarDotsNormaliseOnlyTheFirstPair) {
    const Vector3 a(3, 4, 12);
    const Vector3 b(2, 5, 7);
    const struct {
        const char* name;
        float actual, expected;
    } cases[] = {
        {"XY: (0.6, 0.8) . (2, 5)", Vector3Extensions::DotXY(a, b), 5.2f},
        {"XZ: (3, 12)/|.| . (2, 7)", Vector3Extensions::DotXZ(a, b), (3 * 2 + 12 * 7) / std::sqrt(153.0f)},
        {"ZX equals XZ", Vector3Extensions::DotZX(a, b), (3 * 2 + 12 * 7) / std::sqrt(153.0f)},
        {"YZ: (4, 12)/|.| . (5, 7)", Vector3Extensions::DotYZ(a, b), (4 * 5 + 12 * 7) / std::sqrt(160.0f)},
        {"XZ of a vertical vector", Vector3Extensions::DotXZ({0, 9, 0}, b), 0},
        {"XY of a pair not above 1e-5", Vector3Extensions::DotXY({1e-5f, 0, 3}, b), 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.actual, c.expected, 1e-5f) << c.name;
}

// A quarter turn moves one axis wholly onto another, which exposes the sense of rotation. RotateY
// takes z toward -x, the opposite of a positive Y angle in Quaternion::Euler, so the two must not
// be exchanged without flipping the sign.
TEST(Vector3Extensions, AxisRotationsKeepTheirAxisComponent) {
    const struct {
        const char* name;
        void (*rotate)(Vector3&, float);
        Vector3 v, expected;
    } cases[] = {
        {"X turns y toward z", &Vector3Extensions::RotateX, {5, 1, 0}, {5, 0, 1}},
        {"Y turns x toward z", &Vector3Extensions::RotateY, {1, 2, 0}, {0, 2, 1}},
        {"Z turns x toward y", &Vector3Extensions::RotateZ, {1, 0, 7}, {0, 1, 7}},
        {"Y turns z toward -x", &Vector3Extensions::RotateY, {0, 2, 1}, {-1, 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rotation writes into its argument, so it works on a copy of the const table row.
        Vector3 v = c.v;
        c.rotate(v, kPi / 2);
        ExpectNear(v, c.expected);
    }
}

// Height is radius * cos(elevation) and the horizontal reach is radius * sin(elevation), which the
// azimuth splits into x and z. For radius 2, azimuth pi and elevation pi / 4 the reach is 1.414,
// all of it along -X.
TEST(Vector3Extensions, SphericalElevationIsMeasuredFromUp) {
    const struct {
        const char* name;
        float azimuth, elevation;
        Vector3 expected;
    } cases[] = {
        {"straight up, any azimuth", 1.234f, 0, {0, 2, 0}},
        {"horizon along +X", 0, kPi / 2, {2, 0, 0}},
        {"horizon along +Z", kPi / 2, kPi / 2, {0, 0, 2}},
        {"45 degrees up toward -X", kPi, kPi / 4, {-std::sqrt(2.0f), std::sqrt(2.0f), 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts away from every expected value, so a component left unwritten would show.
        Vector3 p(9, 9, 9);
        Vector3Extensions::SphericalToCartesian(p, 2, c.azimuth, c.elevation);
        ExpectNear(p, c.expected);
    }
}

TEST(Random2, OnUnitCircleIsTheFloatAngleTwoPi) {
    const engine::Vector2 v = Random2::OnUnitCircle();
    EXPECT_EQ(v.x, 1.0f);
    // The float nearest to two pi lies about 1.75e-7 above it, and the sine of so small an excess
    // is the excess itself.
    EXPECT_FLOAT_EQ(v.y, 1.7484555e-7f);
}

TEST(Vector2Extensions, RandomBetweenStaysInsideTheRangeEitherWayRound) {
    engine::Random::InitState(42);
    for (int i = 0; i < 200; ++i) {
        const float up = Vector2Extensions::RandomBetween({-1, 3});
        const float down = Vector2Extensions::RandomBetween({3, -1});
        EXPECT_TRUE(up >= -1 && up <= 3) << up;
        EXPECT_TRUE(down >= -1 && down <= 3) << down;
    }
    // An empty range must return its single value exactly.
    EXPECT_EQ(Vector2Extensions::RandomBetween({5, 5}), 5);
}

}  // namespace
