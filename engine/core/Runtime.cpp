#include "engine/core/Runtime.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SafePoint.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TagRegistry.hpp"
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
    ++mCount;
    if (mRunning) {
        mAdded.push_back(c);
        return;
    }
    const PhaseKey key{c->ExecutionOrder(), c->CreationSeq()};
    const auto it = std::upper_bound(
        mKeys.begin(), mKeys.end(), key,
        [](const PhaseKey& a, const PhaseKey& b) { return EntryLess(a.order, a.seq, b.order, b.seq); });
    mItems.insert(mItems.begin() + (it - mKeys.begin()), PhaseEntry{c, nullptr});
    mKeys.insert(it, key);
}

void Runtime::PhaseList::Remove(Component* c) {
    const PhaseKey key{c->ExecutionOrder(), c->CreationSeq()};
    const auto it = std::lower_bound(
        mKeys.begin(), mKeys.end(), key,
        [](const PhaseKey& a, const PhaseKey& b) { return EntryLess(a.order, a.seq, b.order, b.seq); });
    const size_t at = size_t(it - mKeys.begin());
    if (at < mItems.size() && mItems[at].component == c) {
        if (mRunning) {
            mItems[at].component = nullptr;
            mHoles = true;
        } else {
            mItems.erase(mItems.begin() + ptrdiff_t(at));
            mKeys.erase(it);
        }
        --mCount;
        return;
    }
    for (Component*& a : mAdded) {
        if (a == c) {
            a = nullptr;
            --mCount;
            return;
        }
    }
}

namespace {
// How many entries ahead the run asks for a component's lines.
constexpr size_t kRunAhead = 4;

template <void (Component::*M)()>
void CallVirtual(Component* c) {
    (c->*M)();
}
}  // namespace

// The function a virtual call of M on c reaches (its class's own or a thunk to it, taking the
// Component pointer), where the compiler can name it; else one that makes the virtual call. A
// component's class is fixed from its construction on, and so is that function.
template <void (Component::*M)()>
Runtime::PhaseEntry::Call Runtime::PhaseList::Resolve([[maybe_unused]] Component* c) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#pragma GCC diagnostic ignored "-Wpedantic"
    return reinterpret_cast<PhaseEntry::Call>(c->*M);
#pragma GCC diagnostic pop
#else
    return &CallVirtual<M>;
#endif
}

template <void (Component::*M)()>
void Runtime::PhaseList::Run() {
    mRunning = true;
    // The components lie apart on the heap: each one's first line (its virtual table pointer) and
    // the line where its own fields begin are asked for a few entries ahead, so the loads overlap
    // the calls before it. A started component's function is kept in its entry: the call reads
    // nothing of the component before the function itself does.
    for (size_t i = 0; i < mItems.size(); ++i) {
        if (i + kRunAhead < mItems.size())
            if (const Component* ahead = mItems[i + kRunAhead].component) {
                __builtin_prefetch(ahead);
                __builtin_prefetch(&ahead->mStarted);
            }
        PhaseEntry& e = mItems[i];
        Component* c = e.component;
        if (!c) continue;
        if (!e.call) {
            if (!c->HasStarted()) continue;
            e.call = Resolve<M>(c);
        }
        e.call(c);
    }
    mRunning = false;
    if (mHoles) {
        size_t kept = 0;
        for (size_t i = 0; i < mItems.size(); ++i) {
            if (!mItems[i].component) continue;
            mItems[kept] = mItems[i];
            mKeys[kept] = mKeys[i];
            ++kept;
        }
        mItems.resize(kept);
        mKeys.resize(kept);
        mHoles = false;
    }
    if (!mAdded.empty()) {
        auto added = std::move(mAdded);
        mAdded.clear();
        for (Component* c : added) {
            if (!c) continue;
            --mCount;  // Add counts it again
            Add(c);
        }
    }
}

// ---- runtime ----

Runtime::Runtime() {
    mPrevious = gCurrent;
    gCurrent = this;
    TagRegistry::Touch();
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
    TagRegistry::Touch();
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
    // Objects destroyed at once during the frame are freed when it ends; their handles read none
    // from the destroy on.
    SafePoint scope;
    ++mFrameDepth;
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
            mFixedUpdate.Run<&Component::FixedUpdate>();
            RunHooks(Hook::PhysicsStep);
            mRoutines.ResumeAfterFixedStep();
            t.inFixedStep = false;
        }
        if (mAccumulator < 0) mAccumulator = 0;
    }
    // 5. Update.
    RunPendingStarts();
    mUpdate.Run<&Component::Update>();
    // 6. Routines waiting for a frame, a time or a condition.
    mRoutines.ResumeFrame();
    // 7. LateUpdate.
    mLateUpdate.Run<&Component::LateUpdate>();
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
    --mFrameDepth;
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
    TagRegistry::Touch();
    if (makeActive && !scene->mPersistent) mActiveScene = scene;
    SafePoint scope;
    // The roots as they are now; a hook may destroy or move one, or add new ones (those woke as
    // they came).
    std::vector<Ref<GameObject>> roots;
    for (auto& r : scene->mRoots)
        roots.emplace_back(r.get());
    for (auto& ref : roots) {
        GameObject* root = ref.Get();
        if (root && !root->GetParent() && root->GetScene() == scene) root->RefreshActive();
    }
}

