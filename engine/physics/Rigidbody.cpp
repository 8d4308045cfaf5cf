/*
 * Holds a body's mass properties and gathers velocities, forces and target poses for the physics
 * world's next step. OnEnable repairs bad mass values and then registers with the current world,
 * OnDisable leaves it, and the mass setters skip the refresh while mWorld is null. Force and
 * torque calls funnel into Accumulate, which sorts them by mode into six sums that
 * ClearAccumulated zeroes together. Non-finite motion input is stopped by AcceptFinite before it
 * changes any state.
 */
#include "engine/physics/Rigidbody.hpp"

#include <cmath>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/PhysicsWorld.hpp"

// Fields are registered as members, not through their setters, so a value written this way skips
// the setters' checks; RefuseBadMassValues repeats those for mass, centre and inertia.
ENGINE_REGISTER_TYPE_AS(engine::Rigidbody, "Rigidbody", __COUNTER__) {
    using engine::Rigidbody;
    type.ENGINE_FIELD(mMass);
    type.ENGINE_FIELD(mCenterOfMass);
    type.ENGINE_FIELD(mVelocity);
    type.ENGINE_FIELD(mAngularVelocity);
    type.ENGINE_FIELD(mDrag);
    type.ENGINE_FIELD(mAngularDrag);
    type.ENGINE_FIELD(mUseGravity);
    type.ENGINE_FIELD(mIsKinematic);
    type.ENGINE_FIELD(mMaxAngularVelocity);
    type.ENGINE_FIELD(mSolverIterations);
    type.ENGINE_FIELD(mAutoCenterOfMass);
    type.ENGINE_FIELD(mInertiaTensor);
    type.ENGINE_FIELD(mInertiaTensorRotation);
    type.ENGINE_FIELD(mAutoInertiaTensor);
}

