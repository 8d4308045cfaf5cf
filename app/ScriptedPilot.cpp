#include "app/ScriptedPilot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "flight/aircraft/AircraftInputMultiplexer.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "flight/weapons/AircraftWeaponSystem.hpp"
#include "flight/weapons/GunAutoAim.hpp"
#include "framework/core/ZennTime.hpp"

using engine::Mathf;
using engine::Vector3;

namespace {

constexpr float kFeetToMetres = 1 / 3.28084f;
constexpr int32_t kGunCategory = 14;   // weapon package category of the guns
constexpr int32_t kBombCategory = 15;  // and of the bombs
constexpr float kBombSpacing = 0.4f;   // seconds between the bombs of one stick
constexpr float kMuzzleSpeed = 400;    // speed of the gun rounds, m/s
constexpr float kBombPress = 0.15f;    // seconds the trigger is held for each bomb
constexpr float kClimbSpeed = 34;      // ring: airspeed below which it no longer climbs, m/s
constexpr float kRingRudder = 0.3f;    // ring: rudder into the turn per 30 degrees of bank
constexpr float kRingLookAhead = 300;
constexpr float kFloor = 30;  // wide turns: below this height a sinking aircraft climbs first, m  // ring:
                              // the axis is pursued this far ahead, m

float Clamp1(float v) {
    return std::clamp(v, -1.0f, 1.0f);
}

// Compass heading of a horizontal direction, degrees (0 = +z, 90 = +x).
float HeadingOf(const Vector3& d) {
    return std::atan2(d.x, d.z) * Mathf::Rad2Deg;
}

float Horizontal(const Vector3& d) {
    return std::sqrt(d.x * d.x + d.z * d.z);
}

}  // namespace

ENGINE_REGISTER_STRUCT(PilotLeg) {
    type.ENGINE_FIELD(mName)
        .ENGINE_FIELD(mTarget)
        .ENGINE_FIELD(mPoint)
        .ENGINE_FIELD(mAltitude)
        .ENGINE_FIELD(mGlide)
        .ENGINE_FIELD(mSpeed)
        .ENGINE_FIELD(mThrottle)
        .ENGINE_FIELD(mGear)
        .ENGINE_FIELD(mFlaps)
        .ENGINE_FIELD(mBrakes)
        .ENGINE_FIELD(mMaxBank)
        .ENGINE_FIELD(mRotateSpeed)
        .ENGINE_FIELD(mRotatePitch)
        .ENGINE_FIELD(mFlareHeight)
        .ENGINE_FIELD(mFlarePitch)
        .ENGINE_FIELD(mAttack)
        .ENGINE_FIELD(mFireRange)
        .ENGINE_FIELD(mAimCone)
        .ENGINE_FIELD(mBomb)
        .ENGINE_FIELD(mBombs)
        .ENGINE_FIELD(mEnd)
        .ENGINE_FIELD(mRadius)
        .ENGINE_FIELD(mValue)
        .ENGINE_FIELD(mTimeout)
        .ENGINE_FIELD(mRing)
        .ENGINE_FIELD(mHeading)
        .ENGINE_FIELD(mHeight)
        .ENGINE_FIELD(mWeapon)
        .ENGINE_FIELD(mDrop)
        .ENGINE_FIELD(mAutoAim)
        .ENGINE_FIELD(mRetry)
        .ENGINE_FIELD(mRetries);
}

ENGINE_REGISTER_COMPONENT(ScriptedPilot) {
    type.ENGINE_FIELD(mLegs)
        .ENGINE_FIELD(mMux)
        .ENGINE_FIELD(mAircraft)
        .ENGINE_FIELD(mLeg)
        .ENGINE_FIELD(mLegTime)
        .ENGINE_FIELD(mDone)
        .ENGINE_FIELD(mTimedOut)
        .ENGINE_FIELD(mBombsReleased)
        .ENGINE_FIELD(mFiringTime)
        .ENGINE_FIELD(mAutoAimTime)
        .ENGINE_FIELD(mWideTurns)
        .ENGINE_FIELD(mTurnWidth)
        .ENGINE_FIELD(mDropsReleased)
        .ENGINE_FIELD(mRetried);
}

