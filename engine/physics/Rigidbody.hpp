#pragma once
// Rigidbody: the dynamic body of a game object. It holds mass, centre of mass, velocities and the
// forces and torques applied since the last physics step, in world axes. The physics step that
// integrates them (and then clears them) is not part of this component yet: until it arrives the
// accumulated values are only gathered here, and velocities change only when set.
#include "engine/core/Component.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

// How an applied vector is read.
enum class ForceMode {
    Force = 0,           // a force in newtons, acting over the physics step (mass matters)
    Acceleration = 1,    // an acceleration in m/s², acting over the step (mass ignored)
    Impulse = 2,         // an impulse in N·s, acting at once (mass matters)
    VelocityChange = 3,  // a velocity change in m/s, acting at once (mass ignored)
};

class Rigidbody : public Component {
public:
    // Mass in kilograms; values below 1e-7 are raised to it with a logged warning.
    float GetMass() const { return mMass; }
    void SetMass(float mass);

    // Centre of mass in the object's local space (metres; default the origin) and in world space.
    const Vector3& GetCenterOfMass() const { return mCenterOfMass; }
    void SetCenterOfMass(const Vector3& local) { mCenterOfMass = local; }
    Vector3 GetWorldCenterOfMass() const;

    // Linear velocity in m/s and angular velocity in rad/s, world axes.
    const Vector3& GetVelocity() const { return mVelocity; }
    void SetVelocity(const Vector3& v) { mVelocity = v; }
    const Vector3& GetAngularVelocity() const { return mAngularVelocity; }
    void SetAngularVelocity(const Vector3& w) { mAngularVelocity = w; }

    // A force through the centre of mass, in world axes or in the body's own axes.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // A torque about the centre of mass, in world axes or in the body's own axes. Acceleration and
    // velocity-change torques are taken per unit inertia (the inertia tensor comes with the step).
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A force at a world point: the force itself plus the torque (point - world centre of mass) x
    // force, both read with the mode.
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);

    // What the next step applies, world axes. Force and Acceleration modes gather into the force
    // (N; an acceleration counts as mass x acceleration) and the torque (N·m); Impulse and
    // VelocityChange modes into the impulse (N·s; a velocity change counts as mass x change) and
    // the angular impulse (N·m·s).
    const Vector3& GetAccumulatedForce() const { return mForce; }
    const Vector3& GetAccumulatedTorque() const { return mTorque; }
    const Vector3& GetAccumulatedImpulse() const { return mImpulse; }
    const Vector3& GetAccumulatedAngularImpulse() const { return mAngularImpulse; }
    // Called by the physics step after it applied them.
    void ClearAccumulated();

    float mMass = 1.0f;        // kilograms
    Vector3 mCenterOfMass;     // local space, metres
    Vector3 mVelocity;         // m/s, world axes
    Vector3 mAngularVelocity;  // rad/s, world axes

private:
    void Accumulate(const Vector3& force, const Vector3& torque, ForceMode mode);

    Vector3 mForce;           // N, world axes, since the last step
    Vector3 mTorque;          // N·m, world axes, since the last step
    Vector3 mImpulse;         // N·s, world axes, since the last step
    Vector3 mAngularImpulse;  // N·m·s, world axes, since the last step
};

}  // namespace engine
