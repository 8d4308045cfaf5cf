/*
 * Ties one message key to mEvent from Awake to OnDestroy, firing the event inside the sender's
 * call.
 */
#include "framework/messages/GameMessageEvent.hpp"

#include "engine/core/TypeRegistry.hpp"

void GameMessageEvent::Awake() {
    if (mMessage.empty()) return;
    mSubscribedKey = mMessage;
    engine::MessageDispatcher::Instance().AddListener(mSubscribedKey, this, &GameMessageEvent::OnMessage);
}

void GameMessageEvent::OnDestroy() {
    if (mSubscribedKey.empty()) return;
    engine::MessageDispatcher::Instance().RemoveListener(mSubscribedKey, this, &GameMessageEvent::OnMessage);
    // An empty key means not subscribed, so a repeated call returns at the check above.
    mSubscribedKey.clear();
}

void GameMessageEvent::OnMessage(const engine::Message& /*msg*/) {
    mEvent.Invoke();
}

ENGINE_REGISTER_COMPONENT(GameMessageEvent) {
    type.ENGINE_FIELD(mMessage).ENGINE_FIELD(mEvent);
}
