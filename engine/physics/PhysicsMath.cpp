/*
 * Builds inertia tensors and takes them apart: RotatedDiagonal turns principal moments into a full
 * tensor, and SymmetricEigen recovers moments and rotation from one. PointInertia supplies the
 * term for mass away from the reference point. The functions share no state.
 */
#include "engine/physics/PhysicsMath.hpp"

#include <cmath>

namespace engine::phys {

Matrix3 RotatedDiagonal(const Quaternion& q, const Vector3& d) {
    const Matrix3 r = Matrix3::FromRotation(q);
    // Read from the right: into the principal axes, scale there, and back out.
    return r * Matrix3::Diagonal(d) * r.Transposed();
}

Matrix3 PointInertia(float m, const Vector3& r) {
    const float rr = r.SqrMagnitude();
    Matrix3 out = Matrix3::Diagonal({rr, rr, rr});
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out.Set(i, j, out.At(i, j) - r[i] * r[j]);
    // For m = 2 and r = (0, 3, 0) the diagonal is (9, 0, 9) * 2 = (18, 0, 18): nothing about the
    // axis through the point.
    return out * m;
}

void SymmetricEigen(const Matrix3& input, Vector3& values, Quaternion& q) {
    Matrix3 a = input;
    Matrix3 v = Matrix3::Identity();
    for (int sweep = 0; sweep < 12; ++sweep) {
        const float off = std::fabs(a.At(0, 1)) + std::fabs(a.At(0, 2)) + std::fabs(a.At(1, 2));
        if (off < 1e-9f * (std::fabs(a.At(0, 0)) + std::fabs(a.At(1, 1)) + std::fabs(a.At(2, 2)) + 1e-30f))
            break;
        for (int p = 0; p < 2; ++p) {
            for (int r = p + 1; r < 3; ++r) {
                const float apr = a.At(p, r);
                // Skipping a vanished element also avoids the division by it below.
                if (std::fabs(apr) < 1e-30f) continue;
                const float theta = (a.At(r, r) - a.At(p, p)) / (2 * apr);
                // The smaller root keeps |t| <= 1, a turn of at most 45 degrees. Equal diagonals
                // give theta = 0, where the sign must be 1, not 0, to get t = 1.
                const float t =
                    (theta >= 0 ? 1.0f : -1.0f) / (std::fabs(theta) + std::sqrt(theta * theta + 1));
                const float c = 1 / std::sqrt(t * t + 1);
                const float s = t * c;
                // a = J^T a J, v = v J with the rotation J in the (p, r) plane.
                Matrix3 j = Matrix3::Identity();
                j.Set(p, p, c);
                j.Set(r, r, c);
                j.Set(p, r, s);
                j.Set(r, p, -s);
                a = j.Transposed() * a * j;
                v = v * j;
            }
        }
    }
    // Unsorted: each value belongs to the column of v with the same index.
    values = {a.At(0, 0), a.At(1, 1), a.At(2, 2)};
    // Keep a right-handed basis so it is a rotation.
    if (Vector3::Dot(Vector3::Cross(v.c0, v.c1), v.c2) < 0) v.c2 = -v.c2;
    // Rotation matrix to quaternion.
    const float tr = v.c0.x + v.c1.y + v.c2.z;
    Quaternion out;
    // Each branch divides by a component kept away from zero. A half turn about x has trace -1,
    // which would make s zero here; the next branch gets s = 4 and x = 1.
    if (tr > 0) {
        const float s = std::sqrt(tr + 1) * 2;
        out = {(v.c1.z - v.c2.y) / s, (v.c2.x - v.c0.z) / s, (v.c0.y - v.c1.x) / s, 0.25f * s};
    } else if (v.c0.x > v.c1.y && v.c0.x > v.c2.z) {
        const float s = std::sqrt(1 + v.c0.x - v.c1.y - v.c2.z) * 2;
        out = {0.25f * s, (v.c1.x + v.c0.y) / s, (v.c2.x + v.c0.z) / s, (v.c1.z - v.c2.y) / s};
    } else if (v.c1.y > v.c2.z) {
        const float s = std::sqrt(1 + v.c1.y - v.c0.x - v.c2.z) * 2;
        out = {(v.c1.x + v.c0.y) / s, 0.25f * s, (v.c2.y + v.c1.z) / s, (v.c2.x - v.c0.z) / s};
    } else {
        const float s = std::sqrt(1 + v.c2.z - v.c0.x - v.c1.y) * 2;
        out = {(v.c2.x + v.c0.z) / s, (v.c2.y + v.c1.z) / s, 0.25f * s, (v.c0.y - v.c1.x) / s};
    }
    q = out.Normalized();
}

}  // namespace engine::phys
