/*
 * Gives an aircraft without a flight model its default behaviour. Calls about throttle, ignition,
 * gear and flaps go through inputState, and a missing state yields a neutral answer instead of a
 * failure. Throttle also goes on to a multiplexer, and ignition to the propeller spinners.
 * Operations that need a flight model have empty bodies here for subclasses to override.
 */
#include "flight/aircraft/AircraftBase.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "flight/aircraft/AircraftInputMultiplexer.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/aircraft/AircraftStateSnapshot.hpp"
#include "flight/parts/AircraftArticulator.hpp"
#include "flight/parts/AircraftPropSpinner.hpp"
#include "flight/weapons/AircraftWeaponSystem.hpp"

ENGINE_REGISTER_COMPONENT(AircraftBase) {
    type.ENGINE_FIELD(inputState)
        .ENGINE_FIELD(articulator)
        .ENGINE_FIELD(weaponSystem)
        .ENGINE_FIELD(mGroundSpawnOffset)
        .ENGINE_FIELD(mTimeScale)
        .ENGINE_FIELD(mRetractableGear)
        .ENGINE_FIELD(mHasArrestorHook)
        .ENGINE_FIELD(mHasFlapControl)
        .ENGINE_FIELD(mCruiseVelocity)
        .ENGINE_FIELD(bRoll)
        .ENGINE_FIELD(bPitch)
        .ENGINE_FIELD(mAoA)
        .ENGINE_FIELD(mAoACritical)
        .ENGINE_FIELD(mAoALateral)
        .ENGINE_FIELD(crashState)
        .ENGINE_FIELD(mIm);
}

void AircraftBase::InputMultiplexer(AircraftInputMultiplexer* im) {
    mIm = im;
}

void AircraftBase::SetStateSnapshot(const AircraftStateSnapshot&, bool, bool) {}

void AircraftBase::PlaceAtSnapshot(const AircraftStateSnapshot& s, bool onGround) {
    engine::Transform* t = GetTransform();
    t->SetPositionAndRotation(s.mPosition, s.mRotation);
    // The pose must be set first, because both corrections are in the object's own axes, and the
    // shift must precede the turn, which would swing those axes. A marker at local (0, -2, 0)
    // raises the aircraft by 2 along its own up axis.
    if (onGround && mGroundSpawnOffset) {
        t->Translate(-mGroundSpawnOffset->GetLocalPosition(), engine::Space::Self);
        t->Rotate(-mGroundSpawnOffset->GetLocalEulerAngles(), engine::Space::Self);
    }
}

AircraftInputMultiplexer* AircraftBase::GetInputMultiplexer() const {
    return GetComponent<AircraftInputMultiplexer>();
}

AircraftWeaponSystem* AircraftBase::GetWeaponSystem() {
    // A failed search leaves the reference empty, so the next call searches again.
    if (!weaponSystem) weaponSystem = GetComponent<AircraftWeaponSystem>();
    return weaponSystem.Get();
}

float AircraftBase::GetThrottle() const {
    return inputState ? inputState->throttle : 0.0f;
}

// NaN needs its own test: it fails both comparisons and would otherwise pass through unclamped.
// 1.4 becomes 1 and -0.2 becomes 0.
void AircraftBase::SetThrottle(float percent) {
    // A negative value and NaN give 0.
    const float t = std::isnan(percent) ? 0.0f : (percent < 0 ? 0.0f : (percent > 1 ? 1.0f : percent));
    if (inputState) inputState->throttle = t;
    // The player's multiplexer is a scene object, not on the aircraft: fall back to the bound one.
    AircraftInputMultiplexer* im = GetInputMultiplexer();
    if (!im) im = mIm.Get();
    if (im) im->SetThrottle(t);
}

void AircraftBase::SetFlightDeckWind(float) {}

void AircraftBase::SetArrestorHook(bool) {}

void AircraftBase::EngineOn(bool flag, bool seekValue) {
    // Ignition is stored even when there is no game object whose propellers could be set.
    if (inputState) inputState->ignition = flag;
    if (!GetGameObject()) return;
    const float idle = flag ? 50.0f : 0.0f;
    for (AircraftPropSpinner* spinner : GetGameObject()->GetComponents<AircraftPropSpinner>()) {
        if (seekValue) {
            spinner->SetTargetMinSpinRate(idle);
        } else {
            spinner->SetMinSpinRate(idle);
        }
    }
}

void AircraftBase::EnableInput(bool) {}

bool AircraftBase::GetGearDown() const {
    // Fixed gear is answered before the state is looked at, so it reads as down even without one;
    // retractable gear without a state reads as up.
    if (!mRetractableGear) return true;
    return inputState && inputState->gear;
}

bool AircraftBase::GetFlapState() const {
    return inputState && inputState->flaps > 0.5f;
}

void AircraftBase::SetEngineData(float) {}

void AircraftBase::SetArmorData(float) {}
