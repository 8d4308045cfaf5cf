#include "framework/behaviours/HiddenObject.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "framework/core/Tags.hpp"
#include "framework/messages/Messages.hpp"

ENGINE_REGISTER_COMPONENT(HiddenObject) {}

namespace {
// The entering object is the collider's own, or for a collider of a compound the body's object
// (the aircraft's parts carry no tag of their own).
bool IsPlayer(const engine::Collider* other) {
    if (other->GetGameObject()->CompareTag(Tags::Player)) return true;
    const engine::Rigidbody* body = other->GetAttachedRigidbody();
    return body && body->GetGameObject()->CompareTag(Tags::Player);
}
}  // namespace

void HiddenObject::OnTriggerEnter(engine::Collider* other) {
    if (mFound || !other || !other->GetGameObject()) return;
    if (!IsPlayer(other)) return;
    mFound = true;
    MsgTargetDestroyed::Send(MsgObjectRef(GetGameObject()));
    engine::Destroy(GetGameObject());
}
