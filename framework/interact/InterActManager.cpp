/*
 * Turns pairs of touching agents into pooled effect objects, driven by a table of material pairs.
 * Awake loads the table and its templates, AddInterAction collects contacts in frameInterActions,
 * and Update empties that queue through Spawn. Spawn finds the row for the two materials, picks
 * parent and position from it, and passes row and velocity to the new object's InterActEffect.
 * Rows need their templates loaded by PreloadPrefabs before they can spawn anything.
 */
#include "framework/interact/InterActManager.hpp"

#include <algorithm>
#include <clocale>
#include <locale>
#include <optional>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/json/Json.hpp"
#include "framework/interact/InterActEffect.hpp"
#include "framework/interact/InterActMaterial.hpp"
#include "framework/json/JsonExtensions.hpp"

ENGINE_REGISTER_TYPE_AS(Zenn::InterActEffectInfo, "InterActEffectInfo", __COUNTER__) {
    using Zenn::InterActEffectInfo;
    type.ENGINE_FIELD(mMaterialA)
        .ENGINE_FIELD(mMaterialAName)
        .ENGINE_FIELD(mMaterialB)
        .ENGINE_FIELD(mMaterialBName)
        .ENGINE_FIELD(mPrefabName)
        .ENGINE_FIELD(mPrefab)
        .ENGINE_FIELD(mColor)
        .ENGINE_FIELD(mAttachTo)
        .ENGINE_FIELD(mClsnPos);
}

// frameInterActions is left out since it only holds contacts waiting for the next Update.
ENGINE_REGISTER_TYPE_AS(Zenn::InterActManager, "InterActManager", __COUNTER__) {
    using Zenn::InterActManager;
    type.ENGINE_FIELD(mInterActJsonFile)
        .ENGINE_FIELD(mInterActJsonAsset)
        .ENGINE_FIELD(mInterActionsEnabled)
        .ENGINE_FIELD(mIgnoreSameLayers)
        .ENGINE_FIELD(mMaxPerFrame)
        .ENGINE_FIELD(mPoolPreload)
        .ENGINE_FIELD(mInterActEffects)
        .Method("EnableInterActions", &InterActManager::EnableInterActions)
        .Method("DisableInterActions", &InterActManager::DisableInterActions);
}

