/*
 * Keeps the snapshot from which an aircraft is spawned. Awake and Start write the marker's pose
 * into it, while GetFromAircraft and SetupVelocity fill in the values that the marker's transform
 * cannot supply.
 */
#include "flight/aircraft/AircraftStartPoint.hpp"

#include "engine/core/SceneQuery.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/aircraft/AircraftState.hpp"

ENGINE_REGISTER_COMPONENT(AircraftStartPoint) {
    type.ENGINE_FIELD(mState)
        .ENGINE_FIELD(mOnGround)
        .ENGINE_FIELD(mUseAircraftCruiseSpeed)
        .ENGINE_FIELD(mEnablePhysics)
        .ENGINE_FIELD(mRequestedSpeed)
        .Method("GetFromAircraft", &AircraftStartPoint::GetFromAircraft)
        .Method("SetupVelocity", &AircraftStartPoint::SetupVelocity);
}

void AircraftStartPoint::CapturePose() {
    engine::Transform* t = GetTransform();
    mState.mPosition = t->GetPosition();
    mState.mRotation = t->GetRotation();
}

void AircraftStartPoint::Awake() {
    CapturePose();
}

// Captures again so that a marker moved since Awake is stored at its new place; later moves are
// not followed.
void AircraftStartPoint::Start() {
    CapturePose();
}

void AircraftStartPoint::GetFromAircraft() {
    if (AircraftState* state = engine::FindInLiveScenes<AircraftState>()) mState.SetInputState(*state);
    AircraftBase* aircraft = engine::FindInLiveScenes<AircraftBase>();
    engine::Rigidbody* rb = aircraft ? aircraft->GetComponent<engine::Rigidbody>() : nullptr;
    // Without a rigid body the stored pose and velocities stay, though the controls may already
    // have been replaced.
    if (!rb) return;
    // This pose lasts only until the next CapturePose, which writes the marker's own over it; the
    // velocities remain.
    mState.mPosition = rb->GetTransform()->GetPosition();
    mState.mRotation = rb->GetTransform()->GetRotation();
    mState.mVelocity = rb->GetVelocity();
    mState.mAngularVelocity = rb->GetAngularVelocity();
    if (!mEnablePhysics) rb->SetIsKinematic(true);
}

void AircraftStartPoint::SetupVelocity() {
    // Uses the marker's present rotation, not the stored one: turned 90 degrees about the up axis,
    // a speed of 60 gives (60, 0, 0).
    mState.mVelocity = GetTransform()->GetRotation() * engine::Vector3(0, 0, mRequestedSpeed);
}
