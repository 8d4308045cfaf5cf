#include "framework/core/TweenClock.hpp"

float TweenClock::gTimeScale = 1.0f;
