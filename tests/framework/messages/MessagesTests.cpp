/*
 * Checks the typed message classes against the dispatcher they send through: the key a send goes
 * out under, the payload it carries, and what happens to subscriptions when handlers are removed
 * or their owners destroyed. Several tests are tables whose rows supply the calls to make; a loop
 * then attaches a recording component, sends, and inspects what was heard. Loops that subscribe on
 * a raw key clear the shared dispatcher before each row, so listeners of earlier rows cannot hear
 * later sends. Payload fields are read inside the handler, because the data need not outlive the
 * delivery.
 */
#include "framework/messages/Messages.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Runtime.hpp"
#include "framework/messages/GameMessageEvent.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

using engine::Message;
using engine::MessageDispatcher;

// A component that records what it hears; an optional action runs inside each delivery.
class Listener : public engine::Component {
public:
    // Records the delivery before running the action, so a nested send made by the action appends
    // its key after this one, and an action that unsubscribes its own listener still leaves this
    // delivery counted.
    void On(const Message& msg) {
        ++gCalls;
        heard.push_back(std::string(msg.key));
        lastData = msg.data;
        if (action) action(msg);
    }
    // A second handler on the same component, for subscribing it to another key. The prefix tells
    // its entries from those of On, and it neither runs the action nor raises gCalls.
    void OnOther(const Message& msg) { heard.push_back("other:" + std::string(msg.key)); }

    static inline int gCalls = 0;    // deliveries to any Listener, counted outside the (possibly dead) owner
    std::vector<std::string> heard;  // keys heard, in order
    engine::MessageData* lastData = nullptr;     // data of the last delivery (valid only during it)
    std::function<void(const Message&)> action;  // extra work inside a delivery
};

class MessagesTest : public FrameworkTest {
protected:
    void SetUp() override {
        // The counter is static, so without this reset it would carry over from an earlier test in
        // the same process.
        Listener::gCalls = 0;
        player = engine::GameObject::Create("Player");
        target = engine::GameObject::Create("Target");
        shell = engine::GameObject::Create("Shell");
    }
    // Gives each listener an object of its own, so destroying one listener's object leaves the
    // others alive.
    Listener* MakeListener(const char* name = "Listener") {
        return engine::GameObject::Create(name)->AddComponent<Listener>();
    }

    // As a member it is constructed after the base fixture has reset its state and before SetUp
    // runs, so the runtime exists by the time SetUp creates objects.
    engine::Runtime rt;
    engine::GameObject* player = nullptr;
    engine::GameObject* target = nullptr;
    engine::GameObject* shell = nullptr;
};

// A send made through a class, heard on the raw key by the dispatcher, checked in the handler.
struct PayloadCase {
    const char* key;                            // the key the send must go out under
    std::function<void()> send;                 // the typed send
    std::function<void(const Message&)> check;  // assertions on the delivered payload
};

