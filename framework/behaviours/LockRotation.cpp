/*
 * Hooks a listener into the object's TweenPlayer in Start and unhooks it in OnDestroy; in between,
 * each path update calls Level.
 */
#include "framework/behaviours/LockRotation.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(LockRotation) {}

void LockRotation::Start() {
    engine::TweenPlayer* player = GetComponent<engine::TweenPlayer>();
    if (!player) {
        engine::Log::Warning("LockRotation on '" + GetGameObject()->GetPath() + "' finds no path tween");
        return;
    }
    mPlayer.Reset(player);
    // The lambda captures this, so it must not outlive the component; OnDestroy needs the id to
    // remove it.
    mListener = player->AddPathListener([this](const engine::Vector3&, const engine::Vector3&) { Level(); });
}

void LockRotation::OnDestroy() {
    // If the tween player went first, the handle is null and the removal is skipped.
    if (engine::TweenPlayer* player = mPlayer.Get(); player && mListener != 0)
        player->RemovePathListener(mListener);
    mListener = 0;
}

void LockRotation::Level() {
    engine::Transform* t = GetTransform();
    const engine::Vector3 e = t->GetLocalEulerAngles();  // each in 0..360
    t->SetLocalEulerAngles(engine::Vector3(e.x, e.y, 0));
}
