/*
 * Registers AircraftPropSpinner and binds its spin rate, target and easing velocity to field names
 * that must match stored content.
 */
#include "flight/AircraftPropSpinner.hpp"

#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(AircraftPropSpinner) {
    type.Field("mMinSpinRate", &AircraftPropSpinner::mMinSpinRate)
        .Field("mMinSpinRateTarget", &AircraftPropSpinner::mMinSpinRateTarget)
        .Field("mMinSpinRateVel", &AircraftPropSpinner::mMinSpinRateVel);
}
