// The player flight model's reports and rules one at a time, on an aircraft built in code: the
// contact and trigger tests, zones, the routines' first-wins rule, self-destruct, armour, Mach
// sound, long stall, trails, impact prediction, the position text, snapshots and levelling out,
// and the faults: missing scene singletons, a zero level direction, a stale bomb aim height.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"
#include "flight/aircraft/AircraftInputMultiplexer.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/aircraft/AircraftStateSnapshot.hpp"
#include "flight/aircraft/FlightGameSettings.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "flight/aircraft/ValueSampler.hpp"
#include "flight/parts/TrailController.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/interact/InterActMaterial.hpp"
#include "framework/messages/Messages.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

using engine::Quaternion;
using engine::Vector3;
using Crash = AircraftBase::CrashState;

// Counts the messages of one class.
template <class M>
struct Counter {
    // Static because the dispatcher is given a plain function that carries no object; the template
    // gives each message class its own pair.
    static inline int count = 0;
    static inline float last = -1;
    static void On(const engine::Message& m) {
        ++count;
        // Decided at compile time: only the damage counter records a value, and last stays -1 for
        // the other classes.
        if constexpr (std::is_same_v<M, MsgPlayerDamaged>) last = m.As<MsgPlayerDamaged>()->mDamage;
    }
    static void Listen() {
        // Statics outlive a test, so the count has to start again here. One test listens twice and
        // still expects a count of 1, so adding the same handler again must not deliver a message
        // twice.
        count = 0;
        M::Add(&On);
    }
};

// Ground (layer 8) at y = 0 and the sea (layer 4) at y = 0 beyond x = 1000; an aircraft built in
// code with a fuselage collider, no multiplexer and no settings in the scene.
class ModelEvents : public FrameworkTest {
protected:
    // Two tests call this again to get a new aircraft in mid-test. The members then point at the
    // new objects, while the old ones stay in the scene.
    void SetUp() override {
        engine::SoundLog::Clear();
        // Repeated set-ups share one clock.
        if (!engine::GameObject::Find("Clock")) engine::GameObject::Create("Clock")->AddComponent<ZennTime>();
        // A box is placed by its centre: 1 m thick at y = -0.5 puts the top at 0, and 2000 m
        // across covers x from -1000 to 1000, where the sea begins.
        mGround = Box("Ground", 8, {0, -0.5f, 0}, {2000, 1, 2000});
        mSea = Box("Sea", 4, {2000, -0.5f, 0}, {2000, 1, 2000});
        mGo = engine::GameObject::Create("Aircraft");
        mGo->GetTransform()->SetPosition({0, 100, 0});
        mRb = mGo->AddComponent<engine::Rigidbody>();
        // Without gravity the aircraft keeps its height over many frames; a crash switches gravity
        // on, which a test checks.
        mRb->SetUseGravity(false);
        mState = mGo->AddComponent<AircraftState>();
        mState->gear = true;
        auto* fuselage = engine::GameObject::Create("Fuselage", mGo->GetTransform()->GetGameObject());
        fuselage->AddComponent<engine::CapsuleCollider>();
        mModel = mGo->AddComponent<NimboFlightModel>();
        // Runs the starts without a frame, so what the tests set afterwards is not overwritten by
        // them. The ground flag is cleared after this for the same reason.
        mRuntime.RunPendingStarts();
        mModel->mOnGround = false;
    }

    static engine::GameObject* Box(const char* name, int layer, Vector3 pos, Vector3 size) {
        auto* go = engine::GameObject::Create(name);
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(pos);
        go->AddComponent<engine::BoxCollider>()->mSize = size;
        return go;
    }
    // A touch of the ground (or the sea) approaching at dv along the normal.
    void Touch(engine::GameObject* surface, float dv) {
        // The collision is built by hand and passed straight to the model, so the approach speed
        // is exact and the aircraft need not be near the surface.
        engine::Collision c;
        c.collider = surface->GetComponent<engine::BoxCollider>();
        c.gameObject = surface;
        c.relativeVelocity = Vector3(0, dv, 0);
        engine::ContactPoint p;
        p.normal = Vector3::up();
        c.contacts.push_back(p);
        mModel->OnCollisionEnter(c);
    }
    // Each frame is 0.02 s, so 50 frames make one second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            mRuntime.Frame(0.02f);
    }

    engine::Runtime mRuntime;
    engine::GameObject* mGround = nullptr;
    engine::GameObject* mSea = nullptr;
    engine::GameObject* mGo = nullptr;
    engine::Rigidbody* mRb = nullptr;
    AircraftState* mState = nullptr;
    NimboFlightModel* mModel = nullptr;
};

