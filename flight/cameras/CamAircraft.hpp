#pragma once
// CamAircraft: the chase camera rig on "CamPlayer". Late in every frame it places and turns its
// camera around the subject aircraft on the UI clock (ZennTime::deltaUiTime), so it keeps moving
// smoothly while the world is slowed or paused. It offers five follow algorithms (mMode), a
// parameter set per view (mMode2) chosen by the camera director, user orbit offsets that return
// to rest 2 s of game time after the last input, and an absolute look-at point (mTargetAbs).
#include <cstdint>

#include "engine/core/ComponentLog.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "framework/camera/CamBase.hpp"

class AircraftBase;

class CamAircraft : public CamBase {
public:
    // Follow algorithm.
    enum class MODE : int32_t {
        TARN_FOLLOW = 0,  // smoothed chase position and roll, looks ahead of the aircraft
        VESK1 = 1,        // rigid chase position, aircraft roll, camera shake on the look point
        FIXED = 2,        // the aircraft's own pose (first person from its pivot)
        FOLLOW2 = 3,      // no follow step (only the user orbit runs)
        FOLLOW3 = 4,      // smoothed offset in the aircraft frame, slerped rotation banking with it
    };
    // Parameter set.
    enum class MODE2 : int32_t {
        NONE = 0,     // no set
        FOLLOW = 1,   // ordinary chase view
        GUNS = 2,     // guns and rockets
        BOMB = 3,     // bombs, torpedoes and depth charges
        CAMERA = 4,   // the reconnaissance camera
        ORBIT = 5,    // orbit view
        COCKPIT = 6,  // from the cockpit eye point
        CONTEXT = 7,  // looking at a context target
    };
    // One parameter set (FOLLOW3 camera offset, look-at offset and field of view).
    struct PARAMS {
        float mCameraAzimuth = 270;     // azimuth of the camera around the subject's up, degrees
        float mCameraElevation = 75;    // polar angle of the camera from the subject's up, degrees
        float mCameraRadius = 10;       // camera distance, m
        engine::Vector3 mTargetOffset;  // look-at point in the subject's frame, m
        float mFov = 60;                // vertical field of view, degrees
    };

    // FindTargetFromTag, the current parameter set, then ResetView.
    void OnEnable() override;
    // The chase camera step on the UI clock.
    void LateUpdate() override;

    // The subject aircraft: mAircraft, mTarget and both FOLLOW3 subjects, then GetCameraParams.
    void SetTargetAircraft(AircraftBase* a);
    // Copies the subject's CamValues (see the fields); the current set is not re-applied.
    void GetCameraParams();
    // Switches the parameter set when m differs from the current one.
    void SetMode2(MODE2 m);
    // Applies the parameter set of m; nothing for NONE or an unknown value.
    void SetupMode2(MODE2 m);
    // Current FOLLOW3 offset, radius and field of view jump to their targets; velocities zero.
    void SkipSmoothing();
    // Factors 1, user offsets and the off-view timer 0, timer restart value 2 s.
    void ResetView();
    // User orbit input: azimuth += x (wrapped to -180..180), restarting the off-view timer.
    void MoveHorz(float x);
    // User orbit input: elevation -= y (clamped to -45..45), restarting the off-view timer.
    void MoveVert(float y);
    // User zoom input: radius factor += f (clamped to 0.7..1.5), restarting the off-view timer.
    void Zoom(float f);
    // One camera step with the given UI-clock delta, seconds.
    void UpdateCamera(float dt);
    // Stores the subject's roll rate (previous minus current roll over dt) x mRollFxFactor in
    // mRandXCur. Nothing in the game calls it.
    void UpdateRollPitchEffect(float dt);
    // A slow random wander of mRandXCur and mRandYCur in -5..5. Nothing in the game calls it.
    void UpdateRandomXZ(float dt);

