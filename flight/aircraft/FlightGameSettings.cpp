#include "flight/aircraft/FlightGameSettings.hpp"

#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(FlightGameSettings) {
    type.Field("mDiffCasual", &FlightGameSettings::mDiffCasual)
        .Field("mAutoGearUp", &FlightGameSettings::mAutoGearUp);
}

const FlightGameSettings& FlightGameSettings::Defaults() {
    // Never added to an object: only its two getters are used.
    static const FlightGameSettings kDefaults;
    return kDefaults;
}
