/*
 * Places the camera around a target aircraft in each late update. UpdateCamera first eases the
 * user's view offsets or holds them, then rebuilds the preset goals if they were marked altered,
 * runs the placement chosen by mMode and finally turns the camera by the user's offsets. That turn
 * is added to the pose in place, so it has to come after the placement. The MODE2 presets set the
 * goals that Follow3 smooths toward, while TarnFollow and Vesk1 read the mFollow fields. The input
 * methods change the offsets and restart a hold timer that delays the return to the default view.
 */
#include "flight/cameras/CamAircraft.hpp"

#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/core/ComponentLog.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Random.hpp"
#include "engine/render/Camera.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "flight/cameras/CamValues.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/util/Vector3Extensions.hpp"

using engine::Mathf;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

ENGINE_REGISTER_STRUCT(CamAircraft::PARAMS) {
    type.ENGINE_FIELD(mCameraAzimuth)
        .ENGINE_FIELD(mCameraElevation)
        .ENGINE_FIELD(mCameraRadius)
        .ENGINE_FIELD(mTargetOffset)
        .ENGINE_FIELD(mFov);
}

ENGINE_REGISTER_COMPONENT(CamAircraft) {
    using T = CamAircraft;
    type.Base<CamBase>()
        .ENGINE_FIELD(mMode)
        .ENGINE_FIELD(mLookAtOffset)
        .ENGINE_FIELD(mFollowElevation)
        .ENGINE_FIELD(mFollowAzimuth)
        .ENGINE_FIELD(mFollowRadius)
        .ENGINE_FIELD(mBombLookAtOffset)
        .ENGINE_FIELD(mBombElevation)
        .ENGINE_FIELD(mBombAzimuth)
        .ENGINE_FIELD(mBombRadius)
        .ENGINE_FIELD(mSmoothTime)
        .ENGINE_FIELD(mSmoothRollTime)
        .ENGINE_FIELD(mOffViewTime)
        .ENGINE_FIELD(mPitchFxFactor)
        .ENGINE_FIELD(mRollFxFactor)
        .ENGINE_FIELD(mMode2)
        .ENGINE_FIELD(mSmoothTime2)
        .ENGINE_FIELD(mFollowParams)
        .ENGINE_FIELD(mGunParams)
        .ENGINE_FIELD(mBombParams)
        .ENGINE_FIELD(mCameraParams)
        .ENGINE_FIELD(mOrbitParams)
        .ENGINE_FIELD(mContextParams)
        .ENGINE_FIELD(mCockpitParams)
        .ENGINE_FIELD(mElevationDelta)
        .ENGINE_FIELD(mOffsetYDelta)
        .ENGINE_FIELD(mTestTime)
        .ENGINE_FIELD(mAircraft)
        .ENGINE_FIELD(mCamPosOffset)
        .ENGINE_FIELD(mCameraSubject)
        .ENGINE_FIELD(mTargetSubject)
        .ENGINE_FIELD(mRadiusOverride)
        .ENGINE_FIELD(mTargetPosAbs)
        .ENGINE_FIELD(mTargetAbs)
        .Method("ResetView", &T::ResetView)
        .Method("SkipSmoothing", &T::SkipSmoothing)
        .Method("MoveHorz", &T::MoveHorz)
        .Method("MoveVert", &T::MoveVert)
        .Method("Zoom", &T::Zoom);
}

namespace {

// x moves toward v by the fraction f.
float Toward(float x, float v, float f) {
    return x + f * (v - x);
}

// Brings `cur` within 180 degrees of `ref` by whole turns.
float UnwrapToward(float cur, float ref) {
    // With cur 350 and ref 10 the difference is -340, so cur becomes -10 and the smoothing travels
    // 20 degrees forward instead of 340 back. A difference of exactly 180 is left alone.
    while (ref - cur > 180)
        cur += 360;
    while (ref - cur < -180)
        cur -= 360;
    return cur;
}

// Angles come in degrees, as the presets and view offsets store them; the helper takes radians.
Vector3 Spherical(float radius, float azimuthDeg, float polarDeg) {
    Vector3 p;
    Vector3Extensions::SphericalToCartesian(p, radius, azimuthDeg * Mathf::Deg2Rad,
                                            polarDeg * Mathf::Deg2Rad);
    return p;
}

}  // namespace

