/*
 * Drives the direct children from an initial action and two countdowns. OnEnable and Start each
 * apply the action if mInitialState names theirs and load the activation countdown; Update runs
 * the countdowns and switches the children when one reaches zero. ActivateChildren also loads the
 * deactivation countdown whichever path called it, so a repeated activation restarts the time
 * until the children go off.
 */
#include "framework/behaviours/GameObjectActivator.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_TYPE_AS(Zenn::GameObjectActivator, "GameObjectActivator", __COUNTER__) {
    using Zenn::GameObjectActivator;
    type.ENGINE_FIELD(mInitialState)
        .ENGINE_FIELD(mActivateAfterDelay)
        .ENGINE_FIELD(mActivationDelay)
        .ENGINE_FIELD(mDeActivateAfterDelay)
        .ENGINE_FIELD(mDeActivationDelay)
        .ENGINE_FIELD(mActivationTimer)
        .ENGINE_FIELD(mDeActivationTimer)
        .Method("ActivateChildren", &GameObjectActivator::ActivateChildren)
        .Method("DeactivateChildren", &GameObjectActivator::DeactivateChildren);
}

namespace Zenn {

void GameObjectActivator::SetChildrenActive(bool active) {
    engine::GameObject* go = GetGameObject();
    // Handles first: a child's own hooks may reorder or remove its siblings.
    std::vector<engine::Ref<engine::GameObject>> children;
    for (size_t i = 0; i < go->ChildCount(); ++i)
        children.emplace_back(go->GetChild(i));
    for (auto& child : children)
        if (engine::GameObject* c = child.Get()) c->SetActive(active);
}

void GameObjectActivator::ActivateChildren() {
    SetChildrenActive(true);
    mDeActivationTimer = mDeActivationDelay;
}

// Leaves both timers untouched, so a pending delayed activation still fires afterwards.
void GameObjectActivator::DeactivateChildren() {
    SetChildrenActive(false);
}

void GameObjectActivator::OnEnable() {
    if (mInitialState == InitialState::DEACTIVATE_CHILDREN_ONENABLE) DeactivateChildren();
    if (mInitialState == InitialState::ACTIVATE_CHIDLREN_ONENABLE) ActivateChildren();
    if (mActivateAfterDelay) mActivationTimer = mActivationDelay;
}

void GameObjectActivator::Start() {
    if (mInitialState == InitialState::DEACTIVATE_CHILDREN) DeactivateChildren();
    if (mInitialState == InitialState::ACTIVATE_CHILDREN) ActivateChildren();
    if (mActivateAfterDelay) mActivationTimer = mActivationDelay;
}

void GameObjectActivator::Update() {
    const float dt = engine::Time::DeltaTime();  // engine frame delta: 0 while the world is paused
    // The test for a positive timer makes the expiry fire once: 0.01 left and a step of 0.02 give
    // -0.01, the children go on, and the next frame skips this block.
    if (mActivateAfterDelay && mActivationTimer > 0) {
        mActivationTimer -= dt;
        if (mActivationTimer <= 0) ActivateChildren();
    }
    // Comes after the activation block, so a countdown armed there already loses this frame's
    // step: a delay of 3 with a step of 0.02 ends the frame at 2.98.
    if (mDeActivateAfterDelay && mDeActivationTimer > 0) {
        mDeActivationTimer -= dt;
        if (mDeActivationTimer <= 0) DeactivateChildren();
    }
}

}  // namespace Zenn
