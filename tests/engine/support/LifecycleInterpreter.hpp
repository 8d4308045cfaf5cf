#pragma once
// LifecycleInterpreter: reads bytes as a program of hierarchy operations (create, add a component,
// activate, deactivate, reparent, destroy, destroy at once, remove a component, instantiate,
// switch a component, run a frame) and runs it on a runtime of its own, at the top level and from
// inside the hooks of its probe components. Every hook is checked against the lifecycle's pairing
// rules as it happens, the hierarchy's active state is checked between operations, and at the end
// every object must have been freed once, with OnDestroy for each one that woke. The gtest over
// seeded programs and the libFuzzer entry point both drive it; it needs nothing but the engine.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SafePoint.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace engine::lifecycleops {

class Interpreter;

// The interpreter running now (one at a time); its probes report to it.
inline Interpreter* gRunning = nullptr;

// A component that reports every hook to the running interpreter, which may run an operation
// from inside it.
class OpProbe : public Component {
public:
    OpProbe();
    ~OpProbe() override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    size_t mSerial = 0;  // index of this probe's record in the interpreter
};

class Interpreter {
public:
    // The hooks a probe reports.
    enum class Hook {
        Awake,        // Component::Awake
        OnEnable,     // Component::OnEnable
        Start,        // Component::Start
        FixedUpdate,  // Component::FixedUpdate
        Update,       // Component::Update
        LateUpdate,   // Component::LateUpdate
        OnDisable,    // Component::OnDisable
        OnDestroy,    // Component::OnDestroy
    };

    Interpreter(const uint8_t* data, size_t size) : mData(data), mSize(size) {}

    // Runs the whole program and tears its runtime down; the first broken rule, or empty.
    std::string Run() {
        LogCapture quiet;  // refused moves and the like are expected; keep them off the console
        const size_t baseline = ObjectTable::LiveCount();
        Interpreter* previous = gRunning;
        gRunning = this;
        {
            auto runtime = std::make_unique<Runtime>();
            mRuntime = runtime.get();
            while (mPos < mSize && mOps < kMaxOps && mFailure.empty()) {
                RunOne(true);
                if (mFailure.empty()) CheckHierarchy();
            }
            mPos = mSize;  // the teardown's hooks only report
            runtime.reset();
            mRuntime = nullptr;
        }
        gRunning = previous;
        if (!mFailure.empty()) return mFailure;
        for (size_t i = 0; i < mRecords.size(); ++i) {
            const Record& r = mRecords[i];
            if (!r.freed) return Fail("probe " + std::to_string(i) + " never freed");
            if (r.enabled) return Fail("probe " + std::to_string(i) + " freed without OnDisable");
        }
        if (SafePoint::BuriedCount() != 0) return Fail("objects left waiting to be freed");
        if (ObjectTable::LiveCount() != baseline)
            return Fail("object table holds " + std::to_string(ObjectTable::LiveCount() - baseline) +
                        " objects after teardown");
        return mFailure;
    }

    // What the program did: operations in all, those run from inside hooks, and hooks reported.
    size_t OpCount() const { return mOps; }
    size_t NestedCount() const { return mNested; }
    size_t HookCount() const { return mHooks; }

    // Probe bookkeeping.
    size_t Register(OpProbe* probe) {
        mRecords.push_back({});
        mProbes.emplace_back(probe);
        return mRecords.size() - 1;
    }

    void Freed(const OpProbe& probe) {
        Record& r = mRecords[probe.mSerial];
        if (r.freed) Fail("probe " + std::to_string(probe.mSerial) + " freed twice");
        if (r.awoken && !r.destroyed)
            Fail("probe " + std::to_string(probe.mSerial) + " freed without OnDestroy");
        r.freed = true;
    }

