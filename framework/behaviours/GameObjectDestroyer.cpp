/*
 * Ends the object along paths chosen by flags. Awake, Start and OnEnable can act at once, and
 * Awake and OnEnable load the lifetime; Update counts it down, applies the timed endings once it
 * is over, and separately checks whether the particle system has finished.
 */
#include "framework/behaviours/GameObjectDestroyer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_TYPE_AS(Zenn::GameObjectDestroyer, "GameObjectDestroyer", __COUNTER__) {
    using Zenn::GameObjectDestroyer;
    type.ENGINE_FIELD(mDestroyOnAwake)
        .ENGINE_FIELD(mDestroyOnStart)
        .ENGINE_FIELD(mDestroyAfterTime)
        .ENGINE_FIELD(mLifetime)
        .ENGINE_FIELD(mDeactivateOnAwake)
        .ENGINE_FIELD(mDeactivateOnEnable)
        .ENGINE_FIELD(mDeactivateOnStart)
        .ENGINE_FIELD(mDeactivateAfterTime)
        .ENGINE_FIELD(mDespawnAfterTime)
        .ENGINE_FIELD(mDespawnPsDone)
        .ENGINE_FIELD(mPoolToDespawn)
        .ENGINE_FIELD(mTimer)
        .ENGINE_FIELD(mPs);
}

namespace Zenn {

void GameObjectDestroyer::Awake() {
    mTimer = mLifetime;
    if (mDestroyOnAwake) engine::Destroy(GetGameObject());
    if (mDeactivateOnAwake) GetGameObject()->SetActive(false);
    // Looked up only if the flag is already set here; setting it later leaves mPs as it was.
    if (mDespawnPsDone) mPs.Reset(GetComponent<engine::ParticleSystem>());
}

void GameObjectDestroyer::Start() {
    if (mDestroyOnStart) {
        engine::Destroy(GetGameObject());
    } else if (mDeactivateOnStart) {
        GetGameObject()->SetActive(false);
    }
}

void GameObjectDestroyer::OnEnable() {
    if (mDeactivateOnEnable) GetGameObject()->SetActive(false);
    // An object enabled again, such as one reused from a pool, needs its full lifetime back, or it
    // would go on with an expired timer.
    mTimer = mLifetime;
}

void GameObjectDestroyer::Despawn() {
    // An object the pool never handed out stays where it is (the pool says no).
    engine::ObjectPools::Get(mPoolToDespawn).Despawn(GetGameObject());
}

void GameObjectDestroyer::Update() {
    mTimer -= ZennTime::deltaGameTime;  // game clock: 0 while the world is paused
    // These tests are independent, so with several flags set the endings run in this order within
    // one frame.
    if (mTimer <= 0) {
        if (mDespawnAfterTime) Despawn();
        if (mDeactivateAfterTime) GetGameObject()->SetActive(false);
        if (mDestroyAfterTime) engine::Destroy(GetGameObject());
    }
    if (mDespawnPsDone) {
        const engine::ParticleSystem* ps = mPs.Get();
        // A null handle does not count as finished; only an existing system that is no longer
        // alive sends the object back.
        if (ps && !ps->IsAlive()) Despawn();
    }
}

}  // namespace Zenn
