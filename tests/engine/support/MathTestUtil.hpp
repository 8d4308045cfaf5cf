/*
 * Stream operators for the vector and quaternion types feed the failure text of the comparison
 * functions below. Those return a gtest AssertionResult, so a test can wrap a call in EXPECT_TRUE
 * and see both values when it fails.
 */
#pragma once
// Tolerant comparisons for the math tests, with readable failure messages.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/math/Vector4.hpp"

namespace engine {
// These operators live in the namespace of their operand types so that argument-dependent lookup
// finds them from mathtest and from gtest's message streaming.
inline std::ostream& operator<<(std::ostream& os, Vector2 v) {
    return os << "(" << v.x << ", " << v.y << ")";
}
inline std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, Vector4 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
}  // namespace engine

namespace mathtest {

// The tolerance is absolute, inclusive and applied per axis, not to the distance. A NaN component
// fails, because its comparison is false.
inline testing::AssertionResult Near(engine::Vector3 a, engine::Vector3 b, float tol = 1e-4f) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << a << " differs from " << b << " by more than " << tol;
}

inline testing::AssertionResult Near(engine::Vector2 a, engine::Vector2 b, float tol = 1e-4f) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol) return testing::AssertionSuccess();
    return testing::AssertionFailure() << a << " differs from " << b << " by more than " << tol;
}

inline testing::AssertionResult Near(engine::Vector4 a, engine::Vector4 b, float tol = 1e-4f) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol &&
        std::fabs(a.w - b.w) <= tol)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << a << " differs from " << b << " by more than " << tol;
}

inline bool IsFinite(engine::Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Same rotation (q and -q count as the same), unit length, no NaN.
inline testing::AssertionResult SameRotation(engine::Quaternion a, engine::Quaternion b, float tol = 1e-4f) {
    // Checked first because a NaN length would slip through the > test below and be reported as a
    // wrong rotation.
    if (!IsFinite(a) || !IsFinite(b))
        return testing::AssertionFailure() << a << " or " << b << " is not finite";
    const float len = std::sqrt(engine::Quaternion::Dot(a, a));
    // Only a is measured; b is the expected value and must already be unit length.
    if (std::fabs(len - 1.0f) > tol) return testing::AssertionFailure() << a << " is not unit length";
    // For unit quaternions the dot is the cosine of half the angle between them, and fabs makes q
    // and -q equal. The default tolerance accepts |dot| >= 0.9999, a half angle of about 0.0141
    // rad, so rotations up to roughly 1.6 degrees apart pass.
    const float d = std::fabs(engine::Quaternion::Dot(a, b));
    if (d >= 1.0f - tol) return testing::AssertionSuccess();
    return testing::AssertionFailure() << a << " is not the rotation " << b << " (|dot| " << d << ")";
}

}  // namespace mathtest
