#pragma once
// Zenn::InterAct2Manager: the manager of the second collision-effect system. When it wakes it loads
// every interaction asset below loadPath and registers each with both of its materials; agents
// queue contacts into a fixed array of listSize records; each frame (while enabled) each queued
// contact looks up agent A's material's interaction for agent B's material and spawns one template
// of each of its two template lists from "InteractPool" at the contact point, parented to the
// interaction's attach agent, and gives both colliders the interaction's physics material.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "framework/interact/InterAct2Data.hpp"

namespace Zenn {

class InterAct2Agent;

class InterAct2Manager : public engine::Component {
public:
    // One queued contact.
    struct FrameInterAction {
        engine::Ref<InterAct2Agent> agentA;  // the agent that reported the contact
        engine::Vector3 positionA;           // its position at the contact, world metres
        engine::Ref<InterAct2Agent> agentB;  // the other agent
        engine::Vector3 positionB;           // its position at the contact, world metres
        engine::Vector3 contact;             // contact point, world metres
        engine::Vector3 relativeVelocity;    // relative velocity of the contact, m/s
    };

    std::string loadPath;                                         // resource folder of the interactions
    std::vector<engine::Ref<InterAct2Interaction>> interactions;  // the registered interactions
    bool interActionsEnabled = true;                              // off: contacts refused, nothing spawns
    bool ignoreSameLayers = true;                                 // refuse two agents on the same layer
    int maxPerFrame = 10;                                         // kept for the record; listSize limits
    int listSize = 10;                                            // contacts accepted per frame
    std::vector<FrameInterAction> frameInterActions;              // listSize records, made when it wakes
    int frameCur = 0;                                             // records queued this frame

    // Registers an interaction with both of its materials; one that lacks either is skipped with a
    // warning.
    void AddInteraction(InterAct2Interaction* interaction);
    // Queues a contact (refused when full, disabled, already queued in either order, or both
    // objects on one layer with ignoreSameLayers).
    bool AddInterAction(InterAct2Agent* agentA, InterAct2Agent* agentB, const engine::Vector3& positionA,
                        const engine::Vector3& positionB, const engine::Vector3& contactPoint,
                        const engine::Vector3& relativeVelocity);
    // As above with the two agents' present positions.
    bool AddInterAction(InterAct2Agent* agentA, InterAct2Agent* agentB, const engine::Vector3& contactPoint,
                        const engine::Vector3& relativeVelocity);
    bool FullThisFrame() const { return frameCur >= listSize; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Zenn
