#pragma once
// AboveGroundHelper: keeps the current camera out of terrain and water. Late in every frame,
// after its rig placed the camera and only while its camera is the registry's current one, it
// looks for a terrain or water surface straight above the camera: a ray cast down from
// kProbeHeight above the camera to the camera, on the terrain and water layers (heightfields stop
// rays from above only, and a ray starting inside the sea's body would not see its surface). A hit
// means the camera is below a surface, and it is eased (critically damped, mSmoothTime) to 1.5 m
// above the highest such surface point while looking at the rig's target. After it comes out, the
// camera returns to its rig's path over 5 s of the UI clock.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "framework/camera/CameraExecutionOrder.hpp"

namespace engine {
class Terrain;
struct RaycastHit;
}  // namespace engine
class CamBase;
class CameraHelper;

class AboveGroundHelper : public engine::Component {
public:
    // After every rig, before the master camera copies the pose.
    static constexpr int ExecutionOrder = CameraExecutionOrder::ABOVE_GROUND;

    static constexpr int TER_MASK = 8;               // render layer of terrain
    static constexpr int H2O_MASK = 4;               // render layer of water
    static constexpr float kLift = 1.5f;             // metres above the surface point a buried camera goes to
    static constexpr float kExitTime = 5.0f;         // seconds of UI time to rejoin the rig's path
    static constexpr float kProbeHeight = 10000.0f;  // metres above the camera the surface search starts

    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

    int mTerMask = 0;                       // layer mask of the surface search (terrain and water, 272)
    engine::Ref<engine::Terrain> mTerrain;  // the scene's terrain, looked up once
    bool mUnderGround = false;              // the camera is below a surface
    engine::Vector3 mLastPos;               // where this component last put the camera, world
    engine::Vector3 mLastPlanePos;          // the camera's position at the end of the last frame, world
    engine::Vector3 mCurVel;                // smoothing velocity, m/s
    float mSmoothTime = 0.5f;               // smooth time of the lift, seconds
    float mExitTimer = 0;                   // UI seconds left of the return to the rig's path
    bool mFirstFrame = false;               // first late update since enabled
    engine::Ref<CamBase> mCamera;           // the camera rig on the same object
    engine::Ref<CameraHelper> mCamHelper;   // the CameraHelper on the same object

private:
    void LookAtTarget();
    // The highest terrain or water surface point straight above position (world), if any.
    bool SurfaceAbove(const engine::Vector3& position, engine::RaycastHit& hit) const;
};
