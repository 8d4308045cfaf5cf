// The modular aircraft components: the gear controller's state machine, ground handling and tyre
// squeal; the arrestor hook; the engines' spool, thrust, propeller blur and sounds; the rigid-body
// tuner and the acceleration estimator. Built in code on the engine's physics, one fixed step per
// frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"
#include "flight/aircraft/AccelerationCalculator.hpp"
#include "flight/aircraft/RigidBodyHelper.hpp"
#include "flight/parts/ArrestorHook.hpp"
#include "flight/parts/EngineProp1.hpp"
#include "flight/parts/EngineTurbojet1.hpp"
#include "flight/parts/GearController.hpp"
#include "flight/parts/JetExhaustController.hpp"
#include "framework/audio/AudioEventManager.hpp"
#include "framework/core/ZennTime.hpp"
#include "tests/engine/support/PhysicsTestUtil.hpp"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;
using GS = GearController::GEARSTATE;

// Gear animation: down, half a second of retracting, up, half a second of extending; the snap
// triggers jump straight to the end states.
constexpr const char* kGearAnimator = R"({
  "defaultState": "GearDown",
  "parameters": [{"name": "GearRetract", "type": "trigger"}, {"name": "GearExtend", "type": "trigger"},
                 {"name": "GearSnapRetract", "type": "trigger"}, {"name": "GearSnapExtend", "type": "trigger"}],
  "states": [{"name": "GearDown"}, {"name": "Retracting", "length": 0.5}, {"name": "GearUp"},
             {"name": "Extending", "length": 0.5}],
  "transitions": [
    {"from": "GearDown", "to": "Retracting", "conditions": [{"parameter": "GearRetract", "mode": "if"}]},
    {"from": "Retracting", "to": "GearUp", "exitTime": 1},
    {"from": "GearUp", "to": "Extending", "conditions": [{"parameter": "GearExtend", "mode": "if"}]},
    {"from": "Extending", "to": "GearDown", "exitTime": 1},
    {"from": "Any", "to": "GearUp", "conditions": [{"parameter": "GearSnapRetract", "mode": "if"}]},
    {"from": "Any", "to": "GearDown", "conditions": [{"parameter": "GearSnapExtend", "mode": "if"}]}]})";

// Shared base for the gear, hook, engine and rigid-body tests. It owns the sound events and the
// animator controller, because the components get only plain pointers to them.
class AircraftComponentTest : public physics_test::PhysicsFixture {
protected:
    // The sound log is global, so it is emptied before each test; Played would otherwise count
    // sounds from earlier ones.
    void SetUp() override {
        engine::Resources::SetContentRoot(NIMBO_CONTENT_DIR);
        engine::Assets::Clear();
        engine::SoundLog::Clear();
    }
    void TearDown() override {
        engine::Assets::Clear();
        PhysicsFixture::TearDown();
    }

    // A sound event of one manifest clip, kept for the test.
    AudioEvent* Sound(const char* clip, bool loop = false) {
        auto event = std::make_unique<AudioEvent>();
        event->SetName(clip);
        event->loop = loop;
        AudioEvent::AudioItem item;
        item.clip.Reset(engine::Assets::Load<engine::AudioClip>(clip));
        event->items.push_back(item);
        // The vector holds pointers to the events, so an event keeps its address when the vector
        // grows and pointers returned earlier stay valid.
        mEvents.push_back(std::move(event));
        return mEvents.back().get();
    }
    // Counts from the start of the test, not from the last check. Expected numbers therefore add
    // up through a test: a value that stays at 1 means no further sound was played.
    static int Played(const std::string& clip) {
        int n = 0;
        for (const engine::SoundEvent& e : engine::SoundLog::Entries())
            n += e.clip == clip ? 1 : 0;
        return n;
    }
    // The animator receives a plain pointer, so the controller is kept in the fixture. A second
    // call would replace and destroy the first controller, so use it for one animator per test.
    engine::Animator* GearAnimator(GameObject* go) {
        std::string error;
        mController = engine::AnimatorController::FromJson(kGearAnimator, error);
        EXPECT_TRUE(mController) << error;
        auto* anim = go->AddComponent<engine::Animator>();
        anim->SetController(mController.get());
        return anim;
    }

    std::vector<std::unique_ptr<AudioEvent>> mEvents;
    std::unique_ptr<engine::AnimatorController> mController;
};

// ---- gear ----