    MODE mMode = MODE::FOLLOW3;                // follow algorithm
    engine::Vector3 mLookAtOffset{0, 0, 100};  // TARN_FOLLOW/VESK1 look-at point, subject frame, m
    float mFollowElevation = 73;               // TARN_FOLLOW/VESK1 polar angle from up, degrees
    float mFollowAzimuth = 270;                // TARN_FOLLOW/VESK1 azimuth, degrees
    float mFollowRadius = 10;                  // TARN_FOLLOW/VESK1 distance, m
    engine::Vector3 mBombLookAtOffset;         // editor data no operation reads, m
    float mBombElevation = 0;                  // editor data no operation reads, degrees
    float mBombAzimuth = 0;                    // editor data no operation reads, degrees
    float mBombRadius = 0;                     // editor data no operation reads, m
    float mSmoothTime = 0.1f;                  // TARN_FOLLOW position smoothing time, s
    float mSmoothRollTime = 0.2f;              // TARN_FOLLOW roll smoothing time, s
    float mRoll = 0;                           // current TARN_FOLLOW/VESK1 camera roll, degrees
    engine::Vector3 mSmoothVelocity;           // TARN_FOLLOW position smoothing velocity, m/s
    engine::Vector3 mOffsetTarget;             // chase offset of this frame, world axes, m
    engine::Vector3 mOffsetCurrent;            // smoothed TARN_FOLLOW chase offset, world axes, m
    float mTimeElapsed = 0;                    // game time summed while VESK1 runs, s
    float mOffsetAzimuth = 0;                  // requested user orbit azimuth, degrees
    float mOffsetElevation = 0;                // requested user orbit elevation, degrees
    float mOffViewTimer = 0;                   // game seconds left before the view returns to rest
    float mOffViewTime = 2;                    // timer restart value on input, s
    float mLookAtFactor = 1;                   // 0..1 weight of the look-at (TARN) or chase (VESK1) offset
    float mFollowRadiusFactor = 1;             // user zoom factor, 0.7..1.5
    float mRollFactor = 1;                     // 0..1 weight of the aircraft's roll in VESK1
    float mPitchFxFactor = 0.5f;               // pitch effect weight (unused)
    float mRollFxFactor = 0.5f;                // roll-rate effect weight
    MODE2 mMode2 = MODE2::FOLLOW;              // current parameter set
    float mSmoothTime2 = 0.3f;                 // FOLLOW3 offset and field-of-view smoothing time, s
    PARAMS mFollowParams;                      // FOLLOW set
    PARAMS mGunParams;                         // GUNS set
    PARAMS mBombParams;                        // BOMB set
    PARAMS mCameraParams;                      // CAMERA set
    PARAMS mOrbitParams;                       // ORBIT set
    PARAMS mContextParams;                     // CONTEXT set
    PARAMS mCockpitParams;                     // COCKPIT set
    float mElevationDelta = 0;                 // degrees added to every set's elevation (dive-bombing -25)
    float mOffsetYDelta = 0;                   // look-at height written while dive-bombing (not applied), m
    bool mParamsAltered = false;               // the next step re-applies the current set
    float mTestTime = 0.5f;                    // FOLLOW3 rotation slerp rate, 1/s
    engine::Ref<AircraftBase> mAircraft;       // the subject aircraft
    float mOffsetAzimuthCur = 0;               // applied user orbit azimuth, degrees
    float mOffsetElevationCur = 0;             // applied user orbit elevation, degrees
    engine::Vector3 mCamPosOffset;             // cockpit camera offset, subject frame, m
    float mSmoothVel = 0;                      // TARN_FOLLOW roll smoothing velocity, degrees/s
    float mRandXCur = 0;                       // random wander x (or roll-rate effect), degrees
    float mRandXTarget = 0;                    // random wander x target, degrees
    float mRandXVelocity = 0;                  // random wander x velocity, degrees/s
    float mRandYCur = 0;                       // random wander y, degrees
    float mRandYTarget = 0;                    // random wander y target, degrees
    float mRandYVelocity = 0;                  // random wander y velocity, degrees/s
    float mRandTimer = 0;                      // seconds until new wander targets
    engine::Vector3 mEulersCur;                // roll-rate effect: current Euler angles, degrees
    engine::Vector3 mEulersDelta;              // roll-rate effect: change, degrees
    engine::Vector3 mEulersPrev;               // roll-rate effect: previous Euler angles, degrees
    engine::Vector3 mEulersRate;               // roll-rate effect: rate, degrees/s
    engine::Ref<engine::Transform> mCameraSubject;  // frame of the FOLLOW3 camera offset
    engine::Ref<engine::Transform> mTargetSubject;  // frame of the FOLLOW3 look-at offset
    float mCameraOffsetElevation = 0;               // unused, degrees
    float mCameraOffsetAzimuth = 0;                 // unused, degrees
    float mCameraOffsetRadius = 0;                  // unused, m
    float mRadiusOverride = -1;                     // subject's CamValues follow radius, or -1, m
    engine::Vector3 mTargetOffsetCur;     // FOLLOW3 look-at offset: current (set on SkipSmoothing), m
    engine::Vector3 mTargetOffsetTarget;  // FOLLOW3 look-at offset: target, subject frame, m
    engine::Vector3 mTargetOffsetVel;     // FOLLOW3 look-at offset velocity, m/s
    engine::Vector3 mCameraOffsetCur;     // FOLLOW3 camera offset: current, subject frame, m
    engine::Vector3 mCameraOffsetTarget;  // FOLLOW3 camera offset: target, subject frame, m
    engine::Vector3 mCameraOffsetVel;     // FOLLOW3 camera offset velocity, m/s
    float mFovCur = 60;                   // FOLLOW3 field of view: current, degrees
    float mFovTarget = 60;                // FOLLOW3 field of view: target, degrees
    float mFovVel = 0;                    // FOLLOW3 field-of-view velocity, degrees/s
    float mRadiusCur = 0;                 // smoothed radius (nothing reads it), m
    float mRadiusTarget = 0;              // radius target, m
    float mRadiusVel = 0;                 // radius velocity, m/s
    engine::Vector3 mCamSourceTgt;        // unused
    engine::Vector3 mCamSourceCur;        // unused
    engine::Vector3 mCamSourceVel;        // unused
    engine::Quaternion mCamRotCur;        // current FOLLOW3 camera rotation, world
    engine::Vector3 mTargetPosAbs;        // absolute look-at point, world, m
    bool mTargetAbs = false;              // FOLLOW3 looks at mTargetPosAbs

private:
    void AutoRotateToOrigin(float dt);
    void SetCameraTargets(PARAMS p);
    void TarnFollow(float dt);
    void Vesk1();
    void Fixed();
    void Follow3(float dt);
    void RotateAroundPlane();
    // Camera rotation looking from `from` at `to` with world up and the given roll; false (and
    // the camera left as it is) when the two points coincide.
    bool LookWithRoll(const engine::Vector3& from, const engine::Vector3& to, float roll);
    // The subject's yaw-driven camera swing (mCamYaw x mAsdMaxCamYaw), degrees; false when the
    // target has no player flight model (logged once).
    bool CamYawSwing(float& swing);

    engine::LogOnce mWarnedNoFlightModel;  // the missing-flight-model warning was logged
};
