// Hooks that destroy, reparent, reactivate or reload while a lifecycle pass is walking over them:
// each row asserts the whole trace, and afterwards that every object and probe is freed exactly
// once (the sanitizer build reads any use after free as a failure). Also RemoveComponent.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SafePoint.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "tests/engine/support/LifecycleProbe.hpp"

namespace engine::coretest {
namespace {

// A component whose editor-bound event can aim at itself: Kill destroys its own object.
class HostileTrap : public Component {
public:
    Event mOnFire;  // bound in code by the test
    // The name is read before the destroy, since this component goes down with its object. Nothing
    // after that call may touch a member.
    void Kill() {
        if (gProbeTrace) gProbeTrace->push_back(GetName() + ".Kill");
        engine::DestroyImmediate(GetGameObject());
    }
    // Stands as a witness on another object: its entry shows that an event went on after an
    // earlier call destroyed the event's owner.
    void Mark() {
        if (gProbeTrace) gProbeTrace->push_back(GetName() + ".Mark");
    }
};

}  // namespace
}  // namespace engine::coretest

ENGINE_REGISTER_COMPONENT(engine::coretest::HostileTrap) {
    type.Method("Kill", &engine::coretest::HostileTrap::Kill)
        .Method("Mark", &engine::coretest::HostileTrap::Mark);
}

namespace engine::coretest {
namespace {

// The condition is never true, so this routine ends only when it is stopped from outside, for
// instance by the teardown of its owner.
Routine WaitForever() {
    co_await WaitUntil{[] { return false; }};
}

// Both parameters are taken by value, which copies them into the coroutine's frame. References
// would dangle, because the routine resumes long after the caller's temporaries are gone.
Routine AfterThen(RoutineHandle awaited, std::function<void()> then) {
    co_await awaited;
    then();
}

class HostileTest : public ProbeTest {
protected:
    void SetUp() override {
        ProbeTest::SetUp();
        // Counted after the base SetUp, so objects made by the fixture itself belong to the
        // baseline and are not taken for leaks.
        mBaseline = ObjectTable::LiveCount();
    }

    // Destroys everything left and checks that every object and probe went exactly once.
    void ExpectAllFreed() {
        EXPECT_EQ(SafePoint::BuriedCount(), 0u);
        // The count is read again on every turn, since a hook run by one destroy may remove
        // further roots. Taking the last root keeps the index valid.
        for (Scene* scene : runtime.GetScenes())
            while (scene->RootCount() > 0)
                runtime.DestroyImmediate(scene->GetRoot(scene->RootCount() - 1));
        EXPECT_EQ(gProbesAlive, 0);
        // An object left behind would keep the count above the baseline.
        EXPECT_EQ(ObjectTable::LiveCount(), mBaseline);
    }

