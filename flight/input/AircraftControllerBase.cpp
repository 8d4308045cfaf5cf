/*
 * Registers the empty component type, with no fields or methods listed.
 */
#include "flight/input/AircraftControllerBase.hpp"

#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(AircraftControllerBase) {}
