#include "framework/containers/EventManager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"

namespace {

using ZennGame::Scripts::EventListenerBase;
using ZennGame::Scripts::EventManager;

// Appends "<name><id>" to a shared journal for each event; may act on the manager while called.
class Recorder : public EventListenerBase {
public:
    void Event(int id, void* param1, void* param2) override {
        *mJournal += mLabel + std::to_string(id);
        mLastParam1 = param1;
        mLastParam2 = param2;
        if (mOnEvent) mOnEvent();
    }
    std::string mLabel;               // label in the journal
    std::string* mJournal = nullptr;  // shared record of calls
    void* mLastParam1 = nullptr;      // first parameter of the last event
    void* mLastParam2 = nullptr;      // second parameter of the last event
    std::function<void()> mOnEvent;   // extra action while handling an event
};

Recorder* MakeRecorder(const std::string& label, std::string& journal) {
    auto* r = engine::GameObject::Create(label)->AddComponent<Recorder>();
    r->mLabel = label;
    r->mJournal = &journal;
    return r;
}

TEST(EventManager, DeliversToTheIdsListenersInRegistrationOrder) {
    engine::Runtime rt;
    EventManager manager;
    EXPECT_EQ(&EventManager::GetInst(), &manager);
    std::string journal;
    Recorder* a = MakeRecorder("a", journal);
    Recorder* b = MakeRecorder("b", journal);
    manager.Register(EventManager::EVENT_COLLIDER, b);
    manager.Register(EventManager::EVENT_COLLIDER, a);
    manager.Register(EventManager::EVENT_FIRED, a);
    manager.Register(-1, a);  // invalid ids are ignored
    manager.Register(EventManager::EVENT_COUNT, a);
    int p1 = 1, p2 = 2;
    manager.SendEvent(EventManager::EVENT_COLLIDER, &p1, &p2);
    manager.SendEvent(EventManager::EVENT_FIRED, nullptr, nullptr);
    manager.SendEvent(7, nullptr, nullptr);
    manager.SendEvent(EventManager::EVENT_END_WALKING, nullptr, nullptr);
    EXPECT_EQ(journal, "b3a3a0");
    EXPECT_EQ(b->mLastParam1, &p1);
    EXPECT_EQ(b->mLastParam2, &p2);

    journal.clear();
    manager.Unregister(EventManager::EVENT_COLLIDER, b);
    manager.SendEvent(EventManager::EVENT_COLLIDER, nullptr, nullptr);
    manager.Unregister(a);
    manager.SendEvent(EventManager::EVENT_COLLIDER, nullptr, nullptr);
    manager.SendEvent(EventManager::EVENT_FIRED, nullptr, nullptr);
    EXPECT_EQ(journal, "a3");
}

TEST(EventManager, ListenersLeaveWhenDestroyedOrUnregisteredDuringASend) {
    engine::Runtime rt;
    EventManager manager;
    std::string journal;
    Recorder* first = MakeRecorder("1", journal);
    Recorder* second = MakeRecorder("2", journal);
    Recorder* third = MakeRecorder("3", journal);
    manager.Register(EventManager::EVENT_BULLET_AT_TARGET, first);
    manager.Register(EventManager::EVENT_BULLET_AT_TARGET, second);
    manager.Register(EventManager::EVENT_BULLET_AT_TARGET, third);
    // Destroying a listener's object at once unregisters it, even in the middle of a send.
    first->mOnEvent = [&] { engine::DestroyImmediate(second->GetGameObject()); };
    manager.SendEvent(EventManager::EVENT_BULLET_AT_TARGET, nullptr, nullptr);
    EXPECT_EQ(journal, "1636");
}

TEST(EventManager, ADeferredDestroyUnregistersTheListenerAtTheEndOfTheFrame) {
    engine::Runtime rt;
    EventManager manager;
    std::string journal;
    Recorder* listener = MakeRecorder("x", journal);
    manager.Register(EventManager::EVENT_FIRED, listener);
    manager.Register(EventManager::EVENT_BULLET_CAM_STOP, listener);
    engine::Destroy(listener);  // the component only; its object stays
    manager.SendEvent(EventManager::EVENT_FIRED, nullptr, nullptr);
    EXPECT_EQ(journal, "x0");  // still answers until the frame ends
    rt.Frame(1 / 60.f);
    manager.SendEvent(EventManager::EVENT_FIRED, nullptr, nullptr);
    manager.SendEvent(EventManager::EVENT_BULLET_CAM_STOP, nullptr, nullptr);
    EXPECT_EQ(journal, "x0");
}

TEST(EventManager, GetInstCreatesAnInstanceWhenThereIsNone) {
    { EventManager temporary; }  // leaves no instance behind
    ASSERT_EQ(EventManager::gInstance, nullptr);
    EventManager& created = EventManager::GetInst();
    EXPECT_EQ(EventManager::gInstance, &created);
    EXPECT_EQ(&EventManager::GetInst(), &created);
}

}  // namespace
