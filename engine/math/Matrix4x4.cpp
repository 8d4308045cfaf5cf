/*
 * Builds transform and projection matrices and does the algebra on them: product, determinant,
 * inverse, transpose and point transform. Matrices start as all zeros, so the builders write only
 * the elements that differ from zero. Indexed access goes through one table of member pointers,
 * which also drives the equality test. Determinant and Inverse share one route: the elements are
 * copied into double rows, reduced by Eliminate, and the result is narrowed back to float.
 */
#include "engine/math/Matrix4x4.hpp"

#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

// The fields in column-major order, so index = row + 4 * col.
constexpr float Matrix4x4::*kElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,  //
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,  //
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,  //
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};

}  // namespace

float& Matrix4x4::operator[](int index) {
    if (index < 0 || index >= 16) {
        detail::ReportBadIndex("Matrix4x4", index);
        // The fallback is a live reference, so a write through a bad index changes m00.
        return m00;
    }
    return this->*kElements[index];
}

float& Matrix4x4::operator()(int row, int col) {
    if (row < 0 || row > 3 || col < 0 || col > 3) {
        detail::ReportBadIndex("Matrix4x4", row < 0 || row > 3 ? row : col);
        return m00;
    }
    return this->*kElements[row + 4 * col];
}

// With an invalid col each of the four writes lands in m00, which ends up holding v.w.
void Matrix4x4::SetColumn(int col, Vector4 v) {
    (*this)(0, col) = v.x;
    (*this)(1, col) = v.y;
    (*this)(2, col) = v.z;
    (*this)(3, col) = v.w;
}

void Matrix4x4::SetRow(int row, Vector4 v) {
    (*this)(row, 0) = v.x;
    (*this)(row, 1) = v.y;
    (*this)(row, 2) = v.z;
    (*this)(row, 3) = v.w;
}

// Columns 0 to 2 are the rotated axes, each multiplied by its own scale factor. q must be a unit
// quaternion, since it is not normalised here. A quarter turn about z has zz = wz = 0.5, so m00 =
// 0 and m10 = 1: the x axis lands on y.
Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion q, Vector3 s) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 m;
    m.m00 = (1 - 2 * (yy + zz)) * s.x;
    m.m10 = 2 * (xy + wz) * s.x;
    m.m20 = 2 * (xz - wy) * s.x;
    m.m01 = 2 * (xy - wz) * s.y;
    m.m11 = (1 - 2 * (xx + zz)) * s.y;
    m.m21 = 2 * (yz + wx) * s.y;
    m.m02 = 2 * (xz + wy) * s.z;
    m.m12 = 2 * (yz - wx) * s.z;
    m.m22 = (1 - 2 * (xx + yy)) * s.z;
    m.m03 = pos.x;
    m.m13 = pos.y;
    m.m23 = pos.z;
    m.m33 = 1;
    return m;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    // The fov test is negated so that NaN is rejected too.
    if (!(fovDeg > 0.0f && fovDeg < 180.0f) || aspect == 0.0f || zNear == zFar) {
        detail::ReportMathWarning(
            "Matrix4x4::Perspective: invalid fov, aspect or clip planes, using identity");
        return identity();
    }
    // pi / 360 halves the angle and converts it to radians in one step; 90 degrees gives f = 1.
    const double f = 1.0 / std::tan(fovDeg * (std::numbers::pi / 360.0));
    const double n = zNear, fa = zFar;
    Matrix4x4 m;
    m.m00 = static_cast<float>(f / aspect);
    m.m11 = static_cast<float>(f);
    m.m22 = static_cast<float>((fa + n) / (n - fa));
    m.m23 = static_cast<float>(2.0 * fa * n / (n - fa));
    // Makes w equal to -z, the distance in front of the camera, for the later divide. With planes
    // 1 and 3, m22 = -2 and m23 = -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
    m.m32 = -1;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    if (left == right || bottom == top || zNear == zFar) {
        detail::ReportMathWarning("Matrix4x4::Ortho: empty box, using identity");
        return identity();
    }
    Matrix4x4 m;
    // Each axis is scaled to length 2, then shifted to centre on 0. For left 0 and right 10, m00 =
    // 0.2 and m03 = -1, so x = 10 maps to 1.
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    m.m33 = 1;
    return m;
}

