/*
 * Picks a value from the range, either at random or by a clamped fraction.
 */
#include "framework/core/FloatRange.hpp"

#include <algorithm>

#include "engine/math/Random.hpp"

float FloatRange::Random() const {
    return engine::Random::Range(min, max);
}

float FloatRange::Val(float t) const {
    // With 2 to 6, t = 0.25 gives 3 and t = 1.5 gives 6.
    return min + std::clamp(t, 0.0f, 1.0f) * (max - min);
}