void CamAircraft::OnEnable() {
    CamBase::OnEnable();
    // Called directly because SetMode2 would return early: the mode itself has not changed.
    SetupMode2(mMode2);
    ResetView();
}

void CamAircraft::LateUpdate() {
    UpdateCamera(ZennTime::deltaUiTime);
}

// A null aircraft clears the target and both subjects, after which UpdateCamera returns at once.
// The aircraft's camera values are copied here, so later edits to them are not seen until this
// runs again.
void CamAircraft::SetTargetAircraft(AircraftBase* a) {
    mAircraft = a;
    Transform* t = a ? a->GetTransform() : nullptr;
    mTarget = t;
    mCameraSubject = t;
    mTargetSubject = t;
    GetCameraParams();
}

void CamAircraft::GetCameraParams() {
    AircraftBase* a = mAircraft.Get();
    CamValues* values = a ? a->GetComponent<CamValues>() : nullptr;
    if (!values) {
        // A radius that is not positive counts as no override, so SetCameraTargets falls back to
        // the preset's own radius.
        mRadiusOverride = -1;
        mCamPosOffset = Vector3::zero();
        return;
    }
    // A local position is relative to the parent, yet Follow3 applies this offset in the
    // aircraft's space, so the two agree when the cockpit marker is a direct child of the
    // aircraft.
    if (Transform* cockpit = values->mCockpitPosition.Get()) mCamPosOffset = cockpit->GetLocalPosition();
    mRadiusOverride = values->mFollowRadius;
    mLookAtOffset = values->mLookAtOffset;
    mFollowElevation = values->mFollowElevation;
    mFollowAzimuth = values->mFollowAzimuth;
    mFollowRadius = values->mFollowRadius;
    mSmoothTime = values->mSmoothTime;
    mSmoothRollTime = values->mSmoothRollTime;
}

// Only the goals change here; Follow3 then glides to them over mSmoothTime2. For a hard cut, call
// SkipSmoothing afterwards, once the new goals are in place.
void CamAircraft::SetMode2(MODE2 m) {
    if (m == mMode2) return;
    mMode2 = m;
    SetupMode2(m);
}

void CamAircraft::SetupMode2(MODE2 m) {
    switch (m) {
        case MODE2::FOLLOW:
            SetCameraTargets(mFollowParams);
            break;
        case MODE2::GUNS:
            SetCameraTargets(mGunParams);
            break;
        case MODE2::BOMB:
            SetCameraTargets(mBombParams);
            break;
        case MODE2::CAMERA:
            SetCameraTargets(mCameraParams);
            break;
        case MODE2::ORBIT:
            SetCameraTargets(mOrbitParams);
            break;
        case MODE2::COCKPIT:
            SetCameraTargets(mCockpitParams);
            break;
        case MODE2::CONTEXT:
            SetCameraTargets(mContextParams);
            break;
        default:
            break;
    }
}

void CamAircraft::SetCameraTargets(PARAMS p) {
    const bool cockpit = mMode2 == MODE2::COCKPIT;
    // An override of 12 beats a preset radius of 20, while an override of -1 leaves 20.
    const float radius = (mRadiusOverride > 0 && !cockpit) ? mRadiusOverride : p.mCameraRadius;
    mTargetOffsetTarget = p.mTargetOffset;
    mCameraOffsetTarget = Spherical(radius, p.mCameraAzimuth, p.mCameraElevation + mElevationDelta);
    mFovTarget = p.mFov;
    // In the cockpit the marker's position replaces the spherical offset, so the preset's azimuth,
    // elevation and radius have no effect; its look-at offset and field of view still do.
    if (cockpit) mCameraOffsetTarget = mCamPosOffset;
}

