/*
 * Turns bank and pitch into opposing stick commands for the multiplexer, scaled by the two
 * factors.
 */
#include "flight/aircraft/AircraftAutoLevel.hpp"

#include <cmath>

#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/aircraft/AircraftInputMultiplexer.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/input/InputSettings.hpp"

ENGINE_REGISTER_COMPONENT(AircraftAutoLevel) {
    type.ENGINE_FIELD(rollFactor).ENGINE_FIELD(pitchFactor).ENGINE_FIELD(input).ENGINE_FIELD(aircraft);
}

using engine::Mathf;

void AircraftAutoLevel::SetAircraft(AircraftBase* a) {
    aircraft = a;
}

void AircraftAutoLevel::Update() {
    AircraftBase* a = aircraft.Get();
    AircraftInputMultiplexer* mux = input.Get();
    if (!a || !mux || !InputSettings::Current().casualMode) return;
    constexpr float kQuarterPi = Mathf::PI / 4;
    // A bank of 22.5 degrees is half of kQuarterPi, so a rollFactor of 0.5 gives an aileron of
    // -0.25.
    if (std::fabs(a->bRoll) > DEAD_BAND)
        mux->SetAileron(-Mathf::Clamp(a->bRoll / kQuarterPi, -1.0f, 1.0f) * rollFactor);
    // Positive bPitch is nose down, so the elevator keeps its sign where the aileron flips it.
    if (std::fabs(a->bPitch) > DEAD_BAND)
        mux->SetElevator(Mathf::Clamp(a->bPitch / kQuarterPi, -1.0f, 1.0f) * pitchFactor);
}
