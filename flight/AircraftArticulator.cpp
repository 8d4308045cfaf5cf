/*
 * Registers AircraftArticulator by name, with no fields to load or save.
 */
#include "flight/AircraftArticulator.hpp"

#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(AircraftArticulator) {}
