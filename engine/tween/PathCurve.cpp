/*
 * Runs a curve through a list of points and lets callers move along it by share of its length. The
 * constructor samples the curve into a table of parameter against distance travelled, ParamAt
 * reads that table backwards, and Evaluate and Direction use the parameter it returns. PointAt,
 * TangentAt and ParamAt need at least two points, which the constructor, Evaluate and Direction
 * check first.
 */
#include "engine/tween/PathCurve.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.hpp"

namespace engine {

PathCurve::PathCurve(std::vector<Vector3> points, PathType type) : mPoints(std::move(points)), mType(type) {
    if (mPoints.size() < 2) return;
    const int segments = static_cast<int>(mPoints.size()) - 1;
    // A straight segment is measured exactly by its two ends; a curved one is approximated by
    // short chords.
    const int per = mType == PathType::Linear ? 1 : kSamplesPerSegment;
    mParams.reserve(static_cast<size_t>(segments * per + 1));
    mLengths.reserve(mParams.capacity());
    Vector3 prev = mPoints.front();
    float total = 0;
    for (int i = 0; i <= segments * per; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(per);
        const Vector3 p = PointAt(u);
        total += Vector3::Distance(prev, p);
        prev = p;
        // Both tables grow together and start at 0 and 0. The distances never decrease, which the
        // binary search in ParamAt relies on.
        mParams.push_back(u);
        mLengths.push_back(total);
    }
    mLength = total;
}

Vector3 PathCurve::PointAt(float u) const {
    const int last = static_cast<int>(mPoints.size()) - 1;
    // The last segment also takes the end of the path: with four points, u = 3 gives i = 2 and f =
    // 1.
    int i = std::clamp(static_cast<int>(std::floor(u)), 0, last - 1);
    const float f = Mathf::Clamp01(u - static_cast<float>(i));
    const Vector3& p1 = mPoints[static_cast<size_t>(i)];
    const Vector3& p2 = mPoints[static_cast<size_t>(i + 1)];
    if (mType == PathType::Linear) return Vector3::LerpUnclamped(p1, p2, f);
    // At either end of the path the missing neighbour is replaced by the end point itself.
    const Vector3& p0 = mPoints[static_cast<size_t>(std::max(i - 1, 0))];
    const Vector3& p3 = mPoints[static_cast<size_t>(std::min(i + 2, last))];
    const float f2 = f * f;
    const float f3 = f2 * f;
    // A Catmull-Rom segment: f = 0 gives p1 and f = 1 gives p2, so the curve passes through every
    // point.
    return 0.5f * ((2.0f * p1) + (p2 - p0) * f + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * f2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * f3);
}

// The derivative of PointAt by u, not normalised. It must change together with that formula.
Vector3 PathCurve::TangentAt(float u) const {
    const int last = static_cast<int>(mPoints.size()) - 1;
    int i = std::clamp(static_cast<int>(std::floor(u)), 0, last - 1);
    const float f = Mathf::Clamp01(u - static_cast<float>(i));
    const Vector3& p1 = mPoints[static_cast<size_t>(i)];
    const Vector3& p2 = mPoints[static_cast<size_t>(i + 1)];
    if (mType == PathType::Linear) return p2 - p1;
    const Vector3& p0 = mPoints[static_cast<size_t>(std::max(i - 1, 0))];
    const Vector3& p3 = mPoints[static_cast<size_t>(std::min(i + 2, last))];
    return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * f +
                   3.0f * (3.0f * p1 - p0 - 3.0f * p2 + p3) * f * f);
}

float PathCurve::ParamAt(float t) const {
    // With distances 0, 2, 6 at parameters 0, 1, 2, t = 0.5 gives d = 3, a quarter of the way from
    // 2 to 6, so the result is 1.25.
    const float d = Mathf::Clamp01(t) * mLength;
    auto it = std::lower_bound(mLengths.begin(), mLengths.end(), d);
    if (it == mLengths.begin()) return mParams.front();
    if (it == mLengths.end()) return mParams.back();
    const size_t k = static_cast<size_t>(it - mLengths.begin());
    const float span = mLengths[k] - mLengths[k - 1];
    const float f = span > 0 ? (d - mLengths[k - 1]) / span : 0.0f;
    return mParams[k - 1] + (mParams[k] - mParams[k - 1]) * f;
}

Vector3 PathCurve::Evaluate(float t) const {
    if (mPoints.empty()) return Vector3::zero();
    // A zero length means that the sampled points coincide, so the first one stands for all.
    if (mPoints.size() == 1 || mLength <= 0) return mPoints.front();
    return PointAt(ParamAt(t));
}

Vector3 PathCurve::Direction(float t) const {
    if (mPoints.size() < 2 || mLength <= 0) return Vector3::zero();
    const float u = ParamAt(t);
    Vector3 d = TangentAt(u).Normalized();
    if (d == Vector3::zero()) {
        // A stop on the curve (doubled points): use the chord around it.
        const float du = 1.0f / kSamplesPerSegment;
        const float maxU = static_cast<float>(mPoints.size() - 1);
        // The limits keep both samples on the path, so at an end the chord reaches to one side
        // only.
        d = (PointAt(std::min(u + du, maxU)) - PointAt(std::max(u - du, 0.0f))).Normalized();
    }
    return d;
}

}  // namespace engine
