#include "framework/behaviours/HiddenObject.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "framework/core/ColliderOwner.hpp"
#include "framework/core/Tags.hpp"
#include "framework/messages/Messages.hpp"

ENGINE_REGISTER_COMPONENT(HiddenObject) {}

void HiddenObject::OnTriggerEnter(engine::Collider* other) {
    if (mFound || !other || !other->GetGameObject()) return;
    // The aircraft's parts carry no tag of their own: the tag is on the aircraft above them.
    if (!Zenn::ColliderOwner::WithTag(other, Tags::Player)) return;
    mFound = true;
    MsgTargetDestroyed::Send(MsgObjectRef(GetGameObject()));
    engine::Destroy(GetGameObject());
}
