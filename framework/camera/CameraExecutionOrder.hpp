#pragma once
// Late-frame order of the camera components. Rigs place their cameras first; AboveGroundHelper
// then corrects a camera that went below terrain or water; the registry's master camera (and the
// stand-alone blender) copies the corrected pose; the lens components last shape the projection
// and view of the camera as it is about to render.
namespace CameraExecutionOrder {

constexpr int RIG = 0;             // camera rigs (CamBase and its subclasses): the default order
constexpr int ABOVE_GROUND = 100;  // AboveGroundHelper, after every rig
constexpr int MASTER = 200;        // Zenn::CameraManager's master update and Zenn::CameraBlender
constexpr int LENS = 300;          // PerspectiveOffset and ViewportOffset, on the final pose and fov

}  // namespace CameraExecutionOrder