namespace Zenn {

bool InterActEffectInfo::Matches(int a, int b) const {
    // Without this guard, two agents with no material would match a row whose ids were left at
    // their default of 0.
    if (a == 0 || b == 0) return false;
    // A row for 1 and 3 accepts (1, 3) as well as (3, 1), since either agent may be the one that
    // reported the contact.
    return (mMaterialA == a && mMaterialB == b) || (mMaterialA == b && mMaterialB == a);
}

namespace {

// One row from one table element; false when a key has the wrong kind.
bool ReadRow(const engine::Json& element, InterActEffectInfo& row) {
    // In the lines below the read stands to the left of "&& ok", so each key is still read after
    // an earlier one has failed.
    bool ok = JsonExtensions::ReadInt(element, row.mMaterialA, "materiala");
    ok = JsonExtensions::ReadString(element, row.mMaterialAName, "materialaname") && ok;
    ok = JsonExtensions::ReadInt(element, row.mMaterialB, "materialb") && ok;
    ok = JsonExtensions::ReadString(element, row.mMaterialBName, "materialbname") && ok;
    ok = JsonExtensions::ReadString(element, row.mPrefabName, "prefabname") && ok;
    ok = JsonExtensions::Read(element, "color", row.mColor) && ok;
    ok = JsonExtensions::ReadInt(element, row.mAttachTo, "attachto") && ok;
    ok = JsonExtensions::ReadInt(element, row.mClsnPos, "clsnpos") && ok;
    return ok;
}

}  // namespace

bool InterActManager::LoadFromResource(std::string_view name) {
    std::optional<std::string> text = engine::Resources::LoadText(name);
    if (!text) return false;
    return LoadFromString(*text);
}

bool InterActManager::LoadFromTextAsset(std::string_view text) {
    return LoadFromString(text);
}

bool InterActManager::LoadFromString(std::string_view json) {
    engine::Log::Debug("LoadFromString: " + std::string(json) + "\n");
    engine::JsonParseResult parsed = engine::Json::Parse(json);
    if (!parsed.ok || !parsed.value.IsArray() || parsed.value.Size() == 0) return false;
    std::vector<InterActEffectInfo> table;
    table.reserve(parsed.value.Size());
    for (size_t i = 0; i < parsed.value.Size(); ++i) {
        const engine::Json& element = parsed.value.At(i);
        InterActEffectInfo row;
        // A partly read table is never used: one bad row keeps the previous table.
        if (!element.IsObject() || !ReadRow(element, row)) return false;
        table.push_back(std::move(row));
    }
    // The new rows arrive without templates, as mPrefab is not read from the JSON. After a load
    // outside Awake, PreloadPrefabs has to run again or Spawn skips these rows. Pointers obtained
    // from FindRow before this point are no longer valid.
    mInterActEffects = std::move(table);
    return true;
}

void InterActManager::PreloadPrefabs() {
    for (InterActEffectInfo& row : mInterActEffects) {
        // Rows that already hold a template are passed over, so a repeated call only fills the
        // gaps.
        if (row.mPrefab || row.mPrefabName.empty()) continue;
        // A missing template leaves the row without one; it then spawns nothing.
        if (engine::Resources::FindFile(row.mPrefabName).empty()) continue;
        row.mPrefab.Reset(engine::Resources::LoadTemplate(row.mPrefabName));
    }
    if (mPoolPreload <= 0) return;
    engine::ObjectPool& pool = engine::ObjectPools::Get(kPoolName);
    std::vector<const engine::GameObject*> done;
    for (const InterActEffectInfo& row : mInterActEffects) {
        engine::GameObject* prefab = row.mPrefab.Get();
        // Several rows may share one template. With mPoolPreload 4 and three rows naming the same
        // one, the pool is asked for 4 instances once, not three times.
        if (!prefab || std::find(done.begin(), done.end(), prefab) != done.end()) continue;
        done.push_back(prefab);
        pool.Preload(prefab, mPoolPreload);
    }
}

// The pointer leads into mInterActEffects and holds only until the table is replaced. Array order
// is the priority, so a second row for the same pair is not reached.
const InterActEffectInfo* InterActManager::FindRow(int materialA, int materialB) const {
    for (const InterActEffectInfo& row : mInterActEffects)
        if (row.Matches(materialA, materialB)) return &row;
    return nullptr;
}

bool InterActManager::AddInterAction(InterActMaterial* ia1, InterActMaterial* ia2,
                                     const engine::Vector3& ia1Pos, const engine::Vector3& ia2Pos,
                                     const engine::Vector3& contactPoint,
                                     const engine::Vector3& relativeVelocity) {
    // The null checks come first because the layer test below dereferences both agents. An
    // mMaxPerFrame of 0 counts as full at once and refuses every contact.
    if (FullThisFrame() || !mInterActionsEnabled || !ia1 || !ia2) return false;
    // Both agents of a touch can report it, the second time with the roles swapped; comparing in
    // both orders keeps that to one effect. The scan stays short because the queue is capped by
    // mMaxPerFrame.
    for (const FrameInterAction& queued : frameInterActions) {
        const InterActMaterial* a = queued.ia1.Get();
        const InterActMaterial* b = queued.ia2.Get();
        if ((a == ia1 && b == ia2) || (a == ia2 && b == ia1)) return false;
    }
    if (mIgnoreSameLayers && ia1->GetGameObject()->GetLayer() == ia2->GetGameObject()->GetLayer())
        return false;
    FrameInterAction action;
    action.ia1.Reset(ia1);
    action.ia1Pos = ia1Pos;
    action.ia2.Reset(ia2);
    action.ia2Pos = ia2Pos;
    action.contact = contactPoint;
    action.relativeVelocity = relativeVelocity;
    frameInterActions.push_back(std::move(action));
    // The caller relies on this result: a limited agent spends one of its effects only when the
    // contact was queued.
    return true;
}

void InterActManager::Awake() {
    // Every number the game formats or parses uses a point and no grouping.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    // The first manager to wake becomes the one the agents use; a later one leaves it in place.
    if (!InterActMaterial::gIAM) InterActMaterial::gIAM.Reset(this);
    // The asset is read second, so its table replaces the file's when it loads; if it fails, the
    // file's rows stay. The templates come last because they are looked up from the final table.
    if (!mInterActJsonFile.empty()) LoadFromResource(mInterActJsonFile);
    if (!mInterActJsonAsset.empty()) LoadFromTextAsset(mInterActJsonAsset);
    PreloadPrefabs();
}

void InterActManager::Start() {
    // Contacts queued before the manager has started are dropped here.
    frameInterActions.clear();
}

void InterActManager::OnDestroy() {
    // Only the registered manager clears the reference, so destroying another one does not cut the
    // agents off.
    if (InterActMaterial::gIAM.Get() == this) InterActMaterial::gIAM.Reset();
}

void InterActManager::Update() {
    // While disabled, contacts already queued are kept and spawn after the manager is enabled
    // again.
    if (!mInterActionsEnabled) return;
    // Spawning may run effect code; work on this frame's queue while new contacts start the next.
    std::vector<FrameInterAction> queue = std::move(frameInterActions);
    // A moved-from vector is valid but its content is unspecified, so it is emptied explicitly.
    frameInterActions.clear();
    for (const FrameInterAction& action : queue)
        Spawn(action);
}

void InterActManager::Spawn(const FrameInterAction& action) {
    InterActMaterial* ia1 = action.ia1.Get();
    InterActMaterial* ia2 = action.ia2.Get();
    // An agent can be gone by the time its queued contact is handled, so both references are
    // checked again here.
    if (!ia1 || !ia2) return;
    const InterActEffectInfo* row = FindRow(ia1->mMaterial, ia2->mMaterial);
    if (!row || !row->mPrefab) return;
    // Side A and side B each resolve to agent 1 when its material is that side, else agent 2; with
    // equal materials both are agent 1.
    const bool aIsFirst = ia1->mMaterial == row->mMaterialA;
    const bool bIsFirst = ia1->mMaterial == row->mMaterialB;
    engine::Transform* parent = GetTransform();
    if (row->mAttachTo == InterActEffectInfo::A || row->mAttachTo == InterActEffectInfo::B) {
        const bool first = row->mAttachTo == InterActEffectInfo::A ? aIsFirst : bIsFirst;
        parent = (first ? ia1 : ia2)->GetTransform();
    }
    // The positions are those recorded with the contact, not where the agents stand now.
    engine::Vector3 position = action.contact;
    if (row->mClsnPos == 1) position = aIsFirst ? action.ia1Pos : action.ia2Pos;
    if (row->mClsnPos == 2) position = bIsFirst ? action.ia1Pos : action.ia2Pos;

    engine::GameObject* go = engine::ObjectPools::Get(kPoolName).Spawn(
        row->mPrefab.Get(), position, engine::Quaternion::identity(), parent);
    if (!go) return;
    // Setup has to follow the spawn: enabling the object clears the visualizers' mBegun, and Setup
    // then starts them. A template without InterActEffect on its root gets neither colour nor
    // velocity.
    if (auto* effect = go->GetComponent<InterActEffect>()) effect->Setup(*row, action.relativeVelocity);
}

}  // namespace Zenn
