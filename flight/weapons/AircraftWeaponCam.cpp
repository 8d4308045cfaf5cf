/*
 * Replaces the base shot entirely: it restarts the fire timer, counts the photograph and announces
 * it by message, leaving clip and heat alone.
 */
#include "flight/weapons/AircraftWeaponCam.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "framework/messages/Messages.hpp"

ENGINE_REGISTER_COMPONENT(AircraftWeaponCam) {
    type.Base<AircraftWeaponBase>();
}

void AircraftWeaponCam::FireProjectile() {
    if (mFireTimer != 0) return;
    mFireTimer = mFirePeriod;
    ++mAmmoUsed;
    PlayWeaponSound();
    MsgPlayerPhotograph::Send();
}
