#include "engine/math/Random.hpp"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// splitmix64: spreads a seed into well-mixed state words.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint64_t Rotl(uint64_t v, int k) {
    return (v << k) | (v >> (64 - k));
}

}  // namespace

RandomSource::RandomSource(uint64_t seed) {
    Seed(seed);
}

void RandomSource::Seed(uint64_t seed) {
    uint64_t x = seed;
    mState[0] = SplitMix64(x);
    mState[1] = SplitMix64(x);
    if (mState[0] == 0 && mState[1] == 0) mState[1] = 1;  // the all-zero state would stay zero
}

uint32_t RandomSource::NextU32() {
    // xoroshiro128+; the upper half of the sum is the well-distributed part.
    const uint64_t s0 = mState[0];
    uint64_t s1 = mState[1];
    const uint64_t result = s0 + s1;
    s1 ^= s0;
    mState[0] = Rotl(s0, 24) ^ s1 ^ (s1 << 16);
    mState[1] = Rotl(s1, 37);
    return static_cast<uint32_t>(result >> 32);
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-and-shift with rejection of the few low products that would bias the result.
    uint64_t m = static_cast<uint64_t>(NextU32()) * span;
    if (static_cast<uint32_t>(m) < span) {
        const uint32_t threshold = (0u - span) % span;
        while (static_cast<uint32_t>(m) < threshold)
            m = static_cast<uint64_t>(NextU32()) * span;
    }
    return static_cast<int>(minInclusive + static_cast<int64_t>(m >> 32));
}

float RandomSource::Value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 come up.
    return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
    const double t = Value();
    const float v = static_cast<float>(minInclusive + (double(maxInclusive) - minInclusive) * t);
    // Rounding must not step outside the range.
    const float lo = Mathf::Min(minInclusive, maxInclusive);
    const float hi = Mathf::Max(minInclusive, maxInclusive);
    return Mathf::Clamp(v, lo, hi);
}

void Random::InitState(uint64_t seed) {
    Global().Seed(seed);
}

RandomSource& Random::Global() {
    static RandomSource source;
    return source;
}

Vector3 Random::InsideUnitSphere() {
    // Rejection from the enclosing cube keeps the density uniform.
    for (;;) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        const float sqr = p.SqrMagnitude();
        if (sqr > 1e-4f && sqr <= 1.0f) return p / std::sqrt(sqr);
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Quaternion Random::Rotation() {
    // Uniform over all rotations from three uniform numbers (subgroup algorithm).
    const double u1 = Value(), u2 = Value(), u3 = Value();
    const double a = std::sqrt(1.0 - u1), b = std::sqrt(u1);
    const double t2 = 2.0 * std::numbers::pi * u2, t3 = 2.0 * std::numbers::pi * u3;
    return Quaternion::Normalize({static_cast<float>(a * std::sin(t2)), static_cast<float>(a * std::cos(t2)),
                                  static_cast<float>(b * std::sin(t3)),
                                  static_cast<float>(b * std::cos(t3))});
}

}  // namespace engine
