/*
 * Removes an air target's object after a kill, a timeout or a trigger contact. Awake subscribes to
 * the target component on the same object, Start loads the timer that Update runs down, and the
 * trigger callbacks filter colliders through Counts. All of these paths end in Remove.
 */
#include "flight/targets/AirTargetSimple.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "flight/targets/TargetBase.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(AirTargetSimple) {
    type.ENGINE_FIELD(mFlightMode)
        .ENGINE_FIELD(mDestroyOnTriggerEnter)
        .ENGINE_FIELD(mDestroyOnTriggerExit)
        .ENGINE_FIELD(mTriggerTag)
        .ENGINE_FIELD(mDestroyAfterTime)
        .ENGINE_FIELD(mLifetime);
}

namespace {
constexpr uint64_t kKillListenerTag = 1;  // tag of the listener on the target's kill event
}  // namespace

void AirTargetSimple::Awake() {
    mTargetBase = GetComponent<TargetBase>();
    // The listener captures this, so OnDestroy must take it off with the same owner and tag;
    // otherwise a later kill event could call into a component that no longer exists.
    if (TargetBase* tb = mTargetBase.Get())
        tb->mOnDestroyed.AddListener(this, kKillListenerTag, [this] { Remove(); });
}

void AirTargetSimple::OnDestroy() {
    if (TargetBase* tb = mTargetBase.Get()) tb->mOnDestroyed.RemoveListener(this, kKillListenerTag);
}

void AirTargetSimple::Start() {
    if (mDestroyAfterTime) mTimeRemaining = mLifetime;
}

void AirTargetSimple::Update() {
    if (!mDestroyAfterTime) return;
    mTimeRemaining -= ZennTime::deltaGameTime;
    if (mTimeRemaining <= 0) Remove();
}

bool AirTargetSimple::Counts(const engine::Collider* other) const {
    if (!other) return false;
    return mTriggerTag.empty() || other->GetGameObject()->GetTag() == mTriggerTag;
}

void AirTargetSimple::OnTriggerEnter(engine::Collider* other) {
    if (mDestroyOnTriggerEnter && Counts(other)) Remove();
}

void AirTargetSimple::OnTriggerExit(engine::Collider* other) {
    if (mDestroyOnTriggerExit && Counts(other)) Remove();
}

void AirTargetSimple::Remove() {
    engine::Destroy(GetGameObject());
}
