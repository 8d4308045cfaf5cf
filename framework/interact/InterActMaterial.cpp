/*
 * Filters the physics callbacks of one object and reports the contacts that pass to the manager in
 * gIAM. Both callbacks find the agent on the other object and require the matching detect flag on
 * both sides. Collisions must also reach a closing speed and may be limited in number, while
 * triggers pass without either test. The manager must be known before contacts arrive; without one
 * they are ignored.
 */
#include "framework/interact/InterActMaterial.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Bounds.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "framework/interact/InterActManager.hpp"

ENGINE_REGISTER_TYPE_AS(Zenn::InterActMaterial, "InterActMaterial", __COUNTER__) {
    using Zenn::InterActMaterial;
    type.ENGINE_FIELD(mMaterial)
        .ENGINE_FIELD(mDetectTrigger)
        .ENGINE_FIELD(mDetectCollision)
        .ENGINE_FIELD(mDestroyOnContact)
        .ENGINE_FIELD(mLimitEffects)
        .ENGINE_FIELD(mEffectCount)
        .ENGINE_FIELD(mVelTreshold);
}

namespace Zenn {

engine::Ref<InterActManager> InterActMaterial::gIAM;

void InterActMaterial::Awake() {
    // mCount is refilled nowhere else in this class, so the allowance covers the agent's whole
    // life rather than each activation.
    mCount = mEffectCount;
    mRB.Reset(GetComponent<engine::Rigidbody>());
}

void InterActMaterial::Start() {
    // A manager enters itself in gIAM when it wakes, so the search is needed only if none has done
    // so or the known one is gone.
    if (!gIAM) gIAM.Reset(engine::FindInLiveScenes<InterActManager>());
}

// The collider's own object is asked first, so one part of a larger body can carry a different
// material from the body itself. The result is null when neither has an agent.
InterActMaterial* InterActMaterial::AgentOf(engine::Collider* collider, engine::GameObject* object) {
    if (collider) {
        if (auto* agent = collider->GetGameObject()->GetComponent<InterActMaterial>()) return agent;
    }
    return object ? object->GetComponent<InterActMaterial>() : nullptr;
}

void InterActMaterial::OnCollisionEnter(const engine::Collision& collision) {
    InterActManager* manager = gIAM.Get();
    if (!manager || manager->FullThisFrame()) return;
    engine::GameObject* other = collision.gameObject;
    if (!other || other == GetGameObject()) return;
    InterActMaterial* otherAgent = AgentOf(collision.collider, other);
    if (!otherAgent || otherAgent == this || !mDetectCollision || !otherAgent->mDetectCollision) return;
    // The approach speed along the first contact's normal (positive while closing).
    if (collision.contacts.empty()) return;
    const engine::ContactPoint& first = collision.contacts.front();
    // Only the part of the velocity along the normal counts. With a threshold of 20, a velocity of
    // (30, 25, 0) against the normal (0, 1, 0) gives 25 and passes, while (50, 15, 0) gives 15 and
    // is ignored as a graze, though it is faster overall.
    if (engine::Vector3::Dot(collision.relativeVelocity, first.normal) < mVelTreshold) return;
    if (!mLimitEffects || mCount > 0) {
        const bool accepted = manager->AddInterAction(this, otherAgent, GetTransform()->GetPosition(),
                                                      other->GetTransform()->GetPosition(), first.point,
                                                      collision.relativeVelocity);
        // A refused contact, such as the same pair already reported by the other agent, costs
        // nothing from the allowance.
        if (accepted && mLimitEffects) --mCount;
    }
    // This is reached even if the manager refused the contact or the allowance is used up.
    if (mDestroyOnContact) engine::Destroy(GetGameObject());
}

void InterActMaterial::OnTriggerEnter(engine::Collider* other) {
    InterActManager* manager = gIAM.Get();
    if (!manager || manager->FullThisFrame() || !other) return;
    engine::GameObject* otherObject = other->GetGameObject();
    if (otherObject == GetGameObject()) return;
    engine::Rigidbody* otherBody = other->GetAttachedRigidbody();
    InterActMaterial* otherAgent = AgentOf(other, otherBody ? otherBody->GetGameObject() : nullptr);
    if (!otherAgent || otherAgent == this || !mDetectTrigger || !otherAgent->mDetectTrigger) return;
    const engine::Vector3 here = GetTransform()->GetPosition();
    // A trigger callback brings no contact data, so the point of the other collider's bounds
    // nearest to this agent stands in for it.
    const engine::Vector3 contact = other->GetBounds().ClosestPoint(here);
    // The zero velocity means the effect sees an impact speed of 0. The result is not used, since
    // mLimitEffects plays no part for triggers.
    manager->AddInterAction(this, otherAgent, here, otherObject->GetTransform()->GetPosition(), contact,
                            engine::Vector3());
    if (mDestroyOnContact) engine::Destroy(GetGameObject());
}

bool InterActMaterial::TriggerSpeedExceedsThreshold(engine::Collider* other) const {
    const engine::Rigidbody* mine = mRB.Get();
    const engine::Rigidbody* theirs = other ? other->GetAttachedRigidbody() : nullptr;
    if (!mine && !theirs) return true;
    const engine::Vector3 a = mine ? mine->GetVelocity() : engine::Vector3();
    const engine::Vector3 b = theirs ? theirs->GetVelocity() : engine::Vector3();
    // Direction does not matter here, unlike in the collision test: velocities of (30, 0, 0) and
    // (15, 0, 0) differ by 15, which does not exceed a threshold of 20.
    return (a - b).Magnitude() > mVelTreshold;
}

}  // namespace Zenn
