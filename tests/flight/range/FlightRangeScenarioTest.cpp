// Flights that end on the range: take-off with the automatic gear-up, landings (normal, gear up,
// banked, hard on the wheels), a shoot-down, a carrier landing on the hook, a seaplane on the water and the
// altitude messages. Controls come from a scripted pilot feeding the scene's multiplexer; the game
// messages are captured through their typed classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/render/Animator.hpp"
#include "flight/aircraft/AircraftInputMultiplexer.hpp"
#include "flight/aircraft/AircraftStartPoint.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "framework/messages/Messages.hpp"
#include "tests/flight/support/TestPilot.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

using engine::Quaternion;
using engine::Vector3;
using Crash = AircraftBase::CrashState;

// One captured game message.
struct Heard {
    std::string key;                      // message key
    float value = 0;                      // "PLYR_DAMAGE": the health fraction
    Crash crashState = Crash::NONE;       // the aircraft's crash state when it arrived
    engine::GameObject* other = nullptr;  // "PLYR_CRSH": what was hit
};

// Subscribes to the flight model's messages through their classes and keeps them in order.
class MessageRecorder : public engine::Component {
public:
    engine::Ref<NimboFlightModel> mAircraft;  // whose crash state is read on arrival
    std::vector<Heard> mHeard;                // everything heard, in order

    void Listen() {
        MsgPlayerDamaged::Add(this, &MessageRecorder::OnDamage);
        MsgPlayerCrashed::Add(this, &MessageRecorder::OnCrash);
        MsgPlayerMaxAlt::Add(this, &MessageRecorder::OnOther);
        MsgPlayerRecordAlt::Add(this, &MessageRecorder::OnOther);
        MsgPlayerRecordRecoverAlt::Add(this, &MessageRecorder::OnOther);
    }
    void OnDamage(const engine::Message& m) { Push(m, m.As<MsgPlayerDamaged>()->mDamage, nullptr); }
    void OnCrash(const engine::Message& m) { Push(m, 0, m.As<MsgPlayerCrashed>()->mOther.Get()); }
    void OnOther(const engine::Message& m) { Push(m, 0, nullptr); }
    int Count(std::string_view key) const {
        return static_cast<int>(
            std::count_if(mHeard.begin(), mHeard.end(), [&](const Heard& h) { return h.key == key; }));
    }

private:
    void Push(const engine::Message& m, float value, engine::GameObject* other) {
        mHeard.push_back({std::string(m.key), value, mAircraft ? mAircraft->crashState : Crash::NONE, other});
    }
};

class RangeScenario : public FrameworkTest {
protected:
    void SetUp() override {
        ASSERT_NE(engine::SceneManager::LoadScene("FlightRange"), nullptr);
        EXPECT_TRUE(engine::SceneManager::LastReport().reports.empty());
        mMux = engine::FindInLiveScenes<AircraftInputMultiplexer>();
        ASSERT_NE(mMux, nullptr);
        engine::SoundLog::Clear();
    }

    AircraftStartPoint* StartPoint(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go ? go->GetComponent<AircraftStartPoint>() : nullptr;
    }

    // The template placed from a snapshot as the game controller does, then bound to the
    // multiplexer, with a pilot and a message recorder.
    void Spawn(const char* templatePath, const AircraftStateSnapshot& s, bool onGround) {
        engine::LogCapture log;
        engine::GameObject* tmpl = engine::Resources::LoadTemplate(templatePath);
        ASSERT_NE(tmpl, nullptr);
        engine::GameObject* go = engine::Instantiate(tmpl, s.mPosition, s.mRotation);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "gear animator and clips resolve";
        mAircraft = go->GetComponent<NimboFlightModel>();
        ASSERT_NE(mAircraft, nullptr);
        mRb = go->GetComponent<engine::Rigidbody>();
        mAircraft->SetStateSnapshot(s, onGround, false);
        mMux->SetState(mAircraft->inputState.Get());
        mAircraft->InputMultiplexer(mMux);
        auto* helpers = engine::GameObject::Create("Helpers");
        mPilot = helpers->AddComponent<TestPilot>();
        mPilot->mMux = mMux;
        mPilot->mAircraft = mAircraft;
        mRec = helpers->AddComponent<MessageRecorder>();
        mRec->mAircraft = mAircraft;
        mRec->Listen();
    }
    void SpawnAt(const char* templatePath, const char* startName) {
        AircraftStartPoint* start = StartPoint(startName);
        ASSERT_NE(start, nullptr);
        Spawn(templatePath, start->mState, start->mOnGround);
    }
    // A snapshot in flight: position, heading +z, speed along the nose plus a vertical speed.
    static AircraftStateSnapshot Air(Vector3 position, float speed, float vy, bool gear, float throttle,
                                     Quaternion rotation = Quaternion::identity()) {
        AircraftStateSnapshot s;
        s.mPosition = position;
        s.mRotation = rotation;
        s.mVelocity = Vector3(0, vy, speed);
        s.mGear = gear;
        s.mThrottle = throttle;
        return s;
    }

