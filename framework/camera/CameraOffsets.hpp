#pragma once
// The two lens offsets of a camera, applied late in every frame after the rigs and the master
// camera placed it.
//
// PerspectiveOffset: shifts a camera's projection window off centre by x and y in near-plane
// units, keeping the window's size (the lens stays the same, the picture slides). The registry
// copies the current camera's offsets onto its master's.
//
// ViewportOffset: the camera renders as if it stood at `offset` in its own frame (metres along
// its right, up and forward axes) while its object stays put.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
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
