/*
 * Moves controls and pose between a snapshot and an aircraft that is only placed. Both directions
 * treat the two halves separately, so an aircraft without an input state still has its pose set
 * and saved.
 */
#include "flight/aircraft/AircraftUFS.hpp"

#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "flight/aircraft/AircraftState.hpp"

ENGINE_REGISTER_COMPONENT(AircraftUFS) {
    type.Base<AircraftBase>();
}

// The snapshot's flaps and velocities are not applied either; the state's flaps keep their value.
void AircraftUFS::SetStateSnapshot(const AircraftStateSnapshot& s, bool, bool) {
    if (AircraftState* st = inputState.Get()) {
        st->throttle = s.mThrottle;
        st->rudder = s.mRudder;
        st->aileron = s.mAileron;
        st->elevator = s.mElevator;
        st->gear = s.mGear;
        st->primaryFireRequest = s.mPrimaryFireRequest;
    }
    if (engine::Transform* t = GetTransform()) t->SetPositionAndRotation(s.mPosition, s.mRotation);
}

AircraftStateSnapshot AircraftUFS::SaveStateSnapshot() const {
    // Whatever is not filled in below keeps its default: velocities and flaps are not saved, and
    // without an input state the controls read 0 and false.
    AircraftStateSnapshot s;
    if (const AircraftState* st = inputState.Get()) {
        s.mThrottle = st->throttle;
        s.mRudder = st->rudder;
        s.mAileron = st->aileron;
        s.mElevator = st->elevator;
        s.mGear = st->gear;
        s.mPrimaryFireRequest = st->primaryFireRequest;
    }
    if (const engine::Transform* t = GetTransform()) {
        s.mPosition = t->GetLocalPosition();
        s.mRotation = t->GetLocalRotation();
    }
    return s;
}
