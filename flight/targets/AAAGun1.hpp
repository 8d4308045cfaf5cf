#pragma once
// AAAGun1: an anti-aircraft turret. It searches for objects tagged mTargetTag every mDetectDelay
// seconds, tracks the nearest one with a quadratic intercept lead, slews its turret within its
// azimuth and elevation limits at fixed rates and fires bursts of pooled bullets with a random
// error cone. Everything runs in Update on the game clock (ZennTime::deltaGameTime); a frame with
// a game delta of 0 (the world paused) leaves the gun exactly as it was, so no division by the
// delta ever runs and no NaN can reach the turret.
//
// The gun listens to "GO_DESTROYED" from Awake until OnDestroy: the destruction of mTargetObject
// makes it drop its target and search again.
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "framework/core/FloatRange.hpp"

class DamageTaker;
class ProjectileBullet;
class TargetBase;

class AAAGun1 : public engine::Component {
public:
    // How the gun was meant to choose targets (kept for content; the targeting ignores it).
    enum class MODE : int {
        TARGET_PLAYER = 0,  // shoot at the player
        RANDOM = 1,         // shoot at random
        TARGET_OBJECT = 2,  // shoot at mTargetObject
    };
    // Result of the last range test.
    enum class TGT_STATE : int {
        TOO_FAR = 0,      // beyond the tested range
        BAD_AZIMUTH = 1,  // within range but outside the turret's arc
        IN_RANGE = 2,     // within range and arc
        NO_TGT = 3,       // nothing tested yet
    };
    // State of the targeting machine.
    enum class STATE : int {
        INITIAL = 0,           // not yet running
        SEARCHING = 1,         // waiting for the next search
        CHECK_FIRE_RANGE = 2,  // tracking, waiting for the target to come within fire range
        FIRING = 3,            // firing a burst
        COOLING = 4,           // pausing after a burst
    };

