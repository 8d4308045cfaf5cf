#pragma once
// The engine's seedable random source. One process-wide generator serves the static calls
// (seed it with InitState for a repeatable run); RandomSource instances give private streams.
#include <cstdint>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 0x9E3779B97F4A7C15ull);
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive], both ends included.
    float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1], both ends included.
    float Value();

private:
    uint64_t mState[2] = {0, 0};  // xoroshiro128+ state words, seeded through splitmix64
};

class Random {
public:
    static void InitState(uint64_t seed);
    static RandomSource& Global();
    static int Range(int minInclusive, int maxExclusive) {
        return Global().Range(minInclusive, maxExclusive);
    }
    static float Range(float minInclusive, float maxInclusive) {
        return Global().Range(minInclusive, maxInclusive);
    }
    static float Value() { return Global().Value(); }
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    static Vector2 InsideUnitCircle();
    static Quaternion Rotation();
};

}  // namespace engine
