#include "framework/behaviours/GameObjectDestroyer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_TYPE_AS(Zenn::GameObjectDestroyer, "GameObjectDestroyer", __COUNTER__) {
    using Zenn::GameObjectDestroyer;
    type.Field("mDestroyOnAwake", &GameObjectDestroyer::mDestroyOnAwake)
        .Field("mDestroyOnStart", &GameObjectDestroyer::mDestroyOnStart)
        .Field("mDestroyAfterTime", &GameObjectDestroyer::mDestroyAfterTime)
        .Field("mLifetime", &GameObjectDestroyer::mLifetime)
        .Field("mDeactivateOnAwake", &GameObjectDestroyer::mDeactivateOnAwake)
        .Field("mDeactivateOnEnable", &GameObjectDestroyer::mDeactivateOnEnable)
        .Field("mDeactivateOnStart", &GameObjectDestroyer::mDeactivateOnStart)
        .Field("mDeactivateAfterTime", &GameObjectDestroyer::mDeactivateAfterTime)
        .Field("mDespawnAfterTime", &GameObjectDestroyer::mDespawnAfterTime)
        .Field("mDespawnPsDone", &GameObjectDestroyer::mDespawnPsDone)
        .Field("mPoolToDespawn", &GameObjectDestroyer::mPoolToDespawn)
        .Field("mTimer", &GameObjectDestroyer::mTimer)
        .Field("mPs", &GameObjectDestroyer::mPs);
}

namespace Zenn {

void GameObjectDestroyer::Awake() {
    mTimer = mLifetime;
    if (mDestroyOnAwake) engine::Destroy(GetGameObject());
    if (mDeactivateOnAwake) GetGameObject()->SetActive(false);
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
    mTimer = mLifetime;
}

void GameObjectDestroyer::Despawn() {
    // An object the pool never handed out stays where it is (the pool says no).
    engine::ObjectPools::Get(mPoolToDespawn).Despawn(GetGameObject());
}

void GameObjectDestroyer::Update() {
    mTimer -= ZennTime::deltaGameTime;  // game clock: 0 while the world is paused
    if (mTimer <= 0) {
        if (mDespawnAfterTime) Despawn();
        if (mDeactivateAfterTime) GetGameObject()->SetActive(false);
        if (mDestroyAfterTime) engine::Destroy(GetGameObject());
    }
    if (mDespawnPsDone) {
        const engine::ParticleSystem* ps = mPs.Get();
        if (ps && !ps->IsAlive()) Despawn();
    }
}

}  // namespace Zenn
