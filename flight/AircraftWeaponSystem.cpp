/*
 * Registers AircraftWeaponSystem by name, with no fields of its own.
 */
#include "flight/AircraftWeaponSystem.hpp"

#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(AircraftWeaponSystem) {}