// The velocities are cleared along with the values, because a leftover velocity would carry
// SmoothDamp away from the goal on the next step. The rotation in mCamRotCur is not part of this
// and still turns gradually.
void CamAircraft::SkipSmoothing() {
    mTargetOffsetCur = mTargetOffsetTarget;
    mCameraOffsetCur = mCameraOffsetTarget;
    mRadiusCur = mRadiusTarget;
    mFovCur = mFovTarget;
    mTargetOffsetVel = Vector3::zero();
    mCameraOffsetVel = Vector3::zero();
    mRadiusVel = 0;
    mFovVel = 0;
}

// The eased offsets used by RotateAroundPlane are left alone, so the view glides back instead of
// jumping.
void CamAircraft::ResetView() {
    mLookAtFactor = mFollowRadiusFactor = mRollFactor = 1;
    mOffsetAzimuth = mOffsetElevation = 0;
    mOffViewTimer = 0;
    mOffViewTime = 2;
}

void CamAircraft::MoveHorz(float x) {
    if (x != 0) mOffViewTimer = mOffViewTime;
    mOffsetAzimuth += x;
    // Keeps the offset within half a turn either way: 170 plus 20 gives 190, stored as -170. One
    // correction is enough while a single step stays below a full turn.
    if (mOffsetAzimuth >= 180)
        mOffsetAzimuth -= 360;
    else if (mOffsetAzimuth <= -180)
        mOffsetAzimuth += 360;
}

void CamAircraft::MoveVert(float y) {
    if (y != 0) mOffViewTimer = mOffViewTime;
    // The input is subtracted, so a positive y lowers the offset.
    mOffsetElevation = Mathf::Clamp(mOffsetElevation - y, -45.0f, 45.0f);
}

void CamAircraft::Zoom(float f) {
    if (f != 0) mOffViewTimer = mOffViewTime;
    // The factor scales mFollowRadius: a radius of 20 can range from 14 to 30.
    mFollowRadiusFactor = Mathf::Clamp(mFollowRadiusFactor + f, 0.7f, 1.5f);
}

void CamAircraft::UpdateCamera(float dt) {
    if (!mTarget) return;
    AutoRotateToOrigin(dt);
    // Done before the placement runs, so altered presets take effect in the same update.
    if (mParamsAltered) {
        SetupMode2(mMode2);
        mParamsAltered = false;
    }
    switch (mMode) {
        case MODE::TARN_FOLLOW:
            TarnFollow(dt);
            break;
        case MODE::VESK1:
            Vesk1();
            break;
        case MODE::FIXED:
            Fixed();
            break;
        case MODE::FOLLOW3:
            Follow3(dt);
            break;
        default:
            break;
    }
    RotateAroundPlane();
}

void CamAircraft::AutoRotateToOrigin(float dt) {
    if (mOffViewTimer > 0) {
        // The hold runs on the game clock: a paused world keeps the user's view.
        mOffViewTimer -= ZennTime::deltaGameTime;
        // The fraction grows with the frame time: at 0.02 s it is 0.2, taking the factor from 1 to
        // 0.8. Clamping it to 1 keeps a long frame from overshooting the goal.
        mLookAtFactor = Toward(mLookAtFactor, 0, Mathf::Clamp01(10 * dt));
        mRollFactor = Toward(mRollFactor, 0, Mathf::Clamp01(5 * dt));
        return;
    }
    // Drops the negative remainder left by the last countdown step.
    mOffViewTimer = 0;
    mOffsetAzimuth = Toward(mOffsetAzimuth, 0, Mathf::Clamp01(2 * dt));
    mOffsetElevation = Toward(mOffsetElevation, 0, Mathf::Clamp01(2 * dt));
    mLookAtFactor = Toward(mLookAtFactor, 1, Mathf::Clamp01(0.1f * dt));
    mFollowRadiusFactor = Toward(mFollowRadiusFactor, 1, Mathf::Clamp01(0.5f * dt));
    mRollFactor = Toward(mRollFactor, 1, Mathf::Clamp01(2 * dt));
    if (std::fabs(mOffsetAzimuth + mOffsetElevation) <= 40)
        mLookAtFactor = Toward(mLookAtFactor, 1, Mathf::Clamp01(0.3f * dt));
}

