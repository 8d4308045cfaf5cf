/*
 * Relays a tagged object's first contact and last separation as messages, with mInside shared by
 * both handlers to tell these from contacts of its other colliders.
 */
#include "flight/zones/TriggerMessageSender.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "framework/core/ColliderOwner.hpp"
#include "framework/messages/Messages.hpp"

ENGINE_REGISTER_COMPONENT(TriggerMessageSender) {
    type.ENGINE_FIELD(mTag)
        .ENGINE_FIELD(mTriggerEnter)
        .ENGINE_FIELD(mEnterCount)
        .ENGINE_FIELD(mTriggerExit)
        .ENGINE_FIELD(mExitCount);
}

void TriggerMessageSender::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* owner = Zenn::ColliderOwner::WithTag(other, mTag);
    // Enter is called before the flag is tested, so the overlap is counted even with enter
    // messages off and OnTriggerExit can still recognise the last collider.
    if (!owner || !mInside.Enter(owner) || !mTriggerEnter) return;
    MsgTriggerEnter::Send(owner, GetGameObject());
}

void TriggerMessageSender::OnTriggerExit(engine::Collider* other) {
    engine::GameObject* owner = Zenn::ColliderOwner::WithTag(other, mTag);
    if (!owner || !mInside.Exit(owner) || !mTriggerExit) return;
    MsgTriggerExit::Send(owner, GetGameObject());
}