    // One physics step per frame until the condition holds or the time is up; seconds flown.
    float Fly(float seconds, const std::function<bool()>& until = nullptr) {
        return FlyFrames(mRuntime, seconds, until);
    }
    float Speed() const { return mAircraft->GetVelocity().Magnitude(); }
    int SoundsOf(std::string_view clip) const {
        int n = 0;
        for (const auto& e : engine::SoundLog::Entries())
            n += e.clip == clip;
        return n;
    }

    engine::Runtime mRuntime;
    AircraftInputMultiplexer* mMux = nullptr;
    NimboFlightModel* mAircraft = nullptr;
    engine::Rigidbody* mRb = nullptr;
    TestPilot* mPilot = nullptr;
    MessageRecorder* mRec = nullptr;
};

TEST_F(RangeScenario, TakeOffEndsTheGroundStateAbove4_5mAndRaisesTheGearOnce) {
    SpawnAt("Aircraft/TestAircraft", "RunwayStart");
    EXPECT_TRUE(mAircraft->OnGround());
    EXPECT_TRUE(mAircraft->mGearDown);
    // The gear asked up on the runway stays down (4 m rule) and the request waits.
    mMux->Gear(false);
    Fly(1);
    EXPECT_TRUE(mAircraft->mGearDown);
    EXPECT_FALSE(mAircraft->inputState->gear);
    mMux->Gear(true);
    Fly(0.1f);

    mMux->SetThrottle(1);
    float leftAt = -1;
    Fly(60, [&] {
        if (!mAircraft->OnGround()) leftAt = mAircraft->testAltitudeAGL;
        return leftAt >= 0;
    });
    ASSERT_GE(leftAt, 0) << "never left the ground";
    EXPECT_GT(leftAt, 4.5f);
    EXPECT_LT(leftAt, 6.0f);
    EXPECT_TRUE(mAircraft->mGearDown) << "no automatic gear-up below 15 m";
    mPilot->mFly = true;
    mPilot->mPitch = -10;
    Fly(40, [&] { return mAircraft->testAltitudeAGL > 150; });
    ASSERT_GT(mAircraft->testAltitudeAGL, 150);
    EXPECT_FALSE(mAircraft->mGearDown);
    EXPECT_TRUE(mAircraft->mDidRaiseGear);
    EXPECT_FALSE(mMux->Gear());
    EXPECT_FALSE(mAircraft->mFrontLeft->GetGameObject()->ActiveSelf()) << "wheels retracted";
    EXPECT_TRUE(mAircraft->mAnimator->IsInState("Retracting") ||
                mAircraft->mAnimator->IsInState("Retracted"));
    EXPECT_EQ(SoundsOf("Sounds/GearUp"), 1);
    // The player lowers it again: no second automatic retraction in this climb.
    mMux->Gear(true);
    Fly(5);
    EXPECT_TRUE(mAircraft->mGearDown);
    EXPECT_EQ(SoundsOf("Sounds/GearUp"), 1);
    EXPECT_EQ(SoundsOf("Sounds/GearDown"), 1);
    EXPECT_EQ(mAircraft->crashState, Crash::NONE);
}

