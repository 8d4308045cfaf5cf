// The component lifecycle and the frame: hook order, activation inside hooks, deferred Start,
// phase membership and order, fixed steps and the frame clocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "tests/engine/support/LifecycleProbe.hpp"

namespace engine::coretest {
namespace {

using LifecycleTest = ProbeTest;

// Entries of the trace that end in ".<hook>".
Trace Only(const Trace& trace, const std::string& hook) {
    // The dot check keeps "Update" from also matching "a.FixedUpdate" and "a.LateUpdate", which
    // end in the same letters. The size check comes first so that neither subtraction can wrap
    // below zero. Entries keep their trace order.
    Trace out;
    for (const auto& e : trace)
        if (e.size() > hook.size() && e.compare(e.size() - hook.size(), hook.size(), hook) == 0 &&
            e[e.size() - hook.size() - 1] == '.')
            out.push_back(e);
    return out;
}

// Gives the position of the first match, or trace.size() when the entry is missing. Callers that
// need the entry to exist must therefore compare the result with the size.
size_t IndexOf(const Trace& trace, const std::string& entry) {
    return static_cast<size_t>(std::find(trace.begin(), trace.end(), entry) - trace.begin());
}

TEST_F(LifecycleTest, OneComponentGoesThroughEveryHookInFrameOrder) {
    GameObject* go = GameObject::Create("A");
    AddProbe(go, "a");
    EXPECT_EQ(Take(), (Trace{"a.Awake", "a.OnEnable"}));

    // A delta of 0.02 s is exactly one fixed step, so each per-frame hook shows up once, with
    // Start ahead of them all.
    runtime.Frame(0.02f);
    EXPECT_EQ(Take(), (Trace{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

    // Destroy only schedules the removal. The object still runs its whole next frame, and
    // OnDisable and OnDestroy follow after LateUpdate.
    runtime.Destroy(go);
    EXPECT_TRUE(Take().empty());
    runtime.Frame(0.02f);
    EXPECT_EQ(Take(), (Trace{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

// Root "R" holds probes t and b, its child "C" holds probe c. The root starts inactive; one
// probe's hook flips the root the first time it runs, then the root is activated.
struct ActivationCase {
    const char* name;
    const char* who;   // probe whose hook acts: "t" or "c"
    const char* hook;  // "Awake" or "OnEnable"
    bool reactivate;   // the hook turns the root back on at once
    Trace onActivate;  // trace of root->SetActive(true)
    // Left empty in the cases that reactivate, since the test then never makes the second call.
    Trace later;       // trace of a second SetActive(true) when the root ended inactive
};

class ActivationInsideHooks : public LifecycleTest, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(ActivationInsideHooks, RunsPendingHooksOnceEach) {
    const ActivationCase& k = GetParam();
    GameObject* root = GameObject::Create("R");
    // The root is switched off before any probe is added, so nothing wakes until the hooks are in
    // place and the activation under test begins.
    root->SetActive(false);
    GameObject* child = GameObject::Create("C", root);
    Probe* t = AddProbe(root, "t");
    AddProbe(root, "b");
    Probe* c = AddProbe(child, "c");
    Probe* actor = std::string(k.who) == "t" ? t : c;
    bool reactivate = k.reactivate;
    // Once limits the flip to the first run. In the OnEnable case that reactivates, the inner
    // SetActive(true) calls OnEnable again, and a flip on every run would recurse without end.
    Probe::Action flip = Once([root, reactivate](Probe&) {
        root->SetActive(false);
        if (reactivate) root->SetActive(true);
    });
    (std::string(k.hook) == "Awake" ? actor->onAwake : actor->onEnable) = flip;

    // The hook changes the root while this call is still walking the tree. The remaining work has
    // to follow the state the hook left behind: nothing more wakes if the root is off, and nothing
    // runs twice if it was turned off and on.
    root->SetActive(true);
    EXPECT_EQ(Take(), k.onActivate);
    EXPECT_EQ(root->ActiveInHierarchy(), k.reactivate);
    // Runs only in the cases that left the root off. The second activation picks up where the
    // first stopped: probes that already had Awake get only OnEnable, the others get both.
    if (!root->ActiveSelf()) {
        root->SetActive(true);
        EXPECT_EQ(Take(), k.later);
    }
    EXPECT_TRUE(child->ActiveInHierarchy());
}

// OnDisable answers only a delivered OnEnable. In AwakeDeactivates, t was never enabled, so its
// trace ends at "t.Awake". In ChildAwakeDeactivatesParent, t and b were enabled and both get
// OnDisable, while c has only had Awake and gets none. The later activation there has three
// OnEnable calls and no Awake, because all three probes have already woken.
INSTANTIATE_TEST_SUITE_P(
    Lifecycle, ActivationInsideHooks,
    ::testing::Values(ActivationCase{"AwakeDeactivates",
                                     "t",
                                     "Awake",
                                     false,
                                     {"t.Awake"},
                                     {"t.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"}},
                      ActivationCase{
                          "AwakeDeactivatesAndReactivates",
                          "t",
                          "Awake",
                          true,
                          {"t.Awake", "t.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"},
                          {}},
                      ActivationCase{"OnEnableDeactivates",
                                     "t",
                                     "OnEnable",
                                     false,
                                     {"t.Awake", "t.OnEnable", "t.OnDisable"},
                                     {"t.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"}},
                      ActivationCase{"OnEnableDeactivatesAndReactivates",
                                     "t",
                                     "OnEnable",
                                     true,
                                     {"t.Awake", "t.OnEnable", "t.OnDisable", "t.OnEnable", "b.Awake",
                                      "b.OnEnable", "c.Awake", "c.OnEnable"},
                                     {}},
                      ActivationCase{"ChildAwakeDeactivatesParent",
                                     "c",
                                     "Awake",
                                     false,
                                     {"t.Awake", "t.OnEnable", "b.Awake", "b.OnEnable", "c.Awake",
                                      "t.OnDisable", "b.OnDisable"},
                                     {"t.OnEnable", "b.OnEnable", "c.OnEnable"}},
                      ActivationCase{"ChildAwakeTogglesParent",
                                     "c",
                                     "Awake",
                                     true,
                                     {"t.Awake", "t.OnEnable", "b.Awake", "b.OnEnable", "c.Awake",
                                      "t.OnDisable", "b.OnDisable", "t.OnEnable", "b.OnEnable", "c.OnEnable"},
                                     {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A creator probe "k" makes a new object with probe "n" inside one of its hooks, in frame 1.
struct DeferredStartCase {
    const char* name;
    const char* phase;  // hook of k that creates n ("Setup" = before the first frame)
    int startFrame;     // frame in which n.Start runs
};

class DeferredStart : public LifecycleTest, public ::testing::WithParamInterface<DeferredStartCase> {};

TEST_P(DeferredStart, StartNeverRunsInsideTheCreatingCall) {
    const DeferredStartCase& k = GetParam();
    const std::string phase = k.phase;
    // -1 stays if Start never runs, which no case expects. The lambdas below hold references to
    // these locals, and both frames run before the test returns.
    int startFrame = -1;
    Probe::Action create = Once([&](Probe&) {
        Probe* n = AddProbe(GameObject::Create("N"), "n");
        n->onStart = [&](Probe&) { startFrame = static_cast<int>(Time::FrameCount()); };
        // The marker is pushed once the creating calls have returned. A Start run from inside
        // Create or AddProbe would land before it in the trace and fail the order check.
        trace.push_back("k." + phase + ".end");
    });
    Probe* creator = AddProbe(GameObject::Create("K"), "k");
    // Here the action is called directly, outside any frame; in the other cases the matching hook
    // of the creator runs it.
    if (phase == "Setup") create(*creator);
    if (phase == "Start") creator->onStart = create;
    if (phase == "FixedUpdate") creator->onFixedUpdate = create;
    if (phase == "Update") creator->onUpdate = create;
    if (phase == "LateUpdate") creator->onLateUpdate = create;

    runtime.RunFrames(2, 0.02f);
    EXPECT_EQ(startFrame, k.startFrame);
    const Trace all = Take();
    const size_t end = IndexOf(all, "k." + phase + ".end");
    const size_t start = IndexOf(all, "n.Start");
    // IndexOf gives the size for a missing entry, so both must be shown to exist before their
    // order means anything.
    ASSERT_LT(end, all.size());
    ASSERT_LT(start, all.size());
    EXPECT_LT(end, start);
    // n.Start comes before any other per-frame hook of n.
    for (const char* hook : {"n.FixedUpdate", "n.Update", "n.LateUpdate"})
        EXPECT_LT(start, IndexOf(all, hook)) << hook;
}

// Frames count from 1. An object made in Start or FixedUpdate still starts in frame 1, because
// pending starts are run again before Update. One made in Update or LateUpdate has to wait for
// frame 2.
INSTANTIATE_TEST_SUITE_P(Lifecycle, DeferredStart,
                         ::testing::Values(DeferredStartCase{"BeforeTheFirstFrame", "Setup", 1},
                                           DeferredStartCase{"InAStartSamePass", "Start", 1},
                                           DeferredStartCase{"InAFixedUpdateBeforeUpdate", "FixedUpdate", 1},
                                           DeferredStartCase{"InAnUpdateNextFrame", "Update", 2},
                                           DeferredStartCase{"InALateUpdateNextFrame", "LateUpdate", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, DisabledComponentIsAwokenButWaitsForEnable) {
    GameObject* go = GameObject::Create("A");
    // On an active object the probe would be enabled as soon as it was added. Switching the object
    // off first lets the component be disabled before it has ever woken.
    go->SetActive(false);
    Probe* p = AddProbe(go, "p");
    p->SetEnabled(false);
    go->SetActive(true);
    // Activation delivers Awake whatever the enabled flag says; OnEnable and Start wait for the
    // flag.
    EXPECT_EQ(Take(), (Trace{"p.Awake"}));
    runtime.RunFrames(2, 0.02f);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(p->HasStarted());

    p->SetEnabled(true);
    EXPECT_EQ(Take(), (Trace{"p.OnEnable"}));
    runtime.Frame(0.02f);
    EXPECT_EQ(Take(), (Trace{"p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));

    // Disabled again before its start pass: no Start until the next OnEnable.
    Probe* q = AddProbe(go, "q");
    // Adding q to an active object had already enabled it, so a start was due in the next frame.
    // Disabling it has to hold that start back, not merely delay it by one frame.
    q->SetEnabled(false);
    runtime.Frame(0.02f);
    EXPECT_FALSE(q->HasStarted());
    q->SetEnabled(true);
    runtime.Frame(0.02f);
    // The filter drops the per-frame hooks of both probes. p does not appear because it started
    // earlier, and Start runs once.
    EXPECT_EQ(Only(Take(), "Start"), (Trace{"q.Start"}));
}

TEST_F(LifecycleTest, PhasesRunByExecutionOrderThenCreationOrder) {
    GameObject* one = GameObject::Create("One");
    GameObject* two = GameObject::Create("Two");
    // The probes are spread over two objects so that the order cannot come from walking one object
    // after the other. Sorting by order value and then creation gives c, e at -10, a, d at 0 and b
    // at 10.
    AddProbe<OrderedProbe<0>>(one, "a");
    AddProbe<OrderedProbe<10>>(two, "b");
    AddProbe<OrderedProbe<-10>>(two, "c");
    AddProbe<OrderedProbe<0>>(one, "d");
    AddProbe<OrderedProbe<-10>>(one, "e");
    runtime.Frame(0.02f);
    // Discards the first frame with its waking and starting entries. Otherwise each filtered list
    // would hold two frames' worth of calls.
    Take();
    runtime.Frame(0.02f);
    const Trace all = Take();
    EXPECT_EQ(Only(all, "FixedUpdate"),
              (Trace{"c.FixedUpdate", "e.FixedUpdate", "a.FixedUpdate", "d.FixedUpdate", "b.FixedUpdate"}));
    EXPECT_EQ(Only(all, "Update"), (Trace{"c.Update", "e.Update", "a.Update", "d.Update", "b.Update"}));
    EXPECT_EQ(Only(all, "LateUpdate"),
              (Trace{"c.LateUpdate", "e.LateUpdate", "a.LateUpdate", "d.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, SwitchingDuringAPhaseTakesEffectFromItsNextRun) {
    GameObject* go = GameObject::Create("A");
    // a has the lower order and so runs before b in each phase. When a switches b, the turn of b
    // in that same Update is still to come.
    Probe* a = AddProbe<OrderedProbe<0>>(go, "a");
    Probe* b = AddProbe<OrderedProbe<10>>(go, "b");
    runtime.Frame(0.02f);  // both started

    // a turns b off in Update: b misses the rest of the frame.
    a->onUpdate = Once([b](Probe&) { b->SetEnabled(false); });
    Take();
    // A zero delta adds nothing to the fixed-step accumulator, so the trace holds Update and
    // LateUpdate without any FixedUpdate.
    runtime.Frame(0);
    EXPECT_EQ(Take(), (Trace{"a.Update", "b.OnDisable", "a.LateUpdate"}));

    // a turns b on in Update: b joins from the next run of each phase (this frame's LateUpdate).
    a->onUpdate = Once([b](Probe&) { b->SetEnabled(true); });
    runtime.Frame(0);
    // b is not called in the Update that is already under way, although its place comes after a.
    // There is no "b.Start" either, since b started in the first frame.
    EXPECT_EQ(Take(), (Trace{"a.Update", "b.OnEnable", "a.LateUpdate", "b.LateUpdate"}));
    runtime.Frame(0);
    EXPECT_EQ(Take(), (Trace{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

// The bodies of this type and the next are empty on purpose of the check: phase membership follows
// from which hooks a type overrides, not from what they do.
class AwakeOnly : public Component {
public:
    void Awake() override {}
};
class UpdateOnly : public Component {
public:
    void Update() override {}
};

TEST_F(LifecycleTest, OnlyComponentsThatOverrideAHookAreInItsPhase) {
    // The counts are listed as Update, FixedUpdate, LateUpdate.
    auto counts = [this] {
        return std::vector<size_t>{runtime.PhaseCount(Component::CB_UPDATE),
                                   runtime.PhaseCount(Component::CB_FIXED_UPDATE),
                                   runtime.PhaseCount(Component::CB_LATE_UPDATE)};
    };
    using Counts = std::vector<size_t>;
    GameObject* go = GameObject::Create("A");
    EXPECT_EQ(counts(), (Counts{0, 0, 0}));  // a Transform takes part in no phase
    go->AddComponent<AwakeOnly>();
    EXPECT_EQ(counts(), (Counts{0, 0, 0}));
    GameObject* other = GameObject::Create("B");
    other->AddComponent<UpdateOnly>();
    EXPECT_EQ(counts(), (Counts{1, 0, 0}));
    Probe* p = AddProbe(go, "p");
    // The probe overrides all three hooks, so it adds one to each count, on top of the UpdateOnly
    // component already in Update.
    EXPECT_EQ(counts(), (Counts{2, 1, 1}));
    p->SetEnabled(false);
    EXPECT_EQ(counts(), (Counts{1, 0, 0}));
    // Enabled again first, so that the drop after SetActive(false) comes from the object's flag
    // alone. The 1 that remains is the UpdateOnly component on the other object.
    p->SetEnabled(true);
    go->SetActive(false);
    EXPECT_EQ(counts(), (Counts{1, 0, 0}));
    // The component leaves its phase during this call, with no frame in between.
    runtime.DestroyImmediate(other);
    EXPECT_EQ(counts(), (Counts{0, 0, 0}));
}

TEST_F(LifecycleTest, SceneBuiltThenActivatedWakesEverythingBeforeAnyStart) {
    Scene* scene = runtime.CreateBuildingScene("Built");
    GameObject* r1 = GameObject::CreateIn(scene, "R1");
    GameObject* c = GameObject::Create("C", r1);
    GameObject* r2 = GameObject::CreateIn(scene, "R2");
    AddProbe(r1, "r1");
    AddProbe(c, "c");
    AddProbe(r2, "r2");
    EXPECT_TRUE(Take().empty());  // nothing wakes in a scene that is not live
    EXPECT_FALSE(c->ActiveInHierarchy());

    // Waking goes root by root in creation order, with children right after their parent, so c
    // comes before r2. No Start is mixed in.
    runtime.ActivateScene(scene);
    EXPECT_EQ(Take(), (Trace{"r1.Awake", "r1.OnEnable", "c.Awake", "c.OnEnable", "r2.Awake", "r2.OnEnable"}));
    // Pending starts run even in a frame with zero delta.
    runtime.Frame(0);
    EXPECT_EQ(Only(Take(), "Start"), (Trace{"r1.Start", "c.Start", "r2.Start"}));
}

struct FixedStepCase {
    const char* name;
    float dt;                // unscaled frame delta (s)
    float scale;             // time scale
    // Its length also sets how many frames the test runs.
    std::vector<int> steps;  // FixedUpdate calls in each frame
};

class FixedSteps : public LifecycleTest, public ::testing::WithParamInterface<FixedStepCase> {};

TEST_P(FixedSteps, FollowTheAccumulator) {
    const FixedStepCase& k = GetParam();
    Probe* p = AddProbe(GameObject::Create("A"), "p");
    int calls = 0;
    std::vector<float> fixedDeltas;
    p->onFixedUpdate = [&](Probe&) {
        ++calls;
        // -1 is a marker for a call made outside a fixed step. It can never equal 0.02, so the
        // final loop fails on it.
        if (!Time::InFixedStep()) fixedDeltas.push_back(-1);
        fixedDeltas.push_back(Time::DeltaTime());
    };
    Time::SetTimeScale(k.scale);
    std::vector<int> steps;
    for (size_t i = 0; i < k.steps.size(); ++i) {
        calls = 0;
        runtime.Frame(k.dt);
        steps.push_back(calls);
        // The flag must be cleared again by the time Frame returns, including in frames that ran
        // no step.
        EXPECT_FALSE(Time::InFixedStep());
    }
    EXPECT_EQ(steps, k.steps);
    for (float d : fixedDeltas)
        EXPECT_FLOAT_EQ(d, 0.02f);  // the fixed step, inside a step
}

// Time left over carries into the next frame. At 0.05 s, two steps of 0.02 leave 0.01, and the
// next frame has 0.06 for three steps. A delta of 1 s is cut to a third: 16 steps use 0.32 and
// leave about 0.013, so the second frame has about 0.347, enough for 17. A negative delta adds
// nothing.
INSTANTIATE_TEST_SUITE_P(Lifecycle, FixedSteps,
                         ::testing::Values(FixedStepCase{"FiftyHertzFrames", 0.02f, 1, {1, 1, 1, 1}},
                                           FixedStepCase{"TwentyHertzFrames", 0.05f, 1, {2, 3, 2, 3}},
                                           FixedStepCase{
                                               "SixtyHertzFrames", 1 / 60.0f, 1, {0, 1, 1, 1, 1, 1, 0}},
                                           FixedStepCase{"HalfSpeed", 0.02f, 0.5f, {0, 1, 0, 1}},
                                           FixedStepCase{"Paused", 0.05f, 0, {0, 0, 0}},
                                           FixedStepCase{"CappedDelta", 1.0f, 1, {16, 17}},
                                           FixedStepCase{"NegativeDelta", -1.0f, 1, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Resumes once, after a fixed step, and then ends, so it adds a single value. The vector is passed
// by pointer and must outlive the coroutine.
Routine NoteDeltaAfterFixedStep(std::vector<float>* out) {
    co_await WaitForFixedUpdate{};
    out->push_back(Time::DeltaTime());
}

TEST_F(LifecycleTest, EverythingInsideAFixedStepReadsTheFixedDelta) {
    Probe* p = AddProbe(GameObject::Create("A"), "p");
    std::vector<float> inStart, inHook, inRoutine, inUpdate;
    // Once keeps the second fixed step from creating another Q. Setting onStart after AddProbe has
    // returned is early enough, because Start never runs inside the creating call.
    p->onFixedUpdate = Once([&](Probe&) {
        // Starts in the pending pass before the second fixed step of this frame.
        AddProbe(GameObject::Create("Q"), "q")->onStart = [&](Probe&) {
            inStart.push_back(Time::DeltaTime());
        };
    });
    p->onUpdate = [&](Probe&) { inUpdate.push_back(Time::DeltaTime()); };
    runtime.AddHook(Runtime::Hook::PhysicsStep, [&] { inHook.push_back(Time::DeltaTime()); });
    p->StartCoroutine(NoteDeltaAfterFixedStep(&inRoutine));

    // The values show both deltas in a single frame: 0.02 wherever code runs within a step,
    // including the start of q and the resumed routine, and the full 0.05 in Update. The hook has
    // two entries, one for each step.
    runtime.Frame(0.05f);  // two fixed steps
    EXPECT_EQ(inStart, (std::vector<float>{0.02f}));
    EXPECT_EQ(inHook, (std::vector<float>{0.02f, 0.02f}));
    EXPECT_EQ(inRoutine, (std::vector<float>{0.02f}));
    EXPECT_EQ(inUpdate, (std::vector<float>{0.05f}));
}

struct ClockCase {
    const char* name;
    float dt;        // unscaled frame delta passed to Frame (s)
    float scale;     // time scale
    float cap;       // maximum delta (s)
    float delta;     // expected Time::DeltaTime()
    float unscaled;  // expected Time::UnscaledDeltaTime()
};

class FrameClocks : public LifecycleTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(FrameClocks, ScaleAndCapTheDelta) {
    const ClockCase& k = GetParam();
    Time::SetTimeScale(k.scale);
    Time::SetMaximumDeltaTime(k.cap);
    // Two equal frames let the accumulated clocks be checked as twice the delta of one frame.
    runtime.RunFrames(2, k.dt);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), k.delta);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), k.unscaled);
    EXPECT_NEAR(Time::TimeSinceStart(), 2.0 * k.delta, 1e-6);
    EXPECT_NEAR(Time::UnscaledTime(), 2.0 * k.unscaled, 1e-6);
    // Even the realtime clock is expected to advance by the delta handed to Frame, not by the
    // machine's clock, so the result does not depend on how fast the test runs.
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 2.0 * k.unscaled, 1e-6);
    EXPECT_EQ(Time::FrameCount(), 2);
}

// CapBeforeScale fixes the order of the two steps: 1 s is cut to 1/3 and then doubled to 2/3,
// whereas scaling first would give 2 s cut to 1/3. The unscaled delta ignores both cap and scale,
// but a negative input becomes 0 there too.
INSTANTIATE_TEST_SUITE_P(Lifecycle, FrameClocks,
                         ::testing::Values(ClockCase{"Plain", 0.1f, 1, 1 / 3.0f, 0.1f, 0.1f},
                                           ClockCase{"CappedAtAThird", 1.0f, 1, 1 / 3.0f, 1 / 3.0f, 1.0f},
                                           ClockCase{"CapBeforeScale", 1.0f, 2, 1 / 3.0f, 2 / 3.0f, 1.0f},
                                           ClockCase{"OwnCap", 0.5f, 1, 0.1f, 0.1f, 0.5f},
                                           ClockCase{"Scaled", 0.2f, 0.5f, 1 / 3.0f, 0.1f, 0.2f},
                                           ClockCase{"Paused", 0.1f, 0, 1 / 3.0f, 0, 0.1f},
                                           ClockCase{"NegativeIsZero", -0.5f, 1, 1 / 3.0f, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, TimeScaleChangeAppliesFromTheNextFrame) {
    Probe* p = AddProbe(GameObject::Create("A"), "p");
    std::vector<float> seen;
    int fixed = 0;
    p->onFixedUpdate = [&](Probe&) { ++fixed; };
    p->onUpdate = [&](Probe&) {
        seen.push_back(Time::DeltaTime());
        // The scale changes in the middle of frame 1, yet the delta of that frame is already
        // settled, so its LateUpdate still reads 0.1.
        if (Time::FrameCount() == 1) Time::SetTimeScale(0.5f);
    };
    p->onLateUpdate = [&](Probe&) { seen.push_back(Time::DeltaTime()); };

    runtime.Frame(0.1f);
    // 0.1 s at full scale holds five steps of 0.02.
    EXPECT_EQ(fixed, 5);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    fixed = 0;
    runtime.Frame(0.1f);
    EXPECT_EQ(fixed, 2);  // 0.05 s of scaled time
    // Update and LateUpdate each add one value per frame, over two frames.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_FLOAT_EQ(seen[0], 0.1f);
    EXPECT_FLOAT_EQ(seen[1], 0.1f);  // LateUpdate of the frame that changed the scale
    EXPECT_FLOAT_EQ(seen[2], 0.05f);
    EXPECT_FLOAT_EQ(seen[3], 0.05f);
    // 0.1 s from the first frame plus 0.05 s from the second, at half scale.
    EXPECT_NEAR(Time::TimeSinceStart(), 0.15, 1e-6);
}

}  // namespace
}  // namespace engine::coretest
