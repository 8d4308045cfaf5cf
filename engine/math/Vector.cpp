// The out-of-line vector operations (damping) shared by Vector2 and Vector3.
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
namespace {

// One damping step for any vector type with the usual operators; see Mathf::SmoothDamp.
template <typename V>
V SmoothDampVector(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;  // no time passes: nothing moves, velocity kept
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    maxSpeed = Mathf::Max(0.0f, maxSpeed);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const V originalTarget = target;
    const V change = V::ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    const V temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    V output = target + (change + temp) * decay;
    // Passed the target this step (the output lies beyond it as seen from current): stop on it.
    if (V::Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = V::zero();
    }
    return output;
}

}  // namespace

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    return SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    return SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace engine
