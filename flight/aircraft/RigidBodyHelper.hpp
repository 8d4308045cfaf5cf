#pragma once
// RigidBodyHelper: tunes the rigid body beside it. Four frames after it starts (once the colliders
// have settled) it records the engine's automatic inertia tensor and, with mOverrideInertiaTensor,
// scales it by mOverrideFactor. Editor buttons recalculate or override the centre of mass and the
// inertia tensor and record the values in use. Every change keeps the body's velocity and angular
// velocity.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/physics/Rigidbody.hpp"

class RigidBodyHelper : public engine::Component {
public:
    static constexpr int SETTLE_FRAMES = 4;  // frames waited after the start before the tensor is read

    bool mOverrideCenterOfMass = false;           // apply mCenterOfMass when recalculating
    engine::Vector3 mCenterOfMass;                // manual centre of mass, body space, m
    engine::Vector3 mCenterOfMassAuto;            // the engine's automatic centre of mass, recorded
    engine::Vector3 mCenterOfMassRuntime;         // the centre of mass in use, recorded
    bool mOverrideInertiaTensor = false;          // scale (at start) or replace (button) the tensor
    float mOverrideFactor = 1;                    // scale of the automatic tensor at start
    engine::Vector3 mInertiaTensorAuto;           // the engine's automatic tensor, kg·m², recorded
    engine::Quaternion mInertiaTensorRotAuto;     // its rotation, recorded
    engine::Vector3 mInertiaTensorRuntime;        // the tensor in use, recorded
    engine::Quaternion mInertiaTensorRotRuntime;  // its rotation, recorded
    engine::Vector3 mInertiaTensor{1, 1, 1};      // manual tensor, kg·m²
    engine::Quaternion mInertiaTensorRot;         // manual tensor rotation
    engine::Ref<engine::Rigidbody> mRb;           // the body (own object)
    engine::Vector3 mVelSave;                     // velocity kept across a change, m/s
    engine::Vector3 mAngVelSave;                  // angular velocity kept across a change, rad/s

    // Editor buttons.
    void RecalcCenterOfMass();
    void RecalcInertiaTensor();
    // Records the values in use.
    void GetInfo();
    // Back to the automatic tensor.
    void AutoCalc();
    // Applies the manual tensor and rotation.
    void ManualOverride();

    void Awake() override;
    void Start() override;

private:
    engine::Routine SettleAndOverride();
    void SaveVelocities();
    void RestoreVelocities();
};
