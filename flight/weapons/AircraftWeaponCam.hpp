#pragma once
// AircraftWeaponCam: the reconnaissance camera. It needs no ammunition and knows no heat, height or
// reload: while fire is held it takes one photograph ("PLYR_PHOTOGRAPH") each time its fire timer
// has run out, so at most one per fire period (capped at a second).
#include "flight/weapons/AircraftWeaponBase.hpp"

class AircraftWeaponCam : public AircraftWeaponBase {
public:
    bool CanFire() const override { return true; }
    void FireProjectile() override;
};
