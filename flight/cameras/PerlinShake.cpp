/*
 * Plays a timed shake as a coroutine that rewrites offset once per frame. It moves no transform
 * itself, so whoever reads offset has to apply it. Each way of starting a shake ends in the
 * PlayShake without arguments, which stops the running routine first, so two shakes do not write
 * offset in turn.
 */
#include "flight/cameras/PerlinShake.hpp"

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Noise.hpp"
#include "engine/math/Random.hpp"

ENGINE_REGISTER_COMPONENT(PerlinShake) {
    using T = PerlinShake;
    type.ENGINE_FIELD(duration)
        .ENGINE_FIELD(speed)
        .ENGINE_FIELD(magnitude)
        .ENGINE_FIELD(offset)
        .ENGINE_FIELD(test)
        .Method("PlayShake", static_cast<void (T::*)()>(&T::PlayShake));
}

namespace {
// Simplex noise mapped from -1..1 to 0..1.
float N(float x, float y, float z) {
    return (engine::Noise::Simplex3(x, y, z) + 1) * 0.5f;
}
}  // namespace

engine::Vector3 PerlinShake::OffsetAt(float s0, float elapsed) const {
    // The sine has a period of one second whatever the duration: the factor is 1 at 0.25 s and 0
    // at 0.5 s, and a longer shake goes on with the sign reversed.
    const float a = std::sin(2 * engine::Mathf::PI * elapsed) * magnitude;
    const float x = s0 + 2 * elapsed * speed;
    // Each component walks along a different noise axis, so the three do not move in step.
    return {(2 * N(x, 0, 0) - 1) * a, (2 * N(0, x, 0) - 1) * a, (2 * N(0, 0, x) - 1) * a};
}

void PerlinShake::PlayShake() {
    StopAllCoroutines();
    StartCoroutine(Shake());
}

void PerlinShake::PlayShake(float dur, float rate, float mag) {
    // The arguments overwrite the fields, so later shakes started without arguments reuse them.
    duration = dur;
    speed = rate;
    magnitude = mag;
    PlayShake();
}

void PerlinShake::Update() {
    if (!test) return;
    test = false;
    PlayShake();
}

engine::Routine PerlinShake::Shake() {
    float elapsed = 0;
    const float s0 = engine::Random::Range(-1000.0f, 1000.0f);
    while (elapsed < duration) {
        elapsed += engine::Time::DeltaTime();
        offset = OffsetAt(s0, elapsed);
        co_await engine::WaitForNextFrame{};
    }
    // The last offset computed in the loop is rarely exactly zero, so it is cleared here.
    offset = engine::Vector3::zero();
}
