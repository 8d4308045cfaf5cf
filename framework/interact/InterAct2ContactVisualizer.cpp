/*
 * Animates a sphere with a countdown that OnEnable starts and Update runs down, then hands the
 * object to ReleaseEffectObject. OnEnable restarts the countdown, so a reused object plays again
 * from the start.
 */
#include "framework/interact/InterAct2ContactVisualizer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "framework/interact/InterActEffect.hpp"

ENGINE_REGISTER_TYPE_AS(Zenn::InterAct2ContactVisualizer, "InterAct2ContactVisualizer", __COUNTER__) {
    using Zenn::InterAct2ContactVisualizer;
    type.ENGINE_FIELD(sphereEnable)
        .ENGINE_FIELD(sphereLifespan)
        .ENGINE_FIELD(sphereSizeStart)
        .ENGINE_FIELD(sphereSizeEnd)
        .ENGINE_FIELD(sphereColorStart)
        .ENGINE_FIELD(sphereColorEnd)
        .ENGINE_FIELD(sphere)
        .ENGINE_FIELD(sphereRenderer);
}

namespace Zenn {

void InterAct2ContactVisualizer::Show(float t) {
    if (engine::Transform* s = sphere.Get()) {
        const float size = sphereSizeStart + (sphereSizeEnd - sphereSizeStart) * t;
        s->SetLocalScale(engine::Vector3(size, size, size));
    }
    if (engine::Renderer* r = sphereRenderer.Get())
        r->GetMaterial()->SetMainColor(engine::Color::LerpUnclamped(sphereColorStart, sphereColorEnd, t));
}

void InterAct2ContactVisualizer::OnEnable() {
    // With sphereEnable off the timer stays at -1, and the first Update releases the object.
    sphereTimer = -1;
    if (!sphereEnable) return;
    sphereTimer = sphereLifespan;
    if (!sphereRenderer && sphere)
        sphereRenderer.Reset(sphere->GetGameObject()->GetComponent<engine::Renderer>());
    Show(0);
}

void InterAct2ContactVisualizer::Update() {
    if (sphereEnable && sphereTimer >= 0) {
        // The timer is tested before it is reduced, so the frame that takes it below 0 still shows
        // the end state and the release follows on the next Update. With a lifespan of 0.5 and 0.2
        // left, t is 1 - 0.2 / 0.5 = 0.6, which scales a 0.5 to 3 sphere to 2.
        sphereTimer -= engine::Time::DeltaTime();
        // A lifespan of 0 (or less) shows the end state at once.
        Show(sphereLifespan > 0 ? engine::Mathf::Clamp01(1 - sphereTimer / sphereLifespan) : 1.0f);
        return;
    }
    ReleaseEffectObject(GetGameObject());
}

}  // namespace Zenn
