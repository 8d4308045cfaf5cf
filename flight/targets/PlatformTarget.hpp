#pragma once
// PlatformTarget: a target that circles its start position in the horizontal plane at a fixed
// angular rate, turning about its own up axis so it keeps facing along the circle. It follows the
// engine's frame delta (scaled time), so it stops while the world's time scale is 0.
#include "engine/core/Component.hpp"
#include "engine/math/Vector3.hpp"

class PlatformTarget : public engine::Component {
public:
    float mRadius = 10;       // circle radius, metres
    float mRate = 0.174533f;  // angular rate, radians/s (10°/s)
    engine::Vector3 mOffset;  // position relative to the centre, metres (y: 1.1 x local scale y)
    engine::Vector3 mCenter;  // centre of the circle: the start position, world metres
    float mAngle = 0;         // angle travelled round the circle, radians

    void Start() override;
    void Update() override;
};
