#include "engine/math/Mathf.hpp"

#include "engine/math/Noise.hpp"

namespace engine {

float Mathf::Round(float f) {
    float r = std::round(f);                                                    // halves away from zero...
    if (std::fabs(f - std::trunc(f)) == 0.5f) r = 2.0f * std::round(f * 0.5f);  // ...except to even
    return r;
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;  // no time passes: nothing moves, velocity kept
    smoothTime = Max(0.0001f, smoothTime);
    maxSpeed = Max(0.0f, maxSpeed);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Arrived or passed the target this step: stop exactly on it.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed,
                      deltaTime);
}

float Mathf::PerlinNoise(float x, float y) {
    // Unit gradients bound the 2D field by sqrt(0.5); scale that onto 0..1.
    return Clamp01(0.5f + Noise::Perlin2(x, y) * 0.70710678f);
}

}  // namespace engine
