#pragma once
// AircraftWeaponSystem: the weapon system of an aircraft: its weapon packages, the active one and the fire
// and cycle requests. The aircraft contract holds and finds this component now; its behaviour is added with
// the weapon code, which extends this class.
#include "engine/core/Component.hpp"

class AircraftWeaponSystem : public engine::Component {};
