#pragma once
// The data assets of the second collision-effect system: materials (Zenn::InterAct2Material) and
// the interaction of a pair of them (Zenn::InterAct2Interaction), each a file below
// content/resources loaded as an asset by its resource path:
//   material:    {"material": {}}
//   interaction: {"interaction": {"materialA": "@InterAct2/Metal", "materialB": "@InterAct2/Rock",
//                 "attachTo": 1, "positionType": 0, "physicsMatarial": {...}, "effectPrefabs":
//                 ["@Effects/Sparks"], "effectPrefabs2": [], "touchAudio": "@Impacts/Hit", ...}}
// The manager registers each interaction with both of its materials when it wakes.
#include <utility>
#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Collider.hpp"
#include "framework/audio/AudioEvent.hpp"

namespace engine {
class GameObject;
}

namespace Zenn {

class InterAct2Agent;
class InterAct2Interaction;

class InterAct2Material : public engine::Asset {
public:
    InterAct2Material() { mSupported.reserve(10); }

    // Maps another material to the pair's interaction; the first interaction of a pair wins.
    void AddSupportedEffect(const InterAct2Material* material, InterAct2Interaction* interaction);
    // The interaction for the other material, or null.
    InterAct2Interaction* GetInteraction(const InterAct2Material* material) const;
    void ClearSupportedEffects() { mSupported.clear(); }

private:
    // (other material, interaction) in the order added.
    std::vector<std::pair<engine::Ref<InterAct2Material>, engine::Ref<InterAct2Interaction>>> mSupported;
};

class InterAct2Interaction : public engine::Asset {
public:
    // Which agent an effect becomes a child of.
    enum class AttachTo : int {
        NONE = 0,     // none (the pool's root)
        AGENT_A = 1,  // the agent whose material is materialA
        AGENT_B = 2,  // the agent whose material is materialB
        FASTER = 3,   // not resolved: none
        SLOWER = 4,   // not resolved: none
    };
    // Where an effect appears (not used: always the contact point).
    enum class PositionType : int {
        CONTACT = 0,         // the contact point
        AGENT_A_CENTER = 1,  // agent A's position
        AGENT_B_CENTER = 2,  // agent B's position
        FASTER_CENTER = 3,   // the faster agent's position
        SLOWER_CENTER = 4,   // the slower agent's position
    };

    engine::Ref<InterAct2Material> materialA;                     // side A
    engine::Ref<InterAct2Material> materialB;                     // side B
    AttachTo attachTo = AttachTo::NONE;                           // parent of the spawned effects
    PositionType positionType = PositionType::CONTACT;            // kept for the record
    engine::PhysicsMaterial physicsMatarial;                      // given to both colliders when set
    bool hasPhysicsMaterial = false;                              // the file sets physicsMatarial
    std::vector<engine::Ref<engine::GameObject>> effectPrefabs;   // one is spawned per contact
    std::vector<engine::Ref<engine::GameObject>> effectPrefabs2;  // and one of these
    engine::Ref<AudioEvent> touchAudio;                           // kept for the record; not played
    float touchVelocityThresh = 0;                                // m/s, not used
    engine::Ref<AudioEvent> separateAudio;                        // kept for the record; not played
    float separateVelocityThresh = 0;                             // m/s, not used
    engine::Ref<AudioEvent> scrapeAudio;                          // kept for the record; not played
    float scrapeVelocityThresh = 0;                               // m/s, not used
    bool enabled = true;                                          // kept for the record; not used

    // The agent to parent to: AGENT_A gives the agent whose material is materialA (agent 1 when it
    // matches, else agent 2), AGENT_B the one whose material is materialB (agent 2 when it
    // matches, else agent 1); every other value none.
    InterAct2Agent* GetAttachTo(InterAct2Agent* agent1, InterAct2Agent* agent2) const;
    // A uniformly chosen template of effectPrefabs, or null.
    engine::GameObject* GetPrefab() const;
};

}  // namespace Zenn
