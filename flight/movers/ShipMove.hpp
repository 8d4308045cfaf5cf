#pragma once
// ShipMove: a ship that steams ahead, starts circling after a delay and sinks once destroyed, all
// on the game clock. The ship's destroy event that carries the damage record is wired (in content)
// to OnSinking; a torpedo kill makes it roll over while it sinks, any other kill makes it pitch
// nose down for ROLL_PITCH_TIME seconds and back for as long again. It sinks along its own up axis
// until it reaches the seabed found below it when it was lost (height 0 without terrain there),
// and stays there. Its rigid body, when it has one, is made kinematic: the ship is moved by code.
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "flight/damage/DamageTaker.hpp"

class ShipMove : public engine::Component, public DamageInfoListener {
public:
    static constexpr float ROLL_RATE = 0.875f;    // default roll rate of a torpedoed ship, degrees/s
    static constexpr float PITCH_RATE = 0.5f;     // default pitch rate of a sinking ship, degrees/s
    static constexpr float ROLL_PITCH_TIME = 40;  // seconds of rolling, or of pitching down (and back)

    bool mMoving = false;                     // steams ahead at mCruiseRate
    bool mTurning = false;                    // starts circling after mTime2Turn
    float mCruiseRate = 20;                   // forward speed, m/s
    float mTurnRate = 10;                     // turn rate while circling, degrees/s
    float mTime2Turn = 15;                    // seconds of cruising before it circles
    float mRotAngle = 0;                      // turn of the current frame, degrees
    engine::Ref<engine::Rigidbody> mRb;       // its own body (found when created if unset)
    float mFwdRate = 0;                       // forward speed of the current frame, m/s
    float mSinkRate = -0.5f;                  // speed along its own up axis while sinking, m/s
    bool mIsTurning = false;                  // circling
    bool mIsSinking = false;                  // lost and going down
    bool mTorpedoed = false;                  // lost to a torpedo: rolls instead of pitching
    bool mStuck = false;                      // on the seabed: nothing moves any more
    float mSeabed = 0;                        // world height of the seabed below it, metres
    float mRollRate = ROLL_RATE;              // roll rate while sinking torpedoed, degrees/s
    float mPitchRate = PITCH_RATE;            // pitch rate while sinking, degrees/s
    float mRollPitchTimer = ROLL_PITCH_TIME;  // seconds left of the roll or the pitch-down

    // The destroy event's record: ShipIsLost with the projectile type of the killing hit.
    void OnSinking(const DamageTaker::DamageInfo& damageInfo);
    // Only the health factor (a float-valued destroy event): lost to no particular projectile.
    void OnSinking(float pct);
    // Starts sinking; hitBy is a ProjectileType value (TORPEDO makes it roll). Ignored while it
    // is already sinking.
    void ShipIsLost(int hitBy);
    // Does nothing (kept for content bindings).
    void Destroy() {}

    bool OnDamageInfoCall(std::string_view method, const DamageInfo& info) override;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
