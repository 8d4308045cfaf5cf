/*
 * Turns messages delivered by the dispatcher into flat records that a test can inspect afterwards.
 * The fixture clears the shared dispatcher, pools and statics, creates the clock object and then
 * subscribes its recorder. From there, each frame a test runs may append entries to the recorder's
 * list in delivery order. Tests read that list directly or reduce it to its keys.
 */
#pragma once
// Shared helpers of the damage and marker tests: a recorder of the target, zone and checkpoint
// messages, and a fixture with a runtime, running clocks and cleared statics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Runtime.hpp"
#include "flight/targets/ScoreBlip.hpp"
#include "flight/targets/TargetBase.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/messages/Messages.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace targettest {

// One delivered message, flattened.
struct Sent {
    // Copied into a string of its own, so the entry does not depend on the message after delivery.
    std::string key;                             // message key
    // Raw pointer taken at delivery: it does not keep the object alive, so dereference it only
    // while the object still exists.
    engine::GameObject* target = nullptr;        // target, player or moving object
    engine::GameObject* owner = nullptr;         // owner, zone or trigger object
    engine::GameObject* projectile = nullptr;    // projectile
    ProjectileType type = ProjectileType::NONE;  // projectile type
    // Stays 0 for the other messages, so check the key before reading a 0 as a hit without damage.
    float damage = 0;                            // TRGT_HIT damage
    int points = 0;                              // SCRAMBLE_POINTS
    bool hitOrient = false;                      // checkpoint payload
};

// The listeners capture this recorder's address, so it must stay in place, neither moved nor
// destroyed, while messages can still reach them.
class Recorder {
public:
    std::vector<Sent> sent;

    // Listens from now on (call after the dispatcher has been cleared).
    void Subscribe() {
        mOwner = engine::GameObject::Create("Recorder");
        auto& d = engine::MessageDispatcher::Instance();
        // One handler serves all the keys: the payload type decides which fields are filled, and
        // the rest keep their defaults. A scramble message worth 50 gives points 50, null objects
        // and damage 0.
        const auto info = [this](const engine::Message& m) {
            Sent s{std::string(m.key)};
            if (auto* p = m.As<MsgTargetFirstHit>()) Fill(s, p);
            if (auto* p = m.As<MsgTargetDestroyed>()) Fill(s, p);
            if (auto* p = m.As<MsgTargetHit>()) {
                s.target = p->mTargetHit.Get();
                s.owner = p->mProjectileOwner.Get();
                s.projectile = p->mProjectile.Get();
                s.type = p->mProjectileType;
                s.damage = p->mDamageDone;
            }
            if (auto* p = m.As<MsgAddScramblePoints>()) s.points = p->mPoints;
            if (auto* p = m.As<MsgPlayerVsCheckpoint>()) {
                s.target = p->mPlayer.Get();
                s.owner = p->mCheckpoint.Get();
                s.hitOrient = p->mHitOrient;
            }
            if (auto* p = m.As<MsgPlyrEnterZone>()) Zone(s, p);
            if (auto* p = m.As<MsgPlyrExitZone>()) Zone(s, p);
            if (auto* p = m.As<MsgPlyrStopZone>()) Zone(s, p);
            if (auto* p = m.As<MsgTriggerEnter>()) Trig(s, p);
            if (auto* p = m.As<MsgTriggerExit>()) Trig(s, p);
            // Runs even when no payload matched, so the list still counts every delivery.
            sent.push_back(s);
        };
        for (std::string_view k : {MsgTargetFirstHit::gMsg, MsgTargetHit::gMsg, MsgTargetDestroyed::gMsg,
                                   MsgAddScramblePoints::gMsg, MsgPlyrHitChkPt::gMsg,
                                   MsgPlyrHitChkPtRot::gMsg, MsgPlyrEnterZone::gMsg, MsgPlyrExitZone::gMsg,
                                   MsgPlyrStopZone::gMsg, MsgTriggerEnter::gMsg, MsgTriggerExit::gMsg})
            d.AddListener(k, mOwner, 1, info);
    }
    // Keeps delivery order and repeats, so one comparison checks both sequence and count.
    std::vector<std::string> Keys() const {
        std::vector<std::string> k;
        for (const auto& s : sent)
            k.push_back(s.key);
        return k;
    }
    // Drops the entries but not the listeners; recording goes on.
    void Clear() { sent.clear(); }

private:
    template <class P>
    static void Fill(Sent& s, const P* p) {
        s.target = p->mTarget.Get();
        s.owner = p->mOwner.Get();
        s.projectile = p->mProjectile.Get();
        s.type = p->mProjectileType;
    }
    template <class P>
    static void Zone(Sent& s, const P* p) {
        s.target = p->mPlayer.Get();
        s.owner = p->mZone.Get();
    }
    template <class P>
    static void Trig(Sent& s, const P* p) {
        s.target = p->mObject.Get();
        s.owner = p->mTrigger.Get();
    }
    engine::GameObject* mOwner = nullptr;
};

class TargetFixture : public FrameworkTest {
protected:
    TargetFixture() {
        engine::MessageDispatcher::Instance().Clear();
        engine::ObjectPools::Clear();
        TargetBase::gAllowRespawnAndPoints = false;
        TargetBase::gShowAllHealthBars = false;
        ScoreBlip::gMultiplier = 1;
        engine::GameObject::Create("Clock")->AddComponent<ZennTime>();
        mRec.Subscribe();
    }
    // Puts these statics back so that later tests in the process do not inherit a changed value.
    ~TargetFixture() override {
        TargetBase::gAllowRespawnAndPoints = false;
        ScoreBlip::gMultiplier = 1;
    }
    // Frames(50) at the default step advances the runtime by 1 s; a count of 0 or less runs
    // nothing.
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i)
            mRuntime.Frame(dt);
    }
    engine::Runtime mRuntime;
    Recorder mRec;
};

}  // namespace targettest
