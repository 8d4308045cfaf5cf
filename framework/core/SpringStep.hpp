#pragma once
// One step of a critically damped spring, with a rational approximation of the exponential decay.
// Shared by every float spring of the framework (FLTSPRING, BromLib::SPRINGFLOAT).
namespace SpringStep {

// Smallest smooth time used by the step, in seconds: a smaller one (or 0, negative or NaN)
// would divide by zero or reverse the spring, so it is raised to this.
inline constexpr float kMinSmoothTime = 1e-4f;

// Moves current toward target over dt seconds with the response time smoothTime (seconds);
// velocity is the spring's state in units per second. There is no maximum speed.
inline void Step(float& current, float& velocity, float target, float smoothTime, float dt) {
    if (!(smoothTime >= kMinSmoothTime)) smoothTime = kMinSmoothTime;
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    current = target + (change + temp) * decay;
}

}  // namespace SpringStep