TEST_F(RangeScenario, NormalLandingRollsOutWithoutACrash) {
    Spawn("Aircraft/TestAircraft", Air({0, 15, -700}, 50, -2, true, 0.25f), false);
    mPilot->mFly = true;
    mPilot->mHoldSink = true;
    Fly(40, [&] { return mAircraft->OnGround(); });
    ASSERT_TRUE(mAircraft->OnGround());
    EXPECT_LE(mAircraft->testAltitudeAGL, 1.8f) << "the ground state starts again at 1.8 m";
    mMux->SetThrottle(0);
    mPilot->mFly = false;
    mPilot->mBrakes = 1;
    Fly(30, [&] { return Speed() < 0.5f; });
    EXPECT_LT(Speed(), 0.5f);
    EXPECT_TRUE(mAircraft->WheelsOnGround());
    EXPECT_EQ(mAircraft->mFrontLeftState, NimboFlightModel::WheelState::LAND);
    EXPECT_EQ(mAircraft->crashState, Crash::NONE);
    EXPECT_EQ(mRec->Count(MsgPlayerCrashed::gMsg), 0);
    EXPECT_FLOAT_EQ(mAircraft->GetCurHitPoints(), 100);
}

TEST_F(RangeScenario, GearUpTouchdownIsABellyLandingWithoutDamage) {
    Spawn("Aircraft/TestAircraft", Air({0, 15, -700}, 50, -2, false, 0.25f), false);
    EXPECT_FALSE(mAircraft->mGearDown) << "raised silently by the snapshot above 4 m";
    mMux->Gear(false);
    mPilot->mFly = true;
    mPilot->mHoldSink = true;
    Fly(40, [&] { return mAircraft->crashState != Crash::NONE; });
    EXPECT_EQ(mAircraft->crashState, Crash::BELLYLAND);
    ASSERT_EQ(mRec->Count(MsgPlayerCrashed::gMsg), 1);
    EXPECT_EQ(mRec->mHeard.back().crashState, Crash::BELLYLAND) << "what the mission reads on arrival";
    EXPECT_EQ(mRec->Count(MsgPlayerDamaged::gMsg), 0);
    EXPECT_FLOAT_EQ(mAircraft->GetCurHitPoints(), 100);
    EXPECT_FALSE(mAircraft->inputState->GetEnabled());
    EXPECT_FLOAT_EQ(mAircraft->inputState->rudder, 0);
    EXPECT_LE(mAircraft->inputState->elevator, -0.5f);
    EXPECT_TRUE(mRb->GetUseGravity());
    EXPECT_FLOAT_EQ(mRb->GetDrag(), 0.2f);
    // The wreck skids to a stop; nothing more is reported.
    Fly(30, [&] { return Speed() < 0.5f; });
    EXPECT_EQ(mRec->Count(MsgPlayerCrashed::gMsg), 1);
}

TEST_F(RangeScenario, TouchingDownBankedBeyondTheUprightTestSkids) {
    struct Case {
        float bank;   // degrees, right wing down
        Crash after;  // crash state after the first touch
    };
    for (const Case& c : {Case{35, Crash::BELLYLAND}, Case{25, Crash::NONE}}) {
        SCOPED_TRACE(c.bank);
        SetUp();
        Spawn("Aircraft/TestAircraft",
              Air({0, 4.5f, -600}, 50, -3, true, 0.2f, Quaternion::Euler(0, 0, -c.bank)), false);
        ASSERT_NEAR(mAircraft->GetRollInDegrees(), c.bank, 0.5f);
        Fly(3, [&] { return mAircraft->crashState != Crash::NONE; });
        EXPECT_EQ(mAircraft->crashState, c.after);
        EXPECT_EQ(mRec->Count(MsgPlayerCrashed::gMsg), c.after == Crash::NONE ? 0 : 1);
        EXPECT_EQ(mRec->Count(MsgPlayerDamaged::gMsg), 0);
    }
}

