#pragma once
// GearController: a modular landing gear for an aircraft template: per-wheel records (Gear), gear
// raising and lowering through an animator ("GearUp" / "GearDown" states), automatic gear-up by
// height, differential turning torque, wheel brakes with a parking brake, and tyre-squeal sounds on
// hard contacts. Its inputs (turn, throttle, brakes, gear requests) are set through the setters.
//
// Per frame: wheel states; pending gear requests (only while not every wheel is on land); visible
// wheels spun; wake-up torque when standing with throttle; the animator's arrival at "GearDown" /
// "GearUp" ends a transition (without an animator a transition ends in the frame it starts).
// Per physics step: turning torque, then brakes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Animator.hpp"
#include "flight/parts/Gear.hpp"
#include "framework/audio/AudioEvent.hpp"

class GearController : public engine::Component {
public:
    static constexpr int RB_MAX_WHEEL_HIT = 20;        // not used
    static constexpr float WHEEL_DAMP_DEFAULT = 0.5f;  // not used
    static constexpr float STANDING_SPEED = 0.03f;  // m/s: slower than this on all wheels counts as standing
    static constexpr float WAKE_MOTOR_TORQUE = 0.00001f;  // N·m: keeps standing wheels awake under throttle
    static constexpr float SQUEAL_MIN_SPEED = 20;         // m/s: slower contacts make no squeal

    // Where the gear is.
    enum class GEARSTATE : int32_t {
        GS_EXTENDED = 0,    // down and locked
        GS_EXTENDING = 1,   // going down (animator on its way to "GearDown")
        GS_RETRACTING = 2,  // going up (animator on its way to "GearUp")
        GS_RETRACTED = 3,   // up; the wheel colliders are off
    };
    static constexpr int REQ_DOWN = 1;  // mReqGearState: lower the gear
    static constexpr int REQ_UP = 2;    // mReqGearState: raise the gear

    bool mRetractableGear = true;                // the gear can be raised
    int32_t mTerOnlyMask = 0;                    // layer mask; not used
    float mAsdFullBrakeTorque = 0.01f;           // brake torque at full wheel brakes, N·m
    float mAsdHalfBrakeTorque = 0.02f;           // not used
    float mTurningTorque = 10;                   // differential motor torque at full turn, N·m
    float mAsdDragGear = 0.1f;                   // drag coefficient of the extended gear
    float mGearUpAgl = 15;                       // automatic gear-up above this height, m
    float mAsdGroundAGL = 1.8f;                  // at or below this height the automatic gear-up re-arms, m
    float mWheelDampGround = 50;                 // extra brake torque when parked, N·m
    bool mDidRaiseGear = false;                  // the automatic gear-up has fired since it was re-armed
    bool mAutoGearUp = false;                    // raise the gear automatically after take-off
    engine::Ref<engine::Rigidbody> mAircraftRb;  // the aircraft's body (found above when empty)
    engine::Ref<engine::Animator> mAnimator;     // drives the gear states
    std::vector<Gear> mGears;                    // the wheels
    engine::Ref<engine::GameObject> hideWhenRetracted;  // shown while the gear is not retracted
    engine::Ref<engine::GameObject> showWhenRetracted;  // shown while it is retracted
    engine::Ref<AudioEvent> sfxGearUp;                  // gear going up
    engine::Ref<AudioEvent> sfxGearDown;                // gear going down
    engine::Ref<AudioEvent> sfxTireSquealHard;          // contact above hardImpactThresh
    engine::Ref<AudioEvent> sfxTireSquealSoft;          // other hard contacts
    float hardImpactThresh = 60000;                     // N: hard squeal above this
    bool mWheelsOnGround = false;                       // every wheel on land at the last frame
    GEARSTATE mGearState = GEARSTATE::GS_EXTENDED;      // where the gear is
    bool mWheelDampOn = false;                          // not used
    int mReqGearState = 0;      // pending request: REQ_DOWN, REQ_UP, anything else none
    float mTurn = 0;            // turn input, -1..1 (sign may flip, see FixedUpdate)
    float mThrottle = 0;        // throttle input, 0..1
    float mWheelBrakes = 0;     // wheel-brake input, 0..1
    std::string mTrigGearDown;  // animator trigger names (set when created)
    std::string mTrigGearUp;
    std::string mTrigGearRetract;
    std::string mTrigGearExtend;
    std::string mTrigGearSnapRetract;
    std::string mTrigGearSnapExtend;
    bool mForward = false;  // right wheels flip the turn's sign before use

    void SetTurn(float turn) { mTurn = turn; }
    void SetThrottle(float throttle) { mThrottle = throttle; }
    void SetWheelBrakes(float brakes) { mWheelBrakes = brakes; }
    // Requests the gear down or up; acted on once a wheel leaves the ground.
    void SetGearState(bool down) { mReqGearState = down ? REQ_DOWN : REQ_UP; }
    bool IsGearDown() const { return mGearState == GEARSTATE::GS_EXTENDED; }
    // mAsdDragGear while extended, else 0.
    float GetGearDrag() const { return IsGearDown() ? mAsdDragGear : 0.0f; }
    // Every wheel collider grounded (false without wheels).
    bool AllWheelsGrounded() const;
    // With mAutoGearUp: at or below mAsdGroundAGL re-arms; above mGearUpAgl, once per arming,
    // starts raising and returns true. False otherwise. agl in metres.
    bool DoAutoRaise(float agl);
    // Jump to retracted / extended at once; with an animator the snap trigger is set and the
    // transition triggers are reset.
    void SnapGearUp();
    void SnapGearDown();
    // Snaps up from RETRACTING or RETRACTED, down from EXTENDED or EXTENDING.
    void SnapGearToCurrentState();
    // Starts lowering (retractable, from RETRACTING or RETRACTED) or raising (retractable, from
    // EXTENDED or EXTENDING); anything else is ignored.
    void LowerGear();
    void RaiseGear();
    // The parts of a retracted gear: hideWhenRetracted / showWhenRetracted and the wheel colliders'
    // objects (off while retracted).
    void SetGearRetracted(bool retracted);
    // A hard contact of a wheel: the squeal at the aircraft, for speeds of 20 m/s or more.
    void OnWheelContact(float contactForce);

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    float Speed() const;
    void SetTrigger(const std::string& set, const std::string& reset1, const std::string& reset2);
};
