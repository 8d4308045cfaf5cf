#pragma once
// AircraftStartPoint: a marker in a mission scene from which aircraft are spawned and respawned.
// Its snapshot always carries the marker's own world pose (written when it is created and again
// when it starts); velocities and controls keep what the content stored.
#include "engine/core/Component.hpp"
#include "flight/aircraft/AircraftStateSnapshot.hpp"

class AircraftStartPoint : public engine::Component {
public:
    AircraftStateSnapshot mState;         // pose, velocity and controls given to a spawned aircraft
    bool mOnGround = true;                // a runway, deck or water spawn
    bool mUseAircraftCruiseSpeed = true;  // start at the aircraft's cruise speed along its nose
    bool mEnablePhysics = false;          // leave the aircraft simulated (else frozen) after placement
    float mRequestedSpeed = 0;            // m/s, used only by SetupVelocity

    bool OnGround() const { return mOnGround; }

    // Editor button: the controls of the first AircraftState in the scenes and the pose and
    // velocities of the first AircraftBase's rigid body go into mState; that body turns kinematic
    // when mEnablePhysics is false.
    void GetFromAircraft();
    // Editor button: the snapshot's velocity = marker rotation applied to (0, 0, mRequestedSpeed).
    void SetupVelocity();

    void Awake() override;
    void Start() override;

private:
    void CapturePose();
};