// With the gear down the wheels touch first and the fuselage may never reach the runway: a sink
// rate above the crash speed (20 m/s) at the wheels' touchdown is a crash all the same.
TEST_F(RangeScenario, HardLandingOnTheWheelsCrashesAboveTheCrashSpeed) {
    struct Case {
        float sink;   // m/s when the wheels find the runway
        Crash after;  // crash state after the touchdown
    };
    for (const Case& c : {Case{17, Crash::NONE}, Case{23, Crash::CRASH}, Case{35, Crash::CRASH}}) {
        SCOPED_TRACE(c.sink);
        SetUp();
        // Wheels 0.3 m above the runway, so the sink rate is the snapshot's.
        Spawn("Aircraft/TestAircraft", Air({0, 1.65f, -600}, 45, -c.sink, true, 0.2f), false);
        Fly(3, [&] { return mAircraft->crashState != Crash::NONE; });
        EXPECT_EQ(mAircraft->crashState, c.after);
        if (c.after == Crash::NONE) {
            EXPECT_TRUE(mRec->mHeard.empty());
            EXPECT_FLOAT_EQ(mAircraft->GetCurHitPoints(), 100);
            continue;
        }
        // The damage is reported before the crash, and the crash names the runway.
        ASSERT_EQ(mRec->mHeard.size(), 2u);
        EXPECT_EQ(mRec->mHeard[0].key, MsgPlayerDamaged::gMsg);
        EXPECT_FLOAT_EQ(mRec->mHeard[0].value, 0);
        EXPECT_EQ(mRec->mHeard[1].key, MsgPlayerCrashed::gMsg);
        EXPECT_EQ(mRec->mHeard[1].crashState, Crash::CRASH);
        EXPECT_EQ(mRec->mHeard[1].other, engine::GameObject::Find("Runway"));
        EXPECT_FLOAT_EQ(mAircraft->GetCurHitPoints(), 0);
        EXPECT_FLOAT_EQ(mRb->GetDrag(), 0.5f);
        // 0.2, growing from the same step while the wreck is on its wheels.
        EXPECT_NEAR(mRb->GetAngularDrag(), 0.2f, 0.01f);
    }
}

TEST_F(RangeScenario, ShotDownAircraftFallsWithoutReportingACrash) {
    Spawn("Aircraft/TestAircraft", Air({0, 150, -500}, 90, 0, false, 0.7f), false);
    mPilot->mFly = true;
    Fly(1);
    mAircraft->DoDamage(40);
    mAircraft->DoDamage(70);
    EXPECT_EQ(mAircraft->crashState, Crash::SHOTDOWN);
    ASSERT_EQ(mRec->Count(MsgPlayerDamaged::gMsg), 2);
    EXPECT_FLOAT_EQ(mRec->mHeard[0].value, 0.6f);
    EXPECT_FLOAT_EQ(mRec->mHeard[1].value, 0);
    const AircraftState* s = mAircraft->inputState.Get();
    EXPECT_FALSE(s->GetEnabled());
    EXPECT_FLOAT_EQ(s->elevator, 0);
    EXPECT_FLOAT_EQ(s->throttle, 0);
    EXPECT_LE(std::fabs(s->rudder), 0.2f);
    const float aileron = s->aileron;
    Fly(60, [&] { return mAircraft->testAltitudeAGL < 1; });
    Fly(2);
    EXPECT_LT(mAircraft->GetPosition().y, 5) << "the wreck came down";
    EXPECT_FLOAT_EQ(s->aileron, aileron) << "the multiplexer no longer writes the state";
    EXPECT_EQ(mAircraft->crashState, Crash::SHOTDOWN);
    EXPECT_EQ(mRec->Count(MsgPlayerCrashed::gMsg), 0);
    mAircraft->DoDamage(10);  // more hits: reported, nothing else changes
    EXPECT_EQ(mAircraft->crashState, Crash::SHOTDOWN);
}