// A 2 x 0.5 x 4 m aircraft on three wheels (left and right mains, a centre tail wheel), either
// standing on a floor or hanging in the air without gravity.
class GearControllerTest : public AircraftComponentTest {
protected:
    // Everything is wired on an inactive plane and activated last. The ground variant has a floor
    // and gravity; the air variant hangs at 500 m, where no wheel can touch anything.
    void Build(bool onGround, float mass, bool withAnimator) {
        if (onGround) Floor();
        // 0.7 is the wheel radius 0.4 plus the suspension distance 0.3, the full reach of a wheel
        // below its mount, so the plane starts with little or no drop onto the floor.
        mPlane = Make("Plane", onGround ? Vector3{0, 0.7f, 0} : Vector3{0, 500, 0});
        mPlane->SetActive(false);
        Box(mPlane, {2, 0.5f, 4});
        mRb = mPlane->AddComponent<Rigidbody>();
        mRb->SetMass(mass);
        mRb->SetUseGravity(onGround);
        mGear = mPlane->AddComponent<GearController>();
        // The order is left, right, tail. mWheels and mGears are filled in the same order, so the
        // tests can use index 0, 1 and 2 for them.
        const Vector3 mounts[3] = {{-1, 0, 1}, {1, 0, 1}, {0, 0, -1.5f}};
        const Gear::WheelSide sides[3] = {Gear::WheelSide::LEFT, Gear::WheelSide::RIGHT,
                                          Gear::WheelSide::CENTER};
        for (int i = 0; i < 3; ++i) {
            auto* wc = Make("Wheel", mounts[i], mPlane)->AddComponent<engine::WheelCollider>();
            wc->mRadius = 0.4f;
            wc->mSuspensionDistance = 0.3f;
            // The spring values grow with the mass, so the 1000 kg and the 60000 kg plane settle
            // at a similar height on their wheels.
            wc->mSuspensionSpring = {mass * 60, mass * 6, 0.5f};
            Gear g;
            g.mWheelCollider = wc;
            g.mWheelSide = sides[i];
            mGear->mGears.push_back(g);
            mWheels.push_back(wc);
        }
        mGear->mAircraftRb = mRb;
        mGear->hideWhenRetracted = Make("GearLegs", {0, 0, 0}, mPlane);
        mGear->showWhenRetracted = Make("GearDoors", {0, 0, 0}, mPlane);
        // Starts hidden to match the extended gear; the controller swaps the two objects when the
        // gear has gone up.
        mGear->showWhenRetracted->SetActive(false);
        mGear->sfxGearUp = Sound("Sounds/GearUp");
        mGear->sfxGearDown = Sound("Sounds/GearDown");
        mGear->sfxTireSquealHard = Sound("Sounds/TireSqueal");
        // The soft squeal gets a different clip from the hard one, since the log can tell sounds
        // apart only by clip name.
        mGear->sfxTireSquealSoft = Sound("Sounds/UiClick");
        // Without an animator the controller has no animation to wait for and takes the direct
        // path to the end state.
        if (withAnimator) mGear->mAnimator = GearAnimator(mPlane);
        mPlane->SetActive(true);
    }
    // True only if all wheels are on. A false result therefore means that at least one wheel is
    // off, not that all are.
    bool WheelsActive() const {
        return std::all_of(mWheels.begin(), mWheels.end(),
                           [](engine::WheelCollider* w) { return w->GetGameObject()->ActiveSelf(); });
    }
    // Lifts the aircraft clear of the ground, at rest, without gravity.
    void LiftOff() {
        mRb->SetUseGravity(false);
        mRb->SetVelocity({0, 0, 0});
        mRb->SetAngularVelocity({0, 0, 0});
        mPlane->GetTransform()->SetPosition({0, 50, 0});
    }

    GameObject* mPlane = nullptr;
    Rigidbody* mRb = nullptr;
    GearController* mGear = nullptr;
    std::vector<engine::WheelCollider*> mWheels;
};

