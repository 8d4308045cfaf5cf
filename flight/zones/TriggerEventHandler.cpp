/*
 * Works out which collider to keep in mMyTrigger each time the component is enabled.
 */
#include "flight/zones/TriggerEventHandler.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(TriggerEventHandler) {
    type.ENGINE_FIELD(mTrigger)
        .ENGINE_FIELD(mTriggerName)
        .ENGINE_FIELD(mOnTriggerEnter)
        .ENGINE_FIELD(mOnTriggerExit)
        .ENGINE_FIELD(mTriggerEnter)
        .ENGINE_FIELD(mEnterCount)
        .ENGINE_FIELD(mTriggerExit)
        .ENGINE_FIELD(mExitCount);
}

void TriggerEventHandler::OnEnable() {
    // Starting from mTrigger discards the result of an earlier search, so the name is looked up
    // again on each enable when mTrigger is none.
    mMyTrigger = mTrigger;
    if (!mMyTrigger && !mTriggerName.empty()) {
        if (engine::GameObject* go = engine::GameObject::Find(mTriggerName))
            mMyTrigger = go->GetComponent<engine::Collider>();
    }
}
