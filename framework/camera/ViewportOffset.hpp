#pragma once
// ViewportOffset: the camera renders, late in every frame, as if it stood at `offset` in its own
// frame (metres along its right, up and forward axes) while its object stays put.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "framework/camera/CameraExecutionOrder.hpp"

namespace engine {
class Camera;
}

class ViewportOffset : public engine::Component {
public:
    // After the rigs and the master camera placed the object.
    static constexpr int ExecutionOrder = CameraExecutionOrder::LENS;

    // Takes the camera on the same object.
    void Awake() override;
    // Sets the camera's view matrix from the object's pose and the offset.
    void LateUpdate() override;

    engine::Vector3 offset{0, 1, 0};      // eye point in the camera's own frame, metres
    engine::Ref<engine::Camera> mCamera;  // the camera on the same object
};