namespace {

// Gauss-Jordan elimination with partial pivoting, in double so near-singular transforms keep
// their precision. a is row-major [row][col] and is destroyed; inv receives the inverse when
// wanted. Returns the determinant, 0 when a pivot vanishes against the largest element (a
// singular float matrix leaves rounding noise of about 1e-16 of its scale, not an exact zero).
double Eliminate(double a[4][4], double inv[4][4]) {
    double scale = 0.0;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            inv[r][c] = r == c ? 1.0 : 0.0;
            scale = std::fmax(scale, std::fabs(a[r][c]));
        }
    double det = 1.0;
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        // Relative to the input's largest element, so uniformly tiny matrices still invert, while
        // scales of 1, 1 and 1e-13 count as singular. The negated test also stops on a NaN pivot
        // or an all-zero matrix. inv is then only partly reduced and must not be used.
        if (!(std::fabs(a[pivot][col]) > 1e-12 * scale)) return 0.0;
        if (pivot != col) {
            for (int c = 0; c < 4; ++c) {
                std::swap(a[pivot][c], a[col][c]);
                std::swap(inv[pivot][c], inv[col][c]);
            }
            // Each row swap flips the sign of the determinant.
            det = -det;
        }
        // Copied first, because the loop below overwrites a[col][col] with 1 while later columns
        // still need the divisor.
        const double p = a[col][col];
        det *= p;
        for (int c = 0; c < 4; ++c) {
            a[col][c] /= p;
            inv[col][c] /= p;
        }
        // Clears the column above the pivot as well as below, so a ends as the identity and no
        // back substitution is needed.
        for (int r = 0; r < 4; ++r) {
            if (r == col || a[r][col] == 0.0) continue;
            const double f = a[r][col];
            for (int c = 0; c < 4; ++c) {
                a[r][c] -= f * a[col][c];
                inv[r][c] -= f * inv[col][c];
            }
        }
    }
    return det;
}

void ToRows(const Matrix4x4& m, double out[4][4]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[r][c] = m(r, c);
}

}  // namespace

float Matrix4x4::Determinant() const {
    double a[4][4], inv[4][4];
    ToRows(*this, a);
    return static_cast<float>(Eliminate(a, inv));
}

Matrix4x4 Matrix4x4::Inverse() const {
    double a[4][4], inv[4][4];
    ToRows(*this, a);
    const double det = Eliminate(a, inv);
    // Zero means elimination stopped early; the finite check also catches a NaN determinant.
    if (det == 0.0 || !std::isfinite(det)) {
        detail::ReportMathWarning("Matrix4x4::Inverse: matrix is singular, using the zero matrix");
        return zero();
    }
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r(row, col) = static_cast<float>(inv[row][col]);
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        r.SetColumn(row, GetRow(row));
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector4 v = *this * Vector4(p, 1.0f);
    if (v.w == 0.0f) return v.ToVector3();
    return v.ToVector3() / v.w;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // Column by column, a times each column of b, written out on the fields (no index checks).
    auto column = [&a](float x, float y, float z, float w, float& r0, float& r1, float& r2, float& r3) {
        const Vector4 v = a * Vector4(x, y, z, w);
        r0 = v.x;
        r1 = v.y;
        r2 = v.z;
        r3 = v.w;
    };
    // A separate result keeps a and b intact while columns are written, so m = m * n works.
    Matrix4x4 r;
    column(b.m00, b.m10, b.m20, b.m30, r.m00, r.m10, r.m20, r.m30);
    column(b.m01, b.m11, b.m21, b.m31, r.m01, r.m11, r.m21, r.m31);
    column(b.m02, b.m12, b.m22, b.m32, r.m02, r.m12, r.m22, r.m32);
    column(b.m03, b.m13, b.m23, b.m33, r.m03, r.m13, r.m23, r.m33);
    return r;
}

// Compares as floats, not bytes: 0 equals -0, and a matrix holding NaN differs even from itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (const auto e : kElements) {
        if (a.*e != b.*e) return false;
    }
    return true;
}

}  // namespace engine