TEST_F(MessagesTest, PayloadFieldsArriveUnderTheirKeys) {
    // Local copies let the [=] lambdas hold the pointers themselves; naming the members there
    // would capture this instead.
    engine::GameObject* p = player;
    engine::GameObject* t = target;
    engine::GameObject* s = shell;
    engine::Component* projectile = shell->AddComponent<Listener>();  // stands in for a projectile
    const PayloadCase cases[] = {
        {"TRGT_HIT", [=] { MsgTargetHit::Send(t, 12.5f, p, s, ProjectileType::ROCKET); },
         [=](const Message& m) {
             auto* d = m.As<MsgTargetHit>();
             // A failed ASSERT returns from the enclosing function, which here is just the lambda:
             // the null pointer is never read, and the loop still goes on to the remaining rows.
             ASSERT_NE(d, nullptr);
             // Target, owner and projectile are three different objects, so a send that stored an
             // argument in the wrong field would fail one of these comparisons.
             EXPECT_EQ(d->mTargetHit.Get(), t);
             // Values such as 12.5 and 0.75 are exact in binary floating point, so plain equality
             // holds without a tolerance.
             EXPECT_EQ(d->mDamageDone, 12.5f);
             EXPECT_EQ(d->mProjectileOwner.Get(), p);
             EXPECT_EQ(d->mProjectile.Get(), s);
             EXPECT_EQ(d->mProjectileType, ProjectileType::ROCKET);
         }},
        {"TRGT_DEST", [=] { MsgTargetDestroyed::Send(t, p, s, ProjectileType::KAMEKAZI); },
         [=](const Message& m) {
             auto* d = m.As<MsgTargetDestroyed>();
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->mTarget.Get(), t);
             EXPECT_EQ(d->mOwner.Get(), p);
             EXPECT_EQ(d->mProjectile.Get(), s);
             EXPECT_EQ(d->mProjectileType, ProjectileType::KAMEKAZI);
         }},
        {"PLYR_NEW_CONTEXT", [=] { MsgNewContext::Send(t, engine::Vector3(1, 2, 3), 5.0f); },
         [=](const Message& m) {
             auto* d = m.As<MsgNewContext>();
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->mTargetObj.Get(), t);
             // The three components of (1, 2, 3) differ, so y alone is enough to notice if another
             // component had landed in its place.
             EXPECT_EQ(d->mPos.y, 2.0f);
             EXPECT_EQ(d->mLife, 5.0f);
         }},
        {"PLYR_CRSH", [=] { MsgPlayerCrashed::Send(p, t); },
         [=](const Message& m) {
             auto* d = m.As<MsgPlayerCrashed>();
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->mPlayer.Get(), p);
             EXPECT_EQ(d->mOther.Get(), t);
         }},
        {"PLYR_DAMAGE", [=] { MsgPlayerDamaged::Send(p, 0.75f); },
         [=](const Message& m) {
             auto* d = m.As<MsgPlayerDamaged>();
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->mPlayer.Get(), p);
             EXPECT_EQ(d->mDamage, 0.75f);
         }},
        {"PLYR_STOP_ZONE", [=] { MsgPlyrStopZone::Send(p, t); },
         [=](const Message& m) {
             auto* d = m.As<MsgPlyrStopZone>();
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->mPlayer.Get(), p);
             EXPECT_EQ(d->mZone.Get(), t);
         }},
        {"TRIGGER_EXIT", [=] { MsgTriggerExit::Send(s, t); },
         [=](const Message& m) {
             auto* d = m.As<MsgTriggerExit>();
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->mObject.Get(), s);
             EXPECT_EQ(d->mTrigger.Get(), t);
         }},
        {"DEPTH_CHARGE_RELEASED", [=] { MsgDepthChargeReleased::Send(projectile); },
         [=](const Message& m) {
             auto* d = m.As<MsgDepthChargeReleased>();
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->mDepthCharge.Get(), projectile);
         }},
        {"GOT_STAR", [] { MsgGotStar::Send(4); },
         [](const Message& m) {
             auto* d = m.As<MsgGotStar>();
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->mId, 4);
         }},
        {"RATE_RESPONSE", [] { MsgRateResponse::Send(MsgRateResponse::RESPONSE::R_LATER); },
         [](const Message& m) {
             auto* d = m.As<MsgRateResponse>();
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->mResposne, MsgRateResponse::RESPONSE::R_LATER);
         }},
        {"REFER_GOLD", [] { MsgReferGold::Send(true); },
         [](const Message& m) {
             auto* d = m.As<MsgReferGold>();
             ASSERT_NE(d, nullptr);
             EXPECT_TRUE(d->fromAcceptFriend);
         }},
        {"GO_DESTROYED", [=] { MsgGoDestroyed::Send(t); },
         [=](const Message& m) {
             auto* d = m.As<MsgGoDestroyed>();
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->mGameObject.Get(), t);
         }},
    };
    for (const PayloadCase& c : cases) {
        SCOPED_TRACE(c.key);
        MessageDispatcher::Instance().Clear();
        Listener* l = MakeListener();
        l->action = c.check;
        MessageDispatcher::Instance().AddListener(c.key, l, &Listener::On);
        c.send();
        // The payload check runs only when the key matches, so this comparison is what fails if a
        // send goes out under a different key. It also catches a double delivery, which would
        // leave two entries.
        EXPECT_EQ(l->heard, std::vector<std::string>{c.key});
    }
}

// The target-only form of a target message: the target, and no owner, projectile or type.
template <class M>
void ExpectTargetOnly(const Message& m, engine::GameObject* target) {
    // M must have the four fields read below. If the message carries another type, the cast gives
    // null and the remaining checks are skipped.
    auto* d = m.As<M>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->mTarget.Get(), target);
    EXPECT_EQ(d->mOwner.Get(), nullptr);
    EXPECT_EQ(d->mProjectile.Get(), nullptr);
    EXPECT_EQ(d->mProjectileType, ProjectileType::NONE);
}

