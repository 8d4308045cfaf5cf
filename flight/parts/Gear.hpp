#pragma once
// Gear: one wheel of a GearController (a plain record in its list): the wheel collider, the visible
// wheel, which side it sits on, and what it touched in the last evaluation. A wheel that lands hard
// (suspension force above HARD_CONTACT_FORCE after it has been evaluated once) tells its contact
// listeners the force; the gear controller listens to play the tyre squeal.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/ui/ValueEvent.hpp"

class Gear {
public:
    // What the wheel touched at its last evaluation.
    enum class WheelState : int32_t {
        INITIAL = 0,  // never evaluated
        NONE = 1,     // no ground contact
        LAND = 2,     // contact with anything not on the water layer
        WATER = 3,    // contact with the water layer (4)
    };
    // Where the wheel sits (decides the sign of differential turning torque).
    enum class WheelSide : int32_t {
        LEFT = 0,    // left of the centre line
        CENTER = 1,  // on the centre line (nose or tail wheel)
        RIGHT = 2,   // right of the centre line
    };
    // A contact listener: the suspension force of the hard contact, newtons.
    using WheelContact = std::function<void(float contactForce)>;

    static constexpr float HARD_CONTACT_FORCE = 60000;  // N: contact listeners hear forces above this

    bool mSteerable = false;                            // not used
    engine::Ref<engine::Transform> mWheel;              // the visible wheel, spun by RotateWheel
    WheelState mWheelState = WheelState::INITIAL;       // last evaluation
    engine::Ref<engine::WheelCollider> mWheelCollider;  // the wheel's collider
    WheelSide mWheelSide = WheelSide::LEFT;             // where it sits
    engine::ValueEvent<float> mOnHitLandHard;           // editor-bound hard-landing calls; not raised
    std::vector<WheelContact> mOnContact;               // contact listeners (code only, not copied)

    // Evaluates the ground contact into mWheelState, raising the contact listeners on a hard
    // contact on land. A missing, disabled or inactive wheel collider touches nothing.
    WheelState UpdateWheelState();
    // Forwarded to the wheel collider (nothing without one).
    bool IsGrounded() const;
    // The engine's wheel has no rolling damping of its own: the value is ignored. Parking friction
    // goes through brake torque instead (GearController's mWheelDampGround).
    void SetWheelDamp(float value);
    void ApplyBrakeTorque(float torque);
    void ApplyMotorTorque(float torque);
    // Motor torque, as ApplyMotorTorque.
    void SetWheelTorque(float torque);
    // Turns the visible wheel about its local x axis by the frame's share of the wheel's rpm.
    void RotateWheel();

private:
    engine::WheelCollider* LiveCollider() const;
};
