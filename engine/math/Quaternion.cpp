#include "engine/math/Quaternion.hpp"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kPi = std::numbers::pi;

// The rotation whose matrix has the given orthonormal columns (right, up, forward).
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    const double m00 = r.x, m10 = r.y, m20 = r.z;
    const double m01 = u.x, m11 = u.y, m21 = u.z;
    const double m02 = f.x, m12 = f.y, m22 = f.z;
    const double trace = m00 + m11 + m22;
    double x, y, z, w;
    if (trace > 0.0) {
        const double s = 0.5 / std::sqrt(trace + 1.0);
        w = 0.25 / s;
        x = (m21 - m12) * s;
        y = (m02 - m20) * s;
        z = (m10 - m01) * s;
    } else if (m00 > m11 && m00 > m22) {
        const double s = 2.0 * std::sqrt(1.0 + m00 - m11 - m22);
        w = (m21 - m12) / s;
        x = 0.25 * s;
        y = (m01 + m10) / s;
        z = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = 2.0 * std::sqrt(1.0 + m11 - m00 - m22);
        w = (m02 - m20) / s;
        x = (m01 + m10) / s;
        y = 0.25 * s;
        z = (m12 + m21) / s;
    } else {
        const double s = 2.0 * std::sqrt(1.0 + m22 - m00 - m11);
        w = (m10 - m01) / s;
        x = (m02 + m20) / s;
        y = (m12 + m21) / s;
        z = 0.25 * s;
    }
    return Quaternion::Normalize(
        {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)});
}

// An angle in radians as degrees in [0, 360).
float WrapDegrees(double rad) {
    return Mathf::Repeat(static_cast<float>(rad * (180.0 / kPi)), 360.0f);
}

Quaternion FromHalfAngles(double sx, double cx, double sy, double cy, double sz, double cz) {
    // qy * qx * qz expanded.
    const double x = cy * sx * cz + sy * cx * sz;
    const double y = sy * cx * cz - cy * sx * sz;
    const double z = cy * cx * sz - sy * sx * cz;
    const double w = cy * cx * cz + sy * sx * sz;
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)};
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    const double hx = xDeg * (kPi / 360.0), hy = yDeg * (kPi / 360.0), hz = zDeg * (kPi / 360.0);
    // sin(±0) is ±0 and cos(±0) is 1 exactly: a zero angle (the usual case for two of the three)
    // skips the calls and gives the very same bits.
    auto sine = [](double h) { return h == 0 ? h : std::sin(h); };
    auto cosine = [](double h) { return h == 0 ? 1.0 : std::cos(h); };
    return FromHalfAngles(sine(hx), cosine(hx), sine(hy), cosine(hy), sine(hz), cosine(hz));
}

void Quaternion::EulerXY(float xDeg, float yDeg, Quaternion& xy, Quaternion& x, Quaternion& y) {
    // As Euler: a zero angle's half angle is +0, whose sine is +0 and cosine 1.
    const double hx = xDeg * (kPi / 360.0), hy = yDeg * (kPi / 360.0), zero = 0.0;
    const double sx = hx == 0 ? hx : std::sin(hx), cx = hx == 0 ? 1.0 : std::cos(hx);
    const double sy = hy == 0 ? hy : std::sin(hy), cy = hy == 0 ? 1.0 : std::cos(hy);
    xy = FromHalfAngles(sx, cx, sy, cy, zero, 1.0);
    x = FromHalfAngles(sx, cx, zero, 1.0, zero, 1.0);
    y = FromHalfAngles(zero, 1.0, sy, cy, zero, 1.0);
}

Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalize(*this);
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    // Elements of the rotation matrix R = Ry * Rx * Rz that isolate each angle.
    const double sinX = 2.0 * (w * x - y * z);  // -m12
    if (std::fabs(sinX) < 0.9999995) {
        const double ex = std::asin(sinX);
        const double ey = std::atan2(2.0 * (x * z + w * y), 1.0 - 2.0 * (x * x + y * y));  // m02, m22
        const double ez = std::atan2(2.0 * (x * y + w * z), 1.0 - 2.0 * (x * x + z * z));  // m10, m11
        return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
    }
    // Gimbal lock: pitch is straight up or down and yaw and roll turn about the same axis.
    // Put the whole turn into y and leave z at 0.
    const double ex = sinX > 0.0 ? kPi / 2.0 : -kPi / 2.0;
    const double ey = std::atan2(-2.0 * (x * z - w * y), 1.0 - 2.0 * (y * y + z * z));  // -m20, m00
    return {WrapDegrees(ex), WrapDegrees(ey), 0.0f};
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    const Vector3 a = axis.Normalized();
    if (a == Vector3::zero()) return identity();
    const double half = angleDeg * (kPi / 360.0);
    const float s = static_cast<float>(std::sin(half));
    return {a.x * s, a.y * s, a.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::zero()) return identity();
    Vector3 r = Vector3::Cross(upwards.Normalized(), f);
    if (r.SqrMagnitude() < 1e-10f) return FromToRotation(Vector3::forward(), f);
    r.Normalize();
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    const float d = Vector3::Dot(a, b);
    if (d < -0.999999f) {
        // Opposite: half a turn about any axis perpendicular to from.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(a, b);
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The relative rotation a^-1 * b; its half angle from the vector and scalar parts, which
    // stays accurate for small angles where acos(dot) does not.
    const Quaternion r = Quaternion(-a.x, -a.y, -a.z, a.w) * b;
    const double v = std::sqrt(double(r.x) * r.x + double(r.y) * r.y + double(r.z) * r.z);
    return static_cast<float>(2.0 * std::atan2(v, std::fabs(double(r.w))) * (180.0 / kPi));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    double d = Dot(a, b);
    if (d < 0.0) {  // take the short arc
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995) return LerpUnclamped(a, b, t);  // nearly equal: the chord is the arc
    const double theta = std::acos(d);
    const double s = std::sin(theta);
    const float wa = static_cast<float>(std::sin((1.0 - t) * theta) / s);
    const float wb = static_cast<float>(std::sin(t * theta) / s);
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};  // take the short arc
    return Normalize(
        {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
    const Quaternion q = Normalize(*this);
    const double w = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angleDeg = static_cast<float>(2.0 * std::acos(w) * (180.0 / kPi));
    const double s = std::sqrt(1.0 - w * w);
    if (s < 1e-6) {
        axis = Vector3::right();
        return;
    }
    axis = Vector3(static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s));
}

}  // namespace engine