    MODE mMode = MODE::TARGET_PLAYER;               // not used by the targeting
    engine::Ref<ProjectileBullet> mBulletPrefab;    // shell template (pool "ProjectileBullet")
    engine::Ref<engine::Transform> mTurretPivot;    // turned about its local y by the azimuth
    engine::Ref<engine::Transform> mGunPivot;       // turned about its local x by the elevation
    engine::Ref<engine::Transform> mMuzzleAttach;   // where shells start; the lead is measured from it
    engine::Ref<engine::GameObject> mMuzzleFlash;   // shown for three frames after each shell
    engine::Ref<engine::GameObject> mTargetObject;  // its destruction makes the gun search again
    std::string mTargetTag;                         // tag of the objects it shoots at
    float mDetectRange = 10000;                     // search and tracking range, metres
    bool mDetect360 = false;                        // not used
    float mDetectCeiling = 0;                       // not used, metres
    float mDetectDelay = 2;                         // interval between searches, seconds
    float mFireRange = 0;                           // range at which a burst starts, metres
    float mLeadFactor = 1;                          // walk-in factor (diagnostic; the lead is not scaled)
    bool mWalkLeadFireInOnTarget = false;           // run the walk-in factor
    int mMinBurst = 0;                              // fewest shells per burst
    int mMaxBurst = 0;                              // most shells per burst (inclusive)
    float mMinPause = 0;                            // shortest pause after a burst, seconds
    float mMaxPause = 0;                            // longest pause after a burst, seconds
    float mFireDelay = 0;                           // time between shells of a burst, seconds
    engine::Vector3 mAimFudge;                      // world offset added to the aim point, metres
    bool mStatic = true;                            // the gun does not move (own velocity zero)
    float mErrorAngle = 0;                          // full width of the error cone, degrees
    float mAzimuthRange = 0;                        // total arc centred on the gun's forward, degrees
    FloatRange mElevationRange;                     // lowest and highest elevation, degrees
    float mAziRate = 0;                             // azimuth slew rate, degrees/s
    float mElvRate = 0;                             // elevation slew rate, degrees/s
    float mAziCur = 0;                              // current azimuth, degrees
    float mElvCur = 0;                              // current elevation, degrees
    int mDbgState = 0;                              // mState as a number (diagnostic)
    std::string mDbgTargetName = "none";            // current target's name, "none" without one
    bool mDbgInFiringRange = false;                 // the last fire-range test passed
    float mDbgTgtAngle = 0;                         // horizontal angle to the aim point, degrees
    TGT_STATE mTgtState = TGT_STATE::NO_TGT;        // result of the last range test
    engine::Quaternion mTurretRot = engine::Quaternion::identity();  // Euler(0, azimuth, 0)
    engine::Quaternion mGunRot = engine::Quaternion::identity();     // Euler(-elevation, azimuth, 0)
    // Not content: the slew's rotations as last made, and the angles they were made from.
    struct SlewAim {
        bool valid = false;
        float azi = 0;
        float elv = 0;
        engine::Quaternion turret, gun, gunLocal;  // Euler(0, azi, 0), Euler(-elv, azi, 0), Euler(-elv, 0, 0)
    } mSlewAim;
    STATE mState = STATE::INITIAL;                  // targeting state
    float mRetargetTimer = 0;                       // not used, seconds
    int mBurstSize = 0;                             // shells left in the burst
    float mAiTimer = 0;                             // state timer, seconds of game time
    float mAziTarget = 0;                           // azimuth being slewed to, degrees
    float mElvTarget = 0;                           // elevation being slewed to, degrees
    engine::Ref<engine::GameObject> mCurTargetGo;   // the current target
    engine::Ref<DamageTaker> mCurTargetDt;          // first taker in the target or below it
    engine::Ref<TargetBase> mCurTargetTb;           // first target component in the target or below it
    engine::Vector3 mCurTargetPos;                  // aim point, world metres
    engine::Vector3 mCurTargetPosPrev;              // aim point of the previous frame, world metres
    engine::Vector3 mCurTargetVelocity;             // aim point velocity, m/s
    float mDetectRangeSq = 0;                       // mDetectRange squared, m²
    float mFireRangeSq = 0;                         // mFireRange squared, m²
    bool mHoldAim = false;                          // walk-in hold (nothing turns it on)
    float mAimInTime = 0;                           // walk-in hold time, seconds
    float mFixedLead = 0;                           // walk-in hold factor
    float mMaxLead = 1;                             // walk-in factor restart value
    float mProjectileSpeed = 0;                     // shell muzzle velocity, m/s
    engine::Ref<engine::AudioSource> mAudioSource;  // its own, found in Awake
    int mFlashFrame = 0;                            // frames left of the muzzle flash
    engine::Vector3 mPreviousPosition;              // gun position of the previous frame, metres
    engine::Vector3 mVelocity;                      // the gun's own velocity, m/s

    // Sets (or with null clears) the current target and its taker and target component.
    void SetTarget(engine::GameObject* t);
    // Recomputes the squared ranges after mDetectRange or mFireRange changed.
    void UpdatePrecalcs();
    // Intercept lead for the current aim point and velocity, metres; zero when the target is as
    // fast as the shell or faster.
    engine::Vector3 GetLead() const;
    // Range and arc test of a world position against a squared range; writes mTgtState.
    bool PosInRange(engine::Vector3 pos, float rangeSq);
    bool PosInDetectRange(engine::Vector3 pos) { return PosInRange(pos, mDetectRangeSq); }
    bool PosInFiringRange(engine::Vector3 pos);
    // Clears the target; searches again after mDetectDelay.
    void SetStateSearching();
    // No DamageTaker on the object itself, or one with a health factor above 0.
    static bool IsPotentialTargetAlive(const engine::GameObject* go);
    // Nearest live object tagged mTargetTag strictly inside the detect range, or null.
    engine::GameObject* FindNearestTarget() const;
    // Fires one shell now (nothing without a shell template).
    void FireOne();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnGoDestroyed(const engine::Message& msg);
    void UpdateTarget(float dt);
    void Track();
    void Slew(float dt);
    void UpdateWalkIn(float dt);
    void CheckTargetAlive();
    void SetMuzzleFlash(bool on);
    engine::Vector3 MuzzlePosition() const;
    engine::Vector3 AimPointOf(engine::GameObject* t) const;
};
