#include "flight/aircraft/RigidBodyHelper.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(RigidBodyHelper) {
    using T = RigidBodyHelper;
    type.Field("mOverrideCenterOfMass", &T::mOverrideCenterOfMass)
        .Field("mCenterOfMass", &T::mCenterOfMass)
        .Field("mCenterOfMassAuto", &T::mCenterOfMassAuto)
        .Field("mCenterOfMassRuntime", &T::mCenterOfMassRuntime)
        .Field("mOverrideInertiaTensor", &T::mOverrideInertiaTensor)
        .Field("mOverrideFactor", &T::mOverrideFactor)
        .Field("mInertiaTensorAuto", &T::mInertiaTensorAuto)
        .Field("mInertiaTensorRotAuto", &T::mInertiaTensorRotAuto)
        .Field("mInertiaTensorRuntime", &T::mInertiaTensorRuntime)
        .Field("mInertiaTensorRotRuntime", &T::mInertiaTensorRotRuntime)
        .Field("mInertiaTensor", &T::mInertiaTensor)
        .Field("mInertiaTensorRot", &T::mInertiaTensorRot)
        .Field("mRb", &T::mRb)
        .Field("mVelSave", &T::mVelSave)
        .Field("mAngVelSave", &T::mAngVelSave)
        .Method("RecalcCenterOfMass", &T::RecalcCenterOfMass)
        .Method("RecalcInertiaTensor", &T::RecalcInertiaTensor)
        .Method("GetInfo", &T::GetInfo)
        .Method("AutoCalc", &T::AutoCalc)
        .Method("ManualOverride", &T::ManualOverride);
}

void RigidBodyHelper::Awake() {
    if (!mRb) mRb = GetComponent<engine::Rigidbody>();
}

void RigidBodyHelper::Start() {
    StartCoroutine(SettleAndOverride());
}

engine::Routine RigidBodyHelper::SettleAndOverride() {
    for (int i = 0; i < SETTLE_FRAMES; ++i)
        co_await engine::WaitForNextFrame{};
    engine::Rigidbody* rb = mRb.Get();
    if (!rb) co_return;
    SaveVelocities();
    rb->ResetInertiaTensor();
    mInertiaTensorAuto = rb->GetInertiaTensor();
    mInertiaTensorRotAuto = rb->GetInertiaTensorRotation();
    if (mOverrideInertiaTensor) rb->SetInertiaTensor(mInertiaTensorAuto * mOverrideFactor);
    mInertiaTensorRuntime = rb->GetInertiaTensor();
    mInertiaTensorRotRuntime = rb->GetInertiaTensorRotation();
    RestoreVelocities();
}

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

void RigidBodyHelper::ManualOverride() {
    engine::Rigidbody* rb = mRb.Get();
    if (!rb) return;
    SaveVelocities();
    rb->SetInertiaTensor(mInertiaTensor);
    rb->SetInertiaTensorRotation(mInertiaTensorRot);
    RestoreVelocities();
}
