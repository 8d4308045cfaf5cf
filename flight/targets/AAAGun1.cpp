/*
 * Steps an anti-aircraft turret through its targeting states once per frame. A search picks a
 * tagged object, UpdateTarget measures its aim point and velocity, Track turns these and GetLead
 * into wanted angles, and Slew moves the pivots toward them before FireOne runs. The states share
 * mAiTimer for different waits, so whoever changes state must load it if the new state reads it.
 * Start has to run before the range tests, because they compare against the squares it computes.
 */
#include "flight/targets/AAAGun1.hpp"

#include <cmath>
#include <cstring>

#include "engine/base/Log.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Random.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "flight/projectiles/ProjectileBullet.hpp"
#include "flight/targets/TargetBase.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/messages/Messages.hpp"

ENGINE_REGISTER_COMPONENT(AAAGun1) {
    type.ENGINE_FIELD(mMode)
        .ENGINE_FIELD(mBulletPrefab)
        .ENGINE_FIELD(mTurretPivot)
        .ENGINE_FIELD(mGunPivot)
        .ENGINE_FIELD(mMuzzleAttach)
        .ENGINE_FIELD(mMuzzleFlash)
        .ENGINE_FIELD(mTargetObject)
        .ENGINE_FIELD(mTargetTag)
        .ENGINE_FIELD(mDetectRange)
        .ENGINE_FIELD(mDetect360)
        .ENGINE_FIELD(mDetectCeiling)
        .ENGINE_FIELD(mDetectDelay)
        .ENGINE_FIELD(mFireRange)
        .ENGINE_FIELD(mLeadFactor)
        .ENGINE_FIELD(mWalkLeadFireInOnTarget)
        .ENGINE_FIELD(mMinBurst)
        .ENGINE_FIELD(mMaxBurst)
        .ENGINE_FIELD(mMinPause)
        .ENGINE_FIELD(mMaxPause)
        .ENGINE_FIELD(mFireDelay)
        .ENGINE_FIELD(mAimFudge)
        .ENGINE_FIELD(mStatic)
        .ENGINE_FIELD(mErrorAngle)
        .ENGINE_FIELD(mAzimuthRange)
        .ENGINE_FIELD(mElevationRange)
        .ENGINE_FIELD(mAziRate)
        .ENGINE_FIELD(mElvRate)
        .ENGINE_FIELD(mMaxLead)
        .Method("UpdatePrecalcs", &AAAGun1::UpdatePrecalcs)
        .Method("SetStateSearching", &AAAGun1::SetStateSearching);
}

namespace {

// Moves current toward target by at most maxStep; lands on it when closer than that.
float StepTowards(float current, float target, float maxStep) {
    // The difference is not wrapped at 180 degrees, so going from 40 to -40 swings back through 0,
    // inside the arc. With 10, 12 and a step of 0.5 the result is 10.5.
    const float d = target - current;
    if (std::fabs(d) <= maxStep) return target;
    return current + (d > 0 ? maxStep : -maxStep);
}

}  // namespace

void AAAGun1::Awake() {
    MsgGoDestroyed::Add(this, &AAAGun1::OnGoDestroyed);
    mAudioSource = GetComponent<engine::AudioSource>();
    mAziCur = mElvCur = 0;
    mState = STATE::INITIAL;
    mDbgState = static_cast<int>(mState);
    SetTarget(nullptr);
    SetMuzzleFlash(false);
    mFlashFrame = 0;
}

void AAAGun1::Start() {
    UpdatePrecalcs();
    mHoldAim = false;
    mPreviousPosition = GetTransform()->GetPosition();
    // The speed is copied once, and GetLead reads only the copy, so a prefab assigned later does
    // not change the lead. With the default speed of 0, GetLead returns zero.
    if (const ProjectileBullet* b = mBulletPrefab.Get())
        mProjectileSpeed = b->mMuzzleVelocity;
    else
        engine::Log::Warning("No bullet setup for AAA gun(" + GetGameObject()->GetName() + ")");
}

void AAAGun1::OnDestroy() {
    MsgGoDestroyed::Remove(this, &AAAGun1::OnGoDestroyed);
}

void AAAGun1::UpdatePrecalcs() {
    mDetectRangeSq = mDetectRange * mDetectRange;
    mFireRangeSq = mFireRange * mFireRange;
}

engine::Vector3 AAAGun1::AimPointOf(engine::GameObject* t) const {
    if (const TargetBase* tb = mCurTargetTb.Get()) return tb->TargetingPoint();
    return t->GetTransform()->GetPosition();
}

