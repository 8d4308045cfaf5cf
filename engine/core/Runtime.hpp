#pragma once
// Runtime: owns the scenes and steps frames in the fixed order of docs/engine.md: time, input,
// pending starts, physics steps, Update, routines, LateUpdate, cameras, end-of-frame routines,
// deferred destroys and finished scene work. One runtime is current at a time (tests make their
// own); game code reaches it through the static calls of the engine.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/RoutineScheduler.hpp"

namespace engine {

class Component;
class GameObject;
class Object;
class Scene;

class Runtime {
public:
    // Hook points where later engine tiers plug in.
    enum class Hook {
        Input,        // step 2: poll the input source
        PhysicsStep,  // step 4: after the FixedUpdate calls of each fixed step
        Render,       // step 8: per-camera notices and the render back end
        FrameEnd,     // step 10: after deferred destroys
    };

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The current runtime (the most recently constructed one still alive), or null.
    static Runtime* Current();

    // Runs one frame whose real duration is unscaledDelta seconds (negative counts as 0).
    void Frame(float unscaledDelta);
    void RunFrames(int count, float unscaledDelta);

    int AddHook(Hook hook, std::function<void()> fn);
    void RemoveHook(int id);

    // Scenes in load order. New objects go to the active scene.
    Scene* CreateScene(std::string name);
    // A scene that is not live yet: a loader fills it, then ActivateScene makes it live.
    Scene* CreateBuildingScene(std::string name);
    // The live scene whose objects survive single-mode loads; created on first use.
    Scene* PersistentScene();
    // Moves a root object into the persistent scene.
    void DontDestroyOnLoad(GameObject* go);
    Scene* GetActiveScene() const { return mActiveScene; }
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(std::string_view name) const;
    Scene* GetSceneByHandle(int handle) const;
    std::vector<Scene*> GetScenes() const;
    // Makes a built scene live: its root objects activate in order (Awake/OnEnable of all of
    // them, then Start in the next pending-start pass). With makeActive it becomes the active
    // scene before its objects wake, so objects they create land in it.
    void ActivateScene(Scene* scene, bool makeActive = false);
    // Destroys every object of the scene at once and forgets it.
    void UnloadSceneImmediate(Scene* scene);
    // The hidden scene for templates; created on first use.
    Scene* TemplateStore();

    // Destroys the object at the end of the frame (after delaySeconds of scaled time, if given).
    void Destroy(Object* object, float delaySeconds = 0);
    // Destroys it now: OnDisable, OnDestroy, routines ended, memory freed.
    void DestroyImmediate(Object* object);

    // Work that finishes at step 10 of some later frame: called there every frame until it
    // returns true.
    void AddFrameEndTask(std::function<bool()> task);

    RoutineScheduler& Routines() { return mRoutines; }

    // A per-runtime service of a later tier (the physics world), made on first use as T(*this)
    // and destroyed after the scenes, when the runtime goes.
    template <class T>
    T& Service() {
        for (auto& s : mServices)
            if (s.type == typeid(T)) return *static_cast<T*>(s.object.get());
        auto object = std::make_shared<T>(*this);
        T& ref = *object;
        mServices.push_back({typeid(T), std::move(object)});
        return ref;
    }
    // The service if it exists, else null.
    template <class T>
    T* FindService() const {
        for (auto& s : mServices)
            if (s.type == typeid(T)) return static_cast<T*>(s.object.get());
        return nullptr;
    }

    void RequestQuit() { mQuitRequested = true; }
    // Quits because the game cannot go on: the run ends with exitCode (above 0; the first failure's
    // code is kept) for the process to return.
    void RequestQuitWithFailure(int exitCode) {
        mQuitRequested = true;
        if (mExitCode == 0) mExitCode = exitCode > 0 ? exitCode : 1;
    }
    bool QuitRequested() const { return mQuitRequested; }
    // 0, or the code of the first failure the game quit with.
    int ExitCode() const { return mExitCode; }
    // True once the application is quitting: a quit was requested, or the runtime is being torn
    // down (its scenes unload last-loaded first). Singletons read it in OnDestroy to tell the end
    // of the application from the destruction of one instance.
    bool IsQuitting() const { return mQuitRequested || mShuttingDown; }
    // True while Frame runs (any of its steps and the hooks they call).
    bool InFrame() const { return mFrameDepth > 0; }

    // Bookkeeping called by objects and components.
    void OnComponentEnabled(Component* c);
    void OnComponentDisabled(Component* c);
    void ForgetComponent(Component* c);
    uint64_t NextComponentSeq() { return ++mComponentSeq; }
    void RunPendingStarts();
    // Components currently enabled in a phase (for tests and benchmarks).
    size_t PhaseCount(uint32_t callback) const;

private:
    // What a phase list's run reads of a component, apart from its order.
    struct PhaseEntry {
        using Call = void (*)(Component*);
        Component* component;  // null once removed
        // The function its phase method reaches, once the list has seen it started (a start is
        // never undone); null before.
        Call call;
    };
    struct PhaseKey {
        int order;     // execution order of its class
        uint64_t seq;  // creation order
    };
    class PhaseList {
    public:
        void Add(Component* c);
        void Remove(Component* c);
        // Calls M on each started component in the list, in order.
        template <void (Component::*M)()>
        void Run();
        size_t Count() const { return mCount; }

    private:
        template <void (Component::*M)()>
        static PhaseEntry::Call Resolve(Component* c);

        std::vector<PhaseEntry> mItems;  // in execution order, then creation order
        std::vector<PhaseKey> mKeys;     // mItems' orders, at the same places
        std::vector<Component*> mAdded;  // added while it runs (null once removed)
        bool mRunning = false;
        bool mHoles = false;
        size_t mCount = 0;
    };
    struct PendingDestroy {
        Ref<Object> object;
        double due;
    };

    void DestroyGameObject(GameObject* go);
    // Gives back the slots of the subtree (every handle reads none) and drops its bookkeeping.
    void ReleaseTree(GameObject* go);
    void DestroyComponent(Component* c);
    void RunHooks(Hook hook);
    void ProcessDestroys();

    RoutineScheduler mRoutines;
    PhaseList mUpdate, mFixedUpdate, mLateUpdate;
    std::vector<Ref<Component>> mPendingStarts;
    std::vector<PendingDestroy> mPendingDestroys;
    std::vector<std::function<bool()>> mFrameEndTasks;
    struct HookEntry {
        int id;
        Hook hook;
        std::function<void()> fn;
    };
    std::vector<HookEntry> mHooks;
    struct ServiceEntry {
        std::type_index type;          // the service's C++ type
        std::shared_ptr<void> object;  // the service itself
    };
    std::vector<ServiceEntry> mServices;
    int mNextHookId = 1;
    std::vector<std::unique_ptr<Scene>> mScenes;
    Scene* mActiveScene = nullptr;
    Scene* mTemplateStore = nullptr;
    Scene* mPersistentScene = nullptr;
    static inline int gNextSceneHandle = 1;  // process-wide, so handles never repeat across runtimes
    uint64_t mComponentSeq = 0;
    double mAccumulator = 0;
    bool mQuitRequested = false;
    int mExitCode = 0;  // the exit code of the first quit for a failure; 0 while none
    Runtime* mPrevious = nullptr;
    bool mShuttingDown = false;
    int mFrameDepth = 0;  // Frame calls under way (nested when a hook runs a frame)
};

// Shortcuts on the current runtime.
void Destroy(Object* object, float delaySeconds = 0);
void DestroyImmediate(Object* object);

}  // namespace engine