TEST_F(MessagesTest, TargetOnlySendsCarryNoOwnerNoProjectileAndTypeNone) {
    struct Row {
        const char* key;
        // The pointer type selects the overload with exactly one parameter, which matters for
        // MsgTargetDestroyed, whose Send also has a four-argument form. Default arguments would
        // not do here, since they are not part of a function's type.
        void (*send)(MsgObjectRef);
        void (*check)(const Message&, engine::GameObject*);
    };
    const Row rows[] = {
        {"TRGT_HIT_BY_PLAYER", &MsgTargetScoreHit::Send, &ExpectTargetOnly<MsgTargetScoreHit>},
        {"TRGT_FIRST_HIT", &MsgTargetFirstHit::Send, &ExpectTargetOnly<MsgTargetFirstHit>},
        {"TRGT_DEST", &MsgTargetDestroyed::Send, &ExpectTargetOnly<MsgTargetDestroyed>},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        MessageDispatcher::Instance().Clear();
        Listener* l = MakeListener();
        // Holding r by reference is fine because the send happens within the same iteration, while
        // the row is still in scope.
        l->action = [this, &r](const Message& m) { r.check(m, target); };
        MessageDispatcher::Instance().AddListener(r.key, l, &Listener::On);
        r.send(target);
        // Shows that the check really ran; without this count, a send under the wrong key would
        // pass unnoticed.
        EXPECT_EQ(l->heard.size(), 1u);
    }
}

