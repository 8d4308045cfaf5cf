#pragma once
// AircraftControllerBase: an empty controller component; its start and per-frame hooks do nothing.
// Kept as scene data; the game does not use it.
#include "engine/core/Component.hpp"

class AircraftControllerBase : public engine::Component {};
