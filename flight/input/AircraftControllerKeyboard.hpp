#pragma once
// AircraftControllerKeyboard: a keyboard controller kept as scene data; it has no behaviour and the
// game does not place it (the game controller's input covers keyboards through the named axes).
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class AircraftInputMultiplexer;

class AircraftControllerKeyboard : public engine::Component {
public:
    static constexpr float mElevatorRate = 1;  // elevator per second of key hold
    static constexpr float mAileronRate = 1;   // aileron per second of key hold

    engine::Ref<AircraftInputMultiplexer> inputMultiplexer;  // the scene's multiplexer
    float mThrottleRate = 0.2f;                              // throttle per second of key hold
    float mElevatorSetting = 0;                              // elevator, -1..1
    float mAileronSetting = 0;                               // aileron, -1..1
    float mFlaps = 0;                                        // flaps, 0..1
};
