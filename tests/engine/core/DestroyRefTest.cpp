// Deferred and immediate destroys, the order of the hooks they run, and the weak handles that
// read as none afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "tests/engine/support/LifecycleProbe.hpp"

namespace engine::coretest {
namespace {

using DestroyTest = ProbeTest;

// The OnDisable and OnDestroy entries of a trace.
Trace Teardown(const Trace& trace) {
    Trace out;
    // A frame also records update hooks. Dropping them here while keeping the order lets a test
    // compare the teardown alone.
    for (const auto& e : trace)
        if (e.ends_with(".OnDisable") || e.ends_with(".OnDestroy")) out.push_back(e);
    return out;
}

TEST_F(DestroyTest, DeferredDestroyAnswersUntilTheFrameEnds) {
    GameObject* go = GameObject::Create("A");
    Probe* p = AddProbe(go, "p");
    Ref<GameObject> ref(go);
    Ref<Probe> pref(p);
    bool answeredInLateUpdate = false;
    // The destroy is requested in Update and checked in LateUpdate of the same frame, where both
    // the handle and the component lookup must still answer.
    p->onUpdate = Once([&](Probe& self) { runtime.Destroy(self.GetGameObject()); });
    p->onLateUpdate = [&](Probe& self) {
        answeredInLateUpdate = ref && self.GetGameObject()->GetComponent<Probe>() == &self;
    };
    runtime.Frame(0.02f);
    EXPECT_TRUE(answeredInLateUpdate);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(ref == nullptr);
    const Trace all = Take();
    // Guards the iterator arithmetic below, which steps back three entries from the end of the
    // trace.
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ((Trace{all.end() - 3, all.end()}), (Trace{"p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));

    // Requested outside a frame: alive until the next frame's end.
    GameObject* b = GameObject::Create("B");
    Ref<GameObject> bref(b);
    runtime.Destroy(b);
    runtime.Destroy(b);  // twice: still one destroy
    EXPECT_TRUE(bref);
    EXPECT_EQ(GameObject::Find("B"), b);
    runtime.Frame(0.02f);
    EXPECT_FALSE(bref);
}

TEST_F(DestroyTest, DestroyImmediateRunsDisableThenDestroyForTheSubtree) {
    // Root [a, b] > Child [c, e (disabled)] > Sleeper (inactive, never awoken) [s]
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root);
    GameObject* sleeper = GameObject::Create("Sleeper", child);
    sleeper->SetActive(false);
    AddProbe(root, "a");
    AddProbe(root, "b");
    AddProbe(child, "c");
    AddProbe(child, "e")->SetEnabled(false);
    AddProbe(sleeper, "s");
    // Handles are taken before the destroy, as the raw pointers must not be used after it.
    Ref<GameObject> refs[] = {Ref<GameObject>(root), Ref<GameObject>(child), Ref<GameObject>(sleeper)};
    Ref<Transform> childTransform(child->GetTransform());
    // Throws away the entries written while the tree was built, so the next Take holds the
    // teardown alone.
    Take();

    runtime.DestroyImmediate(root);
    // The teardown makes two passes over the subtree, parents first: OnDisable everywhere, then
    // OnDestroy. The disabled e was not enabled, so it gets OnDestroy alone, and s, which never
    // awoke, gets neither.
    EXPECT_EQ(Take(), (Trace{"a.OnDisable", "b.OnDisable", "c.OnDisable", "a.OnDestroy", "b.OnDestroy",
                             "c.OnDestroy", "e.OnDestroy"}));
    for (auto& r : refs)
        EXPECT_FALSE(r);
    EXPECT_FALSE(childTransform);
    // No destroyed probe may stay registered for Update, or the next frame would call into a dead
    // component.
    EXPECT_EQ(runtime.PhaseCount(Component::CB_UPDATE), 0u);
}

TEST_F(DestroyTest, DestroyingAChildLeavesTheParent) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root);
    AddProbe(root, "r");
    AddProbe(child, "c");
    Take();
    runtime.Destroy(child);
    runtime.Frame(0);
    EXPECT_EQ(Teardown(Take()), (Trace{"c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(root->ChildCount(), 0u);
}

TEST_F(DestroyTest, ComponentDestroyLeavesItsObjectAndATransformCannotGoAlone) {
    GameObject* go = GameObject::Create("A");
    Probe* p = AddProbe(go, "p");
    AddProbe(go, "q");
    Ref<Probe> ref(p);
    Take();
    runtime.Destroy(p);
    runtime.Frame(0);
    EXPECT_EQ(Teardown(Take()), (Trace{"p.OnDisable", "p.OnDestroy"}));
    EXPECT_FALSE(ref);
    // The two left are the Transform and q.
    EXPECT_EQ(go->ComponentCount(), 2u);
    EXPECT_EQ(go->GetComponent<Probe>()->id, "q");

    LogCapture log;
    // The request is refused with an error in the log: the Transform stays the first component and
    // the count stays 2.
    runtime.DestroyImmediate(go->GetTransform());
    EXPECT_EQ(go->GetTransform(), go->Components().front().get());
    EXPECT_EQ(go->ComponentCount(), 2u);
    EXPECT_TRUE(log.Contains("Transform", LogLevel::Error));
}

struct DelayCase {
    const char* name;
    int framesBefore;  // frames run before the request
    float delay;       // delay passed to Destroy (s)
    float scale;       // time scale
    int diesAfter;     // frames after the request at whose end the object goes (0 = never within 20)
};

class DestroyDelay : public DestroyTest, public ::testing::WithParamInterface<DelayCase> {};

// Each frame adds 0.1 s times the scale. A delay of 0.5 s therefore takes 5 frames at scale 1 and
// 10 at scale 0.5, and never ends at scale 0. Three frames run beforehand do not shorten it, and a
// negative delay acts like none, with the object gone after the first frame.
TEST_P(DestroyDelay, CountsScaledTimeFromTheRequest) {
    const DelayCase& k = GetParam();
    Time::SetTimeScale(k.scale);
    runtime.RunFrames(k.framesBefore, 0.1f);
    // Created after the earlier frames have run, so that they count towards neither the object nor
    // its delay.
    Ref<GameObject> ref(GameObject::Create("A"));
    runtime.Destroy(ref.Get(), k.delay);
    int diedAfter = 0;
    // Stops at the first frame after which the handle reads as none. If the object outlives all 20
    // frames, diedAfter stays 0, which matches the paused row.
    for (int i = 1; i <= 20 && !diedAfter; ++i) {
        runtime.Frame(0.1f);
        if (!ref) diedAfter = i;
    }
    EXPECT_EQ(diedAfter, k.diesAfter);
}

INSTANTIATE_TEST_SUITE_P(Destroy, DestroyDelay,
                         ::testing::Values(DelayCase{"NoDelay", 0, 0, 1, 1},
                                           DelayCase{"NegativeDelay", 0, -1, 1, 1},
                                           DelayCase{"HalfSecond", 0, 0.5f, 1, 5},
                                           DelayCase{"HalfSecondAfterThreeFrames", 3, 0.5f, 1, 5},
                                           DelayCase{"HalfSecondAtHalfSpeed", 0, 0.5f, 0.5f, 10},
                                           DelayCase{"PausedNeverGoes", 0, 0.5f, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DestroyTest, RefsCompareByTargetAndNeverReviveThroughAReusedSlot) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    Ref<GameObject> a1(a), a2(a), b1(b), unset;
    EXPECT_TRUE(a1 == a2);
    EXPECT_FALSE(a1 == b1);
    EXPECT_TRUE(a1 == a);
    EXPECT_TRUE(unset.IsUnset());
    EXPECT_FALSE(unset);
    EXPECT_TRUE(unset == nullptr);

    Probe* p = AddProbe(a, "p");
    // A handle to a probe converts to a handle to its base type. RefCast goes back, and gives none
    // when the object is of another type.
    Ref<Component> asComponent = Ref<Probe>(p);
    EXPECT_EQ(RefCast<Probe>(asComponent).Get(), p);
    EXPECT_FALSE(RefCast<Transform>(asComponent));

    // The slot number is read now because the object cannot be asked once it is destroyed.
    const uint32_t slot = a->SlotIndex();
    runtime.DestroyImmediate(a);
    EXPECT_FALSE(a1);
    // A handle whose object died reads as none but is not unset: IsUnset tells "never pointed at
    // anything" from "the target is gone".
    EXPECT_FALSE(a1.IsUnset());
    EXPECT_FALSE(asComponent);
    EXPECT_TRUE(a1 == unset);  // handles whose objects are gone compare equal

    // New objects take freed slots; the stale handles stay none.
    GameObject* reused = nullptr;
    std::vector<GameObject*> made;
    // The freed slot need not go to the very next object, so up to 64 are made until one lands on
    // it.
    for (int i = 0; i < 64 && !reused; ++i) {
        GameObject* go = GameObject::Create("New");
        made.push_back(go);
        if (go->SlotIndex() == slot) reused = go;
    }
    ASSERT_NE(reused, nullptr) << "no new object took the freed slot";
    EXPECT_FALSE(a1);
    // Both handles refer to the same slot number, yet the old one must neither match the new
    // object nor come back to life.
    EXPECT_FALSE(a1 == Ref<GameObject>(reused));
    EXPECT_EQ(Ref<GameObject>(reused).Get(), reused);
    EXPECT_TRUE(b1);
}

}  // namespace
}  // namespace engine::coretest
