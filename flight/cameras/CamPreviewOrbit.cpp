/*
 * Builds an orbit view from a fixed starting pose plus offsets that change over time. The setters
 * and manual calls only store goals, offsets and timers; Update runs the timers, eases the values
 * and rebuilds the pose, so a change shows at the next Update. Manual input and a new target share
 * one pause timer that holds back the automatic orbit.
 */
#include "flight/cameras/CamPreviewOrbit.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"

ENGINE_REGISTER_COMPONENT(CamPreviewOrbit) {
    type.Base<CamBase>()
        .ENGINE_FIELD(mOrbitRate)
        .ENGINE_FIELD(mElevateRate)
        .ENGINE_FIELD(mTrackInRate)
        .ENGINE_FIELD(mOffViewTime)
        .ENGINE_FIELD(mLerpBackTime)
        .ENGINE_FIELD(mMinElv)
        .ENGINE_FIELD(mMaxElv)
        .ENGINE_FIELD(mMinZoom)
        .ENGINE_FIELD(mMaxZoom)
        .ENGINE_FIELD(mOffsetAzimuth)
        .ENGINE_FIELD(mOffsetElevation)
        .ENGINE_FIELD(mOffsetZoomTime)
        .ENGINE_FIELD(mFollowRadiusFactor)
        .ENGINE_FIELD(mChangedTargetTime);
}

using engine::Mathf;

void CamPreviewOrbit::RecordOrigin() {
    // Both Awake and OnEnable call this, and the first call wins; recording again on a later
    // enable would store an orbited pose as the origin.
    if (mInitialized) return;
    mOrigPos = GetTransform()->GetPosition();
    mOrigRot = GetTransform()->GetRotation();
    mInitialized = true;
}

void CamPreviewOrbit::Awake() {
    CamBase::Awake();
    RecordOrigin();
}

void CamPreviewOrbit::OnEnable() {
    RecordOrigin();
    GetTransform()->SetPositionAndRotation(mOrigPos, mOrigRot);
    CamBase::OnEnable();
}

void CamPreviewOrbit::Update() {
    const float dt = ZennTime::deltaGameTime;
    // These two timers run down even without a target, unlike the zoom timer below.
    mChangedTargetTimer = std::max(0.0f, mChangedTargetTimer - dt);
    mOffViewTimer = std::max(0.0f, mOffViewTimer - dt);
    if (engine::Transform* target = mTarget.Get()) {
        if (mOffViewTimer <= mLerpBackTime) {
            // The timer starts at 4 with the default times: no orbit until it reaches 2, half the
            // rate at 1, full rate at 0.
            const float ease = mLerpBackTime > 0 ? Mathf::Clamp01(mOffViewTimer / mLerpBackTime) : 0.0f;
            mOffsetAzimuth += dt * mOrbitRate * (1 - ease);
            if (mOffsetAzimuth >= 180) mOffsetAzimuth -= 360;
        }
        const engine::Vector3 tp = target->GetPosition();
        if (mChangedTargetTimer > 0) {
            const float f =
                mChangedTargetTime > 0 ? Mathf::Clamp01(1 - mChangedTargetTimer / mChangedTargetTime) : 1;
            // A straight glide: with 0.25 s left of 0.75 s, f is 0.67 and the seek point is two
            // thirds of the way. It follows the target's present position, so it also meets a
            // moving target.
            mSeekTargetPos = mLastTargetPos + (tp - mLastTargetPos) * f;
        } else {
            mSeekTargetPos = tp;
        }
        if (mOffsetZoomTimer > 0) {
            mOffsetZoomTimer -= dt;
            const float f = mOffsetZoomTime > 0 ? Mathf::Clamp01(1 - mOffsetZoomTimer / mOffsetZoomTime) : 1;
            // Each step covers the share f of the gap still left, not of the whole change. On the
            // last step f reaches 1, which lands exactly on the goal.
            mOffsetZoomCur += (mOffsetZoomTgt - mOffsetZoomCur) * f;
        }
    }
    // The pose is rebuilt even without a target, around the last seek point.
    engine::Transform* self = GetTransform();
    self->SetPositionAndRotation(mOrigPos, engine::Quaternion::identity());
    const engine::Vector3 dir = (mSeekTargetPos - mOrigPos).Normalized();
    self->SetPosition(mOrigPos + dir * (mFollowRadiusFactor - mOffsetZoomCur));
    self->LookAt(mSeekTargetPos);
    self->RotateAround(mSeekTargetPos, engine::Vector3::up(), mOffsetAzimuth);
    // Right() must be read after the azimuth turn, or the tilt would use the old axis.
    self->RotateAround(mSeekTargetPos, self->Right(), mOffsetElevation);
}

void CamPreviewOrbit::SetTarget(engine::Transform* target) {
    mTarget = target;
    // Starting from the current seek point avoids a jump when the target changes in the middle of
    // a glide.
    mLastTargetPos = mSeekTargetPos;
    mOffViewTimer = mOffViewTime + mLerpBackTime;
    mChangedTargetTimer = mChangedTargetTime;
}

void CamPreviewOrbit::SetOffsetZoom(float z) {
    mOffsetZoomTgt = z;
    mOffsetZoomTimer = mOffsetZoomTime;
}

void CamPreviewOrbit::OverrideZoomExtents(float minZoom, float maxZoom) {
    // The current radius factor is left as it is; the new limits apply from the next Zoom call.
    mMinZoom = minZoom;
    mMaxZoom = maxZoom;
}

void CamPreviewOrbit::ManualOrbit(float x) {
    if (x != 0) mOffViewTimer = mOffViewTime + mLerpBackTime;
    mOffsetAzimuth += x;
    if (mOffsetAzimuth >= 180) mOffsetAzimuth -= 360;
    if (mOffsetAzimuth <= -180) mOffsetAzimuth += 360;
}

void CamPreviewOrbit::ManualTilt(float y) {
    if (y != 0) mOffViewTimer = mOffViewTime + mLerpBackTime;
    mOffsetElevation = Mathf::Clamp(mOffsetElevation - y, mMinElv, mMaxElv);
}

void CamPreviewOrbit::Zoom(float f) {
    if (f != 0) mOffViewTimer = mOffViewTime + mLerpBackTime;
    // With the default limits, 1 + 10 * 0.2 = 3 is held at 2.
    mFollowRadiusFactor = Mathf::Clamp(mFollowRadiusFactor + 10 * f, mMinZoom, mMaxZoom);
}
