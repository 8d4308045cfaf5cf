#include "flight/aircraft/FlightGameSettings.hpp"

#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(FlightGameSettings) {
    type.ENGINE_FIELD(mDiffCasual).ENGINE_FIELD(mAutoGearUp);
}

const FlightGameSettings& FlightGameSettings::Defaults() {
    // Never added to an object: only its two getters are used.
    static const FlightGameSettings kDefaults;
    return kDefaults;
}
