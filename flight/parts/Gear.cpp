/*
 * Wraps one wheel's collider: classifies its ground contact, reports hard contacts, forwards
 * torques and spins the visible wheel. UpdateWheelState relies on the state left by its previous
 * call, so it must run repeatedly to keep mWheelState current.
 */
#include "flight/parts/Gear.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/Collider.hpp"

ENGINE_REGISTER_STRUCT(Gear) {
    type.ENGINE_FIELD(mSteerable)
        .ENGINE_FIELD(mWheel)
        .ENGINE_FIELD(mWheelState)
        .ENGINE_FIELD(mWheelCollider)
        .ENGINE_FIELD(mWheelSide)
        .ENGINE_FIELD(mOnHitLandHard);
}

engine::WheelCollider* Gear::LiveCollider() const {
    engine::WheelCollider* wc = mWheelCollider.Get();
    return wc && wc->IsActiveAndEnabled() ? wc : nullptr;
}

Gear::WheelState Gear::UpdateWheelState() {
    engine::WheelHit hit;
    engine::WheelCollider* wc = LiveCollider();
    if (!wc || !wc->GetGroundHit(hit)) {
        mWheelState = WheelState::NONE;
    } else if (hit.collider && hit.collider->GetGameObject()->GetLayer() == engine::Layer::Water) {
        mWheelState = WheelState::WATER;
    } else {
        // The old state is tested before it is overwritten below, so a wheel already on the ground
        // at its first evaluation raises nothing. A force of exactly 60000 does not count, and
        // water contact never gets here.
        if (mWheelState != WheelState::INITIAL && hit.force > HARD_CONTACT_FORCE) {
            // A copy: a listener may change the list.
            const std::vector<WheelContact> listeners = mOnContact;
            for (const WheelContact& l : listeners)
                if (l) l(hit.force);
        }
        mWheelState = WheelState::LAND;
    }
    return mWheelState;
}

bool Gear::IsGrounded() const {
    engine::WheelCollider* wc = LiveCollider();
    return wc && wc->IsGrounded();
}

void Gear::SetWheelDamp(float) {}

void Gear::ApplyBrakeTorque(float torque) {
    // Goes to the collider directly rather than through LiveCollider, so the torque is also passed
    // on while the collider is disabled.
    if (engine::WheelCollider* wc = mWheelCollider.Get()) wc->SetBrakeTorque(torque);
}

void Gear::ApplyMotorTorque(float torque) {
    if (engine::WheelCollider* wc = mWheelCollider.Get()) wc->SetMotorTorque(torque);
}

void Gear::SetWheelTorque(float torque) {
    ApplyMotorTorque(torque);
}

void Gear::RotateWheel() {
    engine::Transform* wheel = mWheel.Get();
    engine::WheelCollider* wc = mWheelCollider.Get();
    if (!wheel || !wc) return;
    // At 120 rpm and a 0.02 s frame this is 0.02 * 120 / 60 * 360 = 14.4 degrees, so it should run
    // once per frame.
    wheel->Rotate({engine::Time::DeltaTime() * wc->GetRpm() / 60.0f * 360.0f, 0, 0}, engine::Space::Self);
}