TEST_F(ModelEvents, ContactTestTellsLandingsFromSkidsAndCrashes) {
    struct Case {
        const char* what;
        float dv;         // approach along the normal, m/s
        float bank;       // degrees
        bool gearDown;    // gear extended
        bool water;       // the sea instead of the runway
        bool waterWheel;  // seaplane
        Crash after;      // resulting state
    };
    // Pairs of rows bracket the limits: an approach of 19 m/s lands and 21 crashes, a bank of 25
    // degrees lands and 35 skids. Upside down even 1 m/s is a crash. On water the landing gear
    // does not help; the water wheel flag decides.
    const Case cases[] = {
        {"gentle, gear down", 19, 0, true, false, false, Crash::NONE},
        {"hard", 21, 0, true, false, false, Crash::CRASH},
        {"gear up", 2, 0, false, false, false, Crash::BELLYLAND},
        {"banked 35", 2, 35, true, false, false, Crash::BELLYLAND},
        {"banked 25", 2, 25, true, false, false, Crash::NONE},
        {"upside down", 1, 180, true, false, false, Crash::CRASH},
        {"seaplane on water", 3, 0, true, true, true, Crash::NONE},
        {"land plane on water", 3, 0, true, true, false, Crash::BELLYLAND},
        {"seaplane hitting water hard", 25, 0, true, true, true, Crash::CRASH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new aircraft for each row, because the first ending is final and would hide the
        // results of later rows.
        SetUp();
        mModel->mGearDown = c.gearDown;
        mModel->mAsdWaterWheel = c.waterWheel;
        mGo->GetTransform()->SetRotation(Quaternion::Euler(0, 0, c.bank));
        Touch(c.water ? mSea : mGround, c.dv);
        EXPECT_EQ(mModel->crashState, c.after);
        // Any touch of water starts the 3 s drag timer, whether the aircraft lands, skids or
        // crashes.
        EXPECT_FLOAT_EQ(mModel->mWaterDragTimer, c.water ? 3.0f : 0.0f);
        // A crash takes all hit points, while a belly landing leaves them at 100.
        EXPECT_FLOAT_EQ(mModel->GetCurHitPoints(), c.after == Crash::CRASH ? 0.0f : 100.0f);
        // Both kinds of ending disable the control state, which cuts off pilot input.
        EXPECT_EQ(mState->GetEnabled(), c.after == Crash::NONE);
    }
}

TEST_F(ModelEvents, FirstEndingWinsAndTheCrashEffectAppears) {
    auto* efx = engine::GameObject::Create("Boom");
    // The template is inactive and keeps its plain name, so the copy made by the crash can be told
    // apart by its "(Clone)" suffix.
    efx->SetActive(false);
    mModel->mEfxCrashPrefab = efx;
    Counter<MsgPlayerCrashed>::Listen();
    Counter<MsgPlayerDamaged>::Listen();
    Touch(mGround, 30);
    EXPECT_EQ(mModel->crashState, Crash::CRASH);
    EXPECT_EQ(Counter<MsgPlayerDamaged>::count, 1);
    // The message carries the share of hit points that is left, so a crash reports 0.
    EXPECT_FLOAT_EQ(Counter<MsgPlayerDamaged>::last, 0);
    EXPECT_EQ(Counter<MsgPlayerCrashed>::count, 1);
    // The roots of all scenes are walked to count the copies; a search by name could tell that one
    // exists but not that there is just one.
    int copies = 0;
    for (engine::Scene* scene : mRuntime.GetScenes()) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            const engine::GameObject* root = scene->GetRoot(i);
            copies += root->GetName() == "Boom(Clone)";
        }
    }
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(mRb->GetUseGravity());
    // The crash leaves the elevator somewhere between -1 and -0.5, so a range is checked instead
    // of a value.
    EXPECT_GE(mState->elevator, -1);
    EXPECT_LE(mState->elevator, -0.5f);
    // Later touches, damage and routines change nothing.
    mModel->InitiateSkidStop(nullptr);
    mModel->InitiateShotDown();
    mModel->InitiateOOBShootDown(nullptr);
    Touch(mGround, 30);
    EXPECT_EQ(mModel->crashState, Crash::CRASH);
    EXPECT_EQ(Counter<MsgPlayerCrashed>::count, 1);
    EXPECT_EQ(Counter<MsgPlayerDamaged>::count, 1) << "no extra damage at 0 hit points";
}

