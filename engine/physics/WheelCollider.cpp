/*
 * Registers the wheel's tunable fields and implements the parts that need no simulation step: the
 * friction curve, the torque setters and the read-outs of spin, contact and pose. The read-outs
 * only report members such as mSpin, mCompression and mHit, which PhysicsWorld can reach as a
 * friend. Enabling hands the wheel to the current world, and disabling takes it out of the world
 * held in mWorld.
 */
#include "engine/physics/WheelCollider.hpp"

#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

ENGINE_REGISTER_TYPE_AS(engine::JointSpring, "JointSpring", __COUNTER__) {
    type.ENGINE_FIELD(spring);
    type.ENGINE_FIELD(damper);
    type.ENGINE_FIELD(targetPosition);
}

ENGINE_REGISTER_TYPE_AS(engine::WheelFrictionCurve, "WheelFrictionCurve", __COUNTER__) {
    using engine::WheelFrictionCurve;
    type.ENGINE_FIELD(extremumSlip);
    type.ENGINE_FIELD(extremumValue);
    type.ENGINE_FIELD(asymptoteSlip);
    type.ENGINE_FIELD(asymptoteValue);
    type.ENGINE_FIELD(stiffness);
}

ENGINE_REGISTER_TYPE_AS(engine::WheelCollider, "WheelCollider", __COUNTER__) {
    using engine::WheelCollider;
    type.ENGINE_FIELD(mCenter);
    type.ENGINE_FIELD(mRadius);
    type.ENGINE_FIELD(mSuspensionDistance);
    type.ENGINE_FIELD(mMass);
    type.ENGINE_FIELD(mSuspensionSpring);
    type.ENGINE_FIELD(mForwardFriction);
    type.ENGINE_FIELD(mSidewaysFriction);
}

namespace engine {

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::fabs(slip);
    float value;
    if (s <= extremumSlip) {
        // With extremumSlip 0 only a slip of 0 gets here, and the test avoids dividing by zero.
        // With the default curve a slip of 0.2 gives 1.0 * 0.2 / 0.4 = 0.5.
        value = extremumSlip > 0 ? extremumValue * s / extremumSlip : extremumValue;
    } else if (s < asymptoteSlip) {
        // Both branch tests together make the divisor positive. By default a slip of 0.6 gives 1.0
        // - 0.5 * 0.2 / 0.4 = 0.75.
        value = extremumValue +
                (asymptoteValue - extremumValue) * (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    } else {
        value = asymptoteValue;
    }
    return value * stiffness;
}

void WheelCollider::SetMotorTorque(float torque) {
    // Runs before the wake test, because NaN compares unequal to 0 and would wake the body.
    if (!std::isfinite(torque)) torque = 0;
    if (torque != 0 && mBody) mBody->WakeUp();
    mMotorTorque = torque;
}

void WheelCollider::SetBrakeTorque(float torque) {
    if (!std::isfinite(torque)) torque = 0;
    mBrakeTorque = std::fabs(torque);
}

float WheelCollider::GetRpm() const {
    return mSpin * 60.0f / (2.0f * Mathf::PI);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!mGrounded) return false;
    hit = mHit;
    hit.collider = mGroundCollider.Get();
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform* t = GetTransform();
    const Vector3 up = t->Up();
    // mCenter is the fully compressed position, so the wheel hangs below it by the unused travel:
    // 0.3 travel with 0.1 compression puts it 0.2 m down.
    position = t->TransformPoint(mCenter) - up * (mSuspensionDistance - mCompression);
    rotation = Quaternion::AngleAxis(mSteerAngle, up) * t->GetRotation() *
               Quaternion::AngleAxis(mSpinAngle, Vector3::right());
}

void WheelCollider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddWheel(this);
}

void WheelCollider::OnDisable() {
    if (mWorld) mWorld->RemoveWheel(this);
}

}  // namespace engine
