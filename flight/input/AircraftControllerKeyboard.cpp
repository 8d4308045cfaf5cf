/*
 * Registers the multiplexer reference and four settings; no code here acts on them, so changing a
 * value moves nothing.
 */
#include "flight/input/AircraftControllerKeyboard.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "flight/aircraft/AircraftInputMultiplexer.hpp"
#include "flight/aircraft/AircraftState.hpp"

ENGINE_REGISTER_COMPONENT(AircraftControllerKeyboard) {
    type.ENGINE_FIELD(inputMultiplexer)
        .ENGINE_FIELD(mThrottleRate)
        .ENGINE_FIELD(mElevatorSetting)
        .ENGINE_FIELD(mAileronSetting)
        .ENGINE_FIELD(mFlaps);
}
