#pragma once
// SceneReference: a group of scenes loaded additively under one object. Loading builds every
// scene with its activation held back, then activates them in order and re-parents their top
// objects under the component's object (inactive for a preload), so the group can be shown,
// hidden and unloaded as one. SceneRef names one scene by its asset path.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

// One scene of a group, by asset path ("Scenes/Hangar.unity" or "Hangar").
class SceneRef {
public:
    const std::string& Path() const { return _path; }
    // The file name of the path without its extension.
    std::string Name() const;
    // Serialisation callbacks: nothing to do, the path is the whole state.
    void OnBeforeSerialize() {}
    void OnAfterDeserialize() {}

    std::string _path;  // the scene's asset path
};

class SceneReference : public engine::Component {
public:
    // Where the group is in its life.
    enum class LoadingState : int32_t {
        LOADING = 0,    // scenes are being built and activated
        LOADED = 1,     // every scene is live under the object
        UNLOADING = 2,  // the scenes are being unloaded
        NOTLOADED = 3,  // nothing loaded (the state when constructed)
    };
    // Called once a load has completed, with the group.
    using LoadCompleteListener = std::function<void(SceneReference*)>;

    // The first SceneReference on a live object named `name`; null for an empty name or none.
    static SceneReference* Find(const std::string& name);
    // Find, then the instance operation of the same name; the component or null.
    static SceneReference* Load(const std::string& name);
    static SceneReference* Preload(const std::string& name);
    static SceneReference* Unload(const std::string& name);
    static SceneReference* Enable(const std::string& name);
    static SceneReference* Disable(const std::string& name);
    // Add or remove a completion listener (matched by owner and tag); true, and done, while no
    // load has ever started in the process, false and nothing done afterwards.
    static bool AddOnLoadCompleteListener(engine::Object* owner, uint64_t tag, LoadCompleteListener action);
    static bool RemoveOnLoadCompleteListener(engine::Object* owner, uint64_t tag);

    // Only in NOTLOADED: start the load routine (Preload leaves the loaded objects inactive).
    void Load();
    void Preload();
    // Only in LOADED: UNLOADING, unload the scenes one after another, destroy the direct children
    // that carry no SceneReference of their own, then NOTLOADED.
    void Unload();
    // Set every direct child active / inactive.
    void Enable();
    void Disable();
    // Set the component's own object active / inactive.
    void Activate();
    void Deactivate();
    void SetSceneNames(const std::vector<std::string>& names) { sceneNames = names; }

    LoadingState State() const { return state; }
    bool IsLoading() const { return state == LoadingState::LOADING; }
    bool IsLoaded() const { return state == LoadingState::LOADED; }

    // Fills sceneNames from scenes when scenes is set.
    void Awake() override;

    std::vector<SceneRef> scenes;                  // the group's scenes (editor)
    bool garbageCollectBeforeLoad = false;         // release memory before loading (editor)
    bool garbageCollectAfterLoad = false;          // release memory after loading (editor)
    LoadingState state = LoadingState::NOTLOADED;  // where the group is
    std::vector<std::string> sceneNames;           // scene names loaded, in order
    std::vector<int> loadedScenes;                 // handles of the scenes loaded, in order

    static bool running;  // a load has started in this process (never set back)

private:
    struct Listener {
        engine::Ref<engine::Object> owner;  // the listener is dropped once this is gone (if set)
        bool hasOwner = false;              // whether an owner was given
        uint64_t tag = 0;                   // identifies the listener with its owner
        LoadCompleteListener fn;            // the call
    };
    static std::vector<Listener>& OnLoadComplete();
    static void InvokeLoadComplete(SceneReference* group);

    engine::Routine LoadRoutine(bool disableOnStart);
    engine::Routine UnloadRoutine(std::vector<std::string> names);
};
