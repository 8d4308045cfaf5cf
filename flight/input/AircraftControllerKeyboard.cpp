#include "flight/input/AircraftControllerKeyboard.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "flight/aircraft/AircraftInputMultiplexer.hpp"
#include "flight/aircraft/AircraftState.hpp"

ENGINE_REGISTER_COMPONENT(AircraftControllerKeyboard) {
    type.Field("inputMultiplexer", &AircraftControllerKeyboard::inputMultiplexer)
        .Field("mThrottleRate", &AircraftControllerKeyboard::mThrottleRate)
        .Field("mElevatorSetting", &AircraftControllerKeyboard::mElevatorSetting)
        .Field("mAileronSetting", &AircraftControllerKeyboard::mAileronSetting)
        .Field("mFlaps", &AircraftControllerKeyboard::mFlaps);
}
