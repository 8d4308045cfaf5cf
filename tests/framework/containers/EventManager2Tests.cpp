/*
 * Drives the static interface of EventManager2 against a live runtime. Listeners are filed under
 * an event name and identified by owner and tag; a trigger calls those of its name, while a
 * separate channel hears the name of every triggered event. The stored manager and that channel
 * are static and would carry over between tests, so the fixture clears them before and after each
 * one. Adding listeners needs a manager on an active object, and the channel exists only once that
 * manager has started. Callbacks append to strings, so one comparison shows who was called, in
 * what order and with what data.
 */
#include "framework/containers/EventManager2.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

using BromLib::BaseEventData2;
using BromLib::EventAction;
using BromLib::EventManager2;

// Each test starts with no stored manager and no all-events channel.
class EventManager2Test : public FrameworkTest {
protected:
    void SetUp() override { Reset(); }
    // The statics are dropped while mRuntime is still alive, because fixture members are destroyed
    // only after TearDown.
    void TearDown() override {
        Reset();
        FrameworkTest::TearDown();
    }
    static void Reset() {
        EventManager2::eventManager.Reset();
        EventManager2::eventString.reset();
    }
    // A manager on an active object, started by one frame.
    EventManager2* AddManager(const char* name = "Events") {
        auto* m = engine::GameObject::Create(name)->AddComponent<EventManager2>();
        mRuntime.Frame(1 / 60.f);
        return m;
    }
    // Builds a listener without an owner, so the tag alone tells it apart from others. The
    // callback captures the fixture and must not run after the test has ended; the label is
    // copied.
    EventAction<BaseEventData2> Record(uint64_t tag, const std::string& label) {
        return {nullptr, tag, [this, label](const BaseEventData2& d) {
                    mJournal +=
                        label + std::to_string(d.mSomeData) + "," + std::to_string(d.mSomeMoreData) + ";";
                }};
    }
    engine::Runtime mRuntime;
    std::string mJournal;
};

TEST_F(EventManager2Test, WithoutAnActiveManagerNothingHappensButAnError) {
    engine::GameObject* hidden = engine::GameObject::Create("Hidden");
    hidden->AddComponent<EventManager2>();
    hidden->SetActive(false);  // an inactive manager does not count
    engine::LogCapture log;
    EXPECT_EQ(EventManager2::instance(), nullptr);
    EventManager2::StartListening("Hit", Record(1, "a"));
    EventManager2::TriggerEvent("Hit", {});
    EventManager2::StopListening("Hit", nullptr, 1);  // no stored manager: no search, no error
    // One error each from instance(), StartListening and TriggerEvent, as each of them looks for a
    // manager and finds none that is active.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains("one active EventManager2", engine::LogLevel::Error));
    EXPECT_EQ(mJournal, "");
}

TEST_F(EventManager2Test, NamedEventsReachTheirListenersThenTheAllEventsChannel) {
    EventManager2* manager = AddManager();
    EXPECT_EQ(EventManager2::instance(), manager);
    std::string all;
    // The callback holds a reference to the local string, and is removed again further down before
    // that string goes away.
    EventManager2::StartListeningAll({nullptr, 9, [&](const std::string& name) { all += name + ";"; }});
    EventManager2::StartListening("Hit", Record(1, "a"));
    EventManager2::StartListening("Hit", Record(2, "b"));
    // If the repeat were stored as well, the journal would read "a7,8;b7,8;a7,8;".
    EventManager2::StartListening("Hit", Record(1, "a"));  // same owner and tag: kept once
    EventManager2::StartListening("Miss", Record(3, "m"));
    EventManager2::TriggerEvent("Hit", {7, 8});
    EventManager2::TriggerEvent("Unknown", {});  // no such event: only the channel hears it
    EXPECT_EQ(mJournal, "a7,8;b7,8;");
    EXPECT_EQ(all, "Hit;Unknown;");
    // Only listening creates entries, here Hit and Miss; triggering "Unknown" added none.
    EXPECT_EQ(manager->eventDictionary.size(), 2u);

    mJournal.clear();
    EventManager2::StopListening("Hit", nullptr, 1);
    // Stopping on a name nobody listened to is harmless and leaves the other listeners in place.
    EventManager2::StopListening("Nothing", nullptr, 1);
    EventManager2::StopListeningAll(nullptr, 9);
    EventManager2::TriggerEvent("Hit", {1, 2});
    EXPECT_EQ(mJournal, "b1,2;");
    EXPECT_EQ(all, "Hit;Unknown;");
}

// Three listeners are stored, yet one runs. The first is skipped because its owner was destroyed,
// although it was never unregistered. The second removes the third while the event is being
// delivered, and that takes effect within the same delivery, so "late;" never appears.
TEST_F(EventManager2Test, ListenersOfDestroyedOwnersAreSkipped) {
    AddManager();
    engine::GameObject* owner = engine::GameObject::Create("Owner");
    EventManager2::StartListening("Hit", {owner, 1, [&](const BaseEventData2&) { mJournal += "owner;"; }});
    EventManager2::StartListening("Hit", {nullptr, 2, [&](const BaseEventData2&) {
                                              mJournal += "free;";
                                              EventManager2::StopListening("Hit", nullptr,
                                                                           3);  // during the call
                                          }});
    EventManager2::StartListening("Hit", {nullptr, 3, [&](const BaseEventData2&) { mJournal += "late;"; }});
    engine::DestroyImmediate(owner);
    EventManager2::TriggerEvent("Hit", {});
    EXPECT_EQ(mJournal, "free;");
}

TEST_F(EventManager2Test, AnotherManagerIsFoundWhenTheStoredOneIsGone) {
    EventManager2* first = AddManager("First");
    EXPECT_EQ(EventManager2::instance(), first);
    EventManager2* second = AddManager("Second");
    EXPECT_EQ(EventManager2::instance(), first);  // the stored one wins while it lives
    // Destroying the object at once empties the stored reference, so the next instance() call has
    // to search again and finds the second manager.
    engine::DestroyImmediate(first->GetGameObject());
    EXPECT_EQ(EventManager2::instance(), second);
}

TEST_F(EventManager2Test, AllEventsListenersNeedAStartedManager) {
    engine::LogCapture log;
    // With no manager the listener is dropped with a warning, not kept for later: the channel
    // created afterwards starts with no listeners.
    EventManager2::StartListeningAll({nullptr, 1, [](const std::string&) {}});
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    AddManager();
    // Fatal, because the next check dereferences the channel.
    ASSERT_NE(EventManager2::eventString, nullptr);
    EXPECT_EQ(EventManager2::eventString->ListenerCount(), 0u);
}

}  // namespace
