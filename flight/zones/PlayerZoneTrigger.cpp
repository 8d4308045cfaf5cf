/*
 * Filters trigger contacts by tag, reduces an owner's several colliders to single events through
 * mInside, and sends the zone messages that are switched on. The marker follows the component's
 * enabled state: SpawnMarker and DespawnMarker can be called repeatedly, because mTargetIndicator
 * records whether one exists. mEnabled is a separate switch that silences the reports while
 * overlaps are still counted.
 */
#include "flight/zones/PlayerZoneTrigger.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "framework/core/ColliderOwner.hpp"
#include "framework/messages/Messages.hpp"

ENGINE_REGISTER_COMPONENT(PlayerZoneTrigger) {
    type.ENGINE_FIELD(mTriggerOnEnter)
        .ENGINE_FIELD(mTriggerOnExit)
        .ENGINE_FIELD(mTriggerOnStop)
        .ENGINE_FIELD(mDisableOnTrigger)
        .ENGINE_FIELD(mTag)
        .ENGINE_FIELD(mVelocityThreshold)
        .ENGINE_FIELD(mTargetIndicatorPrefab)
        .ENGINE_FIELD(mYOffset)
        .ENGINE_FIELD(mEnabled);
}

void PlayerZoneTrigger::Awake() {
    SpawnMarker();
    // Used only for the bounds test on exit; without a collider that test is skipped and the exit
    // is reported.
    if (!mCollider) mCollider = GetComponent<engine::Collider>();
}

void PlayerZoneTrigger::OnEnable() {
    SpawnMarker();
}

void PlayerZoneTrigger::OnDisable() {
    DespawnMarker();
}

void PlayerZoneTrigger::OnDestroy() {
    DespawnMarker();
}

void PlayerZoneTrigger::SpawnMarker() {
    // Awake and OnEnable both come here, and the check on mTargetIndicator keeps the second call
    // from spawning another marker.
    if (!mTargetIndicator && mTargetIndicatorPrefab)
        mTargetIndicator = TargetIndicator2::Spawn(mTargetIndicatorPrefab.Get(), GetTransform(), mYOffset);
}

void PlayerZoneTrigger::DespawnMarker() {
    engine::Runtime* rt = engine::Runtime::Current();
    // While the runtime is quitting the marker is left alone and only the reference is dropped.
    // The reset also makes a second call, from OnDestroy after OnDisable, do nothing.
    if (mTargetIndicator && !(rt && rt->IsQuitting())) mTargetIndicator->Despawn();
    mTargetIndicator.Reset();
}

void PlayerZoneTrigger::SetIndicatorMode(TargetIndicator2::MODE m) {
    // The mode is not stored, so a call without a marker has no effect on one spawned later.
    if (mTargetIndicator) mTargetIndicator->SetMode(m);
}

engine::GameObject* PlayerZoneTrigger::Owner(const engine::Collider* other) const {
    // With an empty tag ColliderOwner would return the collider's body object, so everything would
    // count without this check.
    if (!other || mTag.empty()) return nullptr;
    return Zenn::ColliderOwner::WithTag(other, mTag);
}

void PlayerZoneTrigger::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* owner = Owner(other);
    // Counted before the switches are tested, so that mInside stays matched with the exits even
    // when entries are not reported.
    if (!owner || !mInside.Enter(owner)) return;
    if (!mEnabled || !mTriggerOnEnter) return;
    MsgPlyrEnterZone::Send(owner, GetGameObject());
    if (mDisableOnTrigger) {
        DespawnMarker();
        mEnabled = false;
    }
}

void PlayerZoneTrigger::OnTriggerExit(engine::Collider* other) {
    engine::GameObject* owner = Owner(other);
    if (!owner || !mInside.Exit(owner)) return;
    if (!mEnabled || !mTriggerOnExit) return;
    // Leaving through a corner of a rotated box: still inside the axis-aligned bounds, no exit.
    if (mCollider && mCollider->GetBounds().Contains(owner->GetTransform()->GetPosition())) return;
    MsgPlyrExitZone::Send(owner, GetGameObject());
}

void PlayerZoneTrigger::OnTriggerStay(engine::Collider* other) {
    if (!mEnabled || !mTriggerOnStop) return;
    engine::GameObject* owner = Owner(other);
    // The physics time identifies the step, so an owner with several colliders inside is handled
    // once per step.
    if (!owner || !mInside.StayOnce(owner, engine::Time::FixedTime())) return;
    engine::Rigidbody* rb = other->GetAttachedRigidbody();
    // The limit itself counts as stopped: with a threshold of 1, a speed of 1 is reported and 1.1
    // is not. A collider without a rigidbody sends nothing.
    if (rb && rb->GetVelocity().Magnitude() <= mVelocityThreshold)
        MsgPlyrStopZone::Send(owner, GetGameObject());
}
