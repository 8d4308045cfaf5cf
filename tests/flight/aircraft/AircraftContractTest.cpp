/*
 * Checks what callers that hold an AircraftBase can rely on: the readouts of an aircraft that is
 * not flown, throttle clamping, engine and propeller settings, the weapon system lookup, and
 * control state moving into and out of snapshots. The controls live in an AircraftState component
 * that the aircraft reaches through inputState, so the tests write to one side and read from the
 * other. Methods are called directly, without frames; the one test that runs a frame does so
 * because the state zeroes itself when it starts.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/aircraft/AircraftInputMultiplexer.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/aircraft/AircraftStateSnapshot.hpp"
#include "flight/aircraft/AircraftUFS.hpp"
#include "flight/aircraft/FlightModel2.hpp"
#include "flight/parts/AircraftPropSpinner.hpp"
#include "flight/weapons/AircraftWeaponSystem.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

using engine::Quaternion;
using engine::Vector3;

// FlightModel2 serves as the concrete aircraft. Members are initialised in declaration order, and
// each initialiser uses the ones above it, so the order runtime, object, state, aircraft has to
// stay.
class AircraftContract : public FrameworkTest {
protected:
    engine::Runtime mRuntime;
    engine::GameObject* mGo = engine::GameObject::Create("Aircraft");
    AircraftState* mState = mGo->AddComponent<AircraftState>();
    FlightModel2* mAircraft = [this] {
        auto* a = mGo->AddComponent<FlightModel2>();
        a->inputState = mState;
        return a;
    }();
};

TEST_F(AircraftContract, BaseBehaviourOfAnAircraftThatIsNotFlown) {
    // Called through the base type, as other code does. Height and airspeed answer -1 here, so a
    // caller can tell them from a real reading of 0.
    AircraftBase& a = *mAircraft;
    EXPECT_EQ(a.Agl(), -1);
    EXPECT_EQ(a.Airspeed(), -1);
    EXPECT_FALSE(a.OnGround() || a.InCarrierAirspace() || a.WheelsOnGround() || a.HookDown());
    EXPECT_EQ(a.GetRollInDegrees(), 0);
    EXPECT_EQ(a.GetPitchInDegrees(), 0);
    EXPECT_EQ(a.GetPosition(), Vector3::zero());
    EXPECT_EQ(a.GetVelocity(), Vector3::zero());
    EXPECT_EQ(a.GetCCIP(), Vector3::zero());
    EXPECT_EQ(a.GetBrakeAGL(), 13);
    EXPECT_EQ(a.GetXZLocText(), "");
    EXPECT_EQ(a.GetTotalHitPoints(), 0);
    EXPECT_EQ(a.GetCurHitPoints(), 0);
    EXPECT_EQ(a.GetBaseHitPoints(), 0);
    // Both lookups answer null when the component is missing, so callers have to test the result.
    EXPECT_EQ(a.GetInputMultiplexer(), nullptr);
    EXPECT_EQ(a.GetWeaponSystem(), nullptr);
    EXPECT_EQ(a.GetCrashState(), AircraftBase::CrashState::NONE);
    // Constructor defaults every subclass starts from.
    EXPECT_EQ(a.mTimeScale, 1);
    EXPECT_TRUE(a.HasRetractableGear());
    EXPECT_EQ(a.mCruiseVelocity, 90);
    a.SetTimeScale(0.25f);
    EXPECT_EQ(a.mTimeScale, 0.25f);
    // Operations without base behaviour leave the state alone.
    mState->throttle = 0.3f;
    a.SetStateSnapshot(AircraftStateSnapshot{}, true, true);
    a.SetEngineData(1);
    a.SelfDestruct();
    EXPECT_EQ(a.GetThrottle(), 0.3f);
}

TEST_F(AircraftContract, GearAndFlapReadouts) {
    mState->gear = false;
    EXPECT_FALSE(mAircraft->GetGearDown());
    mState->gear = true;
    EXPECT_TRUE(mAircraft->GetGearDown());
    mAircraft->mRetractableGear = false;  // fixed gear is always down
    mState->gear = false;
    EXPECT_TRUE(mAircraft->GetGearDown());

    mState->flaps = 0.5f;
    // The limit is exclusive: exactly half flaps still reads as up, 0.51 as down.
    EXPECT_FALSE(mAircraft->GetFlapState());
    mState->flaps = 0.51f;
    EXPECT_TRUE(mAircraft->GetFlapState());
}

TEST_F(AircraftContract, SetThrottleClampsIntoStateAndMultiplexer) {
    struct Case {
        float in, out;
    };
    // NaN needs its own row: comparisons with it are false, so a clamp built from comparisons
    // alone could let it through into the state.
    const Case cases[] = {{0.4f, 0.4f}, {-0.5f, 0}, {1.5f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    // The player's multiplexer is a scene object: without one on the aircraft, mIm is used.
    auto* sceneMux = engine::GameObject::Create("Input")->AddComponent<AircraftInputMultiplexer>();
    mAircraft->InputMultiplexer(sceneMux);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        mAircraft->SetThrottle(c.in);
        EXPECT_FLOAT_EQ(mState->throttle, c.out);
        EXPECT_FLOAT_EQ(sceneMux->GetThrottle(), c.out);
    }
    // A multiplexer on the aircraft's own object takes precedence.
    auto* ownMux = mGo->AddComponent<AircraftInputMultiplexer>();
    EXPECT_EQ(mAircraft->GetInputMultiplexer(), ownMux);
    mAircraft->SetThrottle(0.7f);
    EXPECT_FLOAT_EQ(ownMux->GetThrottle(), 0.7f);
    // The scene multiplexer still holds the 0 of the last table row, which shows that the 0.7 went
    // to the other one.
    EXPECT_FLOAT_EQ(sceneMux->GetThrottle(), 0);
}

TEST_F(AircraftContract, EngineOnSetsIgnitionAndPropellerIdle) {
    auto* prop = mGo->AddComponent<AircraftPropSpinner>();
    // A start value of 10 differs from both idle targets, 50 and 0, so easing, jumping and
    // stopping can be told apart.
    prop->mMinSpinRate = 10;
    mAircraft->EngineOn(true, true);  // eases: only the target moves
    EXPECT_TRUE(mState->ignition);
    EXPECT_EQ(prop->mMinSpinRateTarget, 50);
    EXPECT_EQ(prop->mMinSpinRate, 10);
    mAircraft->EngineOn(true, false);  // jumps
    EXPECT_EQ(prop->mMinSpinRate, 50);
    // Switching off without easing drops the target and the current rate to 0 together.
    mAircraft->EngineOn(false, false);
    EXPECT_FALSE(mState->ignition);
    EXPECT_EQ(prop->mMinSpinRateTarget, 0);
    EXPECT_EQ(prop->mMinSpinRate, 0);
}

TEST_F(AircraftContract, WeaponSystemIsFoundOnceAndCached) {
    auto* ws = mGo->AddComponent<AircraftWeaponSystem>();
    EXPECT_EQ(mAircraft->GetWeaponSystem(), ws);
    EXPECT_EQ(mAircraft->weaponSystem.Get(), ws);
    engine::DestroyImmediate(ws);
    // The cached reference has to notice that its component is gone and answer null, where a plain
    // pointer would dangle.
    EXPECT_EQ(mAircraft->GetWeaponSystem(), nullptr);
}

TEST_F(AircraftContract, StateResetCopyAndSnapshots) {
    AircraftState& s = *mState;
    // Each field gets a value other than its resting one, so a field that is skipped in a copy
    // shows up.
    s.throttle = 0.8f, s.rudder = 0.1f, s.aileron = -0.2f, s.elevator = 0.3f, s.wheelBrakes = 1;
    s.flaps = 0.6f, s.airbrake = 0.4f, s.gear = true, s.hook = true, s.ignition = true;
    s.primaryFireRequest = s.cycleWeaponRequest = s.altRequest = true;

    auto* copy = mGo->AddComponent<AircraftState>();
    copy->CopyFrom(s);
    EXPECT_EQ(copy->throttle, 0.8f);
    EXPECT_EQ(copy->wheelBrakes, 1);
    EXPECT_TRUE(copy->hook && copy->ignition && copy->altRequest);
    EXPECT_EQ(copy->airbrake, 0);  // not copied

    // The snapshot holds its own values and is taken before the frame below, which zeroes half of
    // the controls in s.
    AircraftStateSnapshot snap(s, {1, 2, 3}, Quaternion::Euler(0, 90, 0), {0, 0, 50}, {0, 1, 0});
    EXPECT_EQ(snap.mPosition, Vector3(1, 2, 3));
    EXPECT_EQ(snap.mVelocity, Vector3(0, 0, 50));
    EXPECT_EQ(snap.mThrottle, 0.8f);
    EXPECT_EQ(snap.mFlaps, 0.6f);
    EXPECT_TRUE(snap.mGear && snap.mPrimaryFireRequest);

    // Starting zeroes stick, rudder, throttle, brakes and requests; the rest stays.
    mRuntime.Frame(1.0f / 60);
    EXPECT_EQ(s.throttle, 0);
    EXPECT_EQ(s.aileron, 0);
    EXPECT_EQ(s.wheelBrakes, 0);
    EXPECT_FALSE(s.primaryFireRequest || s.cycleWeaponRequest || s.altRequest);
    EXPECT_EQ(s.flaps, 0.6f);
    EXPECT_EQ(s.airbrake, 0.4f);
    EXPECT_TRUE(s.gear && s.hook && s.ignition);
}

TEST_F(AircraftContract, PlacedAircraftTakesTheSnapshotPoseAndControls) {
    auto* go = engine::GameObject::Create("Placed");
    auto* state = go->AddComponent<AircraftState>();
    auto* ufs = go->AddComponent<AircraftUFS>();
    ufs->inputState = state;
    AircraftStateSnapshot s;
    s.mPosition = {10, 20, 30};
    s.mRotation = Quaternion::Euler(0, 45, 0);
    // Flaps are set to 1 so that applying them would be seen against the expected 0.
    s.mThrottle = 0.5f, s.mRudder = 0.1f, s.mAileron = 0.2f, s.mElevator = 0.3f, s.mFlaps = 1;
    s.mGear = true;
    ufs->SetStateSnapshot(s, false, false);
    EXPECT_EQ(go->GetTransform()->GetPosition(), Vector3(10, 20, 30));
    EXPECT_EQ(state->throttle, 0.5f);
    EXPECT_EQ(state->elevator, 0.3f);
    EXPECT_EQ(state->flaps, 0);  // flaps are not applied
    EXPECT_TRUE(state->gear);

    // Saving reads the pose from the transform and the controls from the state, so the pose and
    // the aileron come back as they were given.
    AircraftStateSnapshot saved = ufs->SaveStateSnapshot();
    EXPECT_EQ(saved.mPosition, Vector3(10, 20, 30));
    EXPECT_TRUE(saved.mRotation == Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(saved.mAileron, 0.2f);
}

}  // namespace
