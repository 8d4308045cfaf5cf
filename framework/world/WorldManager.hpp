#pragma once
// WorldManager: the registry of worlds. A world is a named root object plus the scenes loaded
// additively for it; the manager keeps the registered world roots, the queue of scene names for
// the next load, the root of the world most recently prepared and its dynamic-object root, under
// which projectiles, blasts, drops and other objects spawned during play are placed. The game
// controller switches worlds by destroying every world, unloading the previous group's scenes and
// loading the queued ones, at once (LoadWorlds) or one scene after another in a routine whose end
// LoadDone reports (LoadWorldsAsync).
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Zenn {

// The record of one world load, kept by the caller to unload that load's scenes later.
class WorldGroup {
public:
    // Starts an asynchronous unload of each scene of mSceneName (without waiting), then empties it.
    void UnloadScenes();

    std::string mRootName;                               // name of the world root the scenes were loaded for
    engine::Ref<engine::GameObject> mDynamicObjectRoot;  // never set (kept for the record's shape)
    engine::Ref<engine::GameObject> mRoot;               // the world root
    std::vector<std::string> mSceneName;                 // scenes loaded for the world, in load order
};

class WorldManager : public engine::Component {
public:
    // The manager: the stored one, else the first found in the live scenes, else a new object
    // "WorldManager" in the persistent scene (so a single-mode load never takes it), whose
    // dynamic-object root is that object itself. Null only without a runtime.
    static WorldManager* Instance();

    // Parent for objects spawned during play: the dynamic-object root, or the manager's own
    // transform while that root is missing or destroyed (with its world, or before any world was
    // prepared), so callers never receive a dead or doomed parent.
    engine::Transform* DynamicObjectRoot() const;
    // The last asynchronous world load has finished.
    bool LoadDone() const { return mLoadDone; }
    // Transform of the world most recently prepared; null when none or destroyed.
    engine::Transform* GetCurWorldRoot() const;

    void AddWorld(engine::GameObject* world);
    // Removes the first occurrence.
    void RemoveWorld(engine::GameObject* world);
    // The first registered world (null, logged, when there is none).
    engine::GameObject* GetWorld() const;

    void ClearScenesToLoad() { mScenesToLoad.clear(); }
    // Appends to the queue (no duplicate check).
    void AddSceneToLoad(const std::string& sceneName) { mScenesToLoad.push_back(sceneName); }
    const std::vector<std::string>& ScenesToLoad() const { return mScenesToLoad; }

    // The first registered world whose object name equals name exactly; null when none.
    engine::GameObject* FindWorld(const std::string& name) const;
    // The first direct child named subWorldName of FindWorld(worldName); null when either is missing.
    engine::GameObject* FindSubWorld(const std::string& worldName, const std::string& subWorldName) const;
    // Sets every registered world active or inactive.
    void EnableWorlds(bool flag);
    // Destroys every registered world at the end of the frame (with everything under it) and
    // empties the list at once.
    void DestroyAllWorlds();
    // Destroys every registered world with that name and removes it from the list.
    void DestroyWorld(const std::string& worldName);
    // Number of registered worlds (live or not).
    size_t WorldCount() const { return mWorlds.size(); }

    // Prepares the named world root ("unnamed" for null) and loads each queued scene additively
    // at once, then empties the queue. LoadDone is not touched.
    WorldGroup LoadWorlds(const char* worldRootName);
    WorldGroup LoadWorlds(const std::string& worldRootName) { return LoadWorlds(worldRootName.c_str()); }
    // Prepares the root and starts the load routine (one scene at a time, each started in the frame
    // the previous one is done); LoadDone turns true after the last. Returns at once.
    WorldGroup LoadWorldsAsync(const char* worldRootName);
    WorldGroup LoadWorldsAsync(const std::string& worldRootName) {
        return LoadWorldsAsync(worldRootName.c_str());
    }

    // Single-scene loader: mWorldLoaded false, "Start Load...\n", an asynchronous additive load,
    // then mWorldLoaded true and "Finish Load!\n". Start it with StartCoroutine.
    engine::Routine _load(std::string name);

    void OnDestroy() override;

    std::vector<engine::Ref<engine::GameObject>> mWorlds;  // registered world roots, in registration order
    bool mWorldLoaded = false;                             // set by the single-scene loader
    engine::Ref<engine::GameObject> mDynamicObjectRoot;    // parent of objects spawned during play
    engine::Ref<engine::GameObject> mCurWorldRoot;         // root of the world most recently prepared
    std::vector<std::string> mScenesToLoad;                // scene names queued for the next load
    engine::AsyncOperationPtr mLoadInfo;                   // never set
    bool mLoadDone = false;                                // the last asynchronous world load finished

    static engine::Ref<WorldManager> gInstance;  // the manager

private:
    WorldGroup PrepareWorldRoot(const char* worldRootName);
    engine::Routine LoadRoutine();
    // Points the dynamic-object root back at the manager's own object when it lies in `world`.
    void ForgetDynamicRootIn(engine::GameObject* world);
};

}  // namespace Zenn
