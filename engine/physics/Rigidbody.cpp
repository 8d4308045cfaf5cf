#include "engine/physics/Rigidbody.hpp"

#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_TYPE_AS(engine::Rigidbody, "Rigidbody", __COUNTER__) {
    type.Field("mMass", &engine::Rigidbody::mMass);
    type.Field("mCenterOfMass", &engine::Rigidbody::mCenterOfMass);
    type.Field("mVelocity", &engine::Rigidbody::mVelocity);
    type.Field("mAngularVelocity", &engine::Rigidbody::mAngularVelocity);
}

namespace engine {

namespace {
constexpr float kMinMass = 1e-7f;  // kilograms; the smallest mass a body may have
}

void Rigidbody::SetMass(float mass) {
    if (!(mass >= kMinMass)) {
        Log::Warning("Rigidbody: mass " + std::to_string(mass) + " is below the minimum; set to 1e-7 kg");
        mass = kMinMass;
    }
    mMass = mass;
}

Vector3 Rigidbody::GetWorldCenterOfMass() const {
    const Transform* t = GetTransform();
    return t ? t->TransformPoint(mCenterOfMass) : mCenterOfMass;
}

void Rigidbody::Accumulate(const Vector3& force, const Vector3& torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            mForce += force;
            mTorque += torque;
            break;
        case ForceMode::Acceleration:
            mForce += force * mMass;
            mTorque += torque;
            break;
        case ForceMode::Impulse:
            mImpulse += force;
            mAngularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            mImpulse += force * mMass;
            mAngularImpulse += torque;
            break;
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    Accumulate(force, Vector3::zero(), mode);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    const Transform* t = GetTransform();
    AddForce(t ? t->TransformDirection(force) : force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    Accumulate(Vector3::zero(), torque, mode);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    const Transform* t = GetTransform();
    AddTorque(t ? t->TransformDirection(torque) : torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    const Vector3 arm = worldPoint - GetWorldCenterOfMass();
    Accumulate(force, Vector3::Cross(arm, force), mode);
}

void Rigidbody::ClearAccumulated() {
    mForce = Vector3::zero();
    mTorque = Vector3::zero();
    mImpulse = Vector3::zero();
    mAngularImpulse = Vector3::zero();
}

}  // namespace engine
