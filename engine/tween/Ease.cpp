/*
 * Turns linear progress into eased progress with one closed formula per curve. EaseValue clamps
 * its input, settles both ends itself and picks the formula; the three bounce curves share
 * OutBounce. Nothing is stored between calls.
 */
#include "engine/tween/Ease.hpp"

#include <cmath>

#include "engine/math/Mathf.hpp"

namespace engine {

namespace {

constexpr float kBack = 1.70158f;                    // overshoot of the Back curves (about 10 %)
constexpr float kBackInOut = kBack * 1.525f;         // the same overshoot for the in-out form
constexpr float kElastic = 2.0f * Mathf::PI / 3.0f;  // angular step of the Elastic ringing
// A full ring takes 4.5 units of 20 * t, that is 0.225 of the progress.
constexpr float kElasticInOut = 2.0f * Mathf::PI / 4.5f;

// Four parabolas with the same steepness, each moved to its own centre and raised so that
// neighbours meet at 1. This works because n equals d * d. For t = 0.5 the second arc applies: t
// becomes about -0.045, and the result is 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // Some formulas miss the ends slightly: InExpo would give 2^-10, about 0.001, at 0.
    t = Mathf::Clamp01(t);
    // The ends are exact for every curve, so a finished tween lands on its end value.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        // The in-out forms squeeze the in curve into the first half and its mirror image into the
        // second. Here t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InSine:
            return 1 - std::cos(t * Mathf::PI / 2);
        case Ease::OutSine:
            return std::sin(t * Mathf::PI / 2);
        case Ease::InOutSine:
            return -(std::cos(Mathf::PI * t) - 1) / 2;
        case Ease::InExpo:
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        // The negative square term wins early on: t = 0.5 gives about -0.088.
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return 1 + (kBack + 1) * std::pow(t - 1, 3.0f) + kBack * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f
                       ? (std::pow(2 * t, 2.0f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                       : (std::pow(2 * t - 2, 2.0f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
        // The offset 10.75 puts the sine at -1 when t = 1, so the curve arrives at exactly its
        // peak of 1.
        case Ease::InElastic:
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * kElastic);
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * kElastic) + 1;
        case Ease::InOutElastic:
            return t < 0.5f
                       ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2
                       : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2 +
                             1;
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        // Each half calls OutBounce with its own 0..1 range; t = 0.25 gives (1 - 0.765625) / 2,
        // about 0.117.
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that is no enumerator, which then moves linearly.
    return t;
}

}  // namespace engine