TEST_F(MessagesTest, NoDataSendsGiveNullAndEmptySendsGiveAnInstance) {
    struct Row {
        const char* key;
        std::function<void()> send;
        bool hasData;  // an (empty) instance is handed rather than no data
    };
    const Row rows[] = {
        {"PLYR_CRSH", [] { MsgPlayerCrashed::Send(); }, false},
        {"PLYR_RESPAWN", [] { MsgPlayerRespawn::Send(); }, false},
        {"TIMR_EXPR", [] { MsgTimerExpired::Send(); }, false},
        {"PLYR_PHOTOGRAPH", [] { MsgPlayerPhotograph::Send(); }, false},
        {"SETTINGS_CHANGED", [] { MsgSettingsChanged::Send(); }, false},
        {"PROFILE_CHANGED", [] { MsgProfileChanged::Send(); }, false},
        {"CRATE_RESET", [] { MsgCrateReset::Send(); }, false},
        {"PLAYER_WATCHED_AD", [] { MsgPlayerWatchedAd::Send(); }, false},
        {"AD_READY", [] { MsgAdReady::Send(); }, false},
        {"PLYR_CAM_PRESS", [] { MsgCameraPress::Send(); }, true},
        {"PLYR_CAM_RELEASE", [] { MsgCameraRelease::Send(); }, true},
        {"TIME_EXPIRED", [this] { MsgTimeExpired::Send(target); }, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        MessageDispatcher::Instance().Clear();
        Listener* l = MakeListener();
        bool sawData = false;
        // Reduces the pointer to a flag during the delivery, the only time at which the data is
        // valid.
        l->action = [&](const Message& m) { sawData = m.data != nullptr; };
        MessageDispatcher::Instance().AddListener(r.key, l, &Listener::On);
        r.send();
        // Has to come before the flag is compared: sawData starts false, so a message that never
        // arrived would otherwise look like a correct send without data.
        ASSERT_EQ(l->heard.size(), 1u);
        EXPECT_EQ(sawData, r.hasData);
    }
}

TEST_F(MessagesTest, BothCheckpointKeysCarryTheSameRecord) {
    // Owned by the test and alive through both sends, which is why the pointers collected in seen
    // can still be compared after the deliveries.
    MsgPlayerVsCheckpoint record;
    record.mPlayer = player;
    record.mCheckpoint = target;
    record.mHitCenter = true;
    std::vector<const engine::MessageData*> seen;
    Listener* l = MakeListener();
    l->action = [&](const Message& m) {
        seen.push_back(m.As<MsgPlayerVsCheckpoint>());
        EXPECT_EQ(m.As<MsgPlyrHitChkPt>(), nullptr);  // the class's own fields are never sent
    };
    MsgPlyrHitChkPt::Add(l, &Listener::On);
    MsgPlyrHitChkPtRot::Add(l, &Listener::On);
    MsgPlyrHitChkPt::Send(record);
    MsgPlyrHitChkPtRot::Send(record);
    ASSERT_EQ(seen.size(), 2u);
    // Compares addresses rather than contents: the caller's record itself must reach the handler,
    // not a copy. A failed cast would have stored null and fails here too.
    EXPECT_EQ(seen[0], &record);
    EXPECT_EQ(seen[1], &record);
    EXPECT_EQ(l->heard, (std::vector<std::string>{"PLYR_HIT_CKPT", "PLYR_HIT_CKPT_ROT"}));
}

TEST_F(MessagesTest, EveryClassCanUnsubscribeIncludingFormerAddOnlyOnes) {
    struct Row {
        const char* name;
        std::function<void(Listener*)> add;
        std::function<void(Listener*)> remove;
        std::function<void()> send;
    };
    const Row rows[] = {
        {"MsgNewContext", [](Listener* l) { MsgNewContext::Add(l, &Listener::On); },
         [](Listener* l) { MsgNewContext::Remove(l, &Listener::On); },
         [] { MsgNewContext::Send(nullptr, engine::Vector3(), 0); }},
        {"MsgCameraPress", [](Listener* l) { MsgCameraPress::Add(l, &Listener::On); },
         [](Listener* l) { MsgCameraPress::Remove(l, &Listener::On); }, [] { MsgCameraPress::Send(); }},
        {"MsgCameraRelease", [](Listener* l) { MsgCameraRelease::Add(l, &Listener::On); },
         [](Listener* l) { MsgCameraRelease::Remove(l, &Listener::On); }, [] { MsgCameraRelease::Send(); }},
        {"MsgGotStar", [](Listener* l) { MsgGotStar::Add(l, &Listener::On); },
         [](Listener* l) { MsgGotStar::Remove(l, &Listener::On); }, [] { MsgGotStar::Send(1); }},
        {"MsgBombReleased", [](Listener* l) { MsgBombReleased::Add(l, &Listener::On); },
         [](Listener* l) { MsgBombReleased::Remove(l, &Listener::On); },
         [] { MsgBombReleased::Send(nullptr); }},
        {"MsgTorpedoDestroyed", [](Listener* l) { MsgTorpedoDestroyed::Add(l, &Listener::On); },
         [](Listener* l) { MsgTorpedoDestroyed::Remove(l, &Listener::On); },
         [] { MsgTorpedoDestroyed::Send(nullptr); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Counts are kept per listener and each row ends unsubscribed, so this loop does without
        // clearing the dispatcher.
        Listener* l = MakeListener();
        r.add(l);
        r.add(l);  // the same pair twice is one subscription
        r.send();
        EXPECT_EQ(l->heard.size(), 1u);
        // One Remove must undo both Adds. The heard count goes from 0 to 1 on the first send and
        // stays at 1 on the second; had the pair been stored twice, the first send would already
        // give 2.
        r.remove(l);
        r.send();
        EXPECT_EQ(l->heard.size(), 1u);
    }
}

TEST_F(MessagesTest, HandlersOfDestroyedOwnersAreNeverCalled) {
    Listener* gone = MakeListener("Gone");
    Listener* later = MakeListener("Later");
    MsgTargetDestroyed::Add(gone, &Listener::On);
    MsgTargetDestroyed::Add(later, &Listener::On);
    // Listener has no clean-up of its own and nothing calls Remove here, so it is up to the
    // dispatcher to notice that the owner is gone.
    engine::DestroyImmediate(gone->GetGameObject());
    MsgTargetDestroyed::Send(target);
    EXPECT_EQ(Listener::gCalls, 1);  // only the live one
    // Two handlers were added and one owner died, so once the send is over the dead entry no
    // longer counts.
    EXPECT_EQ(MsgTargetDestroyed::HandlerCount(), 1u);

    // A deferred destroy: the handler still runs until the frame ends, never after.
    engine::Destroy(later->GetGameObject());
    rt.Frame(1.0f / 60.0f);
    MsgTargetDestroyed::Send(target);
    // Still the 1 from the first send: gCalls is not reset in between, so a call into the second
    // destroyed listener would make it 2.
    EXPECT_EQ(Listener::gCalls, 1);
    EXPECT_EQ(MsgTargetDestroyed::HandlerCount(), 0u);
}

TEST_F(MessagesTest, RemovingDuringDeliverySkipsTheRemovedAndNestedSendsFinishFirst) {
    Listener* a = MakeListener("A");
    Listener* b = MakeListener("B");
    std::vector<std::string> order;
    // Runs inside the delivery to a, so the changes below hit the handler list while the
    // dispatcher is still working through it.
    a->action = [&](const Message&) {
        order.push_back("a");
        MsgTargetDestroyed::Remove(b, &Listener::On);       // b comes later in this delivery
        MsgTargetDestroyed::Remove(a, &Listener::On);       // and a unsubscribes itself
        MsgNewContext::Send(target, engine::Vector3(), 0);  // nested: delivered before a returns
        order.push_back("a done");
    };
    // Must never run in this test; a "b" in the order would mean that the removal took effect only
    // after the delivery under way.
    b->action = [&](const Message&) { order.push_back("b"); };
    MsgTargetDestroyed::Add(a, &Listener::On);
    MsgTargetDestroyed::Add(b, &Listener::On);
    // Uses OnOther because On would run b's action, putting a "b" between "a" and "a done"
    // although the skipped handler was never called.
    MsgNewContext::Add(b, &Listener::OnOther);
    MsgTargetDestroyed::Send(target);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "a done"}));
    // Removing b's handler from one key leaves its subscription to the other key intact, so the
    // nested send still reaches it.
    EXPECT_EQ(b->heard, std::vector<std::string>{"other:PLYR_NEW_CONTEXT"});
    // A second send shows that the removals last: a stays at one entry, and no handler is left on
    // the key.
    MsgTargetDestroyed::Send(target);
    EXPECT_EQ(a->heard.size(), 1u);
    EXPECT_EQ(MsgTargetDestroyed::HandlerCount(), 0u);
}

