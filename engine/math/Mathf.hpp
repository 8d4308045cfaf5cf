#pragma once
// Scalar helpers for game code: clamping, interpolation, angle wrapping, damping, rounding.
// Angles are in degrees unless a name says Rad. Everything is deterministic and NaN-free on
// degenerate input (equal end points, zero lengths, a zero time step).
#include <cmath>
#include <limits>

namespace engine {

class Mathf {
public:
    static constexpr float PI = 3.14159265358979323846f;  // half a turn in radians
    static constexpr float Deg2Rad = PI / 180.0f;         // multiply degrees by this for radians
    static constexpr float Rad2Deg = 180.0f / PI;         // multiply radians by this for degrees
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();  // smallest positive float
    static constexpr float Infinity = std::numeric_limits<float>::infinity();   // positive infinity
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();  // negative infinity

    static float Abs(float f) { return std::fabs(f); }
    static int Abs(int v) { return v < 0 ? -v : v; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    static float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static int Clamp(int value, int min, int max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float f) { return std::exp(f); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float rad) { return std::sin(rad); }
    static float Cos(float rad) { return std::cos(rad); }
    static float Tan(float rad) { return std::tan(rad); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    // Interpolation with t clamped to 0..1.
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b as 0..1; 0 when a == b.
    static float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Interpolates angles (degrees) along the shortest way round; t clamped to 0..1.
    static float LerpAngle(float a, float b, float t) {
        float delta = Repeat(b - a, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return a + delta * Clamp01(t);
    }
    // Moves current towards target by at most maxDelta (a negative maxDelta moves away).
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    // As MoveTowards, for angles in degrees, taking the shortest way round.
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }
    // Wraps t into [0, length): t - floor(t / length) * length. 0 when length is not positive.
    static float Repeat(float t, float length) {
        if (!(length > 0.0f)) return 0.0f;
        const float r = t - std::floor(t / length) * length;
        if (r < 0.0f || r >= length) return 0.0f;  // rounding at the seam, e.g. t = -1e-9
        return r;
    }
    // Bounces t between 0 and length.
    static float PingPong(float t, float length) {
        const float r = Repeat(t, length * 2.0f);
        return length - std::fabs(r - length);
    }
    // Shortest signed difference target - current in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    // Hermite ease between from and to; t clamped to 0..1.
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // True when a and b differ by less than a millionth of the larger magnitude.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }

    // Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static float Round(float f);
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // The integer variants saturate at the int range and give 0 for NaN.
    static int RoundToInt(float f) { return ToInt(Round(f)); }
    static int FloorToInt(float f) { return ToInt(std::floor(f)); }
    static int CeilToInt(float f) { return ToInt(std::ceil(f)); }

    // Critically damped spring towards target. velocity (units per second) is carried between
    // calls; smoothTime (seconds, floored at 0.0001) is roughly the time to reach the target;
    // maxSpeed caps the speed; deltaTime is the step in seconds. A deltaTime of 0 (or less)
    // returns current and leaves velocity untouched. Never passes the target.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
        return SmoothDamp(current, target, velocity, smoothTime, Infinity, deltaTime);
    }
    // SmoothDamp for angles in degrees, along the shortest way round.
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed, float deltaTime);
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float deltaTime) {
        return SmoothDampAngle(current, target, velocity, smoothTime, Infinity, deltaTime);
    }

    // Classic 2D gradient noise mapped to 0..1 (0.5 on integer lattice points); period 256.
    static float PerlinNoise(float x, float y);

private:
    static int ToInt(float f) {
        if (std::isnan(f)) return 0;
        if (f >= 2147483647.0f) return std::numeric_limits<int>::max();
        if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
        return static_cast<int>(f);
    }
};

}  // namespace engine
