/*
 * Loads, shows, hides and unloads a group of scenes as one unit. The state field gates the work:
 * Load and Preload start only from NOTLOADED and share LoadRoutine, Unload starts only from
 * LOADED, and its routine leads back to NOTLOADED. Loaded top objects become children of this
 * object, and that is what Enable, Disable and Unload act on. The static overloads look a group up
 * by object name and forward to it. Completion listeners are shared by all groups and have to be
 * registered before the first load starts.
 */
#include "framework/world/SceneReference.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_STRUCT(SceneRef) {
    type.ENGINE_FIELD(_path);
}
// The casts pick the member overloads, since these five names also exist as static functions
// taking a group name.
ENGINE_REGISTER_COMPONENT(SceneReference) {
    type.ENGINE_FIELD(scenes)
        .ENGINE_FIELD(garbageCollectBeforeLoad)
        .ENGINE_FIELD(garbageCollectAfterLoad)
        .ENGINE_FIELD(sceneNames)
        .Method("Load", static_cast<void (SceneReference::*)()>(&SceneReference::Load))
        .Method("Preload", static_cast<void (SceneReference::*)()>(&SceneReference::Preload))
        .Method("Unload", static_cast<void (SceneReference::*)()>(&SceneReference::Unload))
        .Method("Enable", static_cast<void (SceneReference::*)()>(&SceneReference::Enable))
        .Method("Disable", static_cast<void (SceneReference::*)()>(&SceneReference::Disable))
        .Method("Activate", &SceneReference::Activate)
        .Method("Deactivate", &SceneReference::Deactivate);
}

bool SceneReference::running = false;

std::string SceneRef::Name() const {
    const size_t slash = _path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? _path : _path.substr(slash + 1);
    const size_t dot = file.find_last_of('.');
    // Only the last extension goes: "Scenes/Hangar.v2.unity" gives "Hangar.v2". A name whose only
    // dot comes first, such as ".unity", stays whole.
    if (dot != std::string::npos && dot > 0) file.resize(dot);
    return file;
}

std::vector<SceneReference::Listener>& SceneReference::OnLoadComplete() {
    // Built on first use, so a listener added during static initialisation finds a constructed
    // list.
    static std::vector<Listener> listeners;
    return listeners;
}

void SceneReference::InvokeLoadComplete(SceneReference* group) {
    // A listener may add or remove listeners: the calls run over a copy.
    std::vector<Listener> calls = OnLoadComplete();
    std::erase_if(OnLoadComplete(), [](const Listener& l) { return l.hasOwner && !l.owner; });
    // The owner is tested again because the copy was taken before the purge and an earlier call
    // may have ended an owner.
    for (const Listener& l : calls)
        if (!l.hasOwner || l.owner) l.fn(group);
}

bool SceneReference::AddOnLoadCompleteListener(engine::Object* owner, uint64_t tag,
                                               LoadCompleteListener action) {
    if (running) return false;
    // Makes a repeated owner and tag replace the earlier listener, so one pair is never called
    // twice for a load.
    RemoveOnLoadCompleteListener(owner, tag);
    OnLoadComplete().push_back(
        {engine::Ref<engine::Object>(owner), owner != nullptr, tag, std::move(action)});
    return true;
}

bool SceneReference::RemoveOnLoadCompleteListener(engine::Object* owner, uint64_t tag) {
    if (running) return false;
    std::erase_if(OnLoadComplete(),
                  [&](const Listener& l) { return l.owner.Get() == owner && l.tag == tag; });
    return true;
}

SceneReference* SceneReference::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    for (SceneReference* group : engine::FindAllInLiveScenes<SceneReference>())
        if (group->GetGameObject()->GetName() == name) return group;
    return nullptr;
}

SceneReference* SceneReference::Load(const std::string& name) {
    SceneReference* group = Find(name);
    if (group) group->Load();
    return group;
}

SceneReference* SceneReference::Preload(const std::string& name) {
    SceneReference* group = Find(name);
    if (group) group->Preload();
    return group;
}

SceneReference* SceneReference::Unload(const std::string& name) {
    SceneReference* group = Find(name);
    if (group) group->Unload();
    return group;
}

SceneReference* SceneReference::Enable(const std::string& name) {
    SceneReference* group = Find(name);
    if (group) group->Enable();
    return group;
}

SceneReference* SceneReference::Disable(const std::string& name) {
    SceneReference* group = Find(name);
    if (group) group->Disable();
    return group;
}

void SceneReference::Awake() {
    // With no scenes set, sceneNames keeps what the scene data or SetSceneNames put there.
    if (scenes.empty()) return;
    sceneNames.clear();
    for (const SceneRef& ref : scenes)
        sceneNames.push_back(ref.Name());
}