void AAAGun1::SetTarget(engine::GameObject* t) {
    mCurTargetGo = t;
    if (!t) {
        mCurTargetDt.Reset();
        mCurTargetTb.Reset();
        mCurTargetPosPrev = engine::Vector3::zero();
        mCurTargetVelocity = engine::Vector3::zero();
        mAziTarget = 0;
        mElvTarget = 0;
        mDbgTargetName = "none";
        return;
    }
    // Both components must be cached before AimPointOf runs below, since it reads mCurTargetTb and
    // would otherwise use the previous target's aim point.
    mCurTargetDt = t->GetComponentInChildren<DamageTaker>();
    mCurTargetTb = t->GetComponentInChildren<TargetBase>();
    mCurTargetPosPrev = t->GetTransform()->GetPosition();
    // The aim point starts on the target too, so the first velocity estimate is its real motion
    // and not a jump from wherever the previous target was.
    mCurTargetPos = AimPointOf(t);
    mCurTargetVelocity = engine::Vector3::zero();
    mDbgTargetName = t->GetName();
}

void AAAGun1::SetStateSearching() {
    SetTarget(nullptr);
    mState = STATE::SEARCHING;
    mAiTimer = mDetectDelay;
}

bool AAAGun1::IsPotentialTargetAlive(const engine::GameObject* go) {
    if (!go) return false;
    const DamageTaker* dt = go->GetComponent<DamageTaker>();
    return !dt || dt->GetHealthFactor() > 0;
}

engine::GameObject* AAAGun1::FindNearestTarget() const {
    if (mTargetTag.empty()) return nullptr;
    const engine::Vector3 here = GetTransform()->GetPosition();
    engine::GameObject* best = nullptr;
    // Starting from the squared detect range lets one comparison test both range and nearness. The
    // arc is not looked at here; CHECK_FIRE_RANGE tests it once the target is taken.
    float bestSq = mDetectRangeSq;
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(mTargetTag)) {
        if (go == GetGameObject()) continue;
        const float d2 = (go->GetTransform()->GetPosition() - here).SqrMagnitude();
        // Strictly nearer than the best so far: on a tie the first found stays.
        if (d2 < bestSq && IsPotentialTargetAlive(go)) {
            best = go;
            bestSq = d2;
        }
    }
    return best;
}

// Writes mTgtState on every path, so after two tests in one frame it holds the result of the
// second. Distance is measured in three dimensions but the arc only horizontally; elevation is
// limited in Track instead. A position that is too far leaves mDbgTgtAngle at its earlier value.
// An arc of 90 degrees accepts up to 45 on either side.
bool AAAGun1::PosInRange(engine::Vector3 pos, float rangeSq) {
    const engine::Transform* t = GetTransform();
    const engine::Vector3 d = pos - t->GetPosition();
    if (d.SqrMagnitude() > rangeSq) {
        mTgtState = TGT_STATE::TOO_FAR;
        return false;
    }
    engine::Vector3 fwd = t->Forward();
    fwd.y = 0;
    const engine::Vector3 dir(d.x, 0, d.z);
    mDbgTgtAngle = engine::Vector3::Angle(fwd.Normalized(), dir.Normalized());
    if (mDbgTgtAngle > mAzimuthRange * 0.5f) {
        mTgtState = TGT_STATE::BAD_AZIMUTH;
        return false;
    }
    mTgtState = TGT_STATE::IN_RANGE;
    return true;
}

bool AAAGun1::PosInFiringRange(engine::Vector3 pos) {
    mDbgInFiringRange = PosInRange(pos, mFireRangeSq);
    return mDbgInFiringRange;
}

engine::Vector3 AAAGun1::MuzzlePosition() const {
    if (const engine::Transform* m = mMuzzleAttach.Get()) return m->GetPosition();
    return GetTransform()->GetPosition();
}

// Shell and target meet when |p + v t| = s t, which squared gives a t² + b t + c = 0. For a target
// 800 m ahead crossing at 60 m/s and a 100 m/s shell, a = -6400, b = 0, c = 640000 and root =
// 128000. The times are -10 and 10 s, so the lead is 600 m sideways.
engine::Vector3 AAAGun1::GetLead() const {
    const engine::Vector3 v = mCurTargetVelocity;
    const engine::Vector3 p = mCurTargetPos - MuzzlePosition();
    const float s = mProjectileSpeed;
    const float a = v.SqrMagnitude() - s * s;
    // As fast as the shell or faster (or no shell speed at all): no intercept, aim at the target.
    if (a >= 0) return engine::Vector3::zero();
    const float b = 2 * engine::Vector3::Dot(v, p);
    const float c = p.SqrMagnitude();
    // a < 0 and c >= 0, so the discriminant is at least b² and never negative.
    const float root = std::sqrt(b * b - 4 * a * c);
    float time = (root - b) / (2 * a);
    // Since a is negative and root is at least |b|, the first solution is zero or in the past, and
    // this one is the meeting still to come.
    if (time < 0) time = (-b - root) / (2 * a);
    return v * time;
}