    size_t mBaseline = 0;
};

struct HostileCase {
    const char* name;           // row name
    std::function<void()> act;  // builds the objects and makes the hostile call
    Trace expected;             // the whole trace of the hostile call
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of HostileCase.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileHooks : public HostileTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileHooks, KeepEveryHookPairedAndFreeEachObjectOnce) {
    const HostileCase& k = GetParam();
    // The closures capture nothing from the fixture and reach the engine through static calls. A
    // fatal assertion inside one returns only from that closure, and the two checks below still
    // run.
    k.act();
    EXPECT_EQ(Take(), k.expected);
    ExpectAllFreed();
}

// The probe is part of the object being destroyed, so the reference must not be used after the
// call.
void DestroyOwnObject(Probe& p) {
    engine::DestroyImmediate(p.GetGameObject());
}

// Rows that end with objects still alive are fine: their remaining hooks run in ExpectAllFreed,
// after the trace has been taken and compared.
const HostileCase kCases[] = {
    {"AwakeDestroysItsObjectInsideAddComponent",
     [] {
         GameObject* go = GameObject::Create("A");
         // The raw pointer dangles once Awake has run, so the Ref is what tells whether the object
         // died.
         Ref<GameObject> ref(go);
         EXPECT_EQ(AddProbeWithAwake(go, "a", DestroyOwnObject), nullptr);
         EXPECT_FALSE(ref);
     },
     {"a.Awake", "a.OnDestroy"}},
    {"AwakeDestroysItsObjectOnFirstActivation",
     [] {
         GameObject* go = GameObject::Create("A");
         // While the object is inactive, adding a probe does not wake it, which leaves time to
         // install the hook. On activation a destroys everything, and b and c, never woken, get no
         // OnDestroy.
         go->SetActive(false);
         AddProbe(go, "a")->onAwake = DestroyOwnObject;
         AddProbe(go, "b");
         AddProbe(GameObject::Create("C", go), "c");
         go->SetActive(true);
     },
     {"a.Awake", "a.OnDestroy"}},
    {"OnDisableDestroysItsObjectDuringADeactivation",
     [] {
         GameObject* go = GameObject::Create("A");
         // The destroy arrives in the middle of the disabling pass. The pass still reaches b and
         // the child c, and only then do the OnDestroy calls follow, so no hook is lost or run
         // twice.
         AddProbe(go, "a")->onDisable = DestroyOwnObject;
         AddProbe(go, "b");
         AddProbe(GameObject::Create("C", go), "c");
         // Building an active object already records Awake and OnEnable, which would otherwise
         // stand in front of the expected trace.
         gProbeTrace->clear();  // only the hostile call counts
         go->SetActive(false);
     },
     {"a.OnDisable", "b.OnDisable", "c.OnDisable", "a.OnDestroy", "b.OnDestroy", "c.OnDestroy"}},
    {"OnDestroyOfAComponentDestroysItsObject",
     [] {
         GameObject* go = GameObject::Create("A");
         Probe* a = AddProbe(go, "a");
         // Only component a is destroyed at first; its hook then takes the whole object. a is
         // already on its way out and must not get its hooks again, while b gets its full pair.
         a->onDestroy = DestroyOwnObject;
         AddProbe(go, "b");
         gProbeTrace->clear();  // only the hostile call counts
         engine::DestroyImmediate(a);
     },
     {"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}},
    {"ChildOnDestroyDestroysItsParent",
     [] {
         GameObject* parent = GameObject::Create("P");
         AddProbe(parent, "p");
         GameObject* child = GameObject::Create("C", parent);
         // The parent's teardown starts inside the child's. c has had both hooks by then and is
         // not visited again; p and d are both disabled before either gets OnDestroy.
         AddProbe(child, "c")->onDestroy = [parent](Probe&) { engine::DestroyImmediate(parent); };
         AddProbe(GameObject::Create("D", parent), "d");
         gProbeTrace->clear();  // only the hostile call counts
         engine::DestroyImmediate(child);
     },
     {"c.OnDisable", "c.OnDestroy", "p.OnDisable", "d.OnDisable", "p.OnDestroy", "d.OnDestroy"}},
    {"AwakeDestroysTheNextComponentWhichNeverWakes",
     [] {
         GameObject* go = GameObject::Create("A");
         go->SetActive(false);
         Probe* a = AddProbe(go, "a");
         Probe* b = AddProbe(go, "b");
         AddProbe(go, "c");
         // b dies before its turn to wake, so it leaves no entry at all, and the walk has to go on
         // to c although the list shrank under it.
         a->onAwake = [b](Probe&) { engine::DestroyImmediate(b); };
         go->SetActive(true);
     },
     {"a.Awake", "a.OnEnable", "c.Awake", "c.OnEnable"}},
    {"OnEnableDestroysItselfAndTheNextComponentStillWakes",
     [] {
         GameObject* go = GameObject::Create("A");
         go->SetActive(false);
         // a has been enabled, so its destroy brings OnDisable and OnDestroy at once, in the
         // middle of the activation, before b wakes.
         AddProbe(go, "a")->onEnable = [](Probe& p) { engine::DestroyImmediate(&p); };
         AddProbe(go, "b");
         go->SetActive(true);
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable"}},
    {"RoutineResumedByATeardownDestroysMore",
     [] {
         // P holds H (whose routine W waits on) and S; W's routine, resumed when H's routine
         // ends in P's teardown, destroys S and then its own object.
         GameObject* parent = GameObject::Create("P");
         GameObject* holder = GameObject::Create("H", parent);
         Probe* h = AddProbe(holder, "h");
         GameObject* sibling = GameObject::Create("S", parent);
         AddProbe(sibling, "s");
         GameObject* watcher = GameObject::Create("W");
         Probe* w = AddProbe(watcher, "w");
         RoutineHandle forever = h->StartCoroutine(WaitForever());
         // The watcher lies outside P, so only this routine can destroy it. The trace puts s and w
         // before h because stopping h's routine resumes this one before h's own hooks run.
         w->StartCoroutine(AfterThen(forever, [sibling, watcher] {
             engine::DestroyImmediate(sibling);
             engine::DestroyImmediate(watcher);
         }));
         gProbeTrace->clear();  // only the hostile call counts
         engine::DestroyImmediate(parent);
     },
     {"s.OnDisable", "s.OnDestroy", "w.OnDisable", "w.OnDestroy", "h.OnDisable", "h.OnDestroy"}},
    {"BoundCallDestroysTheEventsOwner",
     [] {
         GameObject* host = GameObject::Create("Host");
         auto* trap = host->AddComponent<HostileTrap>();
         trap->SetName("trap");
         AddProbe(host, "h");
         auto* mark = GameObject::Create("Other")->AddComponent<HostileTrap>();
         mark->SetName("mark");
         // Kill comes first, so the event, a member of trap, loses its owner while Invoke is still
         // working through the calls. Mark must run all the same.
         trap->mOnFire.mCalls = {{Ref<Object>(trap), "Kill", {}}, {Ref<Object>(mark), "Mark", {}}};
         // Owned by the component that Kill destroys, so it is skipped, while the ownerless
         // listener after it is heard.
         trap->mOnFire.AddListener(trap, 1, [] { gProbeTrace->push_back("owned.Listener"); });
         trap->mOnFire.AddListener([] { gProbeTrace->push_back("free.Listener"); });
         gProbeTrace->clear();  // only the hostile call counts
         trap->mOnFire.Invoke();
     },
     {"trap.Kill", "h.OnDisable", "h.OnDestroy", "mark.Mark", "free.Listener"}},
    {"ChildReparentsItselfInOnDisableDuringItsParentsDeactivation",
     [] {
         GameObject* parent = GameObject::Create("P");
         GameObject* a = GameObject::Create("A", parent);
         // Once matters: a is disabled a second time when ExpectAllFreed destroys it, and the hook
         // must not reparent it then. Moved to the root, a no longer has an inactive parent, hence
         // the OnEnable in the trace.
         AddProbe(a, "a")->onDisable = Once([](Probe& p) { p.GetTransform()->SetParent(nullptr); });
         GameObject* b = GameObject::Create("B", parent);
         AddProbe(b, "b");
         gProbeTrace->clear();  // only the hostile call counts
         parent->SetActive(false);
         EXPECT_TRUE(a->ActiveInHierarchy());
         EXPECT_FALSE(b->ActiveInHierarchy());
         // Also shows that going off and on again did not enter a twice.
         EXPECT_EQ(Runtime::Current()->PhaseCount(Component::CB_UPDATE), 1u);  // a alone keeps updating
     },
     {"a.OnDisable", "a.OnEnable", "b.OnDisable"}},
    {"ChildReparentsItselfInOnEnableDuringItsParentsActivation",
     [] {
         GameObject* parent = GameObject::Create("P");
         parent->SetActive(false);
         GameObject* a = GameObject::Create("A", parent);
         // a is already enabled when it leaves for the root, so it gets no second OnEnable, and
         // the walk over P's children must still reach b.
         AddProbe(a, "a")->onEnable = Once([](Probe& p) { p.GetTransform()->SetParent(nullptr); });
         GameObject* b = GameObject::Create("B", parent);
         AddProbe(b, "b");
         parent->SetActive(true);
         EXPECT_EQ(a->GetParent(), nullptr);
         EXPECT_TRUE(b->ActiveInHierarchy());
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}},
    {"PooledChildDespawnsInOnDisableDuringItsParentsDestroy",
     [] {
         ObjectPool& pool = ObjectPools::Get("Hostile");
         GameObject* templ = GameObject::Create("Shell");
         templ->SetActive(false);
         GameObject* parent = GameObject::Create("P");
         GameObject* shell = pool.Spawn(templ, {}, {}, parent->GetTransform());
         ASSERT_NE(shell, nullptr);
         // Despawning takes the shell out of P during the teardown, so a has an OnDisable but no
         // OnDestroy in the trace, while b gets both.
         AddProbe(shell, "a")->onDisable = [&pool](Probe& p) { pool.Despawn(p.GetGameObject()); };
         AddProbe(GameObject::Create("B", parent), "b");
         gProbeTrace->clear();  // only the hostile call counts
         engine::DestroyImmediate(parent);
         EXPECT_EQ(pool.FreeCount(), 1u);  // the instance left before the destroy reached it
         EXPECT_FALSE(pool.IsSpawned(shell));
     },
     {"a.OnDisable", "b.OnDisable", "b.OnDestroy"}},
    {"SingleLoadInsideAFrameWaitsForTheFrameEnd",
     [] {
         // "Plain" is a fixture scene, so the root is switched before the frame and put back only
         // after Frame has returned, when the load is complete.
         Resources::SetContentRoot(std::string(NIMBO_CONTENT_DIR) + "/../tests/fixtures/engine");
         Scene* before = Runtime::Current()->GetActiveScene();
         Probe* x = AddProbe(GameObject::Create("X"), "x");
         // The load is asked for in Update, yet LateUpdate still follows in the trace and x is
         // destroyed only afterwards. Until then the returned scene is not loaded and the old one
         // stays active.
         x->onUpdate = Once([before](Probe& self) {
             Scene* loaded = SceneManager::LoadScene("Plain", LoadSceneMode::Single);
             ASSERT_NE(loaded, nullptr);
             EXPECT_FALSE(loaded->IsLoaded());
             EXPECT_EQ(Runtime::Current()->GetActiveScene(), before);
             // Uses the name of the object, not of the probe, hence the capital in "X.AfterLoad"
             // between the "x." entries.
             gProbeTrace->push_back(self.GetGameObject()->GetName() + ".AfterLoad");
         });
         gProbeTrace->clear();  // only the hostile call counts
         Runtime::Current()->Frame(0.02f);
         Resources::SetContentRoot(NIMBO_CONTENT_DIR);
         ASSERT_NE(Runtime::Current()->GetActiveScene(), nullptr);
         EXPECT_EQ(Runtime::Current()->GetActiveScene()->GetName(), "Plain");
         EXPECT_NE(GameObject::Find("Plain"), nullptr);
         EXPECT_EQ(GameObject::Find("X"), nullptr);
     },
     {"x.Start", "x.FixedUpdate", "x.Update", "X.AfterLoad", "x.LateUpdate", "x.OnDisable", "x.OnDestroy"}},
    {"InstantiateUnderItsOwnTransformCopiesTheSourceOnce",
     [] {
         GameObject* root = GameObject::Create("R");
         GameObject::Create("C", root);
         // The copy becomes a child of its own source. If the children were walked while it was
         // already attached, it would copy itself; the expected result is R with C and the copy,
         // and the copy with just C.
         GameObject* copy = Instantiate(root, root->GetTransform());
         ASSERT_NE(copy, nullptr);
         ASSERT_EQ(root->ChildCount(), 2u);
         EXPECT_EQ(root->GetChild(1), copy);
         ASSERT_EQ(copy->ChildCount(), 1u);
         EXPECT_EQ(copy->GetChild(0)->GetName(), "C");
         EXPECT_EQ(copy->GetChild(0)->ChildCount(), 0u);
         // Under a descendant of the source too.
         GameObject* inner = Instantiate(root, root->GetChild(0)->GetTransform());
         ASSERT_NE(inner, nullptr);
         // By now the source has two children, C and the first copy, so the new one has two as
         // well. No probes are involved, which is why the expected trace is empty.
         EXPECT_EQ(inner->ChildCount(), 2u);
     },
     {}},
};

INSTANTIATE_TEST_SUITE_P(Lifecycle, HostileHooks, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostileTest, RemoveComponentActsAtTheFrameEndAndRefusesWhatItCannotRemove) {
    GameObject* go = GameObject::Create("A");
    Probe* a = AddProbe(go, "a");
    Probe* b = AddProbe(go, "b");
    GameObject* other = GameObject::Create("O");
    Take();

    // True means the removal is queued. Each call takes the first probe not yet queued, so two
    // calls cover a and b and the third finds none.
    EXPECT_TRUE(go->RemoveComponent<Probe>());   // a
    EXPECT_TRUE(go->RemoveComponent<Probe>());   // then b, not a again
    EXPECT_FALSE(go->RemoveComponent<Probe>());  // none left that is not on its way out
    EXPECT_FALSE(go->RemoveComponent(a));        // already queued
    EXPECT_FALSE(other->RemoveComponent(b));     // not its component
    // The transform cannot be removed; it is the one component still counted at the end.
    EXPECT_FALSE(go->RemoveComponent(go->GetTransform()));
    EXPECT_EQ(go->GetComponent<Probe>(), a);  // both still answer until step 10
    EXPECT_TRUE(Take().empty());

    runtime.Frame(0.02f);
    const Trace trace = Take();
    // Fatal, because the next line steps back four entries from the end.
    ASSERT_GE(trace.size(), 4u);
    // The frame also records its update hooks first, so only the tail is compared. Each probe is
    // disabled and destroyed in full before the next, in the order queued.
    EXPECT_EQ((Trace{trace.end() - 4, trace.end()}),
              (Trace{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(go->ComponentCount(), 1u);
    ExpectAllFreed();
}

}  // namespace
}  // namespace engine::coretest
