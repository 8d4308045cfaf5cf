#pragma once
// A path through points, walked at constant speed: Evaluate(t) is the point at the fraction t of
// the path's length, Direction(t) the unit tangent there. Linear paths are polylines; Catmull-Rom
// paths are smooth curves through every point (uniform, with the end points doubled), measured by
// sampling each segment.
#include <vector>

#include "engine/math/Vector3.hpp"

namespace engine {

enum class PathType {
    Linear = 0,      // straight segments between the points
    CatmullRom = 1,  // a smooth curve through the points
};

class PathCurve {
public:
    static constexpr int kSamplesPerSegment = 16;  // length samples per segment of a curved path

    PathCurve() = default;
    PathCurve(std::vector<Vector3> points, PathType type);

    // Point at the fraction t (clamped to 0..1) of the length. An empty path gives zero; a single
    // point gives that point.
    Vector3 Evaluate(float t) const;
    // Unit direction of travel at t; zero for a path without length.
    Vector3 Direction(float t) const;
    // Total length in world units.
    float Length() const { return mLength; }
    const std::vector<Vector3>& Points() const { return mPoints; }
    PathType Type() const { return mType; }

private:
    // Point and derivative at curve parameter u (segment index plus fraction).
    Vector3 PointAt(float u) const;
    Vector3 TangentAt(float u) const;
    // Curve parameter at the fraction t of the length.
    float ParamAt(float t) const;

    std::vector<Vector3> mPoints;       // the points the path goes through, in order
    PathType mType = PathType::Linear;  // how points are joined
    std::vector<float> mParams;         // curve parameter of each length sample
    std::vector<float> mLengths;        // length from the start to each sample
    float mLength = 0;                  // total length
};

}  // namespace engine