namespace engine {

namespace {
constexpr float kMinMass = 1e-7f;  // kilograms; the smallest mass a body may have
}

void Rigidbody::SetMass(float mass) {
    // Tested before the minimum: infinity would pass that test, and NaN would be turned into the
    // minimum instead of being refused.
    if (!std::isfinite(mass)) {
        Log::Error("Rigidbody: mass " + std::to_string(mass) + " is not a number of kilograms; kept " +
                   std::to_string(mMass) + " kg");
        return;
    }
    if (!(mass >= kMinMass)) {
        // The limit is spelled out because std::to_string prints six decimals and would show 1e-7
        // as 0.000000; keep the text in step with kMinMass.
        Log::Warning("Rigidbody: mass " + std::to_string(mass) + " is below the minimum; set to 1e-7 kg");
        mass = kMinMass;
    }
    mMass = mass;
    // Automatic inertia depends on the mass, so it is refreshed; a tensor fixed by hand stays as
    // it is.
    if (mAutoInertiaTensor && mWorld) mWorld->RefreshMass(this);
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    if (!phys::IsFinite(local)) {
        Log::Error("Rigidbody: a non-finite centre of mass is refused; kept the current one");
        return;
    }
    mCenterOfMass = local;
    mAutoCenterOfMass = false;
}

void Rigidbody::ResetCenterOfMass() {
    mAutoCenterOfMass = true;
    if (mWorld) {
        mWorld->RefreshMass(this);
    } else {
        mCenterOfMass = Vector3::zero();
    }
}

void Rigidbody::SetInertiaTensor(const Vector3& tensor) {
    const float lo = 1e-7f;
    // A NaN component fails the comparison and becomes lo too: (0, 2, -1) is stored as (1e-7, 2,
    // 1e-7).
    mInertiaTensor =
        Vector3(tensor.x > lo ? tensor.x : lo, tensor.y > lo ? tensor.y : lo, tensor.z > lo ? tensor.z : lo);
    mAutoInertiaTensor = false;
}

void Rigidbody::SetInertiaTensorRotation(const Quaternion& rotation) {
    mInertiaTensorRotation = rotation.Normalized();
    // One flag covers moments and axes, so fixing the rotation also freezes the current moments.
    mAutoInertiaTensor = false;
}

void Rigidbody::ResetInertiaTensor() {
    mAutoInertiaTensor = true;
    if (mWorld) {
        mWorld->RefreshMass(this);
    } else {
        mInertiaTensor = Vector3(1, 1, 1);
        mInertiaTensorRotation = Quaternion::identity();
    }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Setting the same value again must not wake a sleeping body.
    if (kinematic == mIsKinematic) return;
    mIsKinematic = kinematic;
    // A body that fell asleep would otherwise hang where it is after turning dynamic, since
    // sleeping bodies are not integrated.
    if (!kinematic) WakeUp();
}

Vector3 Rigidbody::GetWorldCenterOfMass() const {
    const Transform* t = GetTransform();
    return t ? t->TransformPoint(mCenterOfMass) : mCenterOfMass;
}

// The caller does the test and passes the result; one flag serves every kind of input, so a
// refused force also silences the log for a later refused velocity.
bool Rigidbody::AcceptFinite(bool finite, const char* what) {
    if (finite) return true;
    // An infinite velocity grows the body's box over the whole world, and its contacts turn every
    // body it meets to NaN: refused, the body keeps what it had.
    if (!mRefusedNonFinite) {
        mRefusedNonFinite = true;
        const GameObject* go = GetGameObject();
        Log::Error("Rigidbody on '" + (go ? go->GetName() : std::string()) + "': a non-finite " + what +
                   " is refused; the body keeps its motion");
    }
    return false;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    // Returning here also skips WakeUp, so a refused value leaves a sleeping body asleep.
    if (!AcceptFinite(phys::IsFinite(v), "velocity")) return;
    mVelocity = v;
    WakeUp();
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!AcceptFinite(phys::IsFinite(w), "angular velocity")) return;
    mAngularVelocity = w;
    WakeUp();
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    // With no linear velocity, a spin of (0, 2, 0) and a point (3, 0, 0) from the centre give (0,
    // 0, -6) m/s.
    return mVelocity + Vector3::Cross(mAngularVelocity, worldPoint - GetWorldCenterOfMass());
}

void Rigidbody::Accumulate(const Vector3& force, const Vector3& torque, ForceMode mode) {
    // Force and torque are accepted or refused as a pair, so half of an off-centre push is never
    // applied.
    if (!AcceptFinite(phys::IsFinite(force) && phys::IsFinite(torque), "force or torque")) return;
    switch (mode) {
        case ForceMode::Force:
            mForce += force;
            mTorque += torque;
            break;
        case ForceMode::Acceleration:
            // The mass is taken at the time of the call: 10 m/s² on 2 kg adds 20 N, and a later
            // SetMass does not rescale it. The angular part has its own sum because no inertia is
            // applied to it here.
            mForce += force * mMass;
            mAngularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            mImpulse += force;
            mAngularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            mImpulse += force * mMass;
            mAngularVelocityStep += torque;
            break;
    }
    // A zero vector does not wake the body, so code that adds zero force every frame still lets it
    // sleep.
    if (force != Vector3::zero() || torque != Vector3::zero()) WakeUp();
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
    // Mass-free modes become a force or impulse of the whole body first, so the torque is a real
    // moment of that force.
    Vector3 f = force;
    // The mode is rewritten along with the vector, or Accumulate would multiply by the mass a
    // second time. For 2 kg, an acceleration (0, 0, 5) at arm (1, 0, 0) becomes force (0, 0, 10)
    // and torque (0, -10, 0).
    if (mode == ForceMode::Acceleration) {
        f = force * mMass;
        mode = ForceMode::Force;
    } else if (mode == ForceMode::VelocityChange) {
        f = force * mMass;
        mode = ForceMode::Impulse;
    }
    // A non-finite point makes the torque non-finite, so Accumulate refuses the whole push.
    const Vector3 arm = worldPoint - GetWorldCenterOfMass();
    Accumulate(f, Vector3::Cross(arm, f), mode);
}

