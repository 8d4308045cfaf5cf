/*
 * Keeps a blended pose and writes it to its own camera late in the frame. TransitionTo stores the
 * present pose and velocity as the start of a blend and sets mAlpha to 0; LateUpdate mixes that
 * moving start with the source until mAlpha reaches 1, then copies the source. The velocity
 * measured on the way is what the next transition carries on.
 */
#include "framework/camera/CameraBlender.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/render/Camera.hpp"
#include "framework/camera/CameraBlend.hpp"

ENGINE_REGISTER_TYPE_AS(Zenn::CameraBlenderSource, "CameraBlenderSource", __COUNTER__) {}
ENGINE_REGISTER_TYPE_AS(Zenn::CameraBlender, "CameraBlender", __COUNTER__) {
    using Zenn::CameraBlender;
    type.ENGINE_FIELD(mCamA).ENGINE_FIELD(mCamB).ENGINE_FIELD(mBlendTime);
}

namespace Zenn {

void CameraBlenderSource::Awake() {
    mCamera = GetComponent<engine::Camera>();
    if (engine::Camera* cam = mCamera.Get()) cam->SetEnabled(false);
}

void CameraBlender::Awake() {
    mCamera = GetComponent<engine::Camera>();
}

void CameraBlender::GatherCameras() {
    mCameras.clear();
    for (CameraBlenderSource* source : GetGameObject()->GetComponentsInChildren<CameraBlenderSource>(true))
        mCameras.emplace_back(source);
}

void CameraBlender::TransitionTo(CameraBlenderSource* source) {
    mCurCam = source;
    mCurCamCam = source ? source->mCamera : engine::Ref<engine::Camera>();
    // Takes the blended pose as it stands, so a transition begun during another one starts without
    // a jump.
    mPrevPosition = mCurPosition;
    mPrevRotation = mCurRotation;
    mPrevFov = mCurFov;
    mPrevVelocity = mCurVelocity;
    mTimer = mBlendTime;
    mAlpha = 0;
}

void CameraBlender::Reset() {
    // LateUpdate returns early without a source, so the camera keeps the pose last written.
    mCurCam.Reset();
    mCurCamCam.Reset();
    mTimer = mBlendTime;
}

void CameraBlender::Reset(CameraBlenderSource* source) {
    mCurCam = source;
    mCurCamCam = source ? source->mCamera : engine::Ref<engine::Camera>();
    mTimer = mBlendTime;
    mAlpha = 1;  // settled on the source
}

void CameraBlender::LateUpdate() {
    CameraBlenderSource* cur = mCurCam.Get();
    if (!cur) return;
    engine::Transform* source = cur->GetTransform();
    engine::Camera* sourceCam = mCurCamCam.Get();
    // A source without a camera has no field of view to give, so the present one stands in.
    const float sourceFov = sourceCam ? sourceCam->GetFieldOfView() : mCurFov;
    const float dt = engine::Time::DeltaTime();  // engine frame delta, 0 while paused

    mCurPositionLastFrame = mCurPosition;
    if (mAlpha < 1) {
        // mPrevPosition is bound by reference and moves on with each step: at 2 m/s and 0.02 s by
        // 0.04 m. mAlpha, mSmoothVel and mTimer are updated in place as well.
        const CameraPose pose = StepCameraBlend(
            dt, mBlendTime, {source->GetPosition(), source->GetRotation(), sourceFov},
            {mPrevPosition, mPrevVelocity, mPrevRotation, mPrevFov}, mAlpha, mSmoothVel, mTimer);
        mCurFov = pose.fov;
        mCurPosition = pose.position;
        mCurRotation = pose.rotation;
    } else {
        // Settled: the measured velocity keeps following the source's motion.
        mCurFov = sourceFov;
        mCurPosition = source->GetPosition();
        mCurRotation = source->GetRotation();
    }
    // Skipped at a zero delta, which would divide by zero, so the last velocity survives a pause.
    // Moving 0.1 m in 0.02 s gives 5 m/s.
    if (dt > 0) mCurVelocity = (mCurPosition - mCurPositionLastFrame) / dt;

    if (engine::Camera* cam = mCamera.Get()) {
        cam->SetFieldOfView(mCurFov);
        cam->GetTransform()->SetPositionAndRotation(mCurPosition, mCurRotation);
    }
}

}  // namespace Zenn
