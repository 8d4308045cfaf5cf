#pragma once
// Zenn::GameObjectDestroyer: ends its object after a lifetime on the game clock (ZennTime's
// deltaGameTime, which stands still while the world is paused) by returning it to a named object
// pool, deactivating or destroying it; or at once when created, started or enabled; or, for a
// pooled effect, once the particle system on its object has died out.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace Zenn {

class GameObjectDestroyer : public engine::Component {
public:
    bool mDestroyOnAwake = false;             // destroy the object when created
    bool mDestroyOnStart = false;             // destroy it when the component starts
    bool mDestroyAfterTime = false;           // destroy it once the lifetime is over
    float mLifetime = 10;                     // seconds of game-clock time from each enable
    bool mDeactivateOnAwake = false;          // deactivate the object when created
    bool mDeactivateOnEnable = false;         // deactivate it whenever enabled
    bool mDeactivateOnStart = false;          // deactivate it when started (unless destroyed then)
    bool mDeactivateAfterTime = false;        // deactivate it once the lifetime is over
    bool mDespawnAfterTime = false;           // return it to mPoolToDespawn once the lifetime is over
    bool mDespawnPsDone = false;              // return it to mPoolToDespawn once mPs is no longer alive
    std::string mPoolToDespawn;               // name of the object pool it returns to
    float mTimer = 0;                         // game-clock seconds left of the lifetime
    engine::Ref<engine::ParticleSystem> mPs;  // particle system of the own object (mDespawnPsDone)

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void Despawn();
};

}  // namespace Zenn
