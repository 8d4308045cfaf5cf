/*
 * Keeps the list of world root objects and loads queued scenes additively for them. LoadWorlds and
 * LoadWorldsAsync both go through PrepareWorldRoot, which finds or creates the named root, makes
 * it current and copies the queue into the returned WorldGroup. The queue, mScenesToLoad, is
 * emptied once its scenes have been requested or, in the async case, loaded. The dynamic-object
 * root lies under the newest created world and falls back to the manager's object when that world
 * is destroyed.
 */
#include "framework/world/WorldManager.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_TYPE_AS(Zenn::WorldManager, "WorldManager", __COUNTER__) {
    using Zenn::WorldManager;
    type.ENGINE_FIELD(mWorlds).ENGINE_FIELD(mDynamicObjectRoot).ENGINE_FIELD(mScenesToLoad);
}

namespace Zenn {

engine::Ref<WorldManager> WorldManager::gInstance;

void WorldGroup::UnloadScenes() {
    // The unloads are started but not awaited. Clearing the names afterwards makes a second call
    // do nothing.
    for (const std::string& name : mSceneName)
        engine::SceneManager::UnloadSceneAsync(name);
    mSceneName.clear();
}

WorldManager* WorldManager::Instance() {
    if (WorldManager* known = gInstance.Get()) return known;
    // A manager placed in a scene wins over a new one; one is created in the persistent scene only
    // when the search finds none.
    if (WorldManager* found = engine::FindInLiveScenes<WorldManager>()) {
        gInstance = found;
        return found;
    }
    engine::Runtime* rt = engine::Runtime::Current();
    if (!rt) return nullptr;
    engine::GameObject* go = engine::GameObject::CreateIn(rt->PersistentScene(), "WorldManager");
    auto* manager = go->AddComponent<WorldManager>();
    manager->mDynamicObjectRoot = go;
    gInstance = manager;
    return manager;
}

void WorldManager::OnDestroy() {
    if (gInstance.Get() == this) gInstance.Reset();
}

engine::Transform* WorldManager::DynamicObjectRoot() const {
    // An object marked for destruction can still be reached through the reference, so it is ruled
    // out here; anything parented to it would be lost with it.
    if (engine::GameObject* root = mDynamicObjectRoot.Get(); root && !root->IsDestroying())
        return root->GetTransform();
    return GetTransform();
}

engine::Transform* WorldManager::GetCurWorldRoot() const {
    engine::GameObject* root = mCurWorldRoot.Get();
    return root ? root->GetTransform() : nullptr;
}

void WorldManager::AddWorld(engine::GameObject* world) {
    // Duplicates are not filtered: a world added twice needs two RemoveWorld calls, as each erases
    // one entry.
    mWorlds.emplace_back(world);
}

void WorldManager::RemoveWorld(engine::GameObject* world) {
    auto it = std::find_if(mWorlds.begin(), mWorlds.end(),
                           [world](const engine::Ref<engine::GameObject>& w) { return w.Get() == world; });
    if (it != mWorlds.end()) mWorlds.erase(it);
}

engine::GameObject* WorldManager::GetWorld() const {
    if (mWorlds.empty()) {
        engine::Log::Error("WorldManager::GetWorld: no world is registered");
        return nullptr;
    }
    // Null when the first world's object is already gone; the log line above covers only an empty
    // list.
    return mWorlds.front().Get();
}

engine::GameObject* WorldManager::FindWorld(const std::string& name) const {
    for (const auto& ref : mWorlds)
        if (engine::GameObject* world = ref.Get(); world && world->GetName() == name) return world;
    return nullptr;
}

engine::GameObject* WorldManager::FindSubWorld(const std::string& worldName,
                                               const std::string& subWorldName) const {
    engine::GameObject* world = FindWorld(worldName);
    if (!world) return nullptr;
    // Looks at direct children only, not deeper levels.
    for (size_t i = 0; i < world->ChildCount(); ++i)
        if (engine::GameObject* child = world->GetChild(i); child->GetName() == subWorldName) return child;
    return nullptr;
}

void WorldManager::EnableWorlds(bool flag) {
    for (const auto& ref : mWorlds)
        if (engine::GameObject* world = ref.Get()) world->SetActive(flag);
}

void WorldManager::ForgetDynamicRootIn(engine::GameObject* world) {
    engine::GameObject* root = mDynamicObjectRoot.Get();
    // Has to run before the world is destroyed, while its hierarchy can still be followed. The
    // manager's own object takes over as root.
    if (root && (root == world || root->IsChildOf(world))) mDynamicObjectRoot = GetGameObject();
}

void WorldManager::DestroyAllWorlds() {
    for (const auto& ref : mWorlds) {
        if (engine::GameObject* world = ref.Get()) {
            ForgetDynamicRootIn(world);
            engine::Destroy(world);
        }
    }
    mWorlds.clear();
}

void WorldManager::DestroyWorld(const std::string& worldName) {
    // The predicate destroys as it selects, so every world of that name goes. Entries whose object
    // is already gone have no name to compare and stay in the list.
    std::erase_if(mWorlds, [&](const engine::Ref<engine::GameObject>& ref) {
        engine::GameObject* world = ref.Get();
        if (!world || world->GetName() != worldName) return false;
        ForgetDynamicRootIn(world);
        engine::Destroy(world);
        return true;
    });
}

WorldGroup WorldManager::PrepareWorldRoot(const char* worldRootName) {
    WorldGroup group;
    // The memory-release point before each world load: freed objects already return their memory
    // at once here, so there is nothing further to collect.
    const std::string name = worldRootName ? worldRootName : "unnamed";
    group.mRootName = name;
    engine::GameObject* root = FindWorld(name);
    // A known name reuses its root and leaves mDynamicObjectRoot untouched; only a new root gets a
    // "DynamicObjectRoot" child. Calls with a null name all share the root "unnamed".
    if (!root) {
        root = engine::GameObject::Create(name, GetGameObject());
        AddWorld(root);
        mDynamicObjectRoot = engine::GameObject::Create("DynamicObjectRoot", root);
    }
    group.mRoot = root;
    mCurWorldRoot = root;
    // Copied before the callers empty the queue, so the group still knows which scenes
    // UnloadScenes has to unload.
    group.mSceneName = mScenesToLoad;
    return group;
}

WorldGroup WorldManager::LoadWorlds(const char* worldRootName) {
    WorldGroup group = PrepareWorldRoot(worldRootName);
    for (const std::string& scene : mScenesToLoad)
        engine::SceneManager::LoadScene(scene, engine::LoadSceneMode::Additive);
    mScenesToLoad.clear();
    return group;
}

WorldGroup WorldManager::LoadWorldsAsync(const char* worldRootName) {
    // Lowered before the routine starts, so a caller that polls straight after this call does not
    // see the result of an earlier load.
    mLoadDone = false;
    WorldGroup group = PrepareWorldRoot(worldRootName);
    StartCoroutine(LoadRoutine());
    return group;
}

engine::Routine WorldManager::LoadRoutine() {
    // The queue is read in place, one scene at a time; callers leave it alone meanwhile.
    for (size_t i = 0; i < mScenesToLoad.size(); ++i) {
        engine::AsyncOperationPtr op =
            engine::SceneManager::LoadSceneAsync(mScenesToLoad[i], engine::LoadSceneMode::Additive);
        if (op) co_await op;
    }
    // Cleared only after the last wait, because the loop indexes the queue across its waits.
    // mLoadDone follows, so once it is true the queue is free to fill again.
    mScenesToLoad.clear();
    mLoadDone = true;
}

// Loads one scene outside the queue and reports through mWorldLoaded, not mLoadDone. The name
// comes by value so that the coroutine owns it across the wait.
engine::Routine WorldManager::_load(std::string name) {
    mWorldLoaded = false;
    engine::Log::Info("Start Load...\n");
    engine::AsyncOperationPtr op =
        engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Additive);
    if (op) co_await op;
    mWorldLoaded = true;
    engine::Log::Info("Finish Load!\n");
}

}  // namespace Zenn