    void OnHook(OpProbe& probe, Hook hook) {
        ++mHooks;
        Record& r = mRecords[probe.mSerial];
        const std::string who = "probe " + std::to_string(probe.mSerial) + " ";
        GameObject* go = probe.GetGameObject();
        if (r.freed) {
            Fail(who + "got a hook after it was freed");
            return;
        }
        switch (hook) {
            case Hook::Awake:
                if (r.awoken) Fail(who + "woke twice");
                if (!go->ActiveInHierarchy()) Fail(who + "woke on an inactive object");
                r.awoken = true;
                break;
            case Hook::OnEnable:
                if (!r.awoken || r.enabled || r.destroyed) Fail(who + "OnEnable out of turn");
                r.enabled = true;
                break;
            case Hook::Start:
                if (!r.enabled || r.started || r.destroyed) Fail(who + "Start out of turn");
                r.started = true;
                break;
            case Hook::FixedUpdate:
            case Hook::Update:
            case Hook::LateUpdate:
                if (!r.started || !r.enabled || r.destroyed || !probe.IsActiveAndEnabled())
                    Fail(who + "updated while not started, enabled and active");
                break;
            case Hook::OnDisable:
                if (!r.enabled) Fail(who + "OnDisable without OnEnable");
                r.enabled = false;
                break;
            case Hook::OnDestroy:
                if (!r.awoken || r.destroyed) Fail(who + "OnDestroy without Awake, or twice");
                if (r.enabled) Fail(who + "OnDestroy before OnDisable");
                r.destroyed = true;
                break;
        }
        // Some hooks act on the hierarchy themselves, while the program lasts.
        if (mPos < mSize && mOps < kMaxOps && mDepth < kMaxDepth && (Next() & 3) == 0) {
            const Ref<OpProbe> outer = mContext;
            mContext.Reset(&probe);
            ++mDepth;
            ++mNested;
            RunOne(false);
            --mDepth;
            mContext = outer;
        }
    }

private:
    // What one probe's hooks have done so far.
    struct Record {
        bool awoken = false;     // Awake ran
        bool enabled = false;    // OnEnable ran, no OnDisable since
        bool started = false;    // Start ran
        bool destroyed = false;  // OnDestroy ran
        bool freed = false;      // its memory went
    };

    static constexpr size_t kMaxOps = 400;     // operations per program
    static constexpr int kMaxDepth = 3;        // operations nested inside hooks
    static constexpr size_t kMaxObjects = 48;  // objects made per program

    uint8_t Next() { return mPos < mSize ? mData[mPos++] : 0; }

    std::string Fail(const std::string& why) {
        if (mFailure.empty()) mFailure = why + " (at byte " + std::to_string(mPos) + ")";
        return mFailure;
    }

    // Inside a hook, half the picks aim at the hook's own probe, its object or that object's
    // parent: the cases where a pass walks over what the hook changes.
    GameObject* PickObject() {
        const uint8_t b = Next();
        if (OpProbe* self = mContext.Get()) {
            if (b % 4 == 0) return self->GetGameObject();
            if (b % 4 == 1) return self->GetGameObject()->GetParent();
        }
        if (mObjects.empty()) return nullptr;
        return mObjects[(b >> 2) % mObjects.size()].Get();
    }
    OpProbe* PickProbe() {
        const uint8_t b = Next();
        if (OpProbe* self = mContext.Get(); self && b % 2 == 0) return self;
        if (mProbes.empty()) return nullptr;
        return mProbes[(b >> 1) % mProbes.size()].Get();
    }
    void Track(GameObject* root) {
        root->VisitHierarchy([this](GameObject* go) { mObjects.emplace_back(go); });
    }

    void RunOne(bool topLevel) {
        ++mOps;
        // Inside hooks the operations that change what the running pass walks over come more
        // often (reparent, deactivate, destroy).
        static constexpr uint8_t kNested[] = {4, 4, 4, 3, 3, 2, 6, 6, 7, 7, 0, 1, 5, 8, 9, 10};
        const uint8_t b = Next();
        const uint8_t op = topLevel ? b % 12 : kNested[b % sizeof kNested];
        switch (op) {
            case 0: {  // create, mostly under an object, with one or two probes
                if (mObjects.size() >= kMaxObjects) break;
                GameObject* parent = (Next() & 3) ? PickObject() : nullptr;
                const std::string name = "o" + std::to_string(mObjects.size());
                GameObject* go = parent ? GameObject::Create(name, parent)
                                        : GameObject::CreateIn(mRuntime->GetActiveScene(), name);
                if (!go) break;
                mObjects.emplace_back(go);
                Ref<GameObject> ref(go);
                for (int n = 1 + Next() % 2; n > 0 && ref; --n)
                    ref->AddComponent<OpProbe>();
                break;
            }
            case 1:
                if (GameObject* go = PickObject()) go->AddComponent<OpProbe>();
                break;
            case 2:
                if (GameObject* go = PickObject()) go->SetActive(true);
                break;
            case 3:
                if (GameObject* go = PickObject()) go->SetActive(false);
                break;
            case 4: {  // reparent, under another object or to a root
                GameObject* go = PickObject();
                GameObject* parent = (Next() & 1) ? PickObject() : nullptr;
                const bool stays = Next() & 1;
                if (go) go->GetTransform()->SetParent(parent ? parent->GetTransform() : nullptr, stays);
                break;
            }
            case 5:
                if (GameObject* go = PickObject()) mRuntime->Destroy(go);
                break;
            case 6:
                if (GameObject* go = PickObject()) engine::DestroyImmediate(go);
                break;
            case 7:
                if (OpProbe* p = PickProbe()) engine::DestroyImmediate(p);
                break;
            case 8: {  // instantiate, under an object (maybe inside the source) or at a root
                GameObject* go = PickObject();
                GameObject* parent = (Next() & 1) ? PickObject() : nullptr;
                if (!go || mObjects.size() >= kMaxObjects) break;
                if (GameObject* copy = Instantiate(go, parent ? parent->GetTransform() : nullptr))
                    Track(copy);
                break;
            }
            case 9:
                if (OpProbe* p = PickProbe()) p->SetEnabled(!p->GetEnabled());
                break;
            case 10:
                if (OpProbe* p = PickProbe())
                    if (GameObject* go = p->GetGameObject()) go->RemoveComponent(p);
                break;
            case 11:
                if (topLevel) mRuntime->Frame(0.02f);
                break;
        }
    }

