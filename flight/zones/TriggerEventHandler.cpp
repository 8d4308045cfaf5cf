#include "flight/zones/TriggerEventHandler.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(TriggerEventHandler) {
    type.Field("mTrigger", &TriggerEventHandler::mTrigger)
        .Field("mTriggerName", &TriggerEventHandler::mTriggerName)
        .Field("mOnTriggerEnter", &TriggerEventHandler::mOnTriggerEnter)
        .Field("mOnTriggerExit", &TriggerEventHandler::mOnTriggerExit)
        .Field("mTriggerEnter", &TriggerEventHandler::mTriggerEnter)
        .Field("mEnterCount", &TriggerEventHandler::mEnterCount)
        .Field("mTriggerExit", &TriggerEventHandler::mTriggerExit)
        .Field("mExitCount", &TriggerEventHandler::mExitCount);
}

void TriggerEventHandler::OnEnable() {
    mMyTrigger = mTrigger;
    if (!mMyTrigger && !mTriggerName.empty()) {
        if (engine::GameObject* go = engine::GameObject::Find(mTriggerName))
            mMyTrigger = go->GetComponent<engine::Collider>();
    }
}