TEST_F(RangeScenario, CarrierLandingIsStoppedByTheHook) {
    SpawnAt("Aircraft/TestAircraft", "CarrierApproach");
    mMux->Hook(true);
    Fly(0.1f);
    EXPECT_TRUE(mAircraft->HookDown());
    EXPECT_TRUE(mAircraft->InCarrierAirspace());
    EXPECT_EQ(SoundsOf("Sounds/GearDown"), 1) << "the hook's sound";
    Fly(10, [&] { return mAircraft->mInArrestorZone; });
    ASSERT_TRUE(mAircraft->mInArrestorZone);
    Fly(0.02f);  // the zone counts from the next physics step
    EXPECT_TRUE(mAircraft->OnGround()) << "in the ground state at any height inside the zone";
    EXPECT_GT(mAircraft->testAltitudeAGL, 1.8f);
    mMux->SetThrottle(0);
    const float t = Fly(20, [&] { return !mMux->Hook(); });
    EXPECT_LT(t, 10) << "the wire lets go at 2 m/s";
    auto rolling = [&] {
        const Vector3 v = mAircraft->GetVelocity();
        return std::sqrt(v.x * v.x + v.z * v.z);
    };
    EXPECT_LT(rolling(), 0.5f) << "stopped (the step's own forces act after the stop)";
    mPilot->mBrakes = 1;  // parked
    Fly(2);
    EXPECT_LT(rolling(), 0.5f);
    EXPECT_EQ(mAircraft->crashState, Crash::NONE);
    EXPECT_TRUE(mAircraft->mInArrestorZone);
    const Vector3 p = mAircraft->GetPosition();
    EXPECT_GT(p.y, 18) << "on the deck";
    EXPECT_GT(p.z, 5000 - 125);
    EXPECT_LT(p.z, 5000 + 125);
    EXPECT_EQ(mRec->Count(MsgPlayerCrashed::gMsg), 0);
}

TEST_F(RangeScenario, SeaplaneLandsOnTheWater) {
    SpawnAt("Aircraft/TestSeaplane", "SeaStart");
    mPilot->mFly = true;
    mPilot->mHoldSink = true;
    mPilot->mSink = 1.5f;
    Fly(30, [&] { return mAircraft->mWaterDragTimer > 0; });
    ASSERT_GT(mAircraft->mWaterDragTimer, 0) << "touched the water";
    EXPECT_EQ(mAircraft->crashState, Crash::NONE);
    mMux->SetThrottle(0);
    Fly(4);
    EXPECT_EQ(mAircraft->crashState, Crash::NONE);
    EXPECT_TRUE(mAircraft->mInWaterZone);
    EXPECT_TRUE(mAircraft->OnGround());
    EXPECT_TRUE(mAircraft->mWaterDragActive) << "kept on while drifting slowly";
    EXPECT_EQ(mRec->Count(MsgPlayerCrashed::gMsg), 0);
}

TEST_F(RangeScenario, LandPlaneOnTheWaterSkids) {
    // Gear up: the wheel colliders would ride on the water surface like on a runway.
    Spawn("Aircraft/TestAircraft", Air({-800, 4, 4000}, 45, -2, false, 0.1f), false);
    Fly(5, [&] { return mAircraft->crashState != Crash::NONE; });
    EXPECT_EQ(mAircraft->crashState, Crash::BELLYLAND);
    EXPECT_GT(mAircraft->mWaterDragTimer, 2.9f) << "the water-drag window started";
}

TEST_F(RangeScenario, AltitudeMessagesFollowTheHeightAboveGround) {
    Spawn("Aircraft/TestAircraft", Air({0, 5500, 0}, 100, 0, false, 0.5f), false);
    auto phase = [&](float height, int frames) {
        // The snapshot runs one pre-calculation itself: frames + 1 steps in all.
        mRec->mHeard.clear();
        mAircraft->SetStateSnapshot(Air({0, height, 0}, 100, 0, false, 0.5f), false, false);
        for (int i = 0; i < frames; ++i)
            mRuntime.Frame(0.02f);
        std::vector<std::string> keys;
        for (const Heard& h : mRec->mHeard)
            keys.push_back(h.key);
        return keys;
    };
    using V = std::vector<std::string>;
    const std::string maxAlt(MsgPlayerMaxAlt::gMsg), recAlt(MsgPlayerRecordAlt::gMsg),
        recover(MsgPlayerRecordRecoverAlt::gMsg);
    EXPECT_EQ(phase(5500, 3), V(4, maxAlt)) << "every step above the maximum";
    EXPECT_EQ(phase(6100, 3), V(4, recAlt)) << "every step above the record altitude";
    EXPECT_EQ(phase(5500, 3), V()) << "descending between the two: nothing";
    EXPECT_EQ(phase(4900, 3), V{recover}) << "once, back at or below the maximum";
    EXPECT_EQ(phase(5500, 2), V(3, maxAlt));
}

}  // namespace