// Returns false and leaves swing unwritten when the target has no flight model, so callers must
// stop on false. The result is added to an azimuth in degrees.
bool CamAircraft::CamYawSwing(float& swing) {
    NimboFlightModel* fm = mTarget ? mTarget->GetComponent<NimboFlightModel>() : nullptr;
    if (!fm) {
        if (!mWarnedNoFlightModel.Written())
            mWarnedNoFlightModel.Warning(
                engine::LogPrefix(this) +
                "the target has no player flight model; this follow mode stays still");
        return false;
    }
    swing = fm->mCamYaw * fm->mAsdMaxCamYaw;
    return true;
}

bool CamAircraft::LookWithRoll(const Vector3& from, const Vector3& to, float roll) {
    const Vector3 dir = (to - from).Normalized();
    // A vanished direction has no look rotation: keep the last one rather than snapping to identity.
    if (dir == Vector3::zero()) return false;
    // Pitch and yaw come from the look direction with the world's up; the roll is then replaced by
    // the caller's value.
    const Vector3 e = Quaternion::LookRotation(dir, Vector3::up()).EulerAngles();
    GetTransform()->SetRotation(Quaternion::Euler(e.x, e.y, roll));
    return true;
}

void CamAircraft::TarnFollow(float dt) {
    float swing = 0;
    if (!CamYawSwing(swing)) return;
    Transform* target = mTarget.Get();
    const Quaternion rot = target->GetRotation();
    const Vector3 pos = target->GetPosition();
    mOffsetTarget =
        rot * Spherical(mFollowRadius * mFollowRadiusFactor, mFollowAzimuth + swing, mFollowElevation);

    // Roll in 0..360, unwrapped so that a wrap of the aircraft's roll is a short step.
    const float r = rot.EulerAngles().z;
    mRoll = UnwrapToward(mRoll, r);
    mRoll = Mathf::SmoothDamp(mRoll, r, mSmoothVel, mSmoothRollTime, dt);

    // Only the offset is smoothed, not the camera's world position. Adding the aircraft's current
    // position afterwards keeps the camera from trailing behind as speed rises.
    mOffsetCurrent = Vector3::SmoothDamp(mOffsetCurrent, mOffsetTarget, mSmoothVelocity, mSmoothTime, dt);
    const Vector3 camPos = pos + mOffsetCurrent;
    GetTransform()->SetPosition(camPos);
    LookWithRoll(camPos, pos + mLookAtFactor * (rot * mLookAtOffset), mRoll);
}

void CamAircraft::Vesk1() {
    float swing = 0;
    if (!CamYawSwing(swing)) return;
    mTimeElapsed += ZennTime::deltaGameTime;
    Transform* target = mTarget.Get();
    const Quaternion rot = target->GetRotation();
    const Vector3 pos = target->GetPosition();
    // The offset is used at once, without the smoothing that TarnFollow applies.
    mOffsetTarget = mLookAtFactor * (rot * Spherical(mFollowRadius * mFollowRadiusFactor,
                                                     mFollowAzimuth + swing, mFollowElevation));
    const Vector3 camPos = pos + mOffsetTarget;
    GetTransform()->SetPosition(camPos);
    mRoll = rot.EulerAngles().z * mRollFactor;
    // The camera shake component is not part of this build: its offset reads zero.
    LookWithRoll(camPos, pos + rot * mLookAtOffset, mRoll);
}

void CamAircraft::Fixed() {
    Transform* target = mTarget.Get();
    GetTransform()->SetPositionAndRotation(target->GetPosition(), target->GetRotation());
}

