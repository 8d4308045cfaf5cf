#pragma once
// CamBase: the base component of every camera rig (the chase camera, the hangar and scene rigs).
// A rig has a target it follows or looks at, optionally found by tag each time the rig is
// enabled, a clock choice, and the camera on its own object. Rigs run in the late frame at
// CameraExecutionOrder::RIG, before AboveGroundHelper and the registry's master camera.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "framework/camera/CameraExecutionOrder.hpp"
#include "framework/core/ZennTime.hpp"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class CamBase : public engine::Component {
public:
    static constexpr int ExecutionOrder = CameraExecutionOrder::RIG;

    // Takes the camera on the same object.
    void Awake() override;
    // The operation run when the rig is enabled: FindTargetFromTag. Subclasses extend it.
    void OnEnable() override;
    // When mTargetTag is not empty and an active object carries it, mTarget = its transform;
    // otherwise mTarget is unchanged.
    void FindTargetFromTag();
    // mTarget = target.
    virtual void SetTarget(engine::Transform* target);

    engine::Ref<engine::Transform> mTarget;                         // what the rig follows or looks at
    std::string mTargetTag;                                         // tag the target is found by when enabled
    ZennTime::TimeMode mTimeMode = ZennTime::TimeMode::GAME_WORLD;  // the rig's clock
    engine::Ref<engine::Camera> mCamera;                            // the camera on the rig's own object
};
