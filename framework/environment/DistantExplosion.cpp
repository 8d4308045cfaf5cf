/*
 * Alternates a hidden delay with a visible fade, using two countdowns that Update steps. Enable
 * starts the delay; its expiry starts the fade, and the end of the fade calls Enable again.
 */
#include "framework/environment/DistantExplosion.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Random.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"

ENGINE_REGISTER_COMPONENT(DistantExplosion) {
    using D = DistantExplosion;
    type.ENGINE_FIELD(mDecayMin)
        .ENGINE_FIELD(mDecayMax)
        .ENGINE_FIELD(mDelayMin)
        .ENGINE_FIELD(mDelayMax)
        .ENGINE_FIELD(mRenderer)
        .ENGINE_FIELD(mRenderer2)
        .ENGINE_FIELD(mMaterial2)
        .Method("Enable", &D::Enable);
}

void DistantExplosion::Awake() {
    if (!mRenderer) mRenderer.Reset(GetGameObject()->GetComponent<engine::Renderer>());
    if (engine::Renderer* r = mRenderer.Get()) {
        mMaterial.Reset(r->GetMaterial());
        mColor = r->GetMaterial()->GetMainColor();
    }
    Enable();
}

void DistantExplosion::Enable() {
    mDelayTimer = engine::Random::Range(mDelayMin, mDelayMax);
    if (engine::Renderer* r = mRenderer.Get()) r->SetEnabled(false);
}

void DistantExplosion::Update() {
    const float dt = engine::Time::DeltaTime();
    engine::Renderer* r = mRenderer.Get();
    if (mDelayTimer > 0) {
        mDelayTimer -= dt;
        if (mDelayTimer <= 0) {
            mDecayTime = mDecayTimer = engine::Random::Range(mDecayMin, mDecayMax);
            if (r) r->SetEnabled(true);
        }
    }
    // A fade begun just above enters here in the same frame, so its first visible frame is written
    // with alpha 1, not the faint value left by the previous fade.
    if (mDecayTimer > 0) {
        if (engine::Material* m = mMaterial.Get()) {
            // mColor keeps the starting colour and only the copy's alpha changes: 0.2 s left of a
            // 0.8 s fade gives 0.25.
            engine::Color c = mColor;
            c.a = mDecayTime > 0 ? mDecayTimer / mDecayTime : 0;
            m->SetMainColor(c);
        }
        mDecayTimer -= dt;
        if (mDecayTimer <= 0) Enable();
    }
}
