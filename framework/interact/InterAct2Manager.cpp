/*
 * Collects contacts in a fixed array and turns them into effects in Update. Awake offers this
 * manager to the agents, sizes the array and registers the interactions found below loadPath.
 * AddInterAction fills the records from index 0 and counts them in frameCur; Update takes that
 * count, resets it and works through the records, passing over those whose agents, materials or
 * interaction are missing. Effects come from the pool named by InterActManager::kPoolName.
 */
#include "framework/interact/InterAct2Manager.hpp"

#include <optional>

#include "engine/base/Log.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/json/Json.hpp"
#include "engine/math/Random.hpp"
#include "framework/interact/InterAct2Agent.hpp"
#include "framework/interact/InterActManager.hpp"

ENGINE_REGISTER_TYPE_AS(Zenn::InterAct2Manager, "InterAct2Manager", __COUNTER__) {
    using Zenn::InterAct2Manager;
    type.ENGINE_FIELD(loadPath)
        .ENGINE_FIELD(interActionsEnabled)
        .ENGINE_FIELD(ignoreSameLayers)
        .ENGINE_FIELD(maxPerFrame)
        .ENGINE_FIELD(listSize);
}

namespace Zenn {
namespace {

// True when the resource file holds an interaction ({"interaction": {...}}).
bool IsInteractionFile(const std::string& resourcePath) {
    // The folder may hold material files as well, so the content is checked before the file is
    // loaded as an interaction.
    std::optional<std::string> text = engine::Resources::LoadText(resourcePath);
    if (!text) return false;
    auto parsed = engine::Json::Parse(*text);
    return parsed.ok && parsed.value.IsObject() && parsed.value.Find("interaction");
}

engine::GameObject* PickTemplate(const std::vector<engine::Ref<engine::GameObject>>& templates) {
    if (templates.empty()) return nullptr;
    // The index is valid only because Range leaves out its upper bound: three templates give 0, 1
    // or 2. The empty case must be handled before this.
    return templates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(templates.size())))].Get();
}

}  // namespace

void InterAct2Manager::AddInteraction(InterAct2Interaction* interaction) {
    if (!interaction) return;
    InterAct2Material* a = interaction->materialA.Get();
    InterAct2Material* b = interaction->materialB.Get();
    if (!a || !b) {
        engine::Log::Warning("Incomple setup for " + interaction->GetName() + "!  InterAction not added.");
        return;
    }
    // Registered in both directions, since either agent of a pair may be the one that reports the
    // contact and Update looks only in the reporter's material.
    a->AddSupportedEffect(b, interaction);
    b->AddSupportedEffect(a, interaction);
    interactions.emplace_back(interaction);
}

void InterAct2Manager::Awake() {
    // The first manager to wake keeps the role; a later one does not replace it.
    if (!InterAct2Agent::gManager) InterAct2Agent::gManager.Reset(this);
    // The array gets its size only here, and a negative listSize gives an empty one.
    frameInterActions.assign(static_cast<size_t>(listSize > 0 ? listSize : 0), FrameInterAction{});
    if (loadPath.empty()) return;
    // The closing slash keeps a loadPath of "Fx" from also matching files below "FxOld/".
    const std::string prefix = loadPath.back() == '/' ? loadPath : loadPath + "/";
    for (const std::string& file : engine::Resources::ListAll()) {
        if (file.rfind(prefix, 0) != 0 || !file.ends_with(".json")) continue;
        // Cuts the five characters of ".json", because resources are loaded by a path without
        // extension.
        const std::string path = file.substr(0, file.size() - 5);
        if (!IsInteractionFile(path)) continue;
        AddInteraction(engine::Assets::Load<InterAct2Interaction>(path));
    }
}

void InterAct2Manager::OnEnable() {
    if (interActionsEnabled) frameCur = 0;
}

void InterAct2Manager::OnDestroy() {
    // Only the manager the agents are using clears the reference, so destroying another one does
    // not disconnect them.
    if (InterAct2Agent::gManager.Get() == this) InterAct2Agent::gManager.Reset();
}