void Runtime::UnloadSceneImmediate(Scene* scene) {
    auto it = std::find_if(mScenes.begin(), mScenes.end(), [&](auto& s) { return s.get() == scene; });
    if (!scene || it == mScenes.end() || scene->mUnloading) return;
    SafePoint scope;
    scene->mUnloading = true;
    // Last root first; roots whose destroy is already under way up the stack finish there.
    for (;;) {
        GameObject* next = nullptr;
        for (size_t i = scene->mRoots.size(); i-- > 0;) {
            if (!scene->mRoots[i]->mDestroying) {
                next = scene->mRoots[i].get();
                break;
            }
        }
        if (!next) break;
        DestroyGameObject(next);
    }
    it = std::find_if(mScenes.begin(), mScenes.end(), [&](auto& s) { return s.get() == scene; });
    if (scene == mTemplateStore) mTemplateStore = nullptr;
    if (scene == mPersistentScene) mPersistentScene = nullptr;
    TagRegistry::Touch();
    if (it != mScenes.end()) {
        auto gone = std::move(*it);
        mScenes.erase(it);
        SafePoint::Bury(std::move(gone));
    }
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
    if (!object || object->IsReleased()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyGameObject(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponent(c);
    }
}

void Runtime::ReleaseTree(GameObject* go) {
    for (auto& child : go->mChildren)
        ReleaseTree(child.get());
    for (auto& c : go->mComponents) {
        ForgetComponent(c.get());
        c->ReleaseSlot();
    }
    go->ReleaseSlot();
}

void Runtime::DestroyGameObject(GameObject* go) {
    if (go->mDestroying || go->IsReleased()) return;
    SafePoint scope;
    Ref<GameObject> self(go);
    go->mDestroying = true;
    // 1. OnDisable for the whole subtree. A hook may move a child out (it lives on, already
    // disabled) or in (it is disabled here too), or destroy an ancestor (whose destroy then
    // covers this one).
    go->SettleInactive();
    if (!self) return;
    // 2. Mark the subtree as it stands; from here nothing moves in or out of it.
    std::vector<Ref<Component>> doomed;
    go->VisitHierarchy([&doomed](GameObject* o) {
        o->mDestroying = true;
        for (auto& c : o->mComponents)
            doomed.emplace_back(c.get());
    });
    // 3. End their routines; a routine that waited on one of them resumes here and may act.
    for (auto& ref : doomed)
        if (Component* c = ref.Get()) mRoutines.StopAll(c);
    // 4. OnDestroy, parent before children, components in order, once each.
    for (auto& ref : doomed) {
        Component* c = ref.Get();
        if (!c || c->mDestroyCalled) continue;
        c->mDestroying = true;
        c->mGameObject->TouchComponents();
        c->mDestroyCalled = true;
        if (c->mAwoken) c->OnDestroy();
    }
    // 5. Cut it out of the hierarchy; its memory goes when the outermost SafePoint closes. A hook
    // that destroyed an ancestor meanwhile took this subtree along.
    if (!self) return;
    auto& list = go->SiblingList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == go) {
            auto cut = std::move(list[i]);
            list.erase(list.begin() + static_cast<long>(i));
            ReleaseTree(cut.get());
            SafePoint::Bury(std::move(cut));
            return;
        }
    }
}

void Runtime::DestroyComponent(Component* c) {
    GameObject* go = c->GetGameObject();
    if (!go || c->mDestroying || c->IsReleased()) return;
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("Destroying the Transform of '" + go->GetName() + "' is not allowed; destroy the object");
        return;
    }
    SafePoint scope;
    Ref<Component> self(c);
    // Marked first: a hook below that destroys it again is a no-op, and activation passes it over.
    c->mDestroying = true;
    go->TouchComponents();
    mRoutines.StopAll(c);
    if (c->mOnEnableCalled) {
        c->mOnEnableCalled = false;
        OnComponentDisabled(c);
        c->OnDisable();
    }
    // Its hooks run even when a hook above destroyed its object meanwhile (the object's pass left
    // this one to us); the memory is still there until the outermost SafePoint closes.
    if (!c->mDestroyCalled) {
        c->mDestroyCalled = true;
        if (c->mAwoken) c->OnDestroy();
    }
    if (!self) return;  // went with its object
    auto& comps = go->mComponents;
    for (size_t i = 0; i < comps.size(); ++i) {
        if (comps[i].get() == c) {
            auto cut = std::move(comps[i]);
            comps.erase(comps.begin() + static_cast<long>(i));
            ForgetComponent(c);
            c->ReleaseSlot();
            SafePoint::Bury(std::move(cut));
            return;
        }
    }
}

void Runtime::AddFrameEndTask(std::function<bool()> task) {
    mFrameEndTasks.push_back(std::move(task));
}

}  // namespace engine