void ScriptedPilot::Fly(NimboFlightModel* aircraft, AircraftInputMultiplexer* mux) {
    mAircraft = aircraft;
    mMux = mux;
    mDone = false;
    mTimedOut = 0;
    mBombsReleased = 0;
    mFiringTime = 0;
    mAutoAimTime = 0;
    mDropsReleased = 0;
    mRetried = 0;
    mLegRetries.assign(mLegs.size(), 0);
    mThrottleSet = 0;
    mPitchTrim = 0;
    if (mLegs.empty()) {
        engine::Log::Warning("ScriptedPilot: the control track has no legs");
        mDone = true;
        return;
    }
    BeginLeg(0);
}

bool ScriptedPilot::LoadPlan(const std::string& scene) {
    const std::string path = "Pilots/" + scene;
    const engine::GameObject* plan = engine::Resources::LoadTemplate(path);
    const ScriptedPilot* source = plan ? plan->GetComponent<ScriptedPilot>() : nullptr;
    if (!source || source->mLegs.empty()) {
        engine::Log::Error("ScriptedPilot: no pilot plan with legs at '" + path + "'");
        return false;
    }
    mLegs = source->mLegs;
    mWideTurns = source->mWideTurns;
    mTurnWidth = source->mTurnWidth;
    return true;
}

bool ScriptedPilot::TargetStands() const {
    const engine::GameObject* t = mTargetObject.Get();
    if (!t || !t->ActiveInHierarchy()) return false;
    const DamageTaker* taker = t->GetComponentInChildren<DamageTaker>();
    return !taker || taker->GetCurHitPoints() > 0;
}

void ScriptedPilot::FindTarget(const PilotLeg& leg, bool warn) {
    mTargetObject = engine::GameObject::Find(leg.mTarget);
    if (mTargetObject) {
        mTargetSeen = true;
        mTargetLast = mTargetObject->GetTransform()->GetPosition();
    } else if (warn) {
        engine::Log::Warning("ScriptedPilot: leg '" + leg.mName + "' has no object '" + leg.mTarget +
                             "'; flying to its point until it appears");
    }
}

bool ScriptedPilot::AutoAimOnTarget() const {
    const NimboFlightModel* a = mAircraft.Get();
    const engine::GameObject* target = mTargetObject.Get();
    const GunAutoAim* aim = a ? a->GetComponent<GunAutoAim>() : nullptr;
    if (!aim || !target || !GunAutoAim::gAutoAimOn) return false;
    const DamageTaker* pick = aim->FindClosestToCenter();
    // The pick may be the target or a part below it.
    for (const engine::Transform* t = pick ? pick->GetTransform() : nullptr; t; t = t->GetParent())
        if (t->GetGameObject() == target) return true;
    return false;
}

const PilotLeg* ScriptedPilot::CurrentLeg() const {
    if (mLeg < 0 || mLeg >= static_cast<int>(mLegs.size())) return nullptr;
    return &mLegs[static_cast<size_t>(mLeg)];
}

void ScriptedPilot::BeginLeg(int index) {
    // Where the leg that ends now was going: the lateral line of a glide starts there.
    const bool hadLeg = CurrentLeg() != nullptr;
    const Vector3 previous = hadLeg ? Destination(*CurrentLeg()) : Vector3::zero();
    mLeg = index;
    mLegTime = 0;
    mRotated = false;
    mReleased = false;
    mLastRange = std::numeric_limits<float>::max();
    mBombStick = 0;
    mStickDone = false;
    const PilotLeg& leg = mLegs[static_cast<size_t>(index)];
    mTargetObject = nullptr;
    mTargetSeen = false;
    mJoining = false;
    if (!leg.mTarget.empty()) FindTarget(leg, true);
    NimboFlightModel* a = mAircraft.Get();
    mLegStart = a ? a->GetPosition() : Vector3::zero();
    mLineStart = hadLeg ? Vector3(previous.x, mLegStart.y, previous.z) : mLegStart;
    mHoldAltitude = mLegStart.y;
    if (a) {
        if (AircraftWeaponSystem* ws = a->GetWeaponSystem())
            ws->SetWeapon(leg.mWeapon >= 0 ? leg.mWeapon : leg.mBomb ? kBombCategory : kGunCategory);
    }
    AimApproach(leg);
    engine::Log::Debug("ScriptedPilot: leg " + std::to_string(index + 1) + "/" +
                       std::to_string(mLegs.size()) + " '" + leg.mName + "'");
}