// Follows one full cycle: a request made on land is held, starts by itself after lift-off, ends
// with the animation, and is then reversed by a second request.
TEST_F(GearControllerTest, RequestWaitsOnLandThenCyclesThroughTheAnimator) {
    Build(true, 1000, true);
    // 1.2 s for the plane to settle on its suspension, so that all three wheels report land.
    Step(60);
    ASSERT_TRUE(mGear->mWheelsOnGround);
    EXPECT_TRUE(mGear->AllWheelsGrounded());
    for (const Gear& g : mGear->mGears)
        EXPECT_EQ(g.mWheelState, Gear::WheelState::LAND);

    mGear->SetGearState(false);
    Step(10);
    EXPECT_EQ(mGear->mGearState, GS::GS_EXTENDED) << "a request on land waits";
    EXPECT_EQ(Played("Sounds/GearUp"), 0);

    LiftOff();
    // No new request is made. The one stored on land is carried out in the first frame that finds
    // the wheels off the ground.
    Step();
    EXPECT_FALSE(mGear->mWheelsOnGround);
    EXPECT_EQ(mGear->mGearState, GS::GS_RETRACTING);
    EXPECT_EQ(Played("Sounds/GearUp"), 1);
    EXPECT_TRUE(WheelsActive()) << "the wheels stay out until the animation ends";
    // The drag is already gone when the retraction starts, although the wheels are still out.
    EXPECT_FLOAT_EQ(mGear->GetGearDrag(), 0);

    // 30 frames are 0.6 s, just over the 0.5 s of the Retracting state, so the animator has
    // reached GearUp and the controller has followed it.
    Step(30);
    EXPECT_EQ(mGear->mGearState, GS::GS_RETRACTED);
    EXPECT_EQ(mGear->mAnimator->GetCurrentStateName(), "GearUp");
    EXPECT_FALSE(WheelsActive());
    EXPECT_FALSE(mGear->hideWhenRetracted->ActiveSelf());
    EXPECT_TRUE(mGear->showWhenRetracted->ActiveSelf());
    EXPECT_EQ(mGear->mReqGearState, static_cast<int>(GS::GS_RETRACTED)) << "the satisfied request is cleared";
    EXPECT_EQ(Played("Sounds/GearUp"), 1);

    // Turning wheel colliders back on can disturb the body they belong to, so the plane is given a
    // speed that must survive the change.
    mRb->SetVelocity({0, 0, 30});
    mGear->SetGearState(true);
    Step();
    EXPECT_EQ(mGear->mGearState, GS::GS_EXTENDING);
    EXPECT_TRUE(WheelsActive());
    EXPECT_TRUE(mGear->hideWhenRetracted->ActiveSelf());
    EXPECT_NEAR(mRb->GetVelocity().z, 30, 1e-4f) << "waking the wheels keeps the motion";
    EXPECT_EQ(Played("Sounds/GearDown"), 1);
    Step(30);
    EXPECT_TRUE(mGear->IsGearDown());
    EXPECT_FLOAT_EQ(mGear->GetGearDrag(), 0.1f);
}

TEST_F(GearControllerTest, AutoRaiseSnapsAndFixedGear) {
    Build(false, 1000, true);
    mGear->mAutoGearUp = true;
    Step();
    struct Case {
        float agl;
        bool raised;
    };
    // The rows depend on each other. 10 is too low, 20 raises the gear, and 30 does nothing
    // because it has been raised already. Dropping to 1.5 arms it again, so 16 can raise it a
    // second time.
    const Case cases[] = {{1.0f, false}, {10, false}, {20, true}, {30, false}, {1.5f, false}, {16, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.agl);
        EXPECT_EQ(mGear->DoAutoRaise(c.agl), c.raised);
    }
    // No frame has run since the loop, so DoAutoRaise itself starts the retraction.
    EXPECT_EQ(mGear->mGearState, GS::GS_RETRACTING);
    mGear->mAutoGearUp = false;
    // With the flag cleared, the refusal at 100 m must come from mAutoGearUp being off and not
    // from an earlier raise.
    mGear->mDidRaiseGear = false;
    EXPECT_FALSE(mGear->DoAutoRaise(100));

    // A snap finishes a transition that is under way: RETRACTING ends as RETRACTED, without
    // waiting for the animation. The wheels switch within the call, while the animator needs the
    // next frame to act on its trigger.
    mGear->SnapGearToCurrentState();  // from RETRACTING: up
    EXPECT_EQ(mGear->mGearState, GS::GS_RETRACTED);
    EXPECT_FALSE(WheelsActive());
    Step();
    EXPECT_EQ(mGear->mAnimator->GetCurrentStateName(), "GearUp");
    mGear->SnapGearDown();
    EXPECT_TRUE(mGear->IsGearDown());
    EXPECT_TRUE(WheelsActive());
    Step();
    EXPECT_EQ(mGear->mAnimator->GetCurrentStateName(), "GearDown");
    EXPECT_EQ(Played("Sounds/GearDown"), 0) << "snaps are silent";

    mGear->mRetractableGear = false;
    mGear->SetGearState(false);
    // 0.8 s is longer than a retraction, so a gear that wrongly began to move would have finished
    // by now.
    Step(40);
    EXPECT_TRUE(mGear->IsGearDown()) << "fixed gear stays down";
}

