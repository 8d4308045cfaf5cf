/*
 * Moves a ship through its transform in three phases: under way, sinking and at rest. Both
 * OnSinking forms lead to ShipIsLost, which sets the flags and seabed height that Update reads on
 * later frames. Update tests mStuck first and mIsSinking next, so each phase shuts out the ones
 * before it.
 */
#include "flight/movers/ShipMove.hpp"

#include "engine/core/Layers.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/Physics.hpp"
#include "framework/core/ZennTime.hpp"

// OnSinking is overloaded, so the cast picks the float form; the form with the damage record is
// reached through OnDamageInfoCall.
ENGINE_REGISTER_COMPONENT(ShipMove) {
    type.ENGINE_FIELD(mMoving)
        .ENGINE_FIELD(mTurning)
        .ENGINE_FIELD(mCruiseRate)
        .ENGINE_FIELD(mTurnRate)
        .ENGINE_FIELD(mTime2Turn)
        .ENGINE_FIELD(mRb)
        .ENGINE_FIELD(mSinkRate)
        .ENGINE_FIELD(mRollRate)
        .ENGINE_FIELD(mPitchRate)
        .Method("OnSinking", static_cast<void (ShipMove::*)(float)>(&ShipMove::OnSinking))
        .Method("ShipIsLost", &ShipMove::ShipIsLost)
        .Method("Destroy", &ShipMove::Destroy);
}

void ShipMove::Awake() {
    // A body assigned in content takes precedence over the one found here.
    if (!mRb) mRb = GetComponent<engine::Rigidbody>();
}

void ShipMove::OnEnable() {
    if (engine::Rigidbody* rb = mRb.Get()) rb->SetIsKinematic(true);
    mRotAngle = 0;
    mIsSinking = false;
    mTorpedoed = false;
    mStuck = false;
    mRollPitchTimer = ROLL_PITCH_TIME;
}

bool ShipMove::OnDamageInfoCall(std::string_view method, const DamageInfo& info) {
    if (method != "OnSinking") return false;
    OnSinking(info);
    return true;
}

void ShipMove::OnSinking(const DamageTaker::DamageInfo& damageInfo) {
    ShipIsLost(static_cast<int>(damageInfo.projectileType));
}

void ShipMove::OnSinking(float /*pct*/) {
    // The factor is ignored, and NONE selects the pitching way down because it is not TORPEDO.
    ShipIsLost(static_cast<int>(ProjectileType::NONE));
}

void ShipMove::ShipIsLost(int hitBy) {
    // A dead taker reports every later hit as another kill: a ship already going down keeps its
    // seabed and the way it goes down (a late torpedo does not turn a pitching ship into a roll).
    if (mIsSinking) return;
    mIsSinking = true;
    engine::RaycastHit hit;
    const engine::Vector3 pos = GetTransform()->GetPosition();
    // Only the Terrain layer is tested, so colliders on other layers cannot pass for the seabed. A
    // ship at height 2 with terrain 30 below gets a seabed of -28.
    if (engine::Physics::Raycast(pos, engine::Vector3::down(), hit, engine::Physics::Infinity,
                                 engine::LayerMask::GetMask({"Terrain"}))) {
        mSeabed = pos.y - hit.distance;
    }
    if (hitBy == static_cast<int>(ProjectileType::TORPEDO)) mTorpedoed = true;
}

void ShipMove::Update() {
    if (mStuck) return;
    const float dt = ZennTime::deltaGameTime;
    if (mMoving) {
        // The delay runs only while the ship is moving, and mIsTurning then stays set, so the
        // countdown is not repeated.
        if (mTurning && !mIsTurning) {
            mTime2Turn -= dt;
            if (mTime2Turn <= 0) mIsTurning = true;
        }
        mFwdRate = mCruiseRate;
    } else {
        mFwdRate = 0;
    }
    if (mIsTurning) mRotAngle = mTurnRate * dt;

    engine::Transform* t = GetTransform();
    if (!mIsSinking) {
        t->Rotate(engine::Vector3(0, mRotAngle, 0), engine::Space::Self);
        t->Translate(engine::Vector3(0, 0, mFwdRate * dt), engine::Space::Self);
        return;
    }
    // The timer goes on below zero, which times the second half of the pitching: at the default
    // rate the nose drops 20 degrees between 40 and 0 and comes back between 0 and -40.
    mRollPitchTimer -= dt;
    if (!mTorpedoed) {
        // Positive x pitches the nose down: 40 s down, then 40 s back up.
        if (mRollPitchTimer > 0)
            t->Rotate(engine::Vector3(mPitchRate * dt, 0, 0), engine::Space::Self);
        else if (mRollPitchTimer > -ROLL_PITCH_TIME)
            t->Rotate(engine::Vector3(-mPitchRate * dt, 0, 0), engine::Space::Self);
    } else if (mRollPitchTimer > 0) {
        // At the default rate the roll ends at 35 degrees (0.875 x 40), and the ship keeps that
        // list.
        t->Rotate(engine::Vector3(0, 0, mRollRate * dt), engine::Space::Self);
    }
    // Self space makes a listing ship slide sideways as it sinks: at 35 degrees of roll, 0.5 m/s
    // gives about 0.41 m/s downward.
    t->Translate(engine::Vector3(0, mSinkRate * dt, 0), engine::Space::Self);
    // Tested after the move, so the ship may rest up to one step below the seabed height.
    if (mSeabed >= t->GetPosition().y) mStuck = true;
}
