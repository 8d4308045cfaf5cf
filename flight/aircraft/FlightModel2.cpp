/*
 * Registers FlightModel2 under its base AircraftBase, with no fields added.
 */
#include "flight/aircraft/FlightModel2.hpp"

#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(FlightModel2) {
    type.Base<AircraftBase>();
}
