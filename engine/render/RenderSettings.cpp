/*
 * Holds one process-wide settings object, created on first use and reset in place so references
 * from Get stay valid, and computes fog from it.
 */
#include "engine/render/RenderSettings.hpp"

#include <cmath>

#include "engine/math/Mathf.hpp"

namespace engine {

RenderSettings::State& RenderSettings::Get() {
    static State state;
    return state;
}

void RenderSettings::Reset() {
    Get() = State();
}

float RenderSettings::FogAmount(float distance) {
    const State& s = Get();
    if (!s.fog) return 0;
    const float d = std::max(distance, 0.0f);
    switch (s.fogMode) {
        case FogMode::Linear: {
            const float span = s.fogEndDistance - s.fogStartDistance;
            // A zero or reversed span becomes a hard step at the end distance instead of a
            // division by zero.
            if (span <= 0) return d >= s.fogEndDistance ? 1.0f : 0.0f;
            // From 0 to 300 m, a distance of 75 m gives 0.25.
            return Mathf::Clamp01((d - s.fogStartDistance) / span);
        }
        case FogMode::Exponential:
            return 1.0f - std::exp(-s.fogDensity * d);
        case FogMode::ExponentialSquared: {
            const float x = s.fogDensity * d;
            return 1.0f - std::exp(-x * x);
        }
    }
    return 0;
}

}  // namespace engine