// A single frame takes the gear from the request to RETRACTED with the wheels off. Waiting for an
// animation that does not exist would leave it in RETRACTING for good.
TEST_F(GearControllerTest, WithoutAnimatorATransitionEndsAtOnce) {
    Build(false, 1000, false);
    mGear->SetGearState(false);
    Step();
    EXPECT_EQ(mGear->mGearState, GS::GS_RETRACTED);
    EXPECT_FALSE(WheelsActive());
}

TEST_F(GearControllerTest, TurningBrakesAndParkingBrakeOnTheGround) {
    Build(true, 1000, false);
    Step(60);
    ASSERT_TRUE(mGear->mWheelsOnGround);
    struct Case {
        const char* name;
        float turn, throttle, brakes;
        float left, right, center;  // motor torques after the frame, N·m
        float brake;                // brake torque of every wheel, N·m
    };
    // Brakes add up: 50 from the parking brake plus 0.01 from full wheel brakes is 50.01. Throttle
    // removes the 50 and leaves 0.01, and each wheel gets a tiny motor torque. A turn also
    // releases the parking brake; 0.5 drives the left wheel with 5 and the right with -5, while
    // the tail wheel stays at 0.
    const Case cases[] = {
        {"parked: the parking brake holds", 0, 0, 0, 0, 0, 0, 50},
        {"parked with full brakes", 0, 0, 1, 0, 0, 0, 50.01f},
        {"throttle releases the parking brake", 0, 0.5f, 1, 1e-5f, 1e-5f, 1e-5f, 0.01f},
        {"turning right: the wheels push against each other", 0.5f, 0, 0, 5, -5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before each row, so a torque left from the row before cannot pass for this row's
        // result.
        for (engine::WheelCollider* w : mWheels)
            w->SetMotorTorque(0);
        mGear->SetTurn(c.turn);
        mGear->SetThrottle(c.throttle);
        mGear->SetWheelBrakes(c.brakes);
        Step();
        EXPECT_NEAR(mWheels[0]->GetMotorTorque(), c.left, 1e-6f);
        EXPECT_NEAR(mWheels[1]->GetMotorTorque(), c.right, 1e-6f);
        EXPECT_NEAR(mWheels[2]->GetMotorTorque(), c.center, 1e-6f);
        for (engine::WheelCollider* w : mWheels)
            EXPECT_NEAR(w->GetBrakeTorque(), c.brake, 1e-5f);
    }
    // Turning "forward" flips the turn's sign at each right wheel, and keeps it.
    mGear->mForward = true;
    // The one right wheel flips 0.5 to -0.5, so its torque is 5 where the table had -5: both main
    // wheels now push the same way.
    mGear->SetTurn(0.5f);
    Step();
    EXPECT_FLOAT_EQ(mGear->mTurn, -0.5f);
    EXPECT_NEAR(mWheels[1]->GetMotorTorque(), 5, 1e-6f);
}

TEST_F(GearControllerTest, HardContactsOnLandSquealOnlyAtSpeed) {
    // The weight spread over three wheels, 60000 x 9.81 / 3, is about 196 kN each.
    Build(true, 60000, false);  // about 200 kN per wheel: every contact is hard
    std::vector<float> heard;
    // The callback receives the contact force, so the test can check the size of each contact and
    // not only that one happened.
    mGear->mGears[0].mOnContact.push_back([&](float f) { heard.push_back(f); });
    // The first evaluation has no earlier state to compare with. Reporting a contact here would
    // make every plane that spawns on the ground sound a landing.
    Step();
    EXPECT_TRUE(heard.empty()) << "the first evaluation raises nothing";
    Step(30);
    ASSERT_FALSE(heard.empty());
    for (float f : heard)
        EXPECT_GT(f, Gear::HARD_CONTACT_FORCE);
    EXPECT_EQ(Played("Sounds/TireSqueal"), 0) << "too slow to squeal";

    // The contacts are as hard as before and only the speed is new, so the squeal must come from
    // the speed check.
    mRb->SetVelocity({0, 0, 25});
    Step();
    EXPECT_GT(Played("Sounds/TireSqueal"), 0);
    EXPECT_EQ(Played("Sounds/UiClick"), 0) << "at the default threshold every contact is a hard squeal";

    mGear->mGears[0].mWheelCollider->GetGameObject()->SetActive(false);
    // Called directly, without a frame, to show that the wheel state is read from the object's
    // active flag at that moment.
    mGear->mGears[0].UpdateWheelState();
    EXPECT_EQ(mGear->mGears[0].mWheelState, Gear::WheelState::NONE) << "an inactive wheel touches nothing";
}

// ---- hook ----

class ArrestorHookTest : public AircraftComponentTest {
protected:
    // Without gravity or any ground the speed can change only through the hook, apart from the
    // body's own damping. Each call makes a new plane and points mRb and mHook at it.
    void Build(float speed) {
        GameObject* plane = Make("Plane", {0, 100, 0});
        mRb = plane->AddComponent<Rigidbody>();
        mRb->SetUseGravity(false);
        mRb->SetMass(5000);
        mRb->SetVelocity({0, 0, speed});
        mHook = plane->AddComponent<ArrestorHook>();
        mHook->sfxExtend = Sound("Sounds/GearDown");
        mHook->sfxRetract = Sound("Sounds/GearUp");
    }
    Rigidbody* mRb = nullptr;
    ArrestorHook* mHook = nullptr;
};

TEST_F(ArrestorHookTest, ExtendedHookWithPhysicsHalvesTheSpeedInAboutSevenTenths) {
    struct Case {
        const char* name;
        bool extend, physics;
        float ratio;  // speed after 0.7 s over the start speed
    };
    const Case cases[] = {
        {"extended with physics", true, true, 0.5f},
        {"extended without physics", true, false, 1},
        {"retracted", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(50);
        EXPECT_EQ(mHook->rigidBody.Get(), mRb) << "found on the own object";
        mHook->EnablePhysics(c.physics);
        mHook->RequestState(c.extend);
        // 35 frames of 0.02 s are 0.7 s, in which 50 m/s must fall to about 25. That fits a loss
        // of one part per second: e^-0.7 = 0.497.
        Step(35);
        EXPECT_NEAR(mRb->GetVelocity().z / 50, c.ratio, 0.02f);
        // Destroyed at once, so a single plane exists in each case. mRb and mHook are not usable
        // again until the next Build.
        engine::DestroyImmediate(mHook->GetGameObject());
    }
}

// There are two ways to move the hook: a request plays a sound and ignores a repeat, while a
// demand sets the state in silence.
TEST_F(ArrestorHookTest, RequestsPlayOnceDemandsSnapSilentlyAndSlowHooksRetract) {
    Build(40);
    EXPECT_TRUE(mHook->Retracted());
    mHook->RequestState(true);
    mHook->RequestState(true);
    EXPECT_TRUE(mHook->Extended());
    EXPECT_EQ(Played("Sounds/GearDown"), 1);
    mHook->DemandRetract();
    EXPECT_TRUE(mHook->Retracted());
    mHook->DemandExtend();
    EXPECT_TRUE(mHook->Extended());
    EXPECT_EQ(Played("Sounds/GearUp"), 0);
    EXPECT_EQ(Played("Sounds/GearDown"), 1);

    struct Case {
        const char* name;
        bool extended, autoRetract;
        float speed;
        bool retracts;
    };
    // The limit of 1.5 m/s counts as slow enough, and the hook has to be both extended and allowed
    // to retract by itself.
    const Case cases[] = {
        {"extended and slow", true, true, 1.0f, true},   {"at the limit", true, true, 1.5f, true},
        {"still rolling", true, true, 2.0f, false},      {"auto-retract off", true, false, 1.0f, false},
        {"already retracted", false, true, 1.0f, false},
    };
    // Each row sets its starting state with a demand, which is silent. The total of 2 after the
    // loop therefore comes from the two rows that retract by themselves.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.extended)
            mHook->DemandExtend();
        else
            mHook->DemandRetract();
        mHook->autoRetract = c.autoRetract;
        mRb->SetVelocity({0, 0, c.speed});
        EXPECT_EQ(mHook->CheckForAutoRetract(), c.retracts);
        // The hook ends up retracted if it retracted now or was retracted from the start.
        EXPECT_EQ(mHook->Retracted(), c.retracts || !c.extended);
    }
    EXPECT_EQ(Played("Sounds/GearUp"), 2) << "an automatic retraction sounds like a requested one";
}

// ---- engines ----

// A 1000 kg body without gravity, its nose turned to +x, carrying an engine.
class AircraftEngineTest : public AircraftComponentTest {
protected:
    // The base SetUp runs first to prepare the content root and clear the logs; only then are the
    // clock and the body made.
    void SetUp() override {
        AircraftComponentTest::SetUp();
        GameObject::Create("Clock")->AddComponent<ZennTime>();
        mPlane = Make("Plane", {0, 100, 0});
        // Turning the plane separates its own forward axis from world +z. Thrust wrongly applied
        // along world axes would then show up in the z speed.
        mPlane->GetTransform()->SetEulerAngles({0, 90, 0});
        mRb = mPlane->AddComponent<Rigidbody>();
        mRb->SetUseGravity(false);
        mRb->SetMass(1000);
    }
    // Returns the engine on an inactive child of the plane. The caller fills in the remaining
    // fields and must then activate the object itself, or the engine never runs.
    template <class E>
    E* AddEngine(const Vector3& local = {0, 0, 0}) {
        GameObject* go = Make("Engine", local, mPlane);
        go->SetActive(false);
        E* e = go->AddComponent<E>();
        e->mThrustMax = 20000;
        return e;
    }
    GameObject* mPlane = nullptr;
    Rigidbody* mRb = nullptr;
};

TEST_F(AircraftEngineTest, TurbojetSpoolsAndAddsTheAfterburnerAtOnce) {
    auto* jet = AddEngine<EngineTurbojet1>();
    jet->thrustBurner = 5000;
    auto* exhaust = Make("Exhaust", {0, 0, -2}, mPlane)->AddComponent<JetExhaustController>();
    jet->vfxExhaust = exhaust;
    jet->throttleBurner = 1;
    jet->GetGameObject()->SetActive(true);
    // The engine sits on a child object and no frame has run, so the search up the hierarchy for
    // the body happens on activation.
    EXPECT_EQ(jet->mAircraftRB.Get(), mRb) << "the body is found above";

    // The spool is still at 0, so the 5000 N come from the afterburner alone, which has no lag. In
    // one frame they give 5000 / 1000 x 0.02 = 0.1 m/s.
    Step();
    EXPECT_FLOAT_EQ(jet->ThrustCur(), 5000) << "idle with full afterburner";
    EXPECT_NEAR(mRb->GetVelocity().x, 5000.0f / 1000 * 0.02f, 1e-5f) << "pushed along its nose";
    EXPECT_NEAR(mRb->GetVelocity().z, 0, 1e-5f);

    // The afterburner is switched off first, so the thrust checked below is that of the spooled
    // engine alone.
    jet->throttleBurner = 0;
    jet->Throttle(1);
    Step(12);  // 0.24 s, critically damped over spoolUpLag 0.25 s: 1 - (1 + wt) e^-wt with w = 2 / 0.25
    // Here wt is 1.92, so the expected value is 1 - 2.92 x e^-1.92, about 0.57. The tolerance
    // leaves room for the difference between frame steps and the exact curve.
    const float wt = 8 * 0.24f;
    EXPECT_NEAR(jet->CurRPMPct(), 1 - (1 + wt) * std::exp(-wt), 0.02f);
    EXPECT_FLOAT_EQ(exhaust->throttle, jet->CurRPMPct());
    // Another 3 s are twelve times the lag, enough to reach full thrust within 20 N.
    Step(150);
    EXPECT_NEAR(jet->CurRPMPct(), 1, 1e-3f);
    EXPECT_NEAR(jet->ThrustCur(), 20000, 20);
    EXPECT_NEAR(mRb->GetAngularVelocity().Magnitude(), 0, 1e-5f) << "through the centre of mass";
}

TEST_F(AircraftEngineTest, OffCentreEngineTurnsTheBody) {
    auto* prop = AddEngine<EngineProp1>({2, 0, 0});
    // The force now acts at the engine's own position, 2 m to the side, and so also turns the
    // body. With the option on it would act through the centre of mass.
    prop->mUseCenterOfMass = false;
    prop->throttle = 1;
    // Setting the spool to full skips the lag, so full thrust is there in the first frame.
    prop->curRpmPct = 1;
    prop->GetGameObject()->SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(prop->ThrustCur(), 20000);
    EXPECT_GT(mRb->GetAngularVelocity().Magnitude(), 1e-3f);
}

TEST_F(AircraftEngineTest, PropellerSpinsAndSwapsBlurTexturesByRpm) {
    struct Case {
        float fraction;
        int index;
    };
    // The fraction may go past the stop value: 0.9 is held at the last index, 3, and does not run
    // off the end of the list.
    const Case cases[] = {{0.25f, 0}, {0.4f, 1}, {0.5f, 3}, {0.9f, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(EngineProp1::BlurIndex(c.fraction, 0.25f, 0.5f, 4), c.index) << c.fraction;
    EXPECT_EQ(EngineProp1::BlurIndex(0.9f, 0.5f, 0.5f, 4), 0) << "start equal to stop";
    EXPECT_EQ(EngineProp1::BlurIndex(0.9f, 0.25f, 0.5f, 1), 0) << "a single texture";

    auto* prop = AddEngine<EngineProp1>();
    // Blades and disc start as siblings under the engine. Activation moves the disc under the
    // blades, so turning the blades turns both.
    GameObject* blades = Make("Blades", {0, 0, 1}, prop->GetGameObject());
    GameObject* disc = Make("Disc", {0, 0, 1}, prop->GetGameObject());
    auto* bladesRenderer = blades->AddComponent<engine::MeshRenderer>();
    auto* discRenderer = disc->AddComponent<engine::MeshRenderer>();
    prop->propellerModel = blades->GetTransform();
    prop->propellerBlur = disc->GetTransform();
    prop->propellerBlurTextures = {"Blur0", "Blur1", "Blur2", "Blur3"};
    prop->rpmIdle = 600;
    prop->rpmMax = 2400;
    prop->GetGameObject()->SetActive(true);
    EXPECT_EQ(disc->GetTransform()->GetParent(), blades->GetTransform()) << "the disc turns with the blades";

    Step();
    // The engine starts at its idle rpm and does not climb from 0, so the first frame already
    // turns the blades by about 71.7 degrees. That is below 180, where the angle can still be read
    // directly.
    EXPECT_FLOAT_EQ(prop->rpmCur, 600);
    // 0.02 s x 600 rpm x 0.0166 x 360 degrees.
    EXPECT_NEAR(
        engine::Quaternion::Angle(engine::Quaternion::identity(), blades->GetTransform()->GetLocalRotation()),
        0.02f * 600 * 0.0166f * 360, 0.05f);
    EXPECT_TRUE(bladesRenderer->GetEnabled());
    EXPECT_FALSE(discRenderer->GetEnabled()) << "idle: blades only";

    prop->Throttle(1);
    Step(150);
    EXPECT_NEAR(prop->rpmCur, 2400, 5);
    // At full rpm the last texture is in use, and as in the idle case only one of the two
    // renderers is on: here the disc.
    EXPECT_EQ(prop->curBlurState, 3);
    EXPECT_FALSE(bladesRenderer->GetEnabled());
    EXPECT_TRUE(discRenderer->GetEnabled());
    EXPECT_EQ(discRenderer->GetMaterial()->GetTextureName("_MainTex"), "Blur3");
}

TEST_F(AircraftEngineTest, LoopsStartAfterAQuarterSecondFollowTheCurvesAndStopWhenDisabled) {
    auto* prop = AddEngine<EngineProp1>();
    prop->sfxProp = Sound("Sounds/Mach1Whine", true);
    prop->sfxRumble = Sound("Music/Menu", true);
    // The curve starts at 0.2 and not 0, so the volume at idle can be told apart from a loop that
    // is silent.
    prop->volProp = ValueCurve::Linear(0.2f, 1);
    prop->GetGameObject()->SetActive(true);
    // 10 frames are 0.2 s, short of the quarter second; the 5 that follow bring it to 0.3 s.
    Step(10);
    EXPECT_EQ(Played("Sounds/Mach1Whine"), 0);
    Step(5);
    EXPECT_EQ(Played("Sounds/Mach1Whine"), 1);
    EXPECT_EQ(Played("Music/Menu"), 1);
    ASSERT_TRUE(prop->trackTurbine);
    EXPECT_TRUE(prop->trackTurbine->IsPlaying());
    EXPECT_NEAR(prop->trackTurbine->Source()->mVolume, 0.2f, 1e-4f) << "idle on the volume curve";

    // The pointer is taken before disabling, so the track can be checked whatever the engine then
    // does with its own reference. Besides stopping, the track must become available for other
    // sounds.
    AudioEventTrack* track = prop->trackTurbine.Get();
    prop->SetEnabled(false);
    EXPECT_FALSE(track->IsPlaying());
    EXPECT_TRUE(track->IsAvailable());
    prop->SetEnabled(true);
    // The delay counts afresh after enabling, so 0.3 s are needed again before the second start is
    // logged.
    Step(15);
    EXPECT_EQ(Played("Sounds/Mach1Whine"), 2) << "enabled again: started again";
}

// ---- rigid-body tuner and acceleration estimator ----

TEST_F(AircraftComponentTest, RigidBodyHelperScalesTheTensorFourFramesAfterStartAndKeepsTheMotion) {
    GameObject* go = Make("Body", {0, 50, 0});
    Box(go, {2, 1, 4});
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    // Without angular drag the spin stays at exactly 0.5, so any change seen later comes from the
    // helper.
    rb->SetAngularDrag(0);
    rb->SetMass(100);
    rb->SetVelocity({1, 2, 3});
    rb->SetAngularVelocity({0, 0.5f, 0});
    auto* helper = go->AddComponent<RigidBodyHelper>();
    helper->mOverrideInertiaTensor = true;
    helper->mOverrideFactor = 2;
    Step();
    // Read before the helper acts, this is the reference for the checks that follow.
    const Vector3 automatic = rb->GetInertiaTensor();
    // That makes four frames in all, and the tensor must still be the automatic one. The next two
    // frames cover the moment of the change.
    Step(3);
    EXPECT_FLOAT_EQ(rb->GetInertiaTensor().x, automatic.x) << "not before the fourth frame";
    Step(2);
    physics_test::ExpectNear(helper->mInertiaTensorAuto, automatic);
    physics_test::ExpectNear(rb->GetInertiaTensor(), automatic * 2);
    physics_test::ExpectNear(helper->mInertiaTensorRuntime, automatic * 2);
    physics_test::ExpectNear(rb->GetVelocity(), {1, 2, 3});
    physics_test::ExpectNear(rb->GetAngularVelocity(), {0, 0.5f, 0});

    // From here explicit values take the place of the factor: the result is exactly 10, 20, 30 and
    // not twice the automatic tensor.
    helper->mInertiaTensor = {10, 20, 30};
    helper->ManualOverride();
    physics_test::ExpectNear(rb->GetInertiaTensor(), {10, 20, 30});
    helper->AutoCalc();
    physics_test::ExpectNear(rb->GetInertiaTensor(), automatic);
    // AutoCalc put the automatic tensor back but left the override flag on, so recalculating
    // applies the manual values again and still records the automatic ones.
    helper->RecalcInertiaTensor();  // manual values while overriding
    physics_test::ExpectNear(helper->mInertiaTensorAuto, automatic);
    physics_test::ExpectNear(helper->mInertiaTensorRuntime, {10, 20, 30});

    helper->mOverrideCenterOfMass = true;
    helper->mCenterOfMass = {0, -0.3f, 0.5f};
    helper->RecalcCenterOfMass();
    // The box is centred on its object, so the automatic centre is the origin. It is recorded
    // before the override is applied.
    physics_test::ExpectNear(helper->mCenterOfMassAuto, {0, 0, 0});
    physics_test::ExpectNear(rb->GetCenterOfMass(), {0, -0.3f, 0.5f});
    physics_test::ExpectNear(helper->mCenterOfMassRuntime, {0, -0.3f, 0.5f});
    physics_test::ExpectNear(rb->GetVelocity(), {1, 2, 3});
}

// Moves its object along world +z at a constant acceleration, before the estimator reads it.
class Accelerate : public engine::Component {
public:
    static constexpr int ExecutionOrder = -100;
    float mAccel = 3;  // m/s²
    float mT = 0;      // s
    float mJump = 0;   // extra offset, m
    void Update() override {
        mT += engine::Time::DeltaTime();
        // The position comes from the formula and not from summed steps, so no rounding builds up.
        // At 3 m/s² the object is 0.375 m along after 0.5 s.
        GetTransform()->SetPosition({0, 0, 0.5f * mAccel * mT * mT + mJump});
    }
};

// The estimator works from a short history of positions and times, so it needs enough samples, has
// to reject a jump, and cannot use two samples with the same time.
TEST_F(AircraftComponentTest, AccelerationEstimateIgnoresJumpsAndNeedsDistinctTimes) {
    GameObject* go = Make("Probe", {0, 0, 0});
    // A quarter turn makes world and local results differ, so mixing up the two frames would be
    // noticed.
    go->GetTransform()->SetEulerAngles({0, 90, 0});
    auto* mover = go->AddComponent<Accelerate>();
    auto* calc = go->AddComponent<AccelerationCalculator>();
    Step(5);
    EXPECT_FALSE(calc->valid) << "the register is not full yet";
    Step(20);
    EXPECT_TRUE(calc->valid);
    EXPECT_NEAR(calc->AccelWorld().z, 3, 0.01f);
    EXPECT_NEAR(calc->AccelWorld().x, 0, 1e-3f);
    EXPECT_NEAR(calc->AccelLocald().x, -3, 0.01f) << "world +z is the object's left";
    EXPECT_NEAR(calc->AccelLocald().z, 0, 0.01f);

    // The offset appears in one frame and then stays. Taken as motion, 5000 m in 0.02 s would be
    // 250000 m/s. The three further frames check that no later sample brings the jump back in.
    mover->mJump = 5000;
    Step();
    EXPECT_NEAR(calc->AccelWorld().z, 3, 0.05f) << "a teleport is not motion";
    Step(3);
    EXPECT_NEAR(calc->AccelWorld().z, 3, 0.05f);

    // A frame of zero length adds a sample with an unchanged time. Dividing by that time
    // difference is not possible, so the result must be marked invalid.
    mRuntime.Frame(0);
    EXPECT_FALSE(calc->valid) << "two samples at the same time";
}

}  // namespace
