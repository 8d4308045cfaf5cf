#pragma once
// The reasons a mission is lost, as the fail screen shows them.
#include <cstdint>

enum class FailState : int32_t {
    NONE = -1,  // no failure
    CRASHED = 0,
    BELLYLAND = 1,
    HEALTHZERO = 2,
    OUTOFBOUNDS = 3,
    TIMEDOUT = 4,
    TIMERZERO = 5,
    SHIPDESTROYED = 6,
    SHIPSDESTROYED = 7,
    ALLIESLOST = 8,
    GENERALFAILED = 9,
    LOCATIONLOST = 10,
    PLAYERSPOTTED = 11,
    FF_CRASHED = 12,
    FF_HEALTHZERO = 13,
    FF_OUTOFBOUNDS = 14,
};
