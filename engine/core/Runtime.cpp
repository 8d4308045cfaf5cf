#include "engine/core/Runtime.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace engine {
namespace {
Runtime* gCurrent = nullptr;

bool EntryLess(int order, uint64_t seq, int otherOrder, uint64_t otherSeq) {
    return order != otherOrder ? order < otherOrder : seq < otherSeq;
}
}  // namespace

// ---- phase lists ----

void Runtime::PhaseList::Add(Component* c) {
    PhaseEntry e{c, c->ExecutionOrder(), c->CreationSeq()};
    ++mCount;
    if (mRunning) {
        mAdded.push_back(e);
        return;
    }
    auto it = std::upper_bound(mItems.begin(), mItems.end(), e, [](const PhaseEntry& a, const PhaseEntry& b) {
        return EntryLess(a.order, a.seq, b.order, b.seq);
    });
    mItems.insert(it, e);
}

void Runtime::PhaseList::Remove(Component* c) {
    int order = c->ExecutionOrder();
    uint64_t seq = c->CreationSeq();
    auto it = std::lower_bound(
        mItems.begin(), mItems.end(), PhaseEntry{nullptr, order, seq},
        [](const PhaseEntry& a, const PhaseEntry& b) { return EntryLess(a.order, a.seq, b.order, b.seq); });
    if (it != mItems.end() && it->component == c) {
        if (mRunning) {
            it->component = nullptr;
            mHoles = true;
        } else {
            mItems.erase(it);
        }
        --mCount;
        return;
    }
    for (auto& a : mAdded) {
        if (a.component == c) {
            a.component = nullptr;
            --mCount;
            return;
        }
    }
}

template <class F>
void Runtime::PhaseList::Run(F&& call) {
    mRunning = true;
    for (size_t i = 0; i < mItems.size(); ++i) {
        Component* c = mItems[i].component;
        if (c && c->HasStarted()) call(c);
    }
    mRunning = false;
    if (mHoles) {
        std::erase_if(mItems, [](const PhaseEntry& e) { return e.component == nullptr; });
        mHoles = false;
    }
    if (!mAdded.empty()) {
        auto added = std::move(mAdded);
        mAdded.clear();
        for (auto& e : added) {
            if (!e.component) continue;
            --mCount;  // Add counts it again
            Add(e.component);
        }
    }
}

// ---- runtime ----

Runtime::Runtime() {
    mPrevious = gCurrent;
    gCurrent = this;
    RoutineScheduler::SetCurrent(&mRoutines);
    Time::Reset();
    CreateScene("Untitled");
}

Runtime::~Runtime() {
    mShuttingDown = true;
    // Scenes go last-loaded first; their objects get OnDisable and OnDestroy.
    while (!mScenes.empty())
        UnloadSceneImmediate(mScenes.back().get());
    mRoutines.Clear();
    mServices.clear();  // after the scenes: their components unregister from services first
    gCurrent = mPrevious;
    RoutineScheduler::SetCurrent(mPrevious ? &mPrevious->mRoutines : nullptr);
}

Runtime* Runtime::Current() {
    return gCurrent;
}

int Runtime::AddHook(Hook hook, std::function<void()> fn) {
    int id = mNextHookId++;
    mHooks.push_back({id, hook, std::move(fn)});
    return id;
}

void Runtime::RemoveHook(int id) {
    std::erase_if(mHooks, [id](const HookEntry& h) { return h.id == id; });
}

void Runtime::RunHooks(Hook hook) {
    for (size_t i = 0; i < mHooks.size(); ++i) {
        if (mHooks[i].hook != hook) continue;
        auto fn = mHooks[i].fn;  // a hook may add or remove hooks
        fn();
    }
}

void Runtime::RunFrames(int count, float unscaledDelta) {
    for (int i = 0; i < count && !mQuitRequested; ++i)
        Frame(unscaledDelta);
}