bool InterAct2Manager::AddInterAction(InterAct2Agent* agentA, InterAct2Agent* agentB,
                                      const engine::Vector3& positionA, const engine::Vector3& positionB,
                                      const engine::Vector3& contactPoint,
                                      const engine::Vector3& relativeVelocity) {
    if (FullThisFrame() || !interActionsEnabled || !agentA || !agentB) return false;
    // FullThisFrame compares with listSize, which may have been raised since Awake. With 10
    // records and listSize now 20, an eleventh contact passes that test and has to be stopped
    // here, before it indexes past the end.
    if (static_cast<size_t>(frameCur) >= frameInterActions.size()) return false;
    // Both agents of a touch may report it, each naming itself first, so the pair is compared in
    // both orders.
    for (int i = 0; i < frameCur; ++i) {
        const FrameInterAction& q = frameInterActions[static_cast<size_t>(i)];
        const InterAct2Agent* a = q.agentA.Get();
        const InterAct2Agent* b = q.agentB.Get();
        if ((a == agentA && b == agentB) || (a == agentB && b == agentA)) return false;
    }
    if (ignoreSameLayers && agentA->GetGameObject()->GetLayer() == agentB->GetGameObject()->GetLayer())
        return false;
    // The count goes up only after every refusal test, so the records in use stay contiguous from
    // 0.
    FrameInterAction& slot = frameInterActions[static_cast<size_t>(frameCur++)];
    slot.agentA.Reset(agentA);
    slot.positionA = positionA;
    slot.agentB.Reset(agentB);
    slot.positionB = positionB;
    slot.contact = contactPoint;
    slot.relativeVelocity = relativeVelocity;
    return true;
}

bool InterAct2Manager::AddInterAction(InterAct2Agent* agentA, InterAct2Agent* agentB,
                                      const engine::Vector3& contactPoint,
                                      const engine::Vector3& relativeVelocity) {
    // Checked here as well, because the positions are read from the agents before the other
    // overload can test them.
    if (!agentA || !agentB) return false;
    return AddInterAction(agentA, agentB, agentA->GetTransform()->GetPosition(),
                          agentB->GetTransform()->GetPosition(), contactPoint, relativeVelocity);
}

void InterAct2Manager::Update() {
    if (!interActionsEnabled) return;
    // The count is taken and reset before any spawning, so a contact queued during the loop counts
    // towards the next Update.
    const int queued = frameCur;
    frameCur = 0;
    engine::ObjectPool& pool = engine::ObjectPools::Get(InterActManager::kPoolName);
    for (int i = 0; i < queued; ++i) {
        // Worked on as a copy, so a contact queued into this slot while effects spawn cannot
        // change the record in hand.
        FrameInterAction action = frameInterActions[static_cast<size_t>(i)];
        InterAct2Agent* a = action.agentA.Get();
        InterAct2Agent* b = action.agentB.Get();
        // Time has passed since the contact was queued: an agent may have been destroyed, for
        // instance by destroyOnContact, and a material may never have been assigned.
        if (!a || !b || !a->material || !b->material) continue;
        InterAct2Interaction* interaction = a->material->GetInteraction(b->material.Get());
        if (!interaction) continue;
        InterAct2Agent* attach = interaction->GetAttachTo(a, b);
        engine::Transform* parent = attach ? attach->GetTransform() : nullptr;
        // The two lists are independent: an empty one yields no template and is passed over, while
        // the other still spawns its effect.
        for (const auto* list : {&interaction->effectPrefabs, &interaction->effectPrefabs2}) {
            if (engine::GameObject* prefab = PickTemplate(*list))
                pool.Spawn(prefab, action.contact, engine::Quaternion::identity(), parent);
        }
        // Without this flag, an interaction whose file sets no physics material would overwrite
        // both colliders' materials with default values.
        if (interaction->hasPhysicsMaterial) {
            a->SetPhysicMaterial(interaction->physicsMatarial);
            b->SetPhysicMaterial(interaction->physicsMatarial);
        }
    }
}

}  // namespace Zenn