    // Between operations: every live object's active state follows its flags and its parent's,
    // and each probe's hook state matches where it stands.
    void CheckHierarchy() {
        for (auto& ref : mObjects) {
            GameObject* go = ref.Get();
            if (!go) continue;
            const Scene* scene = go->GetScene();
            const bool should = go->ActiveSelf() && (go->GetParent() ? go->GetParent()->ActiveInHierarchy()
                                                                     : scene && scene->IsLoaded());
            if (go->ActiveInHierarchy() != should) {
                Fail("object " + go->GetName() + " active state does not follow its flags and parent");
                return;
            }
        }
        for (auto& ref : mProbes) {
            OpProbe* p = ref.Get();
            if (!p) continue;
            const Record& r = mRecords[p->mSerial];
            const bool active = p->GetGameObject()->ActiveInHierarchy();
            if (active && !r.awoken)
                Fail("probe " + std::to_string(p->mSerial) + " on an active object never woke");
            if (r.enabled != (active && p->GetEnabled()))
                Fail("probe " + std::to_string(p->mSerial) + " enabled state does not match its object");
            if (!mFailure.empty()) return;
        }
    }

    const uint8_t* mData;                   // the program
    size_t mSize;                           // its length in bytes
    size_t mPos = 0;                        // next byte to read
    size_t mOps = 0;                        // operations run so far
    size_t mNested = 0;                     // operations run from inside hooks
    size_t mHooks = 0;                      // hooks reported
    int mDepth = 0;                         // operations nested inside hooks right now
    Runtime* mRuntime = nullptr;            // the program's own runtime while it runs
    Ref<OpProbe> mContext;                  // the probe whose hook runs the current operation, if any
    std::vector<Ref<GameObject>> mObjects;  // every object made, in order (gone ones read none)
    std::vector<Ref<OpProbe>> mProbes;      // every probe made, in order
    std::vector<Record> mRecords;           // hook state per probe, by serial
    std::string mFailure;                   // first broken rule
};

inline OpProbe::OpProbe() {
    mSerial = gRunning ? gRunning->Register(this) : 0;
}
inline OpProbe::~OpProbe() {
    if (gRunning) gRunning->Freed(*this);
}
inline void OpProbe::Awake() {
    if (gRunning) gRunning->OnHook(*this, Interpreter::Hook::Awake);
}
inline void OpProbe::OnEnable() {
    if (gRunning) gRunning->OnHook(*this, Interpreter::Hook::OnEnable);
}
inline void OpProbe::Start() {
    if (gRunning) gRunning->OnHook(*this, Interpreter::Hook::Start);
}
inline void OpProbe::FixedUpdate() {
    if (gRunning) gRunning->OnHook(*this, Interpreter::Hook::FixedUpdate);
}
inline void OpProbe::Update() {
    if (gRunning) gRunning->OnHook(*this, Interpreter::Hook::Update);
}
inline void OpProbe::LateUpdate() {
    if (gRunning) gRunning->OnHook(*this, Interpreter::Hook::LateUpdate);
}
inline void OpProbe::OnDisable() {
    if (gRunning) gRunning->OnHook(*this, Interpreter::Hook::OnDisable);
}
inline void OpProbe::OnDestroy() {
    if (gRunning) gRunning->OnHook(*this, Interpreter::Hook::OnDestroy);
}

}  // namespace engine::lifecycleops

// Registered so that Instantiate copies probes along with their objects.
ENGINE_REGISTER_TYPE_AS(engine::lifecycleops::OpProbe, "LifecycleOpProbe", __COUNTER__) {}
