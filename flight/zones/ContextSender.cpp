/*
 * Announces its own object once at start; the life of 0 it sends means no countdown in
 * ContextManager.
 */
#include "flight/zones/ContextSender.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/messages/Messages.hpp"

ENGINE_REGISTER_COMPONENT(ContextSender) {
    type.ENGINE_FIELD(mSendOnStart);
}

void ContextSender::Start() {
    if (mSendOnStart) MsgNewContext::Send(GetGameObject(), GetTransform()->GetPosition(), 0);
}