void AAAGun1::UpdateTarget(float dt) {
    engine::GameObject* t = mCurTargetGo.Get();
    if (!t || dt <= 0) return;
    mCurTargetPosPrev = mCurTargetPos;
    mCurTargetPos = AimPointOf(t);
    mCurTargetVelocity = (mCurTargetPos - mCurTargetPosPrev) / dt;
}

void AAAGun1::Track() {
    if (!mCurTargetGo) return;
    const engine::Transform* t = GetTransform();
    const engine::Vector3 aim = mCurTargetPos + mAimFudge + GetLead();
    // The direction is taken in the frame of the gun's own transform, so the angles are absolute
    // goals for Slew. A local direction of (1, 0, 1) gives azimuth 45 and elevation 0.
    const engine::Vector3 local = t->InverseTransformDirection((aim - t->GetPosition()).Normalized());
    const float horiz = std::sqrt(local.x * local.x + local.z * local.z);
    float elv = std::atan2(local.y, horiz) * engine::Mathf::Rad2Deg;
    float azi = std::atan2(local.x, local.z) * engine::Mathf::Rad2Deg;
    elv = engine::Mathf::Clamp(elv, mElevationRange.min, mElevationRange.max);
    const float half = mAzimuthRange * 0.5f;
    azi = engine::Mathf::Clamp(azi, -half, half);
    mElvTarget = elv;
    mAziTarget = azi;
}

void AAAGun1::Slew(float dt) {
    if (dt <= 0) return;
    mAziCur = StepTowards(mAziCur, mAziTarget, mAziRate * dt);
    mElvCur = StepTowards(mElvCur, mElvTarget, mElvRate * dt);
    SlewAim& aim = mSlewAim;
    // Angles with the same bits make the same rotations: a gun at rest keeps them.
    if (!aim.valid || std::memcmp(&aim.azi, &mAziCur, sizeof(float)) != 0 ||
        std::memcmp(&aim.elv, &mElvCur, sizeof(float)) != 0) {
        aim.valid = true;
        aim.azi = mAziCur;
        aim.elv = mElvCur;
        // Elevation counts positive upward, hence the minus sign for the turn about x. gunLocal
        // leaves out the azimuth, so the gun pivot relies on the turret pivot for it, while gun
        // holds both angles.
        engine::Quaternion::EulerXY(-mElvCur, mAziCur, aim.gun, aim.gunLocal, aim.turret);
    }
    mTurretRot = aim.turret;
    mGunRot = aim.gun;
    if (engine::Transform* turret = mTurretPivot.Get()) {
        turret->SetLocalRotation(mTurretRot);
        if (engine::Transform* gun = mGunPivot.Get()) gun->SetLocalRotation(aim.gunLocal);
    }
}

void AAAGun1::UpdateWalkIn(float dt) {
    if (!mWalkLeadFireInOnTarget) {
        mLeadFactor = 1;
        return;
    }
    // Falls by 0.1 per second: with mMaxLead at 2 it takes about ten seconds to reach 1, then
    // starts over.
    mLeadFactor -= 0.1f * dt;
    if (mLeadFactor < 1) mLeadFactor = mMaxLead;
}

void AAAGun1::FireOne() {
    ProjectileBullet* prefab = mBulletPrefab.Get();
    if (!prefab) return;  // no shell template: fires nothing (warned at start)
    const float half = mErrorAngle * 0.5f;
    const float e1 = engine::Random::Range(-half, half);
    const float e2 = engine::Random::Range(-half, half);
    const engine::Quaternion error = engine::Quaternion::Euler(e1, e2, 0);
    if (engine::Transform* muzzle = mMuzzleAttach.Get()) {
        ProjectileBullet::Spawn(prefab, muzzle, muzzle->GetPosition(), muzzle->GetRotation() * error,
                                mVelocity);
    } else {
        engine::Transform* t = GetTransform();
        const engine::Quaternion roll =
            engine::Quaternion::AngleAxis(engine::Random::Range(0.0f, 360.0f), engine::Vector3::forward());
        // With no muzzle to follow, the aim comes from mGunRot. The roll is the rightmost factor
        // and so acts first, spinning the shell about its own forward axis without changing its
        // direction.
        ProjectileBullet::Spawn(prefab, t, t->GetPosition(), t->GetRotation() * mGunRot * error * roll,
                                engine::Vector3::zero());
    }
    if (engine::AudioSource* a = mAudioSource.Get()) a->Play();
    if (mMuzzleFlash) {
        SetMuzzleFlash(true);
        mFlashFrame = 3;
    }
}

