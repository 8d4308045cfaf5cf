#pragma once
// Zenn::InterActMaterial: the collision agent. Every object that can make an impact effect carries
// one with its material id; when two agents touch (a contact that approaches fast enough along its
// normal, or an object entering the agent's trigger volume) the contact is queued with the
// collision-effect manager, which spawns the effect of the pair later in the frame.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Collider;
class Rigidbody;
struct Collision;
}  // namespace engine

namespace Zenn {

class InterActManager;

class InterActMaterial : public engine::Component {
public:
    // Material ids of the effect table; NULL never matches a row.
    enum InterActId : int {
        NULL_ID = 0,            // no material (written NULL in the table's documentation)
        GENERIC_BULLET = 1,     // gun rounds
        GENERIC_BOMB = 2,       // bombs without a size class
        GENERIC_TERRAIN = 3,    // ground, hills, sand
        GENERIC_CONCRETE = 4,   // runways, bunkers, buildings
        GENERIC_WOOD = 5,       // huts, crates, trees
        GENERIC_METAL = 6,      // vehicles, hangars, ships
        GENERIC_WATER = 7,      // the sea surface
        GENERIC_AIRFILLED = 8,  // balloons
        BOMB_SMALL = 9,         // light bombs
        BOMB_MEDIUM = 10,       // medium bombs
        BOMB_LARGE = 11,        // heavy bombs
        GENERIC_WHEEL = 12,     // landing gear tyres
        METAL_AIRCRAFT = 13,    // aircraft skins
        FLAK = 14,              // anti-aircraft bursts
        LIGHTNING = 15,         // lightning strikes
        ROCKET_SMALL = 16,      // light rockets
        ROCKET_MEDIUM = 17,     // heavy rockets
        TORPEDO = 18,           // torpedoes
    };

    int mMaterial = NULL_ID;             // this agent's InterActId
    bool mDetectTrigger = true;          // objects entering this agent's trigger volume queue contacts
    bool mDetectCollision = true;        // contacts of this agent's colliders queue contacts
    bool mDestroyOnContact = false;      // the agent's object is destroyed after a qualifying contact
    bool mLimitEffects = false;          // collision contacts queue only while mCount > 0
    int mEffectCount = 0;                // effects allowed with mLimitEffects (copied to mCount on wake)
    float mVelTreshold = 20;             // minimum approach speed along the contact normal, m/s
    int mCount = 0;                      // effects left; one is used by each contact the manager accepts
    engine::Ref<engine::Rigidbody> mRB;  // this agent's body, when it has one

    // The manager the agents queue with; looked up when an agent starts and none is known.
    static engine::Ref<InterActManager> gIAM;

    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    // The agent on the object hit: on the collider's object, else on its body's object.
    static InterActMaterial* AgentOf(engine::Collider* collider, engine::GameObject* object);
    // Trigger speed test: the relative speed of the two bodies (a missing body counts as still)
    // must exceed mVelTreshold; true when neither has a body. Kept for trigger tuning; the trigger
    // path queues without it.
    bool TriggerSpeedExceedsThreshold(engine::Collider* other) const;
};

}  // namespace Zenn