void CamAircraft::Follow3(float dt) {
    Transform* camSubject = mCameraSubject.Get();
    Transform* lookSubject = mTargetSubject.Get();
    if (!camSubject || !lookSubject) return;  // subjects come from SetTargetAircraft

    // The offset is smoothed in the subject's own space, so the camera moves with the aircraft
    // without lag and glides only when the goal changes.
    mCameraOffsetCur =
        Vector3::SmoothDamp(mCameraOffsetCur, mCameraOffsetTarget, mCameraOffsetVel, mSmoothTime2, dt);
    mRadiusCur = Mathf::SmoothDamp(mRadiusCur, mRadiusTarget, mRadiusVel, mSmoothTime2, dt);
    mFovCur = Mathf::SmoothDamp(mFovCur, mFovTarget, mFovVel, mSmoothTime2, dt);

    const Vector3 p = camSubject->TransformPoint(mCameraOffsetCur);
    // With mTargetAbs set, the camera looks at a fixed world point instead of a point that moves
    // with the subject.
    const Vector3 q = mTargetAbs ? mTargetPosAbs : lookSubject->TransformPoint(mTargetOffsetTarget);
    const Vector3 dir = (q - p).Normalized();
    // A vanished direction has no look rotation: the camera keeps turning toward its last one.
    if (dir != Vector3::zero()) {
        // Using the aircraft's up axis makes the camera bank with it.
        const Quaternion desired = Quaternion::LookRotation(dir, mTarget->Up());
        // mTestTime acts as a turning rate: 5 with a 0.02 s frame covers a tenth of the remaining
        // angle, and 0 stops the turning.
        mCamRotCur = Quaternion::Slerp(mCamRotCur, desired, Mathf::Clamp01(mTestTime * dt));
    }
    // The rotation is kept in its own field because RotateAroundPlane turns the transform
    // afterwards; reading it back from there would add the user's offsets again in each update.
    GetTransform()->SetPositionAndRotation(p, mCamRotCur);
    if (engine::Camera* cam = mCamera.Get()) cam->SetFieldOfView(mFovCur);
}

void CamAircraft::RotateAroundPlane() {
    // If the goal wraps from 170 to -170, the eased value moves from 170 to -190 first and then
    // has only 20 degrees to go.
    mOffsetAzimuthCur = UnwrapToward(mOffsetAzimuthCur, mOffsetAzimuth);
    mOffsetElevationCur = UnwrapToward(mOffsetElevationCur, mOffsetElevation);
    const float f = Mathf::Clamp01(4 * ZennTime::deltaUiTime);
    mOffsetAzimuthCur = Toward(mOffsetAzimuthCur, mOffsetAzimuth, f);
    mOffsetElevationCur = Toward(mOffsetElevationCur, mOffsetElevation, f);

    Transform* cam = GetTransform();
    // In the cockpit the camera turns about its own axes and stays in place, as a head would;
    // elsewhere it orbits the aircraft.
    if (mMode2 == MODE2::COCKPIT) {
        cam->Rotate(Vector3::up(), mOffsetAzimuthCur, engine::Space::Self);
        cam->Rotate(Vector3::right(), mOffsetElevationCur, engine::Space::Self);
        return;
    }
    const Vector3 pivot = mTarget->GetPosition();
    cam->RotateAround(pivot, Vector3::up(), mOffsetAzimuthCur);
    // The right axis is read after the azimuth turn, so the elevation tilts about the camera's new
    // sideways axis. Swapping the two turns would change the result.
    cam->RotateAround(pivot, cam->Right(), mOffsetElevationCur);
}

void CamAircraft::UpdateRollPitchEffect(float dt) {
    AircraftBase* a = mAircraft.Get();
    // The time check protects the division below.
    if (!a || dt <= 0) return;
    mEulersPrev = mEulersCur;
    mEulersCur.z = a->GetRollInDegrees();
    // Previous minus current, so a growing roll gives a negative rate: 10 to 13 degrees in 0.1 s
    // is -30 degrees per second.
    mEulersDelta = mEulersPrev - mEulersCur;
    mEulersRate = mEulersDelta / dt;
    mRandXCur = mEulersRate.z * mRollFxFactor;
}

void CamAircraft::UpdateRandomXZ(float dt) {
    mRandTimer -= dt;
    if (mRandTimer <= 0) {
        mRandTimer = 4;
        mRandXTarget = engine::Random::Range(-5.0f, 5.0f);
        mRandYTarget = engine::Random::Range(-5.0f, 5.0f);
    }
    // The smoothing time equals the interval between new goals, so the value is normally still on
    // its way when the next goal is drawn, which gives a slow drift without stops.
    mRandXCur = Mathf::SmoothDamp(mRandXCur, mRandXTarget, mRandXVelocity, 4, dt);
    mRandYCur = Mathf::SmoothDamp(mRandYCur, mRandYTarget, mRandYVelocity, 4, dt);
}