void Runtime::Frame(float unscaledDelta) {
    // 1. Time.
    Time::BeginFrame(unscaledDelta);
    Time::State& t = Time::Mutable();
    // 2. Input.
    RunHooks(Hook::Input);
    // 3. Pending starts.
    RunPendingStarts();
    // 4. Physics steps on the scaled clock.
    if (t.deltaTime > 0) {
        mAccumulator += t.deltaTime;
        // A small tolerance keeps 0.02 s frames at exactly one step despite float rounding.
        const double step = t.fixedDeltaTime;
        while (mAccumulator + 1e-7 >= step) {
            mAccumulator -= step;
            // The whole step (its starts, FixedUpdate, physics, the routines after it) reads
            // the fixed step as its delta.
            t.inFixedStep = true;
            RunPendingStarts();
            t.fixedTime += step;
            mFixedUpdate.Run([](Component* c) { c->FixedUpdate(); });
            RunHooks(Hook::PhysicsStep);
            mRoutines.ResumeAfterFixedStep();
            t.inFixedStep = false;
        }
        if (mAccumulator < 0) mAccumulator = 0;
    }
    // 5. Update.
    RunPendingStarts();
    mUpdate.Run([](Component* c) { c->Update(); });
    // 6. Routines waiting for a frame, a time or a condition.
    mRoutines.ResumeFrame();
    // 7. LateUpdate.
    mLateUpdate.Run([](Component* c) { c->LateUpdate(); });
    // 8. Cameras.
    RunHooks(Hook::Render);
    // 9. End of frame.
    mRoutines.ResumeEndOfFrame();
    // 10. Deferred destroys, then finished scene work.
    ProcessDestroys();
    if (!mFrameEndTasks.empty()) {
        auto tasks = std::move(mFrameEndTasks);
        mFrameEndTasks.clear();
        for (auto& task : tasks)
            if (!task()) mFrameEndTasks.push_back(std::move(task));
    }
    RunHooks(Hook::FrameEnd);
}

void Runtime::RunPendingStarts() {
    // Starts queued while this runs (a Start that creates objects) run in the same pass.
    for (size_t i = 0; i < mPendingStarts.size(); ++i) {
        Component* c = mPendingStarts[i].Get();
        if (!c) continue;
        c->mStartQueued = false;
        if (c->mStarted || !c->IsActiveAndEnabled()) continue;  // queued again on its next OnEnable
        c->mStarted = true;
        c->Start();
    }
    mPendingStarts.clear();
}

void Runtime::OnComponentEnabled(Component* c) {
    uint32_t mask = c->CallbackMask();
    if (mask & Component::CB_UPDATE) mUpdate.Add(c);
    if (mask & Component::CB_FIXED_UPDATE) mFixedUpdate.Add(c);
    if (mask & Component::CB_LATE_UPDATE) mLateUpdate.Add(c);
    if (!c->mStarted && !c->mStartQueued) {
        c->mStartQueued = true;
        mPendingStarts.emplace_back(c);
    }
}

void Runtime::OnComponentDisabled(Component* c) {
    uint32_t mask = c->CallbackMask();
    if (mask & Component::CB_UPDATE) mUpdate.Remove(c);
    if (mask & Component::CB_FIXED_UPDATE) mFixedUpdate.Remove(c);
    if (mask & Component::CB_LATE_UPDATE) mLateUpdate.Remove(c);
}

void Runtime::ForgetComponent(Component* c) {
    if (c->mOnEnableCalled) {
        c->mOnEnableCalled = false;
        OnComponentDisabled(c);
    }
    mRoutines.StopAll(c);
}

size_t Runtime::PhaseCount(uint32_t callback) const {
    switch (callback) {
        case Component::CB_UPDATE:
            return mUpdate.Count();
        case Component::CB_FIXED_UPDATE:
            return mFixedUpdate.Count();
        case Component::CB_LATE_UPDATE:
            return mLateUpdate.Count();
        default:
            return 0;
    }
}

// ---- scenes ----

Scene* Runtime::CreateScene(std::string name) {
    auto scene = std::unique_ptr<Scene>(new Scene(std::move(name), gNextSceneHandle++));
    Scene* raw = scene.get();
    raw->mLive = true;
    mScenes.push_back(std::move(scene));
    if (!mActiveScene) mActiveScene = raw;
    return raw;
}

Scene* Runtime::CreateBuildingScene(std::string name) {
    auto scene = std::unique_ptr<Scene>(new Scene(std::move(name), gNextSceneHandle++));
    Scene* raw = scene.get();
    mScenes.push_back(std::move(scene));
    return raw;
}

Scene* Runtime::PersistentScene() {
    if (!mPersistentScene) {
        mPersistentScene = CreateScene("DontDestroyOnLoad");
        mPersistentScene->mPersistent = true;
    }
    return mPersistentScene;
}

void Runtime::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    while (go->GetParent())
        go = go->GetParent();
    go->MoveToScene(PersistentScene());
}

bool Runtime::SetActiveScene(Scene* scene) {
    if (!scene || !scene->mLive || scene->mTemplateStore || scene->mPersistent) return false;
    mActiveScene = scene;
    return true;
}

Scene* Runtime::GetSceneByName(std::string_view name) const {
    for (auto& s : mScenes)
        if (s->mName == name && !s->mTemplateStore && !s->mUnloading) return s.get();
    return nullptr;
}

Scene* Runtime::GetSceneByHandle(int handle) const {
    for (auto& s : mScenes)
        if (s->mHandle == handle) return s.get();
    return nullptr;
}