void AAAGun1::SetMuzzleFlash(bool on) {
    if (engine::GameObject* f = mMuzzleFlash.Get()) f->SetActive(on);
}

// Covers whatever target is current, while OnGoDestroyed reacts only to mTargetObject. A target
// without a DamageTaker is kept until its object is gone.
void AAAGun1::CheckTargetAlive() {
    const DamageTaker* dt = mCurTargetDt.Get();
    if (!mCurTargetGo || (dt && dt->GetHealthFactor() <= 0)) SetStateSearching();
}

void AAAGun1::Update() {
    const float dt = ZennTime::deltaGameTime;
    // A paused world: nothing moves, so nothing is estimated, slewed or fired.
    if (!(dt > 0)) return;

    switch (mState) {
        case STATE::INITIAL:
            mState = STATE::SEARCHING;
            // A random first wait spreads out the searches of guns that start together.
            mAiTimer = engine::Random::Range(0.0f, mDetectDelay);
            SetTarget(nullptr);
            break;
        case STATE::SEARCHING:
            Slew(dt);
            mAiTimer -= dt;
            if (mAiTimer < 0) {
                mAiTimer = mDetectDelay;
                if (engine::GameObject* t = FindNearestTarget()) {
                    mState = STATE::CHECK_FIRE_RANGE;
                    SetTarget(t);
                }
            }
            break;
        case STATE::CHECK_FIRE_RANGE:
            UpdateTarget(dt);
            Track();
            Slew(dt);
            if (!PosInDetectRange(mCurTargetPos)) {
                SetTarget(nullptr);
                mState = STATE::SEARCHING;
                mAiTimer = 5;
            } else if (PosInFiringRange(mCurTargetPos)) {
                mState = STATE::FIRING;
                // The integer range excludes its upper end, hence the + 1: limits of 3 and 5 give
                // 3, 4 or 5 shells. A size of 0 still fires one, because FIRING shoots before it
                // counts.
                mBurstSize = engine::Random::Range(mMinBurst, mMaxBurst + 1);
                mAiTimer = 0;
            }
            break;
        case STATE::FIRING:
            UpdateTarget(dt);
            Track();
            Slew(dt);
            mAiTimer -= dt;
            // At most one shell leaves per frame. Range is not tested during a burst, so it
            // finishes even if the target flies out. With a delay of 0.1, a timer at -0.004 is
            // reloaded to 0.096.
            if (mAiTimer <= 0) {
                FireOne();
                mBurstSize -= 1;
                if (mBurstSize <= 0) {
                    mState = STATE::COOLING;
                    mAiTimer = engine::Random::Range(mMinPause, mMaxPause);
                } else {
                    mAiTimer += mFireDelay;  // keeps the overshoot, so the shell rate holds
                }
            }
            break;
        case STATE::COOLING:
            UpdateTarget(dt);
            Track();
            Slew(dt);
            mAiTimer -= dt;
            if (mAiTimer <= 0) mState = STATE::CHECK_FIRE_RANGE;
            break;
    }
    if (mState == STATE::CHECK_FIRE_RANGE || mState == STATE::FIRING || mState == STATE::COOLING)
        CheckTargetAlive();
    UpdateWalkIn(dt);
    mDbgState = static_cast<int>(mState);

    if (mFlashFrame > 0 && --mFlashFrame == 0) SetMuzzleFlash(false);

    // FireOne has already run in this Update, so a shell gets the gun velocity measured in the
    // frame before.
    const engine::Vector3 here = GetTransform()->GetPosition();
    mVelocity = mStatic ? engine::Vector3::zero() : (here - mPreviousPosition) / dt;
    mPreviousPosition = here;
}

void AAAGun1::OnGoDestroyed(const engine::Message& msg) {
    const auto* d = msg.As<MsgGoDestroyed>();
    if (!d || !mTargetObject || d->mGameObject.Get() != mTargetObject.Get()) return;
    SetStateSearching();
}
