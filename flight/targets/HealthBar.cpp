/*
 * Lends pooled health bars to targets and keeps each one over its target on the screen. A caller
 * spawns a bar, sets its value and despawns it when done; meanwhile the late update projects the
 * followed transform through the main camera every frame.
 */
#include "flight/targets/HealthBar.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Camera.hpp"

ENGINE_REGISTER_COMPONENT(HealthBar) {
    type.ENGINE_FIELD(mAttachTo)
        .ENGINE_FIELD(mYOffset)
        .ENGINE_FIELD(mValue)
        .ENGINE_FIELD(mScreenOffset)
        .ENGINE_FIELD(mBackground)
        .ENGINE_FIELD(mFullBar)
        .Method("SetValue", &HealthBar::SetValue)
        .Method("Despawn", &HealthBar::Despawn);
}

HealthBar* HealthBar::Spawn(HealthBar* templ, engine::Transform* attachTo, float yOffset) {
    if (!templ) return nullptr;
    engine::GameObject* go = engine::ObjectPools::Get(POOL).Spawn(templ->GetGameObject());
    if (!go) return nullptr;
    auto* bar = go->GetComponent<HealthBar>();
    if (!bar) return nullptr;
    // Only the followed transform and height are set here. The value and fill stay as the instance
    // has them, so the caller sets the value next.
    bar->mAttachTo = attachTo;
    bar->mYOffset = yOffset;
    return bar;
}

void HealthBar::Despawn() {
    mAttachTo.Reset();
    engine::ObjectPools::Get(POOL).Despawn(GetGameObject());
}

void HealthBar::SetValue(float v) {
    mValue = v;
    if (mFullBar) mFullBar->fillAmount = v;
}

void HealthBar::ShowImages(bool visible) {
    if (mBackground) mBackground->SetEnabled(visible);
    if (mFullBar) mFullBar->SetEnabled(visible);
}

void HealthBar::LateUpdate() {
    // A bar whose target has gone (or was never given) hides rather than stay at its last place.
    if (!mAttachTo) {
        ShowImages(false);
        return;
    }
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return;
    const engine::Vector3 world = mAttachTo->GetPosition() + engine::Vector3(0, mYOffset, 0);
    const engine::Vector3 sp = cam->WorldToScreenPoint(world);
    // Negative depth means the point lies behind the camera, where its projected x and y would put
    // the bar at a false place.
    const bool visible = sp.z >= 0;
    ShowImages(visible);
    if (!visible) return;
    GetTransform()->SetPosition(engine::Vector3(sp.x + mScreenOffset.x, sp.y + mScreenOffset.y, 0));
}
