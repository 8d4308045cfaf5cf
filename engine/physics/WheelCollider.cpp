#include "engine/physics/WheelCollider.hpp"

#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

ENGINE_REGISTER_TYPE_AS(engine::JointSpring, "JointSpring", __COUNTER__) {
    type.Field("spring", &engine::JointSpring::spring);
    type.Field("damper", &engine::JointSpring::damper);
    type.Field("targetPosition", &engine::JointSpring::targetPosition);
}

ENGINE_REGISTER_TYPE_AS(engine::WheelFrictionCurve, "WheelFrictionCurve", __COUNTER__) {
    using engine::WheelFrictionCurve;
    type.Field("extremumSlip", &WheelFrictionCurve::extremumSlip);
    type.Field("extremumValue", &WheelFrictionCurve::extremumValue);
    type.Field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip);
    type.Field("asymptoteValue", &WheelFrictionCurve::asymptoteValue);
    type.Field("stiffness", &WheelFrictionCurve::stiffness);
}

ENGINE_REGISTER_TYPE_AS(engine::WheelCollider, "WheelCollider", __COUNTER__) {
    using engine::WheelCollider;
    type.Field("mCenter", &WheelCollider::mCenter);
    type.Field("mRadius", &WheelCollider::mRadius);
    type.Field("mSuspensionDistance", &WheelCollider::mSuspensionDistance);
    type.Field("mMass", &WheelCollider::mMass);
    type.Field("mSuspensionSpring", &WheelCollider::mSuspensionSpring);
    type.Field("mForwardFriction", &WheelCollider::mForwardFriction);
    type.Field("mSidewaysFriction", &WheelCollider::mSidewaysFriction);
}

namespace engine {

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::fabs(slip);
    float value;
    if (s <= extremumSlip) {
        value = extremumSlip > 0 ? extremumValue * s / extremumSlip : extremumValue;
    } else if (s < asymptoteSlip) {
        value = extremumValue +
                (asymptoteValue - extremumValue) * (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    } else {
        value = asymptoteValue;
    }
    return value * stiffness;
}

void WheelCollider::SetMotorTorque(float torque) {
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
