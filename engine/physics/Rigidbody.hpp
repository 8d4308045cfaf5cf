#pragma once
// Rigidbody: the dynamic body of a game object, simulated by the runtime's physics world while it
// is enabled on an active object. Its pose is its transform's world pose: the world reads the
// transform before every step (so a pose written by code is followed, as a teleport) and writes it
// back after. Forces and torques gather here in world axes until the next physics step applies
// and clears them, whether they were added in FixedUpdate or in Update.
#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/physics/PhysicsMath.hpp"

namespace engine {

class Collider;
class PhysicsWorld;

// How an applied vector is read.
enum class ForceMode {
    Force = 0,           // a force in newtons, acting over the physics step (mass matters)
    Acceleration = 1,    // an acceleration in m/s², acting over the step (mass ignored)
    Impulse = 2,         // an impulse in N·s, acting at once (mass matters)
    VelocityChange = 3,  // a velocity change in m/s, acting at once (mass ignored)
};

class Rigidbody : public Component {
public:
    // Mass in kilograms; values below 1e-7 are raised to it with a logged warning, a non-finite
    // value is refused with a logged error.
    float GetMass() const { return mMass; }
    void SetMass(float mass);

    // Centre of mass in the object's local space (metres). By default it is the volume-weighted
    // centroid of the body's non-trigger colliders (the origin without any); setting it fixes it
    // until ResetCenterOfMass. A non-finite centre is refused with a logged error.
    const Vector3& GetCenterOfMass() const { return mCenterOfMass; }
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 GetWorldCenterOfMass() const;

    // Principal moments of inertia (kg·m²) about the centre of mass and the rotation of their axes
    // relative to the body. By default computed from the colliders (the body's mass shared by
    // volume); setting either fixes both until ResetInertiaTensor.
    const Vector3& GetInertiaTensor() const { return mInertiaTensor; }
    void SetInertiaTensor(const Vector3& tensor);
    const Quaternion& GetInertiaTensorRotation() const { return mInertiaTensorRotation; }
    void SetInertiaTensorRotation(const Quaternion& rotation);
    void ResetInertiaTensor();

    // Linear drag (1/s: the velocity loses drag x dt of itself per step) and angular drag (the same
    // for the angular velocity); negative values read as 0.
    float GetDrag() const { return mDrag; }
    void SetDrag(float drag) { mDrag = drag > 0 ? drag : 0; }
    float GetAngularDrag() const { return mAngularDrag; }
    void SetAngularDrag(float drag) { mAngularDrag = drag > 0 ? drag : 0; }
    bool GetUseGravity() const { return mUseGravity; }
    void SetUseGravity(bool use) { mUseGravity = use; }
    // A kinematic body is moved by code only (MovePosition, MoveRotation, its transform); it pushes
    // dynamic bodies but nothing pushes it.
    bool GetIsKinematic() const { return mIsKinematic; }
    void SetIsKinematic(bool kinematic);
    // Angular speed limit in rad/s (default 7).
    float GetMaxAngularVelocity() const { return mMaxAngularVelocity; }
    void SetMaxAngularVelocity(float w) { mMaxAngularVelocity = w > 0 ? w : 0; }
    // Contact solver passes for this body's contacts (at least 1; default 6).
    int GetSolverIterations() const { return mSolverIterations; }
    void SetSolverIterations(int n) { mSolverIterations = n > 1 ? n : 1; }

    // Linear velocity of the centre of mass in m/s and angular velocity in rad/s, world axes.
    // Setting either wakes the body. A non-finite velocity, force, torque, point or move given to a
    // body is refused (logged once a body) and the body keeps its motion.
    const Vector3& GetVelocity() const { return mVelocity; }
    void SetVelocity(const Vector3& v);
    const Vector3& GetAngularVelocity() const { return mAngularVelocity; }
    void SetAngularVelocity(const Vector3& w);
    // Velocity of the body at a world point: v + w x (point - world centre of mass).
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // A force through the centre of mass, in world axes or in the body's own axes.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // A torque about the centre of mass, in world axes or in the body's own axes. Acceleration and
    // velocity-change torques are angular accelerations (rad/s²) and angular velocity changes
    // (rad/s) whatever the inertia.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A force at a world point: the force itself plus the torque (point - world centre of mass) x
    // force, both read with the mode.
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);

    // What the next step applies, world axes. Force and Acceleration modes gather into the force
    // (N; an acceleration counts as mass x acceleration) and Force-mode torques into the torque
    // (N·m); Impulse and VelocityChange modes into the impulse (N·s; a velocity change counts as
    // mass x change) and Impulse-mode torques into the angular impulse (N·m·s).
    const Vector3& GetAccumulatedForce() const { return mForce; }
    const Vector3& GetAccumulatedTorque() const { return mTorque; }
    const Vector3& GetAccumulatedImpulse() const { return mImpulse; }
    const Vector3& GetAccumulatedAngularImpulse() const { return mAngularImpulse; }
    // Called by the physics step after it applied them.
    void ClearAccumulated();