TEST_F(ModelEvents, TriggersCrashOnlyOnDetectingAgentsOffTerrainAndWater) {
    // Builds a trigger volume and reports it to the model directly; detect matters only when the
    // volume has an agent.
    auto trigger = [&](int layer, bool agent, bool detect) {
        auto* go = engine::GameObject::Create("Volume");
        go->SetLayer(layer);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        if (agent) go->AddComponent<Zenn::InterActMaterial>()->mDetectTrigger = detect;
        mModel->OnTriggerEnter(box);
    };
    // Each of these four calls lacks one condition: no agent, ground layer, water layer, and an
    // agent that does not detect. The last call of the test meets them all. One model takes every
    // call, so a crash from any of the four would show in the first check.
    trigger(0, false, false);
    trigger(8, true, true);
    trigger(4, true, true);
    trigger(0, true, false);
    EXPECT_EQ(mModel->crashState, Crash::NONE);
    trigger(0, true, true);
    EXPECT_EQ(mModel->crashState, Crash::CRASH);
}

TEST_F(ModelEvents, ZoneFlagsFollowTheLastColliderInside) {
    auto zone = [&](const char* tag) {
        auto* go = engine::GameObject::Create(tag);
        go->SetTag(tag);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        return box;
    };
    auto* carrier = zone("CarrierZone");
    auto* airspace = zone("CarrierAirspace");
    auto* water = zone("WaterZone");
    // The carrier zone is entered twice to stand for two overlapping colliders. Entries are
    // counted, so one exit must leave the flag set and the second clears it.
    for (auto* z : {carrier, carrier, airspace, water})
        mModel->OnTriggerEnter(z);  // two colliders in the deck zone
    EXPECT_TRUE(mModel->mInArrestorZone && mModel->InCarrierAirspace() && mModel->mInWaterZone);
    mModel->OnTriggerExit(carrier);
    EXPECT_TRUE(mModel->mInArrestorZone) << "the second collider is still inside";
    // Inside the deck zone the aircraft is on the ground at any height; with the hook down the
    // wire stops it, even without a multiplexer in the scene.
    mRb->SetVelocity({0, 0, 40});
    mState->hook = true;
    mModel->Update();
    Frames(1);
    EXPECT_TRUE(mModel->OnGround());
    // With gravity off the aircraft is still near 100 m, so it is the zone and not the height that
    // puts it on the ground.
    EXPECT_GT(mModel->testAltitudeAGL, 90);
    EXPECT_FALSE(mModel->IsCasual()) << "no settings in the scene: not casual";
    // 250 frames are 5 s, in which the wire has to bring 40 m/s below 2.5.
    Frames(250);
    EXPECT_LT(mRb->GetVelocity().z, 2.5f);
    mModel->OnTriggerExit(carrier);
    mModel->OnTriggerExit(water);
    mModel->OnTriggerExit(airspace);
    EXPECT_FALSE(mModel->mInArrestorZone || mModel->InCarrierAirspace() || mModel->mInWaterZone);
}

TEST_F(ModelEvents, AutomaticGearUpNeedsTheSettingAndTheMultiplexer) {
    // Without settings (defaults) and without a multiplexer nothing is raised and nothing fails.
    mModel->testAltitudeAGL = 100;
    Frames(2);
    EXPECT_FALSE(mModel->mDidRaiseGear);
    // With both, once per climb.
    auto* scene = engine::GameObject::Create("Scene");
    auto* mux = scene->AddComponent<AircraftInputMultiplexer>();
    auto* settings = scene->AddComponent<FlightGameSettings>();
    settings->mAutoGearUp = true;
    // The model started before these objects existed, so they are handed to it directly.
    mModel->mInputMultiplexer = mux;
    mModel->mGame = settings;
    mux->SetState(mState);
    Frames(2);
    EXPECT_TRUE(mModel->mDidRaiseGear);
    // The gear is raised through the multiplexer, which passes it on to the state; the model's own
    // flag follows within the two frames.
    EXPECT_FALSE(mux->Gear());
    EXPECT_FALSE(mModel->mGearDown);
}

