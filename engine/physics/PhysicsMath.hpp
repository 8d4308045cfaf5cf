#pragma once
// Small 3x3 matrix helpers for the physics step: rotation matrices from quaternions, inertia
// tensors and their inverses in world axes, and a symmetric eigen solver for principal axes.
#include <cmath>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace engine::phys {

struct Matrix3 {
    Vector3 c0, c1, c2;  // columns

    static Matrix3 Identity() { return {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}; }
    static Matrix3 Zero() { return {}; }
    static Matrix3 Diagonal(const Vector3& d) { return {{d.x, 0, 0}, {0, d.y, 0}, {0, 0, d.z}}; }
    static Matrix3 FromRotation(const Quaternion& q) {
        return {q * Vector3(1, 0, 0), q * Vector3(0, 1, 0), q * Vector3(0, 0, 1)};
    }
    Vector3 operator*(const Vector3& v) const { return c0 * v.x + c1 * v.y + c2 * v.z; }
    Matrix3 operator*(const Matrix3& m) const { return {*this * m.c0, *this * m.c1, *this * m.c2}; }
    Matrix3 operator+(const Matrix3& m) const { return {c0 + m.c0, c1 + m.c1, c2 + m.c2}; }
    Matrix3 operator*(float s) const { return {c0 * s, c1 * s, c2 * s}; }
    Matrix3 Transposed() const { return {{c0.x, c1.x, c2.x}, {c0.y, c1.y, c2.y}, {c0.z, c1.z, c2.z}}; }
    float At(int row, int col) const {
        const Vector3& c = col == 0 ? c0 : (col == 1 ? c1 : c2);
        return c[row];
    }
    void Set(int row, int col, float v) {
        Vector3& c = col == 0 ? c0 : (col == 1 ? c1 : c2);
        c[row] = v;
    }
};

// True when every component is a finite number.
inline bool IsFinite(const Vector3& v) {
    return v.IsFinite();
}

// R * diag(d) * R^T for the rotation q.
Matrix3 RotatedDiagonal(const Quaternion& q, const Vector3& d);
// The inertia of a point mass m at offset r (parallel axis term): m (|r|² I - r r^T).
Matrix3 PointInertia(float m, const Vector3& r);
// Diagonalises a symmetric matrix: m = R diag(values) R^T with R the rotation q (Jacobi sweeps).
void SymmetricEigen(const Matrix3& m, Vector3& values, Quaternion& q);

}  // namespace engine::phys