void SceneReference::Load() {
    if (state == LoadingState::NOTLOADED) StartCoroutine(LoadRoutine(false));
}

void SceneReference::Preload() {
    if (state == LoadingState::NOTLOADED) StartCoroutine(LoadRoutine(true));
}

engine::Routine SceneReference::LoadRoutine(bool disableOnStart) {
    running = true;
    state = LoadingState::LOADING;
    // The memory-release points (garbageCollectBeforeLoad / AfterLoad) have nothing to collect:
    // destroyed objects return their memory at once.
    const std::vector<std::string> names = sceneNames;
    std::vector<engine::AsyncOperationPtr> ops;
    // First pass: the scenes are built one after another and none is activated until all are
    // ready, so the group appears together. It runs over a copy of the names, which SetSceneNames
    // cannot change during the waits.
    for (const std::string& name : names) {
        engine::AsyncOperationPtr op =
            engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Additive);
        // With activation held back an operation stops short of done, so the wait below settles
        // for a progress of 0.9. IsDone lets through one that has ended anyway.
        op->SetAllowSceneActivation(false);
        // A named wait: g++ 12 can destroy a temporary with non-trivial state inside a co_await
        // in a loop twice.
        const engine::WaitUntil built([op] { return op->Progress() >= 0.9f || op->IsDone(); });
        co_await built;
        ops.push_back(op);
    }
    // Second pass: each activation is awaited before the next, which keeps the scenes in list
    // order.
    for (const engine::AsyncOperationPtr& op : ops) {
        op->SetAllowSceneActivation(true);
        co_await op;
    }
    // The scenes just activated are the latest live scenes of these names.
    loadedScenes.clear();
    engine::Runtime* rt = engine::Runtime::Current();
    const std::vector<engine::Scene*> live = rt ? rt->GetScenes() : std::vector<engine::Scene*>{};
    // Walks the live scenes from the newest back, so an older scene of the same name is not taken
    // by mistake. Handles already taken are skipped: for the names A, A the first round takes the
    // newest A and the second the one before it.
    for (const std::string& name : names) {
        auto it = std::find_if(live.rbegin(), live.rend(), [&](engine::Scene* s) {
            return s->GetName() == name && s->IsLoaded() &&
                   std::find(loadedScenes.begin(), loadedScenes.end(), s->GetHandle()) == loadedScenes.end();
        });
        if (it == live.rend()) continue;  // a missing scene was logged by the loader
        engine::Scene* scene = *it;
        loadedScenes.push_back(scene->GetHandle());
        for (engine::GameObject* top : scene->GetRootGameObjects()) {
            // Puts the object within reach of Enable, Disable and Unload, which see direct
            // children only.
            top->GetTransform()->SetParent(GetTransform());
            if (disableOnStart) top->SetActive(false);
        }
    }
    // Set before the listeners run, so they find the group loaded and may already unload it.
    state = LoadingState::LOADED;
    InvokeLoadComplete(this);
}

void SceneReference::Unload() {
    if (state != LoadingState::LOADED) return;
    state = LoadingState::UNLOADING;
    // The routine gets its own copy of the names, so a later SetSceneNames does not change what is
    // unloaded.
    StartCoroutine(UnloadRoutine(sceneNames));
    engine::GameObject* go = GetGameObject();
    for (size_t i = 0; i < go->ChildCount(); ++i) {
        engine::GameObject* child = go->GetChild(i);
        // Takes every direct child without a SceneReference, including ones that were there before
        // the load; nested groups stay. Destruction waits for the end of the frame, so the indices
        // hold during the loop.
        if (!child->GetComponent<SceneReference>()) engine::Destroy(child);
    }
}

engine::Routine SceneReference::UnloadRoutine(std::vector<std::string> names) {
    for (const std::string& name : names)
        co_await engine::SceneManager::UnloadSceneAsync(name);
    loadedScenes.clear();
    // Set only after the last scene is gone; until then Load and Preload do nothing.
    state = LoadingState::NOTLOADED;
}

// Also brings a preloaded group into view, since Preload leaves its top objects inactive.
void SceneReference::Enable() {
    engine::GameObject* go = GetGameObject();
    for (size_t i = 0; i < go->ChildCount(); ++i)
        go->GetChild(i)->SetActive(true);
}

void SceneReference::Disable() {
    engine::GameObject* go = GetGameObject();
    for (size_t i = 0; i < go->ChildCount(); ++i)
        go->GetChild(i)->SetActive(false);
}

// Switches the group's own object and leaves the children's own flags as they are, unlike Enable.
void SceneReference::Activate() {
    GetGameObject()->SetActive(true);
}

void SceneReference::Deactivate() {
    GetGameObject()->SetActive(false);
}
