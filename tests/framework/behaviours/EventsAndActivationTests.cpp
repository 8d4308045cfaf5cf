// Event senders, activators, destroyers and child switches: when they act, on which clock, and
// what they leave active.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Ref.hpp"
#include "framework/behaviours/BasicEventSender.hpp"
#include "framework/behaviours/ChildActivator.hpp"
#include "framework/behaviours/ChildRandomizer.hpp"
#include "framework/behaviours/ChildRandomizer2.hpp"
#include "framework/behaviours/GameObjectActivator.hpp"
#include "framework/behaviours/GameObjectDestroyer.hpp"
#include "tests/framework/support/BehaviourTestSupport.hpp"

namespace {

using engine::GameObject;
using engine::Ref;

// A bound call that switches `target` on, as content would write it.
engine::EventCall SetActiveCall(GameObject* target, bool on) {
    // The call is bound by target and method name, not by a function pointer. The argument's kind
    // says which of its value fields is meant, so kind and boolValue are set together.
    engine::EventCall call;
    call.target.Reset(target);
    call.method = "SetActive";
    call.arg.kind = engine::EventArg::Kind::Bool;
    call.arg.boolValue = on;
    return call;
}

class EventsTest : public BehaviourTest {};

TEST_F(EventsTest, SenderFiresLifecycleEventsInOrderAndOnLevelLoaded) {
    std::vector<std::string> seen;
    GameObject* go = GameObject::Create("Sender");
    // The sender must not wake before the listeners are attached, or "awake" and "enable" would be
    // missed.
    go->SetActive(false);
    auto* sender = go->AddComponent<Zenn::BasicEventSender>();
    const std::pair<engine::Event*, const char*> events[] = {
        {&sender->mOnAwake, "awake"},     {&sender->mOnEnable, "enable"},
        {&sender->mOnStart, "start"},     {&sender->mOnDisable, "disable"},
        {&sender->mOnDestroy, "destroy"}, {&sender->mOnLevelLoaded, "level"}};
    for (auto& [event, name] : events)
        event->AddListener([&seen, n = name] { seen.push_back(n); });
    go->SetActive(true);
    Frames(1);
    // No level is loaded here, so the handler is called by name.
    engine::Event::CallMethod(sender, "OnLevelLoaded", {});
    go->SetActive(false);
    // The object is already inactive, so destroying it adds "destroy" without a second "disable".
    engine::DestroyImmediate(go);
    EXPECT_EQ(seen, (std::vector<std::string>{"awake", "enable", "start", "level", "disable", "destroy"}));
}

TEST_F(EventsTest, AfterDelayRunsOnScaledTimeAndHoldsWhilePaused) {
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->SetActive(false);
    auto* sender = GameObject::Create("Sender")->AddComponent<Zenn::BasicEventSender>();
    sender->mDelayTime = 1.0f;
    sender->mAfterDelay.mCalls.push_back(SetActiveCall(lamp, true));
    // The sender was enabled when it was created, before the call was bound, so it has to go off
    // and on again to start the delay.
    sender->SetEnabled(false);
    sender->SetEnabled(true);  // the delay is armed by an enable with a bound call

    Frames(4);  // 0.5 s
    SetPaused(true);
    Frames(40);  // 5 s of real time, none of world time
    EXPECT_FALSE(lamp->ActiveSelf()) << "a paused world holds the delay";
    SetPaused(false);
    // 4 + 3 = 7 frames make 0.875 s, just short of the 1 s delay. The two frames after that bring
    // it to 1.125 s.
    Frames(3);  // 0.875 s of world time in all
    EXPECT_FALSE(lamp->ActiveSelf());
    Frames(2);
    EXPECT_TRUE(lamp->ActiveSelf());
}

TEST_F(EventsTest, DelayedEventsNeedABoundCall) {
    auto* sender = GameObject::Create("Sender")->AddComponent<Zenn::BasicEventSender>();
    int fired = 0;
    sender->mAfterDelay.AddListener([&] { ++fired; });  // a code listener alone starts no routine
    // The sender is enabled again after the listener is added, so the missing bound call is all
    // that keeps the routine from starting.
    sender->SetEnabled(false);
    sender->SetEnabled(true);
    Frames(20);
    EXPECT_EQ(fired, 0);
}

TEST_F(EventsTest, PeriodOpensWithTheEndEventAlternatesAndStopsWhenDisabled) {
    auto* sender = GameObject::Create("Sender")->AddComponent<Zenn::BasicEventSender>();
    std::vector<std::pair<std::string, double>> seen;  // event, scaled time
    sender->mPeriodEnd.AddListener([&] { seen.push_back({"end", engine::Time::TimeSinceStart()}); });
    sender->mPeriodStart.AddListener([&] { seen.push_back({"start", engine::Time::TimeSinceStart()}); });
    sender->randomPeriod = true;
    // Equal bounds leave the random draw one possible result, so the times below can be predicted.
    sender->minOffTime = sender->maxOffTime = 0.5f;
    sender->minOnTime = sender->maxOnTime = 0.25f;
    sender->SetEnabled(false);
    sender->SetEnabled(true);
    // No frame has run yet, so this event came from within SetEnabled.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, "end") << "the cycle opens with the off period at once";
    Frames(12);  // 1.5 s: off 0.5, on 0.25, off 0.5, on 0.25
    // The times compare exactly, since sums of 0.125 have no rounding error in binary.
    const std::vector<std::pair<std::string, double>> expected = {
        {"end", 0.0}, {"start", 0.5}, {"end", 0.75}, {"start", 1.25}, {"end", 1.5}};
    EXPECT_EQ(seen, expected);

    sender->SetEnabled(false);
    // 20 frames are 2.5 s, more than three full cycles of 0.75 s.
    Frames(20);
    EXPECT_EQ(seen.size(), expected.size()) << "disabling ends the cycle";
    sender->SetEnabled(true);
    EXPECT_EQ(seen.back().first, "end") << "the next enable starts it again";
}

// One run of the activator test, with the world either running or paused during the delay.
struct ActivatorCase {
    const char* name;
    bool paused;         // the world is paused once the children show
    bool visibleAfter4;  // children still active after 4 s of real time
};

class ActivatorTest : public BehaviourTest, public ::testing::WithParamInterface<ActivatorCase> {};

TEST_P(ActivatorTest, ShowsChildrenForTheDeactivationDelayOfEngineFrameTime) {
    GameObject* root = WithChildren("Root", 2);
    // The children begin hidden, so finding both active later shows that the activator switched
    // them on.
    for (size_t i = 0; i < root->ChildCount(); ++i)
        root->GetChild(i)->SetActive(false);
    auto* activator = root->AddComponent<Zenn::GameObjectActivator>();
    activator->mInitialState = Zenn::GameObjectActivator::InitialState::ACTIVATE_CHILDREN;
    activator->mDeActivateAfterDelay = true;
    activator->mDeActivationDelay = 3.0f;
    Frames(1);  // starts: children shown
    EXPECT_EQ(ActiveCount(root), 2);
    // The pause comes after the start frame, so the children are already shown and only the hiding
    // delay is affected.
    SetPaused(GetParam().paused);
    // Still under the 3 s delay, so both cases agree here. Ten more frames bring the wait to 4 s,
    // where a running world has hidden the children and a paused one has not.
    Frames(22);  // 2.75 s more
    EXPECT_EQ(ActiveCount(root), 2);
    Frames(10);
    EXPECT_EQ(ActiveCount(root), GetParam().visibleAfter4 ? 2 : 0);
}

// The case name becomes part of the test name, so a failure says which clock it came from.
INSTANTIATE_TEST_SUITE_P(Clocks, ActivatorTest,
                         ::testing::Values(ActivatorCase{"Running", false, false},
                                           ActivatorCase{"Paused", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventsTest, ActivatorOnEnableAndDelayedActivationArmsTheDeactivation) {
    GameObject* root = WithChildren("Root", 1);
    root->GetChild(0)->SetActive(false);
    // The root is off while the activator is set up, so its first enabling already sees every
    // setting.
    root->SetActive(false);
    auto* activator = root->AddComponent<Zenn::GameObjectActivator>();
    activator->mInitialState = Zenn::GameObjectActivator::InitialState::DEACTIVATE_CHILDREN_ONENABLE;
    activator->mActivateAfterDelay = true;
    activator->mActivationDelay = 0.5f;
    activator->mDeActivateAfterDelay = true;
    activator->mDeActivationDelay = 1.0f;
    root->SetActive(true);
    // 0.375 s, still before the activation at 0.5 s.
    Frames(3);
    EXPECT_FALSE(root->GetChild(0)->ActiveSelf());
    Frames(2);  // 0.625 s: the delayed activation came at 0.5 s
    EXPECT_TRUE(root->GetChild(0)->ActiveSelf());
    // 13 frames in all make 1.625 s. The second delay starts with the activation, so the child
    // goes off at 0.5 + 1.0 = 1.5 s.
    Frames(8);
    EXPECT_FALSE(root->GetChild(0)->ActiveSelf()) << "1 s after the activation";
}

TEST_F(EventsTest, DestroyerEndsItsObjectAfterTheLifetimeOfGameTimeOnly) {
    auto* destroyer = GameObject::Create("Smoke")->AddComponent<Zenn::GameObjectDestroyer>();
    // The lifetime is left at its default, which the checks below show to be 10 s.
    destroyer->mDestroyAfterTime = true;
    Ref<GameObject> smoke(destroyer->GetGameObject());
    Frames(40);  // 5 s
    SetPaused(true);
    // 100 frames are 12.5 s, longer than the whole lifetime, so the object would be gone if paused
    // time counted.
    Frames(100);
    EXPECT_TRUE(smoke) << "paused game time does not count";
    SetPaused(false);
    // 40 + 39 = 79 unpaused frames make 9.875 s, and two more pass the 10 s mark.
    Frames(39);
    EXPECT_TRUE(smoke);
    Frames(2);
    EXPECT_FALSE(smoke) << "gone after 10 s of game time";
}

TEST_F(EventsTest, DestroyerReturnsPooledObjectsWhenTheirTimeIsUp) {
    GameObject* proto = Template("Flash");
    // The settings go on the template, and the objects spawned from it carry them.
    proto->AddComponent<Zenn::GameObjectDestroyer>()->mDespawnAfterTime = true;
    proto->GetComponent<Zenn::GameObjectDestroyer>()->mLifetime = 0.5f;
    proto->GetComponent<Zenn::GameObjectDestroyer>()->mPoolToDespawn = "Flashes";
    engine::ObjectPool& pool = engine::ObjectPools::Get("Flashes");
    GameObject* flash = pool.Spawn(proto);
    ASSERT_TRUE(flash);
    // 0.375 s of a 0.5 s lifetime. Two more frames make 0.625 s.
    Frames(3);
    EXPECT_TRUE(flash->ActiveSelf());
    Frames(2);
    EXPECT_FALSE(flash->ActiveSelf());
    // The object was switched off and handed back to the pool rather than destroyed, so it can be
    // spawned again.
    EXPECT_EQ(pool.FreeCount(), 1u);
    EXPECT_EQ(pool.Spawn(proto), flash) << "reused, with its lifetime restarted on enable";
    // 0.375 s after the second spawn. A timer that had kept its old count would have run out by
    // now.
    Frames(3);
    EXPECT_TRUE(flash->ActiveSelf());
    // Pools are reached through a static registry, so this one is emptied before another test can
    // meet its objects.
    engine::ObjectPools::Clear();
}

TEST_F(EventsTest, ChildActivatorSwitchesListedObjectsByName) {
    GameObject* hangar = GameObject::Create("Hangar");
    auto* activator = hangar->AddComponent<Zenn::ChildActivator>();
    // "DropA" appears twice on purpose, because a name switches each listed object that bears it.
    for (const char* name : {"DropA", "DropB", "DropA", "DropC"})
        activator->mChildren.emplace_back(GameObject::Create(name, hangar));
    activator->mChildren.emplace_back(nullptr);  // a broken link is skipped

    activator->ActivateExclusive("DropA");
    // In the order A, B, A, C: both objects named "DropA" are on and the others are off.
    EXPECT_EQ(ActiveChildren(hangar), (std::vector<bool>{true, false, true, false}));
    engine::EventArg arg;
    arg.kind = engine::EventArg::Kind::Text;
    arg.textValue = "DropC";
    EXPECT_TRUE(engine::Event::CallMethod(activator, "Activate", arg)) << "bound by name from content";
    activator->Deactivate("DropA");
    // Activate switched "DropC" on without touching the rest, and Deactivate then took both
    // "DropA" objects off.
    EXPECT_EQ(ActiveChildren(hangar), (std::vector<bool>{false, false, false, true}));
    // Start has not run yet, as no frame has passed, so the option can still be set here.
    activator->mDeactivateChildrenOnStart = true;
    Frames(1);
    EXPECT_EQ(ActiveCount(hangar), 0);
}

TEST_F(EventsTest, ChildRandomizerShowsExactlyOneChildAndLeavesAChildlessObjectAlone) {
    GameObject* props = WithChildren("Props", 4);
    auto* randomizer = props->AddComponent<Zenn::ChildRandomizer>();
    Frames(1);
    EXPECT_EQ(ActiveCount(props), 1);
    std::vector<int> shown(4, 0);
    // 400 draws over four children average 100 each. The limit of 60 lies far enough below that
    // chance alone will hardly fail it, yet it catches a child that is rarely drawn.
    for (int i = 0; i < 400; ++i) {
        randomizer->Randomize();
        // This is checked after each draw, since a child left on from the draw before would show
        // up as a second active one.
        ASSERT_EQ(ActiveCount(props), 1);
        for (size_t c = 0; c < 4; ++c)
            shown[c] += props->GetChild(c)->ActiveSelf() ? 1 : 0;
    }
    for (int n : shown)
        EXPECT_GT(n, 60) << "each child is drawn about a quarter of the time";

    engine::LogCapture log;
    auto* lonely = GameObject::Create("Empty")->AddComponent<Zenn::ChildRandomizer>();
    lonely->mRandomizeOnEnable = true;
    // Both ways of drawing are tried without children: this direct call, and the enabling and
    // start around it.
    lonely->Randomize();
    Frames(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

// The settings for one randomizer and the smallest and largest number of active children it should
// show.
struct PickCase {
    const char* name;
    int min, max, children;  // settings and child count
    int fewest, most;        // active children seen over many draws
};

class Randomizer2Test : public BehaviourTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(Randomizer2Test, ShowsMinToMaxDistinctChildrenCappedAtTheChildCount) {
    const PickCase& c = GetParam();
    GameObject* props = WithChildren("Props", c.children);
    auto* randomizer = props->AddComponent<Zenn::ChildRandomizer2>();
    randomizer->min = c.min;
    randomizer->max = c.max;
    Frames(1);
    // Both start outside any possible count, so the first draw replaces them.
    int fewest = 1000, most = -1;
    // With 200 draws, each count from min to max is practically certain to turn up, so the exact
    // checks below can hold.
    for (int i = 0; i < 200; ++i) {
        randomizer->Randomize();
        fewest = std::min(fewest, ActiveCount(props));
        most = std::max(most, ActiveCount(props));
    }
    EXPECT_EQ(fewest, c.fewest);
    EXPECT_EQ(most, c.most);
}

// Both limits are inclusive, as 1 to 3 of five children shows. With min 2 and max 3 over two
// children, a draw of 3 is cut to 2, so the count never varies.
INSTANTIATE_TEST_SUITE_P(Counts, Randomizer2Test,
                         ::testing::Values(PickCase{"CappedAtTwoChildren", 2, 3, 2, 2, 2},
                                           PickCase{"ZeroDrawLeavesAllOff", 0, 0, 3, 0, 0},
                                           PickCase{"OneToThreeOfFive", 1, 3, 5, 1, 3},
                                           PickCase{"NoChildren", 1, 2, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
