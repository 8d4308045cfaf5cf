/*
 * Tests a component that subscribes to one message key as it wakes and invokes its event on each
 * delivery of that key. The tests build reactors through Make, send messages through the typed
 * classes, and read the invocation counter or the dispatcher's handler counts. The counter is
 * shared by the reactors of a test, so an expected value is a sum over them.
 */
#include "framework/messages/GameMessageEvent.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/messages/Messages.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

class GameMessageEventTest : public FrameworkTest {
protected:
    // Builds the component as a scene load would: fields set before it wakes.
    GameMessageEvent* Make(const std::string& key) {
        engine::GameObject* go = engine::GameObject::Create("Reactor");
        // Holds back the wake-up until the key and the listener are assigned; on an active object
        // AddComponent would wake the component while its key was still unset.
        go->SetActive(false);
        auto* e = go->AddComponent<GameMessageEvent>();
        e->mMessage = key;
        e->mEvent.AddListener([this] { ++invoked; });
        go->SetActive(true);  // Awake: subscribes
        return e;
    }
    // Sums over the whole offered list, the empty key included, so a subscription made under ""
    // would be counted as well.
    size_t HandlersOnOfferedKeys() const {
        size_t n = 0;
        for (std::string_view k : GameMessageEvent::gMessages)
            n += engine::MessageDispatcher::Instance().HandlerCount(k);
        return n;
    }

    engine::Runtime rt;
    int invoked = 0;  // mEvent invocations
};

TEST_F(GameMessageEventTest, OffersThirteenKeysStartingWithNone) {
    ASSERT_EQ(GameMessageEvent::gMessages.size(), 13u);
    EXPECT_EQ(GameMessageEvent::gMessages.front(), "");
    EXPECT_EQ(GameMessageEvent::gMessages[4], MsgPlyrHitChkPt::gMsg);
    EXPECT_EQ(GameMessageEvent::gMessages.back(), MsgPlyrInStall::gMsg);

    const engine::TypeInfo* info = engine::TypeRegistry::Find("GameMessageEvent");
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->Fields().size(), 2u);
    EXPECT_EQ(info->Fields()[0]->Name(), "mMessage");
    EXPECT_EQ(info->Fields()[1]->Name(), "mEvent");
}

TEST_F(GameMessageEventTest, EmptyKeySubscribesToNothing) {
    GameMessageEvent* e = Make("");
    EXPECT_EQ(HandlersOnOfferedKeys(), 0u);
    MsgTimerExpired::Send();
    engine::DestroyImmediate(e->GetGameObject());  // nothing to remove, nothing logged or broken
    EXPECT_EQ(invoked, 0);
}

TEST_F(GameMessageEventTest, ReactsWithOrWithoutDataAndWhileItsObjectIsInactive) {
    Make("TIMR_EXPR");
    GameMessageEvent* dest = Make("TRGT_DEST");
    MsgTimerExpired::Send();                                                 // no data
    MsgTargetDestroyed::Send(nullptr);                                       // with data, ignored
    MsgTargetHit::Send(nullptr, 1, nullptr, nullptr, ProjectileType::NONE);  // not subscribed
    // One invocation from each reactor: 1 for TIMR_EXPR plus 1 for TRGT_DEST, while the hit adds
    // 0.
    EXPECT_EQ(invoked, 2);

    dest->GetGameObject()->SetActive(false);  // subscribed when created, so it still hears
    MsgTargetDestroyed::Send(nullptr);
    EXPECT_EQ(invoked, 3);
}

TEST_F(GameMessageEventTest, DestroyUnsubscribesTheKeyItSubscribed) {
    GameMessageEvent* e = Make("GOT_STAR");
    ASSERT_EQ(MsgGotStar::HandlerCount(), 1u);
    e->mMessage = "TRGT_DEST";  // edited after waking: the subscribed key is still the one removed
    engine::Destroy(e);
    // Destroy is deferred, so a frame has to run before the handler count can drop to 0.
    rt.Frame(1.0f / 60.0f);
    EXPECT_EQ(MsgGotStar::HandlerCount(), 0u);
    MsgGotStar::Send(0);
    EXPECT_EQ(invoked, 0);
}

}  // namespace