    // A sleeping body is not integrated until something wakes it: a force, a velocity, a touch by a
    // moving body, a pose written by code. Bodies fall asleep after 0.5 s nearly at rest.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const { return mSleeping; }

    // The body's pose: its transform's world position and rotation.
    Vector3 GetPosition() const;
    Quaternion GetRotation() const;
    // Moves the body to the pose at the next step: a kinematic body sweeps there (pushing what is in
    // the way, with the velocity that takes it there in one step), a dynamic one is placed there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Accumulate(const Vector3& force, const Vector3& torque, ForceMode mode);
    // Content may hold a mass of 0 or non-finite mass properties: each is logged and replaced by
    // its default (1 kg, the centre and inertia following the colliders) before the body joins.
    void RefuseBadMassValues();

    // The fields come in the order the physics step's loops over the bodies read them, so that each
    // loop touches few cache lines per body: the pose read first (transform, written pose, mass
    // distribution, targets, step pose), the force integration next (inverse inertia, mass, drags,
    // velocities, accumulated forces), then the frame the colliders' shapes are placed in.
    Transform* mTransform = nullptr;  // its object's transform, kept while registered
    uint64_t mWrittenVersion = 0;     // the transform's pose version right after the last write
    Vector3 mWrittenPosition;         // pose written back by the last step
    Quaternion mWrittenRotation;      // pose written back by the last step

public:
    Vector3 mCenterOfMass;              // local space, metres
    Vector3 mInertiaTensor{1, 1, 1};    // principal moments, kg·m²
    Quaternion mInertiaTensorRotation;  // principal axes relative to the body

private:
    std::optional<Vector3> mTargetPosition;     // MovePosition for the next step
    std::optional<Quaternion> mTargetRotation;  // MoveRotation for the next step
    Vector3 mPosition;                          // world pose read at the start of the step
    Quaternion mRotation;                       // world pose read at the start of the step
    Vector3 mComOffset;                         // centre of mass from the origin, body axes, metres

public:
    bool mUseGravity = true;    // gravity pulls the body
    bool mIsKinematic = false;  // moved by code only

private:
    bool mSleeping = false;          // not integrated until woken
    bool mMoved = false;             // the step changed the pose (it is written back)
    bool mWritten = false;           // a pose has been written back
    bool mMassDirty = true;          // automatic mass properties need recomputing
    phys::Matrix3 mInvInertiaWorld;  // inverse inertia in world axes

public:
    float mMass = 1.0f;             // kilograms
    float mDrag = 0;                // linear drag, 1/s
    float mAngularDrag = 0.05f;     // angular drag, 1/s
    float mMaxAngularVelocity = 7;  // rad/s
    Vector3 mVelocity;              // m/s, world axes
    Vector3 mAngularVelocity;       // rad/s, world axes

private:
    Vector3 mForce;                // N, world axes, since the last step
    Vector3 mTorque;               // N·m, world axes, since the last step
    Vector3 mImpulse;              // N·s, world axes, since the last step
    Vector3 mAngularImpulse;       // N·m·s, world axes, since the last step
    Vector3 mAngularAcceleration;  // rad/s², world axes, since the last step
    Vector3 mAngularVelocityStep;  // rad/s, world axes, since the last step
    int mStillSteps = 0;           // consecutive steps nearly at rest
    int mSolverIndex = -1;         // index among the step's solver bodies

public:
    int mSolverIterations = 6;  // contact solver passes

private:
    // The frame its colliders' kept shapes are placed in, read from its transform at pose version
    // mFrameVersion: world position and rotation, the product of the local scales of the body's
    // object and its ancestors, and whether every ancestor's scale is uniform (otherwise a turn of
    // the body under its parent skews its colliders, and they are built from their transforms).
    bool mFrameValid = false;
    bool mFrameUniform = false;
    uint64_t mFrameVersion = 0;
    Vector3 mFramePosition;
    Quaternion mFrameRotation;
    Vector3 mFrameScale;

public:
    bool mAutoCenterOfMass = true;   // centre of mass follows the colliders
    bool mAutoInertiaTensor = true;  // inertia follows the colliders and the mass

private:
    // Physics world bookkeeping.
    int mDepth = 0;                  // hierarchy depth (parents are written back first)
    PhysicsWorld* mWorld = nullptr;  // the world this body is registered with, or null
    uint64_t mWorldId = 0;           // registration order in that world
    // The colliders that belong to it, in registration order.
    std::vector<Collider*> mOwnColliders;
    // True after a non-finite velocity, force or move was refused and logged (logged once a body).
    bool mRefusedNonFinite = false;
    // False (and the refusal logged) when the value given for `what` is not finite.
    bool AcceptFinite(bool finite, const char* what);
};

}  // namespace engine
