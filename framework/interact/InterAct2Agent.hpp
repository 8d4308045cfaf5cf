#pragma once
// Zenn::InterAct2Agent: the collision agent of the second collision-effect system. It queues its
// contacts and trigger entries with the InterAct2Manager as the first system's agent does, without
// the approach-speed test; the manager may give its collider the pair's physics material.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "framework/interact/InterAct2Data.hpp"

namespace engine {
class Collider;
class Rigidbody;
struct Collision;
}  // namespace engine

namespace Zenn {

class InterAct2Manager;

class InterAct2Agent : public engine::Component {
public:
    engine::Ref<InterAct2Material> material;   // this agent's material
    bool detectTrigger = true;                 // objects entering its trigger volume queue contacts
    bool detectCollision = true;               // its contacts queue contacts
    bool destroyOnContact = false;             // its object is destroyed after a contact
    bool limitEffects = false;                 // collision contacts queue only while count > 0
    int effectCount = 0;                       // effects allowed with limitEffects (copied to count)
    float velTreshold = 20;                    // m/s; only the unused trigger speed test reads it
    int count = 0;                             // effects left; one per accepted collision contact
    engine::Ref<engine::Rigidbody> rigidBody;  // its body, when it has one
    engine::Ref<engine::Collider> collider;    // its collider, when it has one

    // The manager the agents queue with; looked up when an agent starts and none is known.
    static engine::Ref<InterAct2Manager> gManager;

    // Gives its collider a physics material.
    void SetPhysicMaterial(const engine::PhysicsMaterial& physicsMaterial);

    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    static InterAct2Agent* AgentOf(engine::Collider* collider, engine::GameObject* object);
    // As the first system's trigger speed test; nothing calls it.
    bool TriggerSpeedExceedsThreshold(engine::Collider* other) const;
};

}  // namespace Zenn
