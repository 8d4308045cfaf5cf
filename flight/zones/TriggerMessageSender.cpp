#include "flight/zones/TriggerMessageSender.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "framework/messages/Messages.hpp"

ENGINE_REGISTER_COMPONENT(TriggerMessageSender) {
    type.Field("mTag", &TriggerMessageSender::mTag)
        .Field("mTriggerEnter", &TriggerMessageSender::mTriggerEnter)
        .Field("mEnterCount", &TriggerMessageSender::mEnterCount)
        .Field("mTriggerExit", &TriggerMessageSender::mTriggerExit)
        .Field("mExitCount", &TriggerMessageSender::mExitCount);
}

void TriggerMessageSender::OnTriggerEnter(engine::Collider* other) {
    if (!mTriggerEnter || !other || !(mTag.empty() || other->CompareTag(mTag))) return;
    MsgTriggerEnter::Send(other->GetGameObject(), GetGameObject());
}

void TriggerMessageSender::OnTriggerExit(engine::Collider* other) {
    if (!mTriggerExit || !other || !(mTag.empty() || other->CompareTag(mTag))) return;
    MsgTriggerExit::Send(other->GetGameObject(), GetGameObject());
}
