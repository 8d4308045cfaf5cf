/*
 * Verifies 4x4 matrix layout, composition, inversion, projection and aiming, mainly by
 * transforming points whose images are known from geometry. Results that have passed through
 * rotations or inversions are compared with a tolerance, while stored elements and the documented
 * fallbacks are compared exactly. Where a fallback should be reported, a log capture is opened in
 * the test before the bad call and its warnings are inspected afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/math/Matrix4x4.hpp"
#include "tests/engine/support/MathTestUtil.hpp"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;
using mathtest::Near;

namespace {

// Compares with an absolute tolerance per element and stops at the first mismatch, so the failure
// message names one row and column with both values.
testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tol = 1e-4f) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::fabs(a(r, c) - b(r, c)) > tol)
                return testing::AssertionFailure()
                       << "element (" << r << ", " << c << "): " << a(r, c) << " vs " << b(r, c);
    return testing::AssertionSuccess();
}

TEST(Matrix4x4, LayoutAndElementAccess) {
    Matrix4x4 m = Matrix4x4::Translate({1, 2, 3});
    EXPECT_EQ(m.m03, 1);
    EXPECT_EQ(m(1, 3), 2);
    EXPECT_EQ(m[14], 3);  // column-major: row 2 + 4 * column 3
    EXPECT_EQ(m.GetColumn(3), Vector4(1, 2, 3, 1));
    // The last entry of row 0 is the x translation, because vectors are columns multiplied on the
    // right.
    EXPECT_EQ(m.GetRow(0), Vector4(1, 0, 0, 1));
    EXPECT_EQ(m.GetPosition(), Vector3(1, 2, 3));
    m.SetColumn(1, {5, 6, 7, 8});
    EXPECT_EQ(m.m21, 7);
    // Transposing turns the column just written into a row, which checks SetColumn and GetRow
    // against each other.
    EXPECT_EQ(m.Transpose().GetRow(1), Vector4(5, 6, 7, 8));
    // SetColumn left an 8 in the bottom row; this restores the affine row (0, 0, 0, 1).
    m.SetRow(3, {0, 0, 0, 1});
    EXPECT_EQ(m.m31, 0);
    // Opened right before the two bad indices, so the count of 2 belongs to them. Both accesses
    // fall back to element 0.
    engine::LogCapture log;
    EXPECT_EQ(m(4, 0), m.m00);
    EXPECT_EQ(m[16], m.m00);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

TEST(Matrix4x4, TrsMatchesScaleThenRotateThenTranslate) {
    const Vector3 pos(1, -2, 3), scale(2, 3, 0.5f);
    const Quaternion rot = Quaternion::Euler(20, 30, 40);
    const Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    const Vector3 p(0.5f, 1, -2);
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), pos + rot * Vector3::Scale(scale, p)));
    EXPECT_TRUE(Near(m.MultiplyPoint(p), m.MultiplyPoint3x4(p)));
    // A direction ignores the translation, so pos is absent from the expected value.
    EXPECT_TRUE(Near(m.MultiplyVector(p), rot * Vector3::Scale(scale, p)));
    EXPECT_TRUE(Near(m * Vector4(p, 1), Vector4(m.MultiplyPoint3x4(p), 1)));
    EXPECT_TRUE(NearMatrix(m, Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale)));
    // The determinant is the product of the scales, 2 * 3 * 0.5 = 3, because rotation and
    // translation contribute a factor of 1.
    EXPECT_NEAR(m.Determinant(), 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).Determinant(), 24.0f);
}

TEST(Matrix4x4, InverseRoundTrips) {
    const Matrix4x4 trs = Matrix4x4::TRS({5, -1, 2}, Quaternion::Euler(-35, 120, 10), {0.5f, 2, 4});
    const Matrix4x4 proj = Matrix4x4::Perspective(60, 16.0f / 9, 0.3f, 1000);
    // Both multiplication orders are checked, for an affine matrix, for a projection whose bottom
    // row isn't (0, 0, 0, 1), and for the identity.
    for (const Matrix4x4& m : {trs, proj, Matrix4x4::identity()}) {
        EXPECT_TRUE(NearMatrix(m.Inverse() * m, Matrix4x4::identity()));
        EXPECT_TRUE(NearMatrix(m * m.Inverse(), Matrix4x4::identity(), 1e-3f));
    }
    const Vector3 p(3, 4, -5);
    EXPECT_TRUE(Near(trs.Inverse().MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p));
    // The inverse of a TRS is the reversed chain of inverses.
    const Matrix4x4 expected = Matrix4x4::Scale({2, 0.5f, 0.25f}) *
                               Matrix4x4::Rotate(Quaternion::Inverse(Quaternion::Euler(-35, 120, 10))) *
                               Matrix4x4::Translate({-5, 1, -2});
    // Scales become reciprocals (0.5 to 2, 2 to 0.5, 4 to 0.25), the translation is negated, and
    // the order is reversed so that the translation is undone first.
    EXPECT_TRUE(NearMatrix(trs.Inverse(), expected));
}

TEST(Matrix4x4, SingularInverseIsZeroAndLogged) {
    engine::LogCapture log;
    // A zero scale on one axis flattens space, so no inverse exists; callers get the zero matrix
    // back, not infinities.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::zero());
    EXPECT_EQ(Matrix4x4::zero().Inverse(), Matrix4x4::zero());
    EXPECT_TRUE(log.Contains("singular", engine::LogLevel::Warning));
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Determinant(), 0.0f);
}

TEST(Matrix4x4, PerspectiveUsesGlClipSpace) {
    const float fov = 60, aspect = 2, n = 0.5f, f = 100;
    const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, n, f);
    const float t = std::tan(fov * 0.5f * engine::Mathf::Deg2Rad);
    // The view looks along -z, so depths are passed negated: the near plane maps to -1 and the far
    // plane to 1.
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -n}), {0, 0, -1}));
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -f}), {0, 0, 1}, 1e-3f));
    // At depth 10 the half height is t * 10 and the half width is aspect times that, so the corner
    // lands on x = y = 1 after the divide by w.
    const Vector3 corner = p.MultiplyPoint({t * 10 * aspect, t * 10, -10});  // top right of the view
    EXPECT_NEAR(corner.x, 1.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-4f);
    // This element makes w equal to -z, which is what shrinks distant points.
    EXPECT_EQ(p.m32, -1.0f);

    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 1, 11);
    EXPECT_TRUE(Near(o.MultiplyPoint({4, 2, -1}), {1, 1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -2, -11}), {-1, -1, 1}));

    engine::LogCapture log;
    // The degenerate inputs are equal near and far, a zero field of view, and equal left and
    // right. Each gives the identity and one warning.
    EXPECT_EQ(Matrix4x4::Perspective(60, 1, 1, 1), Matrix4x4::identity());
    EXPECT_EQ(Matrix4x4::Perspective(0, 1, 0.1f, 10), Matrix4x4::identity());
    EXPECT_EQ(Matrix4x4::Ortho(0, 0, 0, 1, 0, 1), Matrix4x4::identity());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);
    // A point on the camera plane has w 0: no divide, no NaN.
    const Vector3 q = p.MultiplyPoint({1, 1, 0});
    EXPECT_TRUE(q.IsFinite());
}

TEST(Matrix4x4, LookAtPlacesAndAims) {
    const Vector3 from(1, 2, 3), to(4, 2, 3);
    const Matrix4x4 m = Matrix4x4::LookAt(from, to);
    EXPECT_TRUE(Near(m.GetPosition(), from));
    // LookAt turns +z towards the target, here +x, so it describes an object's pose; the
    // projections above look along -z.
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward()), Vector3::right()));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::up()), Vector3::up()));
    // With equal points there is no direction to aim at, so the position is kept and the rotation
    // is the identity.
    EXPECT_TRUE(NearMatrix(Matrix4x4::LookAt(from, from), Matrix4x4::Translate(from)));
}

}  // namespace
