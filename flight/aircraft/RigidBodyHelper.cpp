/*
 * Wraps each change of the rigid body's mass properties between a save and a restore of its
 * velocities. Awake finds the body, and Start launches a coroutine that handles the inertia tensor
 * after the settling frames. The recalculating methods reset to the engine's value, record it,
 * apply the manual one if its flag is set, then record what is in use. Without a body, these paths
 * do nothing.
 */
#include "flight/aircraft/RigidBodyHelper.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(RigidBodyHelper) {
    using T = RigidBodyHelper;
    type.ENGINE_FIELD(mOverrideCenterOfMass)
        .ENGINE_FIELD(mCenterOfMass)
        .ENGINE_FIELD(mCenterOfMassAuto)
        .ENGINE_FIELD(mCenterOfMassRuntime)
        .ENGINE_FIELD(mOverrideInertiaTensor)
        .ENGINE_FIELD(mOverrideFactor)
        .ENGINE_FIELD(mInertiaTensorAuto)
        .ENGINE_FIELD(mInertiaTensorRotAuto)
        .ENGINE_FIELD(mInertiaTensorRuntime)
        .ENGINE_FIELD(mInertiaTensorRotRuntime)
        .ENGINE_FIELD(mInertiaTensor)
        .ENGINE_FIELD(mInertiaTensorRot)
        .ENGINE_FIELD(mRb)
        .ENGINE_FIELD(mVelSave)
        .ENGINE_FIELD(mAngVelSave)
        .Method("RecalcCenterOfMass", &T::RecalcCenterOfMass)
        .Method("RecalcInertiaTensor", &T::RecalcInertiaTensor)
        .Method("GetInfo", &T::GetInfo)
        .Method("AutoCalc", &T::AutoCalc)
        .Method("ManualOverride", &T::ManualOverride);
}

void RigidBodyHelper::Awake() {
    // A body assigned beforehand is kept; only an empty reference is filled from the same object.
    if (!mRb) mRb = GetComponent<engine::Rigidbody>();
}

void RigidBodyHelper::Start() {
    StartCoroutine(SettleAndOverride());
}

engine::Routine RigidBodyHelper::SettleAndOverride() {
    for (int i = 0; i < SETTLE_FRAMES; ++i)
        co_await engine::WaitForNextFrame{};
    // Fetched after the wait, so the null check covers the state at this moment, not the one at
    // Start.
    engine::Rigidbody* rb = mRb.Get();
    if (!rb) co_return;
    SaveVelocities();
    rb->ResetInertiaTensor();
    mInertiaTensorAuto = rb->GetInertiaTensor();
    mInertiaTensorRotAuto = rb->GetInertiaTensorRotation();
    // The factor multiplies the tensor just reset, so it does not compound: (2, 4, 6) with 1.5
    // gives (3, 6, 9). The rotation stays automatic.
    if (mOverrideInertiaTensor) rb->SetInertiaTensor(mInertiaTensorAuto * mOverrideFactor);
    mInertiaTensorRuntime = rb->GetInertiaTensor();
    mInertiaTensorRotRuntime = rb->GetInertiaTensorRotation();
    RestoreVelocities();
}

// There is one pair of saved values, so save and restore pairs must not nest: a second save
// overwrites the first.
void RigidBodyHelper::SaveVelocities() {
    if (const engine::Rigidbody* rb = mRb.Get()) {
        mVelSave = rb->GetVelocity();
        mAngVelSave = rb->GetAngularVelocity();
    }
}

void RigidBodyHelper::RestoreVelocities() {
    if (engine::Rigidbody* rb = mRb.Get()) {
        rb->SetVelocity(mVelSave);
        rb->SetAngularVelocity(mAngVelSave);
    }
}

void RigidBodyHelper::RecalcCenterOfMass() {
    engine::Rigidbody* rb = mRb.Get();
    if (!rb) return;
    SaveVelocities();
    // Without this reset, an earlier override would be recorded as the automatic value.
    rb->ResetCenterOfMass();
    mCenterOfMassAuto = rb->GetCenterOfMass();
    if (mOverrideCenterOfMass) rb->SetCenterOfMass(mCenterOfMass);
    mCenterOfMassRuntime = rb->GetCenterOfMass();
    RestoreVelocities();
}

void RigidBodyHelper::RecalcInertiaTensor() {
    engine::Rigidbody* rb = mRb.Get();
    if (!rb) return;
    SaveVelocities();
    rb->ResetInertiaTensor();
    mInertiaTensorAuto = rb->GetInertiaTensor();
    mInertiaTensorRotAuto = rb->GetInertiaTensorRotation();
    // Unlike the start-up path, this replaces the tensor and its rotation; mOverrideFactor plays
    // no part.
    if (mOverrideInertiaTensor) {
        rb->SetInertiaTensor(mInertiaTensor);
        rb->SetInertiaTensorRotation(mInertiaTensorRot);
    }
    mInertiaTensorRuntime = rb->GetInertiaTensor();
    mInertiaTensorRotRuntime = rb->GetInertiaTensorRotation();
    RestoreVelocities();
}

void RigidBodyHelper::GetInfo() {
    const engine::Rigidbody* rb = mRb.Get();
    if (!rb) return;
    mCenterOfMassRuntime = rb->GetCenterOfMass();
    mInertiaTensorRuntime = rb->GetInertiaTensor();
    mInertiaTensorRotRuntime = rb->GetInertiaTensorRotation();
}

void RigidBodyHelper::AutoCalc() {
    engine::Rigidbody* rb = mRb.Get();
    if (!rb) return;
    SaveVelocities();
    rb->ResetInertiaTensor();
    RestoreVelocities();
}

// Applies the manual values whatever mOverrideInertiaTensor says.
void RigidBodyHelper::ManualOverride() {
    engine::Rigidbody* rb = mRb.Get();
    if (!rb) return;
    SaveVelocities();
    rb->SetInertiaTensor(mInertiaTensor);
    rb->SetInertiaTensorRotation(mInertiaTensorRot);
    RestoreVelocities();
}
