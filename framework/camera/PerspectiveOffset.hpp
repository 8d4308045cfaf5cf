#pragma once
// PerspectiveOffset: shifts a camera's projection window off centre, late in every frame, by x
// and y in near-plane units, keeping the window's size (the lens stays the same, the picture
// slides). The registry copies the current camera's offsets onto its master's.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "framework/camera/CameraExecutionOrder.hpp"

namespace engine {
class Camera;
}

class PerspectiveOffset : public engine::Component {
public:
    // After the master camera took this frame's field of view.
    static constexpr int ExecutionOrder = CameraExecutionOrder::LENS;

    // Takes the camera on the same object.
    void Awake() override;
    // Rebuilds the projection as the off-centre frustum of the shifted window.
    void LateUpdate() override;

    float x = 0;                       // window shift to the left, near-plane units
    float y = 0;                       // window shift downward, near-plane units
    engine::Ref<engine::Camera> mCam;  // the camera on the same object
};
