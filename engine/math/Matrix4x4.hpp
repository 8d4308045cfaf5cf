#pragma once
// A 4x4 float matrix for transforms and projections. Stored column by column; field mRC is the
// element in row R, column C. Vectors are columns: M * v, so (A * B) * v applies B first.
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/math/Vector4.hpp"

namespace engine {
struct Matrix4x4 {
    float m00 = 0, m10 = 0, m20 = 0, m30 = 0;  // column 0 (x axis of a transform), rows 0..3
    float m01 = 0, m11 = 0, m21 = 0, m31 = 0;  // column 1 (y axis), rows 0..3
    float m02 = 0, m12 = 0, m22 = 0, m32 = 0;  // column 2 (z axis), rows 0..3
    float m03 = 0, m13 = 0, m23 = 0, m33 = 0;  // column 3 (translation), rows 0..3

    constexpr Matrix4x4() = default;
    // From four columns.
    constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
        : m00(c0.x),
          m10(c0.y),
          m20(c0.z),
          m30(c0.w),
          m01(c1.x),
          m11(c1.y),
          m21(c1.z),
          m31(c1.w),
          m02(c2.x),
          m12(c2.y),
          m22(c2.z),
          m32(c2.w),
          m03(c3.x),
          m13(c3.y),
          m23(c3.z),
          m33(c3.w) {}

    static constexpr Matrix4x4 identity() { return {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}; }
    static constexpr Matrix4x4 zero() { return {}; }

    // Element by row and column (0..3); an invalid index is logged and reads m00.
    float& operator()(int row, int col);
    float operator()(int row, int col) const { return const_cast<Matrix4x4&>(*this)(row, col); }
    // Element by column-major index 0..15 (index = row + 4 * col).
    float& operator[](int index);
    float operator[](int index) const { return const_cast<Matrix4x4&>(*this)[index]; }
    Vector4 GetColumn(int col) const {
        return {(*this)(0, col), (*this)(1, col), (*this)(2, col), (*this)(3, col)};
    }
    Vector4 GetRow(int row) const {
        return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)};
    }
    void SetColumn(int col, Vector4 v);
    void SetRow(int row, Vector4 v);
    // The translation column.
    Vector3 GetPosition() const { return {m03, m13, m23}; }

    // Translation, then rotation, then scale applied to a point, read right to left:
    // TRS * p = pos + rot * (scale * p).
    static Matrix4x4 TRS(Vector3 pos, Quaternion rot, Vector3 scale);
    static Matrix4x4 Translate(Vector3 v) { return TRS(v, Quaternion::identity(), Vector3::one()); }
    static Matrix4x4 Rotate(Quaternion q) { return TRS(Vector3::zero(), q, Vector3::one()); }
    static Matrix4x4 Scale(Vector3 v) { return TRS(Vector3::zero(), Quaternion::identity(), v); }
    // A transform placed at from whose forward (+z) points at to (see Quaternion::LookRotation
    // for the degenerate cases). It maps local to world; its inverse is a view matrix.
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up = Vector3::up());
    // Projection in the OpenGL clip convention: camera space looks down -z, a point at distance
    // zNear in front maps to depth -1 and one at zFar to +1; x and y land in -1..1 inside the
    // vertical field of view fovDeg and the aspect ratio (width / height). Invalid parameters
    // (fov not in (0, 180), aspect 0, zNear == zFar) are logged and give identity.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    // Orthographic box onto -1..1 in the same convention; an empty box is logged and gives identity.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    float Determinant() const;
    // General inverse; a singular matrix is logged and gives the zero matrix.
    Matrix4x4 Inverse() const;
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.Inverse(); }
    Matrix4x4 Transpose() const;
    static Matrix4x4 Transpose(const Matrix4x4& m) { return m.Transpose(); }

    // Full transform of a point with the perspective divide (skipped when w is 0).
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform of a point (rows 0..2 only, no divide).
    Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
                m20 * p.x + m21 * p.y + m22 * p.z + m23};
    }
    // Transform of a direction (upper 3x3 only, no translation).
    Vector3 MultiplyVector(Vector3 v) const {
        return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
                m20 * v.x + m21 * v.y + m22 * v.z};
    }

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& m, Vector4 v) {
        return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
                m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
                m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
                m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
    }
    // Exact element comparison.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
    friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
};
}  // namespace engine