// Any sum left out here would be applied again on the following step.
void Rigidbody::ClearAccumulated() {
    mForce = Vector3::zero();
    mTorque = Vector3::zero();
    mImpulse = Vector3::zero();
    mAngularImpulse = Vector3::zero();
    mAngularAcceleration = Vector3::zero();
    mAngularVelocityStep = Vector3::zero();
}

void Rigidbody::Sleep() {
    mSleeping = true;
    mStillSteps = 0;
    // Written directly, because SetVelocity and SetAngularVelocity would wake the body again.
    mVelocity = Vector3::zero();
    mAngularVelocity = Vector3::zero();
}

void Rigidbody::WakeUp() {
    mSleeping = false;
    // The count restarts, so a woken body must be still for the full period before it sleeps
    // again.
    mStillSteps = 0;
}

Vector3 Rigidbody::GetPosition() const {
    const Transform* t = GetTransform();
    return t ? t->GetPosition() : Vector3::zero();
}

Quaternion Rigidbody::GetRotation() const {
    const Transform* t = GetTransform();
    return t ? t->GetRotation() : Quaternion::identity();
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (!AcceptFinite(phys::IsFinite(position), "position to move to")) return;
    // Only the target is stored and the transform is untouched; a second call before the step
    // replaces the first.
    mTargetPosition = position;
    WakeUp();
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    // One test of the sum covers all four components, since NaN or infinity in any of them makes
    // the sum non-finite.
    if (!AcceptFinite(std::isfinite(rotation.x + rotation.y + rotation.z + rotation.w),
                      "rotation to move to"))
        return;
    mTargetRotation = rotation.Normalized();
    WakeUp();
}

// Needs an attached game object, whose name goes into the messages.
void Rigidbody::RefuseBadMassValues() {
    const std::string who = "Rigidbody on '" + GetGameObject()->GetName() + "': ";
    // Zero or negative mass becomes 1 kg here, while a tiny positive one such as 1e-9 is only
    // raised to the minimum.
    if (!std::isfinite(mMass) || !(mMass > 0)) {
        Log::Error(who + "mass " + std::to_string(mMass) + " is refused; it weighs 1 kg");
        mMass = 1;
    } else if (mMass < kMinMass) {
        Log::Warning(who + "mass " + std::to_string(mMass) + " is below the minimum; set to 1e-7 kg");
        mMass = kMinMass;
    }
    if (!phys::IsFinite(mCenterOfMass)) {
        Log::Error(who + "a non-finite centre of mass is refused; it follows the colliders");
        mCenterOfMass = Vector3::zero();
        mAutoCenterOfMass = true;
    }
    const Vector3& i = mInertiaTensor;
    // Moments and axes describe one tensor, so a bad value in either resets both.
    if (!phys::IsFinite(i) || !(i.x > 0 && i.y > 0 && i.z > 0) ||
        !std::isfinite(mInertiaTensorRotation.x + mInertiaTensorRotation.y + mInertiaTensorRotation.z +
                       mInertiaTensorRotation.w)) {
        Log::Error(who + "a non-finite or non-positive inertia tensor is refused; it follows the colliders");
        mInertiaTensor = Vector3(1, 1, 1);
        mInertiaTensorRotation = Quaternion::identity();
        mAutoInertiaTensor = true;
    }
}

void Rigidbody::OnEnable() {
    // Must come before AddBody, so the world never receives a bad mass or inertia.
    RefuseBadMassValues();
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddBody(this);
}

void Rigidbody::OnDisable() {
    // Uses the world the body joined, not PhysicsWorld::Current(), which may differ by now.
    if (mWorld) mWorld->RemoveBody(this);
}

}  // namespace engine
