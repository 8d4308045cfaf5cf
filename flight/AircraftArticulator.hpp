#pragma once
// AircraftArticulator: the control-surface animator of an aircraft: moves ailerons, elevators, rudder, flaps,
// dive flaps and air brakes from the AircraftState. The aircraft contract holds and finds this component now;
// its behaviour is added with the aircraft visuals, which extend this class.
#include "engine/core/Component.hpp"

class AircraftArticulator : public engine::Component {};
