#pragma once
// CameraManager: the registry of the game's named cameras. Every camera object carries a
// CameraHelper that registers here; callers switch views by activating a camera by its object's
// name. Exactly one registered camera is current. In direct mode the current camera renders and
// hears by itself and every other registered camera is off; in master mode the camera on the
// registry's own object renders, and late in every frame it copies (or, after a SMOOTH
// activation, blends toward) the current camera's position, rotation and field of view.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "framework/camera/CameraExecutionOrder.hpp"

namespace engine {
class AudioListener;
class Camera;
}  // namespace engine

class CameraHelper;
class PerspectiveOffset;

namespace Zenn {

class CameraManager : public engine::Component {
public:
    // The master update runs after the rigs and AboveGroundHelper have placed their cameras.
    static constexpr int ExecutionOrder = CameraExecutionOrder::MASTER;

    // How an activation moves the master camera.
    enum class Transition : int32_t {
        IMMEDIATE = 0,  // the master jumps to the new camera in this frame's late update
        SMOOTH = 1,     // the master blends from its present pose over mTransitionTime
    };

    // The registry: none while the application quits; else the one that woke last, else the first
    // found in the live scenes, else a new "CameraManager (created at runtime)" object in the
    // persistent scene (direct mode, no camera, listener or perspective offset of its own).
    static CameraManager* instance();

    // Activates the registered camera whose object is named `name` (exact, case-sensitive).
    // None, with "  ERROR, could not find camera [<name>]\n" in the log and nothing changed, when
    // no registered camera has that name.
    CameraHelper* Activate(const std::string& name, Transition transition);
    // The same for that very registered component (logged with its object's name otherwise).
    CameraHelper* Activate(CameraHelper* camera, Transition transition);
    // The entry at a position of the registry list (logged and none outside the list or when the
    // entry's object is gone).
    CameraHelper* Activate(int index, Transition transition);

    // The first registered camera whose object exists and is named `name`; none otherwise.
    CameraHelper* Find(const std::string& name) const;
    // The registered entry equal to `camera`; none otherwise.
    CameraHelper* Find(const CameraHelper* camera) const;
    // Appends the camera unless it is registered already.
    void AddCamera(CameraHelper* camera);
    // Ignored while the application quits. Otherwise the camera leaves the list; when it was the
    // current one there is no current camera (the master keeps its last pose); when the list is
    // now empty the default listener is switched on.
    void RemoveCamera(CameraHelper* camera);
    CameraHelper* GetCurCamera() const;
    int NumCameras() const { return static_cast<int>(cameras.size()); }

    // Direct mode: switches off the camera and audio listener of every registered camera. Master
    // mode: leaves them alone.
    void DeactivateAllCameras();
    // Deactivates the object of every registered camera.
    void DeactivateAllCameraObjects();
    // The registered camera after `current` (wrapping); the first for none; none when `current`
    // is not registered. `category` is not used.
    CameraHelper* CycleCamera(const CameraHelper* current, int category) const;

    // Clears the quitting flag, becomes the instance and initializes.
    void Awake() override;
    // The master update (master mode with a current camera only).
    void LateUpdate() override;
    // Sets the quitting flag when the application quits; drops the references; clears the instance.
    void OnDestroy() override;

    // Editor settings.
    bool mUseMasterCamera = false;              // master mode when set, direct mode otherwise
    bool mUseGlobalClipPlanes = false;          // apply the global clip distances on activation
    float mGlobalNearClip = 1;                  // global near clip distance, metres
    float mGlobalFarClip = 5000;                // global far clip distance, metres
    bool mUseGlobalClearFlags = false;          // apply the global clear flags on activation
    int mGlobalClearFlags = 1;                  // engine::CameraClearFlags value (1 sky .. 4 nothing)
    bool mUseGlobalLayerCullDistances = false;  // apply the global cull distances on activation
    std::vector<float> mGlobalLayerCullDistances =
        std::vector<float>(32, 0.0f);  // 32 per-layer cull distances, metres (0 = far clip)
    float mTransitionTime = 1;         // smooth time of a SMOOTH blend, seconds

    // State.
    std::vector<engine::Ref<CameraHelper>> cameras;       // the registry, in registration order
    engine::Ref<engine::Camera> mCamMaster;               // the camera on the registry's object (may be none)
    engine::Ref<PerspectiveOffset> mPerspectiveOffset;    // the one on the registry's object (may be none)
    engine::Ref<engine::AudioListener> mDefaultListener;  // the one on the registry's object (may be none)
    bool mInitialized = false;                            // the three references were looked up
    engine::Ref<CameraHelper> mCamCurrent;                // the current camera, or none
    engine::Ref<engine::Camera> mCamCurrentCam;           // the camera component of the current camera
    engine::Vector3 mCurPosition;                         // the master's position this frame, world
    engine::Vector3 mCurPositionLastFrame;                // the master's position last frame, world
    engine::Quaternion mCurRotation;                      // the master's rotation, world
    float mCurFov = 60;                                   // the master's vertical field of view, degrees
    engine::Vector3 mCurVelocity;                         // the master's velocity, m/s of game time
    engine::Vector3 mPrevPosition;                        // blend start: position, world
    engine::Quaternion mPrevRotation;                     // blend start: rotation, world
    float mPrevFov = 60;                                  // blend start: field of view, degrees
    engine::Vector3 mPrevVelocity;                        // blend start: velocity it moves on at, m/s
    float mAlpha = 1;                                     // blend progress: 0 previous pose, 1 current camera
    float mTimer = 0;      // counted down by the frame delta while blending, seconds
    float mSmoothVel = 0;  // velocity state of the smoothing of mAlpha, 1/s

    static engine::Ref<CameraManager> gInstance;  // the registry
    static bool gAppQuitting;                     // the application is quitting

private:
    // True while the application quits (or an earlier run's flag is still set and no run is on).
    static bool Quitting();
    // Looks up the master camera, default listener and perspective offset once; no current camera.
    void Initialize();
    void _Activate(CameraHelper* cam, Transition transition);
    static void LogNotFound(const std::string& name);
    // Never called: copy the current camera's pose and field of view, or its cull and clip
    // distances, onto the master camera.
    void CopyCurrentPoseToMaster();
    void CopyCurrentCullingToMaster();
};

}  // namespace Zenn