std::vector<Scene*> Runtime::GetScenes() const {
    std::vector<Scene*> out;
    for (auto& s : mScenes)
        if (!s->mTemplateStore) out.push_back(s.get());
    return out;
}

Scene* Runtime::TemplateStore() {
    if (!mTemplateStore) {
        auto scene = std::unique_ptr<Scene>(new Scene("(templates)", gNextSceneHandle++));
        scene->mTemplateStore = true;
        mTemplateStore = scene.get();
        mScenes.push_back(std::move(scene));
    }
    return mTemplateStore;
}

void Runtime::ActivateScene(Scene* scene, bool makeActive) {
    if (!scene || scene->mTemplateStore) return;
    scene->mLive = true;
    if (makeActive && !scene->mPersistent) mActiveScene = scene;
    for (size_t i = 0; i < scene->mRoots.size(); ++i)
        scene->mRoots[i]->RefreshActive();
}

void Runtime::UnloadSceneImmediate(Scene* scene) {
    if (!scene) return;
    scene->mUnloading = true;
    while (!scene->mRoots.empty())
        DestroyGameObject(scene->mRoots.back().get());
    auto it = std::find_if(mScenes.begin(), mScenes.end(), [&](auto& s) { return s.get() == scene; });
    if (scene == mTemplateStore) mTemplateStore = nullptr;
    if (scene == mPersistentScene) mPersistentScene = nullptr;
    if (it != mScenes.end()) mScenes.erase(it);
    if (mActiveScene == scene) {
        mActiveScene = nullptr;
        for (auto& s : mScenes) {
            if (s->mLive && !s->mTemplateStore && !s->mPersistent) {
                mActiveScene = s.get();
                break;
            }
        }
        if (!mActiveScene && !mShuttingDown) CreateScene("Untitled");
    }
}

// ---- destroy ----

void Runtime::Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    mPendingDestroys.push_back({Ref<Object>(object), Time::TimeSinceStart() + std::max(0.0f, delaySeconds)});
}

void Destroy(Object* object, float delaySeconds) {
    if (Runtime* rt = Runtime::Current()) rt->Destroy(object, delaySeconds);
}

void DestroyImmediate(Object* object) {
    if (Runtime* rt = Runtime::Current()) rt->DestroyImmediate(object);
}

void Runtime::ProcessDestroys() {
    if (mPendingDestroys.empty()) return;
    double now = Time::TimeSinceStart();
    auto pending = std::move(mPendingDestroys);
    mPendingDestroys.clear();
    for (auto& p : pending) {
        if (p.due > now + 1e-9) {
            mPendingDestroys.push_back(p);
            continue;
        }
        if (Object* o = p.object.Get()) DestroyImmediate(o);
    }
}

void Runtime::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyGameObject(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponent(c);
    }
}

void Runtime::DestroyGameObject(GameObject* go) {
    if (go->mDestroying) return;
    go->mDestroying = true;
    // OnDisable for the whole subtree, routines ended.
    go->RefreshActive();
    go->VisitHierarchy([this](GameObject* o) {
        o->mDestroying = true;
        for (auto& c : o->mComponents)
            mRoutines.StopAll(c.get());
    });
    // OnDestroy, parent before children, components in order.
    go->VisitHierarchy([](GameObject* o) {
        for (size_t i = 0; i < o->mComponents.size(); ++i) {
            Component* c = o->mComponents[i].get();
            if (c->mDestroying) continue;
            c->mDestroying = true;
            if (c->mAwoken) c->OnDestroy();
        }
    });
    auto& list = go->SiblingList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == go) {
            auto doomed = std::move(list[i]);
            list.erase(list.begin() + static_cast<long>(i));
            doomed.reset();
            return;
        }
    }
}

void Runtime::DestroyComponent(Component* c) {
    GameObject* go = c->GetGameObject();
    if (!go || c->mDestroying) return;
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("Destroying the Transform of '" + go->GetName() + "' is not allowed; destroy the object");
        return;
    }
    mRoutines.StopAll(c);
    if (c->mOnEnableCalled) {
        c->mOnEnableCalled = false;
        OnComponentDisabled(c);
        c->OnDisable();
    }
    c->mDestroying = true;
    if (c->mAwoken) c->OnDestroy();
    auto& comps = go->mComponents;
    for (size_t i = 0; i < comps.size(); ++i) {
        if (comps[i].get() == c) {
            auto doomed = std::move(comps[i]);
            comps.erase(comps.begin() + static_cast<long>(i));
            return;
        }
    }
}

void Runtime::AddFrameEndTask(std::function<bool()> task) {
    mFrameEndTasks.push_back(std::move(task));
}

}  // namespace engine