TEST_F(ModelEvents, GroundSpawnOffsetAndSnapshotState) {
    auto* keel = engine::GameObject::Create("Keel", mGo);
    // The keel is 1.2 m below the aircraft's origin. A ground spawn at y = 0 therefore lifts the
    // origin to 1.2, so that the keel and not the origin rests on the ground.
    keel->GetTransform()->SetLocalPosition({0, -1.2f, 0});
    mModel->mGroundSpawnOffset = keel->GetTransform();
    // Leftovers of an earlier flight: placing the aircraft has to clear the stall and restore the
    // air factor to 1.
    mModel->mInStall = true;
    mModel->mAirFactor = 0;
    AircraftStateSnapshot s;
    s.mPosition = {10, 0, 20};
    s.mVelocity = {0, 0, 5};
    s.mThrottle = 0.4f;
    s.mElevator = 1;
    s.mGear = true;
    // The second argument places the aircraft on the ground, with offset and ground flag; the
    // third replaces the snapshot's velocity by cruise speed along the nose.
    mModel->SetStateSnapshot(s, true, false);
    EXPECT_NEAR(mGo->GetTransform()->GetPosition().y, 1.2f, 1e-4f);
    EXPECT_TRUE(mModel->OnGround());
    EXPECT_FALSE(mModel->mInStall);
    EXPECT_FLOAT_EQ(mModel->mAirFactor, 1);
    EXPECT_FLOAT_EQ(mState->throttle, 0.4f);
    EXPECT_FLOAT_EQ(mState->elevator, 0) << "only the throttle of the controls";
    EXPECT_NEAR(mModel->testAltitudeAGL, 1.2f, 1e-3f) << "pre-calculated at once";
    EXPECT_EQ(mRb->GetVelocity(), Vector3(0, 0, 5));
    // Cruise speed along the nose; no offset in the air.
    mModel->mCruiseVelocity = 80;
    s.mPosition = {0, 300, 0};
    mModel->SetStateSnapshot(s, false, true);
    EXPECT_NEAR(mGo->GetTransform()->GetPosition().y, 300, 1e-4f);
    // The snapshot's own 5 m/s is ignored: with no rotation the nose points along +z, so 80 m/s
    // goes there.
    EXPECT_EQ(mRb->GetVelocity(), Vector3(0, 0, 80));
}

TEST_F(ModelEvents, LevelOutNeverLooksAlongAZeroDirection) {
    struct Case {
        Vector3 euler;    // rotation
        Vector3 heading;  // expected level nose
    };
    // In the first row the yaw of 90 turns the nose to +x, and pitch and bank are dropped. In the
    // other two the nose is vertical and has no level part, so flattening it would give a zero
    // vector; the heading must be the +z it had before pitching.
    const Case cases[] = {
        {{-30, 90, 40}, {1, 0, 0}},  // climbing right turn: heading kept
        {{-90, 0, 0}, {0, 0, 1}},    // nose straight up: back faces where it came from
        {{90, 0, 0}, {0, 0, 1}},     // nose straight down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.euler.x);
        mGo->GetTransform()->SetRotation(Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z));
        // The speed of 50 is kept but its direction is replaced: straight up becomes 50 along the
        // level nose.
        mRb->SetVelocity({0, 50, 0});
        mRb->SetAngularVelocity({1, 0, 0});
        mModel->LevelOut();
        const Vector3 nose = mGo->GetTransform()->Forward();
        EXPECT_NEAR((nose - c.heading).Magnitude(), 0, 1e-3f);
        EXPECT_NEAR(mGo->GetTransform()->Up().y, 1, 1e-3f) << "wings level";
        EXPECT_NEAR((mRb->GetVelocity() - c.heading * 50).Magnitude(), 0, 1e-2f);
        EXPECT_EQ(mRb->GetAngularVelocity(), Vector3::zero());
    }
}

