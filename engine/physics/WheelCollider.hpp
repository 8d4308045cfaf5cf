#pragma once
// WheelCollider: a wheel on a raycast suspension, pushing on the nearest Rigidbody above it. Each
// physics step it casts from the mount point (mCenter, the wheel centre at full compression) down
// its object's -up axis over mSuspensionDistance + mRadius. When grounded, the suspension pushes
// along the object's up axis with
//   F = max(0, sprungMass·|g| + spring·(x − targetPosition·travel) + damper·dx/dt),
// x being the compression from full extension (so a loaded wheel rests at its target position),
// and the tyre adds forward and sideways friction limited by the friction curves times F. Motor
// torque spins the wheel, brake torque slows its spin; the wheel's spin and the ground speed are
// tied by the forward friction. A wheel raises no contact callbacks.
#include "engine/core/Component.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;

struct JointSpring {
    float spring = 35000;         // spring rate, N/m
    float damper = 4500;          // damping, N·s/m
    float targetPosition = 0.5f;  // rest point under load: 0 fully extended .. 1 fully compressed
};

// Friction coefficient against slip: rises linearly from 0 to the extremum, then linearly to the
// asymptote, then stays; the result is scaled by stiffness.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;    // slip of the peak
    float extremumValue = 1.0f;   // coefficient at the peak
    float asymptoteSlip = 0.8f;   // slip from which the coefficient stays at the asymptote
    float asymptoteValue = 0.5f;  // coefficient when sliding
    float stiffness = 1.0f;       // multiplier of the whole curve

    float Evaluate(float slip) const;
};

struct WheelHit {
    Vector3 point;                 // world contact point, metres
    Vector3 normal;                // ground normal there
    float force = 0;               // suspension force, newtons
    Collider* collider = nullptr;  // the ground collider
    float forwardSlip = 0;         // (spin speed − ground speed) / max(|ground speed|, 0.1 m/s)
    float sidewaysSlip = 0;        // sideways speed / max(|forward speed|, 0.1 m/s)
    Vector3 forwardDir;            // rolling direction on the ground
    Vector3 sidewaysDir;           // the wheel's right on the ground
};

class WheelCollider : public Component {
public:
    // Torques about the axle in N·m (motor: positive drives forward; brake: magnitude, slows the spin).
    float GetMotorTorque() const { return mMotorTorque; }
    void SetMotorTorque(float torque);
    float GetBrakeTorque() const { return mBrakeTorque; }
    void SetBrakeTorque(float torque);
    // Steering in degrees about the object's up axis (positive turns the wheel towards +x).
    float GetSteerAngle() const { return mSteerAngle; }
    void SetSteerAngle(float degrees) { mSteerAngle = degrees; }
    // Spin in revolutions per minute (positive rolling forward).
    float GetRpm() const;
    bool IsGrounded() const { return mGrounded; }
    // The last step's ground contact; false (hit untouched) when airborne.
    bool GetGroundHit(WheelHit& hit) const;
    // The share of the body's mass this wheel carries at rest, kilograms.
    float GetSprungMass() const { return mSprungMass; }
    // Where the wheel's centre is (on the suspension) and how it is turned (steer and spin).
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;

    void OnEnable() override;
    void OnDisable() override;

    Vector3 mCenter;                      // mount point in the object's local space, metres
    float mRadius = 0.5f;                 // wheel radius, metres
    float mSuspensionDistance = 0.3f;     // suspension travel, metres
    float mMass = 20;                     // wheel mass, kg (spin inertia 0.5·m·r²)
    JointSpring mSuspensionSpring;        // suspension spring and damper
    WheelFrictionCurve mForwardFriction;  // along the rolling direction
    WheelFrictionCurve mSidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};  // across it

private:
    friend class PhysicsWorld;
    float mMotorTorque = 0;          // N·m
    float mBrakeTorque = 0;          // N·m
    float mSteerAngle = 0;           // degrees
    float mSpin = 0;                 // axle angular speed, rad/s
    float mSpinAngle = 0;            // accumulated spin, degrees (for the pose)
    float mCompression = 0;          // metres from full extension
    bool mGrounded = false;          // the last step's ray found ground
    WheelHit mHit;                   // the last step's ground contact
    Ref<Collider> mGroundCollider;   // the last step's ground collider
    float mSprungMass = 0;           // kg
    PhysicsWorld* mWorld = nullptr;  // the world this wheel is registered with
    Rigidbody* mBody = nullptr;      // the body it pushes, or null
};

}  // namespace engine
