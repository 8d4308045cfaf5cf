#pragma once
// CameraBlender: a stand-alone pose blender. Its own camera follows one of its sources
// (CameraBlenderSource, each with a camera that is switched off), and TransitionTo blends from the
// present pose, carrying its motion forward, to another source with the registry's master-update
// rules, smoothed over mBlendTime.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "framework/camera/CameraExecutionOrder.hpp"

namespace engine {
class Camera;
}

namespace Zenn {

// A pose source of a CameraBlender: its camera only supplies pose and field of view.
class CameraBlenderSource : public engine::Component {
public:
    // Takes the camera on the same object and switches it off.
    void Awake() override;

    engine::Ref<engine::Camera> mCamera;  // the source's camera
};

class CameraBlender : public engine::Component {
public:
    // After the rigs placed the source cameras.
    static constexpr int ExecutionOrder = CameraExecutionOrder::MASTER;

    // Takes its own camera.
    void Awake() override;
    // Follows or blends toward the current source.
    void LateUpdate() override;

    // Collects the sources in its object's hierarchy (its own object first, then children in order).
    void GatherCameras();
    // Blends from the present pose to the source.
    void TransitionTo(CameraBlenderSource* source);
    // No current source / that source at once, without a blend.
    void Reset();
    void Reset(CameraBlenderSource* source);
    CameraBlenderSource* GetCurrent() const { return mCurCam.Get(); }

    float mAlpha = 1;                                        // blend progress, 0 previous pose, 1 source
    engine::Ref<engine::Camera> mCamA;                       // unused editor reference
    engine::Ref<engine::Camera> mCamB;                       // unused editor reference
    float mBlendTime = 1;                                    // smooth time of a blend, seconds
    std::vector<engine::Ref<CameraBlenderSource>> mCameras;  // the sources gathered
    engine::Ref<engine::Camera> mCamera;                     // its own camera
    engine::Ref<CameraBlenderSource> mCurCam;                // the source blended to
    engine::Ref<engine::Camera> mCurCamCam;                  // that source's camera
    float mTimer = 0;                                        // counted down while blending, seconds
    engine::Vector3 mCurPosition;                            // blended position, world
    engine::Vector3 mCurPositionLastFrame;                   // blended position last frame, world
    engine::Quaternion mCurRotation;                         // blended rotation, world
    float mCurFov = 60;                                      // blended vertical field of view, degrees
    engine::Vector3 mCurVelocity;                            // velocity of the blended pose, m/s
    engine::Vector3 mPrevPosition;                           // blend start: position, world
    engine::Quaternion mPrevRotation;                        // blend start: rotation, world
    float mPrevFov = 60;                                     // blend start: field of view, degrees
    engine::Vector3 mPrevVelocity;                           // blend start: velocity it moves on at, m/s
    float mSmoothVel = 0;                                    // velocity state of the smoothing of mAlpha, 1/s
};

}  // namespace Zenn