TEST_F(ModelEvents, ImpactPointAndStaleBombAimHeight) {
    mRb->SetVelocity({0, 0, 100});
    // No physics step has run since the boxes were placed, so the ray queries need their new poses
    // pushed through first.
    engine::Physics::SyncTransforms();
    const Vector3 hit = mModel->GetCCIP();
    EXPECT_NEAR(hit.y, 0, 1e-3f);
    // Falling 100 m takes about 4.5 s, which at 98 m/s is some 440 m ahead; the wide bounds leave
    // room for the step size of the prediction.
    EXPECT_GT(hit.z, 300) << "about 4.5 s of fall at 98 m/s";
    EXPECT_LT(hit.z, 600);
    EXPECT_EQ(mModel->GetCalculatedImpactPoint(), hit);
    EXPECT_FLOAT_EQ(mModel->GetBombAimHeight(), 0);
    // A steep climb finds nothing in 24 s: zero, and the last point is kept.
    mRb->SetVelocity({0, 200, 10});
    // At 200 m/s upwards the top comes after about 20 s and the ground after more than 40, beyond
    // the search. A zero result therefore means no impact found, not a point at the origin.
    EXPECT_EQ(mModel->GetCCIP(), Vector3::zero());
    EXPECT_EQ(mModel->mImpactPos, hit);
    // Frames later, over a raised block, the old prediction is stale: a fresh ray answers.
    Box("Hill", 8, {0, 20, 0}, {50, 40, 50});
    // The frames make the stored prediction old. They also carry the climbing aircraft upwards,
    // which is why it is put back at 100 m before the height is asked for.
    Frames(3);
    mGo->GetTransform()->SetPosition({0, 100, 0});
    engine::Physics::SyncTransforms();
    // The block is 40 m tall around y = 20, so its top is at 40; the stale prediction would still
    // answer 0.
    EXPECT_NEAR(mModel->GetBombAimHeight(), 40, 1e-3f);
}

TEST_F(ModelEvents, PositionTextRoundsWithoutDecimals) {
    // The text is x:z without the height. Halves go up (2.5 gives 3), and -0.4 must read 0, not
    // -0.
    const std::pair<Vector3, const char*> cases[] = {
        {{12.6f, 0, -3.4f}, "13:-3"}, {{1250, 0, -340}, "1250:-340"}, {{-0.4f, 0, 2.5f}, "0:3"}};
    for (const auto& [p, text] : cases) {
        mGo->GetTransform()->SetPosition(p);
        EXPECT_EQ(mModel->GetXZLocText(), text);
    }
}

TEST_F(ModelEvents, ArmourAddsToTheHitPoints) {
    // The fraction is cut, not rounded: 60.9 gives 60 points, which raise both the total and the
    // current hit points from 100 to 160.
    mModel->SetArmorData(60.9f);
    EXPECT_EQ(mModel->mAsdMaxArmorHP, 60);
    EXPECT_FLOAT_EQ(mModel->GetBaseHitPoints(), 100);
    EXPECT_FLOAT_EQ(mModel->GetTotalHitPoints(), 160);
    EXPECT_FLOAT_EQ(mModel->GetCurHitPoints(), 160);
    Counter<MsgPlayerDamaged>::Listen();
    mModel->DoDamage(40);
    // 40 of 160 points are gone, so 120 / 160 = 0.75 is left.
    EXPECT_FLOAT_EQ(Counter<MsgPlayerDamaged>::last, 0.75f);
    EXPECT_EQ(mModel->crashState, Crash::NONE);
}

TEST_F(ModelEvents, SelfDestructCrashesFourSecondsLaterUnlessAlreadyDown) {
    Counter<MsgPlayerCrashed>::Listen();
    mModel->SelfDestruct();
    // 195 frames are 3.9 s, just short of the delay; the next 10 reach 4.1 s.
    Frames(195);
    EXPECT_EQ(mModel->crashState, Crash::NONE);
    Frames(10);
    EXPECT_EQ(mModel->crashState, Crash::CRASH);
    EXPECT_EQ(Counter<MsgPlayerCrashed>::count, 1);
    EXPECT_FLOAT_EQ(mModel->GetCurHitPoints(), 0);
    // A belly landing first: the forced crash does nothing.
    SetUp();
    Counter<MsgPlayerCrashed>::Listen();
    mModel->SelfDestruct();
    // The skid stop comes while the self-destruct is still pending; 250 frames then carry the
    // clock past its 4 s.
    mModel->InitiateSkidStop(mGround);
    Frames(250);
    EXPECT_EQ(mModel->crashState, Crash::BELLYLAND);
    // The one message comes from the belly landing, which reports through the same class as a
    // crash.
    EXPECT_EQ(Counter<MsgPlayerCrashed>::count, 1);
}