void ScriptedPilot::AimApproach(const PilotLeg& leg) {
    // The approach runs from where the leg begins to its destination; a ring's along its axis,
    // pointing the way the aircraft comes from.
    const NimboFlightModel* a = mAircraft.Get();
    const Vector3 toDest = Destination(leg) - (a ? a->GetPosition() : mLegStart);
    const Vector3 flat(toDest.x, 0, toDest.z);
    mApproach = Horizontal(flat) > 1 ? flat.Normalized() : Vector3(0, 0, 1);
    mAxis = mApproach;
    if (leg.mRing && leg.mHeading >= 0) {
        const float h = leg.mHeading * Mathf::Deg2Rad;
        mApproach = mAxis = Vector3(std::sin(h), 0, std::cos(h));
    } else if (leg.mRing && mTargetObject) {
        Vector3 axis = mTargetObject->GetTransform()->Forward();
        if (Vector3::Dot(axis, toDest) < 0) axis = axis * -1.0f;
        if (Horizontal(axis) > 0.1f) {
            mAxis = axis.Normalized();
            mApproach = Vector3(axis.x, 0, axis.z).Normalized();
        }
    }
}

Vector3 ScriptedPilot::Destination(const PilotLeg& leg) const {
    const engine::GameObject* t = mTargetObject.Get();
    if (t) return t->GetTransform()->GetPosition() + leg.mPoint;
    // A target gone since it was seen is flown to where it was.
    if (mTargetSeen) return mTargetLast + leg.mPoint;
    const NimboFlightModel* a = mAircraft.Get();
    if (leg.mRing && !leg.mTarget.empty() && a) {
        // A ring not shown yet: straight and level until it is.
        const Vector3 v = a->GetVelocity();
        const Vector3 ahead = Horizontal(v) > 1 ? Vector3(v.x, 0, v.z).Normalized() : Vector3(0, 0, 1);
        const Vector3 p = a->GetPosition() + ahead * 2000.0f;
        return Vector3(p.x, mHoldAltitude, p.z);
    }
    return leg.mPoint;
}

bool ScriptedPilot::LegDone(const PilotLeg& leg, const Vector3& dest) const {
    const NimboFlightModel* a = mAircraft.Get();
    const Vector3 pos = a->GetPosition();
    const float speed = a->GetVelocity().Magnitude();
    const float agl = a->Agl() * kFeetToMetres;
    if (leg.mEnd == "reached") return Horizontal(dest - pos) < leg.mRadius;
    if (leg.mEnd == "range")
        return (dest - pos).Magnitude() < leg.mRadius || (leg.mAttack && agl < leg.mValue);
    if (leg.mEnd == "altitude") return pos.y > leg.mValue;
    if (leg.mEnd == "airborne") return !a->OnGround();
    if (leg.mEnd == "landed") return a->OnGround();
    if (leg.mEnd == "stopped") return a->OnGround() && speed < leg.mValue;
    if (leg.mEnd == "time") return mLegTime >= leg.mValue;
    if (leg.mEnd == "released") return mStickDone;
    if (leg.mEnd == "passed") return Vector3::Dot(pos - dest, mApproach) > 0;
    if (leg.mEnd == "lined") {
        // On the approach line, heading along it, between half the radius and the radius out.
        const float behind = Vector3::Dot(pos - dest, mApproach);
        const float right = (pos.x - dest.x) * mApproach.z - (pos.z - dest.z) * mApproach.x;
        const float off = Mathf::DeltaAngle(a->GetHeadingInDegrees(), HeadingOf(mApproach));
        return -behind > 0.5f * leg.mRadius && -behind < leg.mRadius && std::abs(right) < 40 &&
               std::abs(off) < 15;
    }
    if (leg.mEnd == "destroyed")
        return (mTargetSeen && !TargetStands()) ||
               (leg.mAttack && ((dest - pos).Magnitude() < leg.mRadius || agl < leg.mValue));
    engine::Log::Warning("ScriptedPilot: leg '" + leg.mName + "' has an unknown end '" + leg.mEnd + "'");
    return true;
}

