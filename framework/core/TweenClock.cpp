/*
 * Keeps no copy of the scale, so reads also see values set directly on engine::Tweens.
 */
#include "framework/core/TweenClock.hpp"

#include "engine/tween/Tweens.hpp"

float TweenClock::GetTimeScale() {
    return engine::Tweens::TimeScale();
}

void TweenClock::SetTimeScale(float scale) {
    engine::Tweens::SetTimeScale(scale);
}
