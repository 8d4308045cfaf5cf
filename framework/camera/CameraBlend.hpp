#pragma once
// CameraBlend: the one frame of a camera blend that CameraManager (master camera) and
// CameraBlender both run. While a blend has not settled (alpha below 1), alpha rises toward 1 on a
// smooth damp over the blend time, the timer counts the frame down, and the pose being left drifts
// on along the velocity it had; the result mixes that pose and the source's by alpha (clamped to
// 0..1): field of view and position linearly, rotation by a normalised lerp.
#include "engine/math/Mathf.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace Zenn {

struct CameraPose {
    engine::Vector3 position;     // world position, metres
    engine::Quaternion rotation;  // world rotation
    float fov = 0;                // vertical field of view, degrees
};

// The pose being left: where it is (moved on by each step), how fast it went, and its rotation and
// field of view when the blend began.
struct CameraBlendFrom {
    engine::Vector3& position;    // metres; advanced by velocity x dt each step
    engine::Vector3 velocity;     // metres per second
    engine::Quaternion rotation;  // world rotation
    float fov = 0;                // degrees
};

// One step of an unsettled blend of dt seconds (the caller runs it while alpha < 1).
inline CameraPose StepCameraBlend(float dt, float blendTime, const CameraPose& source, CameraBlendFrom from,
                                  float& alpha, float& smoothVel, float& timer) {
    timer -= dt;
    alpha = engine::Mathf::SmoothDamp(alpha, 1.0f, smoothVel, blendTime, dt);
    from.position += from.velocity * dt;
    const float a = engine::Mathf::Clamp01(alpha);
    return {from.position + (source.position - from.position) * a,
            engine::Quaternion::Lerp(from.rotation, source.rotation, a),
            from.fov + (source.fov - from.fov) * a};
}

}  // namespace Zenn