TEST_F(ModelEvents, MachWhineThenEndSoundAndMessageOnce) {
    mModel->mMach1Whine = engine::AudioClip::Find("Sounds/Mach1Whine");
    mModel->mMach1End = engine::AudioClip::Find("Sounds/Mach1End");
    ASSERT_TRUE(mModel->mMach1Whine && mModel->mMach1End);
    Counter<MsgPlayerMach1>::Listen();
    // Drives Update directly, with the game time step set by hand. The Mach number is written
    // before each call, so the model cannot replace it by one worked out from its real speed.
    auto fly = [&](float mach, int frames) {
        mModel->mMachNumber = mach;
        for (int i = 0; i < frames; ++i) {
            ZennTime::deltaGameTime = 0.02f;
            mModel->mMachNumber = mach;
            mModel->Update();
        }
    };
    // Counts how often a clip was started; the log is cleared in the set-up, so sounds of other
    // tests do not count.
    auto sounds = [](std::string_view clip) {
        int n = 0;
        for (const auto& e : engine::SoundLog::Entries())
            n += e.clip == clip;
        return n;
    };
    fly(0.97f, 1);
    EXPECT_EQ(sounds("Sounds/Mach1Whine"), 1);
    EXPECT_NEAR(mModel->mPitchTest->mVolume, 0.7f, 1e-4f);
    fly(0.97f, 160);  // 3.2 s: restarted once
    EXPECT_EQ(sounds("Sounds/Mach1Whine"), 2);
    fly(1.05f, 1);
    EXPECT_FLOAT_EQ(mModel->mPitchTest->mVolume, 0) << "silenced when crossing";
    // Another 3 s above Mach 1, long enough for a whine to restart if it still could.
    fly(1.05f, 150);
    EXPECT_EQ(sounds("Sounds/Mach1Whine"), 2) << "no new whine above Mach 1";
    EXPECT_EQ(sounds("Sounds/Mach1End"), 1);
    EXPECT_EQ(Counter<MsgPlayerMach1>::count, 1);
    fly(1.05f, 400);
    EXPECT_EQ(Counter<MsgPlayerMach1>::count, 1) << "once until re-armed";
    fly(0.9f, 1);
    // Dropping to Mach 0.9 sets the timer back to -1, the value that arms the effect again.
    EXPECT_EQ(mModel->mMach1Reset, -1);
}

TEST_F(ModelEvents, LongStallSendsTheTaskMessageEveryFrameAfterFourSeconds) {
    Counter<MsgMiscTask>::Listen();
    mModel->mInStall = true;
    // At 0.02 s a step the first 4 s use up 200 of the 225 updates, which leaves about 25 that
    // send a message. The tolerance of 1 allows for rounding in the summed time.
    for (int i = 0; i < 225; ++i) {  // 4.5 s
        ZennTime::deltaGameTime = 0.02f;
        // Set again before each update, so the stall lasts whatever the model works out for
        // itself.
        mModel->mInStall = true;
        mModel->Update();
    }
    EXPECT_NEAR(Counter<MsgMiscTask>::count, 25, 1);
    mModel->mInStall = false;
    mModel->Update();
    // Leaving the stall clears the timer, so short stalls do not add up to a long one.
    EXPECT_FLOAT_EQ(mModel->mInStallTimer, 0);
}

TEST_F(ModelEvents, DiveFlapsDeployInSteepFastDivesAndModelHides) {
    auto* mux = engine::GameObject::Create("Mux")->AddComponent<AircraftInputMultiplexer>();
    mModel->InputMultiplexer(mux);
    mModel->mAsdIsDiveBomber = true;
    // The pitch is held in radians, and a positive value means nose down here.
    mModel->mCurPitch = 50 * engine::Mathf::Deg2Rad;
    mModel->mTestVel = 119;
    mModel->Update();
    EXPECT_FLOAT_EQ(mModel->mDiveFlaps, 0.5f);
    EXPECT_FLOAT_EQ(mux->mFlaps, 0.5f);
    EXPECT_FLOAT_EQ(mux->mAirbrake, 0.5f);
    // No frame runs in this test to clear the multiplexer's sums, so they are cleared by hand;
    // otherwise the next update would add its 0.49 to the 0.5 already there.
    mux->mFlaps = mux->mAirbrake = 0;
    mModel->mCurPitch = 0;  // pulled out
    mModel->Update();
    // The flaps go back in steps: one update after the dive takes 0.01 off the 0.5.
    EXPECT_FLOAT_EQ(mModel->mDiveFlaps, 0.49f);
    EXPECT_FLOAT_EQ(mux->mFlaps, 0.49f);

    auto* model = engine::GameObject::Create("Model", mGo);
    auto* part = engine::GameObject::Create("Part", model);
    mModel->HideModel();  // no model root yet: nothing
    mModel->mAirplaneModel = model;
    mModel->HideModel();
    // Hiding works on the children and leaves the model root active.
    EXPECT_FALSE(part->ActiveSelf());
    EXPECT_TRUE(model->ActiveSelf());
    mModel->ShowModel();
    EXPECT_TRUE(part->ActiveSelf());
}

