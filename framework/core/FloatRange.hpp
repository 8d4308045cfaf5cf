#pragma once
// A min/max pair edited on components: volume and pitch ranges, sensitivity ranges, random intervals.
#include "engine/math/Vector2.hpp"

struct FloatRange {
    float min = 0;  // lower end (same unit as the ranged value)
    float max = 0;  // upper end

    constexpr FloatRange() = default;
    constexpr FloatRange(float newMin, float newMax) : min(newMin), max(newMax) {}
    explicit constexpr FloatRange(const engine::Vector2& v) : min(v.x), max(v.y) {}

    // A uniform value between min and max, both ends included, from the engine's global random source.
    float Random() const;
    // min + clamp(t, 0, 1) * (max - min).
    float Val(float t) const;
    // min <= value <= max.
    bool Contains(float value) const { return min <= value && value <= max; }
    engine::Vector2 ToVector2() const { return {min, max}; }
};
