#pragma once
// FlightModel2: an inert aircraft with the contract's base behaviour and no fields of its own.
#include "flight/aircraft/AircraftBase.hpp"

class FlightModel2 : public AircraftBase {};