void ScriptedPilot::Update() {
    NimboFlightModel* a = mAircraft.Get();
    AircraftInputMultiplexer* m = mMux.Get();
    const PilotLeg* current = CurrentLeg();
    if (mDone || !a || !m || !current) return;
    if (a->GetCrashState() != AircraftBase::CrashState::NONE) return;
    const float dt = ZennTime::deltaGameTime;
    if (dt <= 0) return;
    mLegTime += dt;

    const PilotLeg& leg = *current;
    if (!leg.mTarget.empty() && !mTargetSeen) {
        FindTarget(leg, false);  // a target shown later in the flight
        if (mTargetObject) AimApproach(leg);
    }
    if (const engine::GameObject* t = mTargetObject.Get()) mTargetLast = t->GetTransform()->GetPosition();
    const Vector3 dest = Destination(leg);
    const bool done = LegDone(leg, dest);
    if (done || (leg.mTimeout > 0 && mLegTime > leg.mTimeout)) {
        if (!done) {
            ++mTimedOut;
            engine::Log::Warning("ScriptedPilot: leg '" + leg.mName + "' timed out");
        }
        if (leg.mRetry > 0 && TargetStands()) {
            int32_t& tries = mLegRetries[static_cast<size_t>(mLeg)];
            if (tries < leg.mRetries) {
                // The target stands: fly the approach again.
                ++tries;
                ++mRetried;
                engine::Log::Debug("ScriptedPilot: leg '" + leg.mName + "' again, its target stands");
                BeginLeg(std::max(0, mLeg - leg.mRetry));
                return;
            }
        }
        if (mLeg + 1 >= static_cast<int>(mLegs.size())) {
            mDone = true;
            m->SetWheelBrakes(1);
            m->SetThrottle(0);
            return;
        }
        BeginLeg(mLeg + 1);
        return;
    }

    const Vector3 pos = a->GetPosition();
    const Vector3 vel = a->GetVelocity();
    const float speed = vel.Magnitude();
    const float agl = a->Agl() * kFeetToMetres;
    const Vector3 toDest = dest - pos;
    float course = HeadingOf(toDest);
    Vector3 steer = dest;  // the point the nose is turned to
    const Vector3 line(dest.x - mLineStart.x, 0, dest.z - mLineStart.z);
    if (leg.mRing) {
        // Along the ring's axis through its centre: the nose on a point of the axis a fixed
        // distance ahead of the aircraft's own place on it, so a far-off aircraft closes steeply
        // and a near one eases on; within that distance, on the centre itself.
        const float behind = Vector3::Dot(pos - dest, mApproach);
        Vector3 carrot = dest + mApproach * std::min(0.0f, behind + kRingLookAhead);
        const float right = (pos.x - dest.x) * mApproach.z - (pos.z - dest.z) * mApproach.x;
        if (leg.mHeading >= 0) {
            // Too close to the line's end to join it (or past it): make for a point far back on
            // the line, until there is room and the heading is roughly along the line.
            const Vector3 entry = dest - mApproach * (5 * kRingLookAhead);
            if (behind > -kRingLookAhead ||
                (behind > -3 * kRingLookAhead && std::abs(right) > 0.3f * -behind + 30))
                mJoining = true;
            const float along = Mathf::DeltaAngle(a->GetHeadingInDegrees(), HeadingOf(mApproach));
            if (mJoining && behind < -3 * kRingLookAhead && std::abs(along) < 60) mJoining = false;
            if (mJoining) carrot = entry;
        }
        course = HeadingOf(carrot - pos);
        steer = carrot;
    } else if (leg.mGlide && Horizontal(line) > 1) {
        // A glide follows its line, also past the destination: steering at the point itself
        // swings the heading ever harder as it comes close.
        const Vector3 along = line.Normalized();
        const float right = (pos.x - dest.x) * along.z - (pos.z - dest.z) * along.x;  // m right of it
        course = HeadingOf(along) - std::clamp(0.15f * right, -20.0f, 20.0f);
    }
    const float headingError = Mathf::DeltaAngle(a->GetHeadingInDegrees(), course);
    const float pitch = a->GetPitchInDegrees();
    const float roll = a->GetRollInDegrees();

    m->Gear(leg.mGear);
    m->Flaps(leg.mFlaps);
    if (leg.mBrakes > 0) m->SetWheelBrakes(leg.mBrakes);

    // Throttle: hold the airspeed, or the leg's fixed setting.
    if (leg.mSpeed > 0)
        mThrottleSet = std::clamp(0.55f + 0.1f * (leg.mSpeed - speed), 0.0f, 1.0f);
    else if (leg.mThrottle >= 0)
        mThrottleSet = leg.mThrottle;

    float bank = std::clamp(1.5f * headingError, -leg.mMaxBank, leg.mMaxBank);
    if (mWideTurns && !leg.mGlide && (!leg.mRing || mJoining) && !leg.mAttack && leg.mMaxBank > 1 &&
        std::abs(headingError) > 20) {
        // A destination inside the circle of the turn towards it is never reached by turning:
        // wings level until the circle has moved off it.
        // The flown circle is wider than the bank alone gives (the turn bleeds speed and slips).
        const float radius = mTurnWidth * speed * speed / (9.81f * std::tan(leg.mMaxBank * Mathf::Deg2Rad));
        const Vector3 flat = Horizontal(vel) > 1 ? Vector3(vel.x, 0, vel.z).Normalized() : Vector3(0, 0, 1);
        const float side = headingError > 0 ? 1.0f : -1.0f;  // right turn: the circle is on the right
        const Vector3 centre = pos + Vector3(flat.z, 0, -flat.x) * (side * radius);
        if (Horizontal(steer - centre) < radius) bank = 0;
    }
    float pitchGoal = 0;
    bool holdPitch = true;
    if (leg.mRotateSpeed > 0) {
        // Ground roll: wings level, steer with the rudder, rotate at the speed.
        bank = 0;
        m->SetRudder(Clamp1(0.08f * headingError));
        mRotated = mRotated || speed >= leg.mRotateSpeed;
        pitchGoal = leg.mRotatePitch;
        holdPitch = mRotated;
    } else if (leg.mAttack) {
        // Gun pass: nose on the target along the line of sight, raised by the drop of the
        // rounds over their flight time.
        const float flight = toDest.Magnitude() / (kMuzzleSpeed + speed);
        const Vector3 aim = toDest + Vector3(0, 0.5f * 9.81f * flight * flight, 0);
        const float los = -std::atan2(aim.y, Horizontal(aim)) * Mathf::Rad2Deg;
        // The rounds leave with the aircraft's own velocity added to the muzzle speed along the
        // nose: the nose is held off the line of sight by the angle between the two.
        const Vector3 nose = a->GetTransform()->Forward();
        const Vector3 rounds = nose * kMuzzleSpeed + vel;
        const float offset = std::atan2(rounds.y, Horizontal(rounds)) * Mathf::Rad2Deg -
                             std::atan2(nose.y, Horizontal(nose)) * Mathf::Rad2Deg;
        pitchGoal = std::clamp(los + offset, -15.0f, 30.0f);
        const float aimError = Vector3::Angle(rounds, aim);
        const bool inRange = toDest.Magnitude() < leg.mFireRange;
        const bool aimed = aimError < leg.mAimCone;
        // The auto-aim turns the guns onto its pick while fire is held: a pick that is the target
        // is worth firing at with the nose not quite on it.
        const bool picked = inRange && !aimed && leg.mAutoAim && AutoAimOnTarget();
        if (inRange && (aimed || picked)) {
            m->FirePrimary();
            mFiringTime += dt;
            if (picked) mAutoAimTime += dt;
        }
    } else {
        float goal = leg.mAltitude >= 0 ? leg.mAltitude : mHoldAltitude;
        if (leg.mRing && leg.mAltitude < 0) {
            // The axis's height abeam the aircraft: the centre's for a level ring.
            const float behind = Vector3::Dot(pos - dest, mApproach);
            const float slope = mAxis.y / std::max(0.1f, Horizontal(mAxis));
            goal = dest.y + behind * slope;
        } else if (leg.mHeight > 0) {
            goal = pos.y - agl + leg.mHeight;
        }
        if (leg.mGlide) {
            // Height on the straight line from where the leg began to the destination, and the
            // destination's height once past it.
            const float total = std::max(1.0f, Horizontal(line));
            const float ahead = (toDest.x * line.x + toDest.z * line.z) / total;
            const float left = std::clamp(ahead, 0.0f, total);
            goal = dest.y + (mLegStart.y - dest.y) * left / total;
        }
        // Climb or sink rate from the height error, then the attitude that flies it: the flight
        // path angle of that rate, corrected by the rate still missing.
        // A ring's window is a few metres: its height is held more tightly.
        // The climb it asks for is cut as the airspeed falls towards the stall.
        const float maxClimb = std::clamp(0.5f * (speed - kClimbSpeed), 0.5f, 8.0f);
        const float climbGoal = leg.mRing ? std::clamp(0.5f * (goal - pos.y), -8.0f, maxClimb)
                                          : std::clamp(0.2f * (goal - pos.y), -7.0f, 6.0f);
        const float path = std::asin(std::clamp(climbGoal / std::max(speed, 1.0f), -1.0f, 1.0f));
        pitchGoal = std::clamp(-path * Mathf::Rad2Deg - 2 - 0.5f * (climbGoal - vel.y), -10.0f, 8.0f);
        if (leg.mRing || leg.mHeight > 0) {
            // Held heights are met to the metre: the attitude the trim of the moment needs is
            // learnt from the error that stays.
            mPitchTrim = std::clamp(mPitchTrim - 0.1f * dt * (goal - pos.y), -6.0f, 6.0f);
            pitchGoal = std::clamp(pitchGoal + mPitchTrim, -12.0f, 10.0f);
        }
        if (leg.mFlareHeight > 0 && (agl < leg.mFlareHeight || a->OnGround())) {
            pitchGoal = leg.mFlarePitch;
            bank = 0;
            mThrottleSet = 0;
        }
    }
    if (a->OnGround() && leg.mRotateSpeed <= 0) {
        // Rolling out: keep straight with the rudder, leave the nose to the wheels.
        bank = 0;
        m->SetRudder(Clamp1(0.08f * headingError));
        holdPitch = false;
    }
    if (mWideTurns && !a->OnGround() && !leg.mAttack && leg.mRotateSpeed <= 0 && leg.mFlareHeight <= 0 &&
        (leg.mHeight <= 0 || leg.mHeight >= kFloor) && agl < kFloor && vel.y < 0) {
        // Low and sinking (after a pass): wings level and climb before anything else.
        bank = 0;
        pitchGoal = -8;
        holdPitch = true;
    }
    if (a->mInStall && !a->OnGround()) {
        // Stalled: wings level and the nose just below the flight path until the wing flies again.
        bank = 0;
        pitchGoal = -std::asin(std::clamp(vel.y / std::max(speed, 1.0f), -1.0f, 1.0f)) * Mathf::Rad2Deg + 3;
        holdPitch = true;
    }
    // Gentle on the stick: a full pull at low speed stalls the wing. A gun pass tracks the aim
    // point more tightly: a lag of one degree is metres of miss at the firing range.
    const float stick = leg.mAttack ? 0.15f : 0.06f;
    if (holdPitch) m->SetElevator(std::clamp(stick * (pitch - pitchGoal), -0.6f, 0.6f));
    m->SetAileron(Clamp1(0.04f * (bank - roll)));
    if (leg.mRing && !a->OnGround()) m->SetRudder(Clamp1(kRingRudder * roll / 30));

    if (leg.mBomb) {
        // Bomb run: release when the predicted impact reaches the target, or starts to draw away
        // from it close by; the rest of the stick follows at a fixed spacing.
        if (!mReleased) {
            const Vector3 impact = a->GetCCIP();
            if (impact != Vector3::zero()) {
                const float range = Horizontal(dest - impact);
                if (range < leg.mRadius || (range > mLastRange && mLastRange < 3 * leg.mRadius)) {
                    mReleased = true;
                    mReleaseTime = mLegTime;
                }
                mLastRange = range;
            }
        }
        // Each bomb gets a press of a few frames, so the mount sees it whatever the update order.
        if (mReleased) {
            const float since = mLegTime - mReleaseTime;
            const int bomb = static_cast<int>(since / kBombSpacing);
            if (bomb < std::max(1, leg.mBombs) &&
                since - static_cast<float>(bomb) * kBombSpacing < kBombPress) {
                m->FirePrimary();
                if (bomb >= mBombStick) {
                    mBombStick = bomb + 1;
                    ++mBombsReleased;
                }
            } else if (bomb >= std::max(1, leg.mBombs)) {
                mStickDone = true;
            }
        }
    }
    if (leg.mDrop) {
        // Supply drop: a crate falls from rest, so it goes when the aircraft is over the
        // destination, or starts to draw away from it close by.
        if (!mReleased) {
            const float range = Horizontal(toDest);
            if (range < leg.mRadius || (range > mLastRange && mLastRange < 3 * leg.mRadius)) {
                mReleased = true;
                mReleaseTime = mLegTime;
                ++mDropsReleased;
            }
            mLastRange = range;
        }
        if (mReleased) {
            if (mLegTime - mReleaseTime < kBombPress)
                m->FirePrimary();
            else
                mStickDone = true;
        }
    }
    m->SetThrottle(mThrottleSet);
}
