#pragma once
// Zenn::InterActManager: the collision-effect manager. Agents (and the flak zones) queue contacts
// during the physics steps; once a frame, in Update, the manager looks each queued pair of
// material ids up in its effect table, spawns the row's effect template from the object pool
// "InteractPool", places and parents it as the row says, and empties the queue.
//
// The table is a JSON array of rows read through JsonExtensions (an absent key keeps its default):
//   [{"materiala": 1, "materialaname": "Bullet", "materialb": 3, "materialbname": "Terrain",
//     "prefabname": "Effects/BulletDirt", "color.r": 0.6, "color.g": 0.5, "color.b": 0.3,
//     "color.a": 1, "attachto": 2, "clsnpos": 0}, ...]
// Rows match in array order, the pair in either order; the first match wins.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class GameObject;
}

namespace Zenn {

class InterActMaterial;

// One row of the effect table.
struct InterActEffectInfo {
    // Which agent the effect becomes a child of.
    enum AttachTo : int {
        NONE = 0,  // the manager's object
        A = 1,     // the agent whose material is side A
        B = 2,     // the agent whose material is side B
    };

    int mMaterialA = 0;                             // InterActId of side A (0: the row never matches)
    std::string mMaterialAName;                     // readable name of side A (not used by matching)
    int mMaterialB = 0;                             // InterActId of side B (0: the row never matches)
    std::string mMaterialBName;                     // readable name of side B (not used by matching)
    std::string mPrefabName;                        // resource path of the effect template
    engine::Ref<engine::GameObject> mPrefab;        // the loaded template, or none (the row spawns nothing)
    engine::Color mColor = engine::Color::clear();  // colour carried to the effect (its visualizer's tint)
    int mAttachTo = NONE;                           // an AttachTo value; others parent to the manager
    int mClsnPos = 0;  // 1: side A's position, 2: side B's, other: the contact point

    // True when the unordered pair (a, b) is this row's pair; never for a 0 id.
    bool Matches(int a, int b) const;
};

class InterActManager : public engine::Component {
public:
    // One contact queued for this frame.
    struct FrameInterAction {
        engine::Ref<InterActMaterial> ia1;  // agent 1 (the one that reported the contact)
        engine::Vector3 ia1Pos;             // agent 1's position at the contact, world metres
        engine::Ref<InterActMaterial> ia2;  // agent 2
        engine::Vector3 ia2Pos;             // agent 2's position at the contact, world metres
        const void* clsn = nullptr;         // the engine's collision record (never filled)
        engine::Vector3 contact;            // contact point, world metres
        engine::Vector3 relativeVelocity;   // relative velocity of the contact, m/s
    };

    std::string mInterActJsonFile;     // resource path of a built-in text resource holding the table
    std::string mInterActJsonAsset;    // text of a text asset holding the table (read after the file)
    bool mInterActionsEnabled = true;  // off: contacts are refused and nothing spawns
    bool mIgnoreSameLayers = true;     // refuse contacts of two agents on the same layer
    int mMaxPerFrame = 10;             // contacts accepted per frame
    int mPoolPreload = 0;              // instances of each template made ahead in "InteractPool"
    std::vector<InterActEffectInfo> mInterActEffects;  // the effect table
    std::vector<FrameInterAction> frameInterActions;   // this frame's queue, in arrival order

    // Name of the object pool the effects come from.
    static constexpr std::string_view kPoolName = "InteractPool";

    // Loads the built-in text resource and hands its text to LoadFromString; false without one.
    bool LoadFromResource(std::string_view name);
    // Hands the text asset's text to LoadFromString.
    bool LoadFromTextAsset(std::string_view text);
    // Replaces the table with the rows of a JSON array. False (previous table kept) when the text
    // does not parse, is not an array with elements, has a row that is not an object, or has a key
    // of the wrong kind.
    bool LoadFromString(std::string_view json);
    // Loads each row's template from the resources by mPrefabName (missing: none, silently).
    void PreloadPrefabs();
    void EnableInterActions() { mInterActionsEnabled = true; }
    void DisableInterActions() { mInterActionsEnabled = false; }
    // Queues a contact of ia1 at ia1Pos with ia2 at ia2Pos. Refused (false) when the queue is
    // full, the system is disabled, an agent is missing, the same two agents are already queued in
    // either order, or (with mIgnoreSameLayers) both objects are on the same layer.
    bool AddInterAction(InterActMaterial* ia1, InterActMaterial* ia2, const engine::Vector3& ia1Pos,
                        const engine::Vector3& ia2Pos, const engine::Vector3& contactPoint,
                        const engine::Vector3& relativeVelocity);
    // The queue holds mMaxPerFrame or more contacts.
    bool FullThisFrame() const { return static_cast<int>(frameInterActions.size()) >= mMaxPerFrame; }
    // The first row of the unordered pair, or null.
    const InterActEffectInfo* FindRow(int materialA, int materialB) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Spawns, parents and places the effect of one queued contact (nothing without a row).
    void Spawn(const FrameInterAction& action);
};

}  // namespace Zenn
