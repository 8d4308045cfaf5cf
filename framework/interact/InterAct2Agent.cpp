/*
 * Turns physics callbacks into contacts queued with the manager that all agents share. Awake
 * caches the body and collider and fills the effect budget; Start finds a manager if none is known
 * yet. Both callbacks first check the manager, then the other object, then the detection flag on
 * both agents, and only then queue a contact. The effects themselves are spawned later, in the
 * manager's Update.
 */
#include "framework/interact/InterAct2Agent.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "framework/interact/InterAct2Manager.hpp"

ENGINE_REGISTER_TYPE_AS(Zenn::InterAct2Agent, "InterAct2Agent", __COUNTER__) {
    using Zenn::InterAct2Agent;
    type.ENGINE_FIELD(material)
        .ENGINE_FIELD(detectTrigger)
        .ENGINE_FIELD(detectCollision)
        .ENGINE_FIELD(destroyOnContact)
        .ENGINE_FIELD(limitEffects)
        .ENGINE_FIELD(effectCount)
        .ENGINE_FIELD(velTreshold);
}

namespace Zenn {

engine::Ref<InterAct2Manager> InterAct2Agent::gManager;

void InterAct2Agent::Awake() {
    // The budget is copied only here, so changing effectCount afterwards leaves count as it is.
    count = effectCount;
    rigidBody.Reset(GetComponent<engine::Rigidbody>());
    collider.Reset(GetComponent<engine::Collider>());
}

void InterAct2Agent::Start() {
    // If the search finds nothing the reference stays empty, and both callbacks return at their
    // first check.
    if (!gManager) gManager.Reset(engine::FindInLiveScenes<InterAct2Manager>());
}

void InterAct2Agent::SetPhysicMaterial(const engine::PhysicsMaterial& physicsMaterial) {
    if (engine::Collider* c = collider.Get()) c->SetMaterial(physicsMaterial);
}

InterAct2Agent* InterAct2Agent::AgentOf(engine::Collider* c, engine::GameObject* object) {
    // An agent on the collider's own object wins. The second argument is the fallback, which for a
    // trigger lets a child collider resolve to the agent on its body's object.
    if (c) {
        if (auto* agent = c->GetGameObject()->GetComponent<InterAct2Agent>()) return agent;
    }
    return object ? object->GetComponent<InterAct2Agent>() : nullptr;
}

void InterAct2Agent::OnCollisionEnter(const engine::Collision& collision) {
    InterAct2Manager* manager = gManager.Get();
    // A full queue ends the call here, so such a contact does not reach the destroy step either.
    if (!manager || manager->FullThisFrame()) return;
    engine::GameObject* other = collision.gameObject;
    if (!other || other == GetGameObject()) return;
    InterAct2Agent* otherAgent = AgentOf(collision.collider, other);
    if (!otherAgent || otherAgent == this || !detectCollision || !otherAgent->detectCollision) return;
    // The contact list can be empty, and front() on an empty vector is undefined, so the other
    // object's position stands in.
    const engine::Vector3 contact =
        collision.contacts.empty() ? other->GetTransform()->GetPosition() : collision.contacts.front().point;
    if (!limitEffects || count > 0) {
        const bool accepted = manager->AddInterAction(this, otherAgent, GetTransform()->GetPosition(),
                                                      other->GetTransform()->GetPosition(), contact,
                                                      collision.relativeVelocity);
        // Only an accepted contact costs budget. When both agents report the same touch, the
        // manager refuses the second report, so only the agent that reported first pays: with
        // effectCount 2 it can queue two contacts.
        if (accepted && limitEffects) --count;
    }
    if (destroyOnContact) engine::Destroy(GetGameObject());
}

void InterAct2Agent::OnTriggerEnter(engine::Collider* other) {
    InterAct2Manager* manager = gManager.Get();
    if (!manager || manager->FullThisFrame() || !other) return;
    engine::GameObject* otherObject = other->GetGameObject();
    if (otherObject == GetGameObject()) return;
    engine::Rigidbody* otherBody = other->GetAttachedRigidbody();
    InterAct2Agent* otherAgent = AgentOf(other, otherBody ? otherBody->GetGameObject() : nullptr);
    if (!otherAgent || otherAgent == this || !detectTrigger || !otherAgent->detectTrigger) return;
    const engine::Vector3 here = GetTransform()->GetPosition();
    // A trigger entry carries no contact point or relative velocity, so the point of the other
    // collider's bounds nearest to this agent is used, with a zero velocity. The effect budget is
    // neither checked nor spent here.
    manager->AddInterAction(this, otherAgent, here, otherObject->GetTransform()->GetPosition(),
                            other->GetBounds().ClosestPoint(here), engine::Vector3());
    if (destroyOnContact) engine::Destroy(GetGameObject());
}

bool InterAct2Agent::TriggerSpeedExceedsThreshold(engine::Collider* other) const {
    const engine::Rigidbody* mine = rigidBody.Get();
    const engine::Rigidbody* theirs = other ? other->GetAttachedRigidbody() : nullptr;
    if (!mine && !theirs) return true;
    const engine::Vector3 a = mine ? mine->GetVelocity() : engine::Vector3();
    const engine::Vector3 b = theirs ? theirs->GetVelocity() : engine::Vector3();
    return (a - b).Magnitude() > velTreshold;
}

}  // namespace Zenn
