/*
 * Shakes the main camera by writing its world position from a coroutine. The camera and its
 * starting position are taken once, when the routine begins.
 */
#include "flight/cameras/RandomShake.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Random.hpp"
#include "engine/render/Camera.hpp"

ENGINE_REGISTER_COMPONENT(RandomShake) {
    type.ENGINE_FIELD(duration).ENGINE_FIELD(magnitude).ENGINE_FIELD(test);
}

float RandomShake::Damping(float fraction) {
    // At fraction 0.75 the clamped term is 0 and the result 1; at 0.9 the term is 0.6, which
    // leaves 0.4.
    return 1.0f - engine::Mathf::Clamp(4.0f * fraction - 3.0f, 0.0f, 1.0f);
}

void RandomShake::PlayShake() {
    StartCoroutine(Shake());
}

void RandomShake::Update() {
    test = false;
}

engine::Routine RandomShake::Shake() {
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) co_return;
    engine::Ref<engine::Transform> t = cam->GetTransform();
    const engine::Vector3 start = t->GetPosition();
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += engine::Time::DeltaTime();
        const float m = magnitude * Damping(duration > 0 ? elapsed / duration : 1.0f);
        // The camera may have been destroyed during the wait, so the weak reference is tested
        // again on each pass before it is used.
        if (!t) co_return;
        t->SetPosition({engine::Random::Range(-m, m), engine::Random::Range(-m, m), start.z});
        co_await engine::WaitForNextFrame{};
    }
    if (t) t->SetPosition(start);
}