int gFreeCalls = 0;
void FreeHandler(const Message& m) {
    ++gFreeCalls;
    EXPECT_NE(m.As<MsgAddScramblePoints>(), nullptr);
}

TEST_F(MessagesTest, FreeFunctionHandlersAddAndRemove) {
    // A free function has no object to record into, so it counts in a global, which has to start
    // from 0 again whenever the test is repeated in one process.
    gFreeCalls = 0;
    MsgAddScramblePoints::Add(&FreeHandler);
    MsgAddScramblePoints::Send(250);
    MsgAddScramblePoints::Remove(&FreeHandler);
    MsgAddScramblePoints::Send(250);
    // Only the send between Add and Remove is heard. The handler checks the type of the payload,
    // not the 250.
    EXPECT_EQ(gFreeCalls, 1);
}

TEST_F(MessagesTest, KeysAreDistinctAndSendingToNobodyIsSilent) {
    // The set drops duplicates, comparing the views by their text and not by address, so equal
    // sizes mean that no key occurs twice.
    std::set<std::string_view> keys(gAllMessageKeys.begin(), gAllMessageKeys.end());
    EXPECT_EQ(keys.size(), gAllMessageKeys.size());
    EXPECT_FALSE(keys.contains(""));
    // These keys can be sent straight through the dispatcher, as INTERNET_OFF is below, and must
    // stay out of the list of class keys.
    for (std::string_view literal :
         {MsgLiteralKeys::ACH_SHOW, MsgLiteralKeys::INTERNET_ON, MsgLiteralKeys::INTERNET_OFF})
        EXPECT_FALSE(keys.contains(literal)) << literal;
    // Every key the editor offers for GameMessageEvent belongs to a message class.
    for (std::string_view k : GameMessageEvent::gMessages)
        if (!k.empty()) {
            // The empty entry is skipped because it stands for no subscription, and the class keys
            // were just shown not to contain it.
            EXPECT_TRUE(keys.contains(k)) << k;
        }

    // This test subscribes nothing, so the three sends below find no handler of its own. They
    // cover a send with data, one without data and one on a raw key, and none of them may write to
    // the log.
    engine::LogCapture log;
    MsgTargetHit::Send(target, 1, nullptr, nullptr, ProjectileType::NONE);
    MsgProfileChanged::Send();
    MessageDispatcher::Instance().Send(MsgLiteralKeys::INTERNET_OFF);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