TEST(TrailControllerTest, ShowsByAngleAndSpeedAndScrollsOneSharedMaterial) {
    engine::Runtime runtime;
    engine::GameObject::Create("Clock")->AddComponent<ZennTime>();
    auto* root = engine::GameObject::Create("Aircraft");
    // Built inactive so that the controller wakes at the activation below, with its trails and
    // limits already in place.
    root->SetActive(false);
    std::vector<engine::TrailRenderer*> trails;
    for (const char* name : {"L", "R"}) {
        trails.push_back(engine::GameObject::Create(name, root)->AddComponent<engine::TrailRenderer>());
    }
    auto* tc = root->AddComponent<TrailController>();
    tc->mMasterAlpha = 0.8f;
    tc->mVelMin = 50;
    tc->mAoaMin = 0.5f;
    tc->mAoaMax = 0.9f;
    tc->mUScrollSpeed = 0.6f;
    root->SetActive(true);
    EXPECT_FALSE(trails[0]->GetEnabled());
    ASSERT_NE(tc->mNewMaterial, nullptr);
    // Both trails use the controller's one material, so a single change of offset or alpha reaches
    // them together.
    EXPECT_EQ(trails[1]->GetSharedMaterial(), tc->mNewMaterial.Get());
    struct Case {
        float speed, aoa;
        bool on;
        float alpha;
    };
    // Below 50 m/s or below an angle of 0.5 the trails are off. An angle of 0.7 is halfway from
    // 0.5 to 0.9, so alpha is 0.5 * 0.8 = 0.4; 1.2 is past the upper end and gives the full 0.8.
    for (const Case& c : {Case{40, 1, false, 0}, Case{60, 0.4f, false, 0}, Case{60, 0.7f, true, 0.4f},
                          Case{60, 1.2f, true, 0.8f}}) {
        tc->Speed(c.speed);
        tc->Aoa(c.aoa);
        EXPECT_EQ(tc->mOn, c.on);
        EXPECT_EQ(trails[0]->GetEnabled(), c.on);
        if (c.on) {
            EXPECT_NEAR(tc->mCurAlpha, c.alpha, 1e-5f);
        }
    }
    // Two updates of 1 s at 0.6 a second scroll by 1.2, which is kept as 0.2 so that the offset
    // cannot grow without limit.
    ZennTime::deltaGameTime = 1;
    tc->Update();
    tc->Update();
    EXPECT_NEAR(tc->mUVOffset.x, 0.2f, 1e-5f) << "1.2 wraps past 1";
    // In this texture vector x and y hold the tiling, z and w the offset, so the scroll shows in
    // z.
    EXPECT_NEAR(tc->mNewMaterial->GetVector("_MainTex_ST").z, 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(tc->mNewMaterial->GetFloat("_Alpha"), 0.8f);
}

TEST(ValueSamplerTest, AveragesTheLastSamples) {
    // The window has four slots and the average divides by all of them: (4 + 8 + 0 + 0) / 4 = 3.
    ValueSampler s(4);
    for (float v : {4.0f, 8.0f})
        s.AddSample(v);
    EXPECT_FLOAT_EQ(s.Average(), 3);  // the empty slots count as zero
    // These bring the count to five samples, one more than the window holds, so the oldest drops
    // out.
    for (float v : {8.0f, 8.0f, 8.0f})
        s.AddSample(v);
    EXPECT_FLOAT_EQ(s.Average(), 8);  // the 4 has been overwritten
    s.Reset();
    EXPECT_FLOAT_EQ(s.Average(), 0);
    // A size of 0 still gives one slot, so adding has a place to write and the average has
    // something to divide by.
    ValueSampler one(0);
    one.AddSample(5);
    EXPECT_FLOAT_EQ(one.Average(), 5);
}

}  // namespace
