// The HUD's on-screen controls, pressed through the UI driver on the shipped layout, reach the
// aircraft flown on the range: fire, wheel brake, gear, flaps, hook, rudders, cockpit view, the
// throttle slider and the virtual stick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/weapons/AircraftWeaponBase.hpp"
#include "flight/weapons/AircraftWeaponSystem.hpp"
#include "tests/ui/hud/support/HudTest.hpp"

namespace {

// Presses the HUD's controls by path and checks the effect at up to three stages: the input flags,
// the aircraft's control state and the look of the control itself. Fly comes first in each test,
// because it provides the aircraft and the open HUD that the other helpers work on. Short waits
// follow most presses, since an input needs an update or two to reach the aircraft. Values that
// fall back once a control is let go are caught by a probe component that keeps their peaks.
const char* const kControls = "Hud2D/SafeZone/Gameplay/Controls/";

// Records the largest stick, rudder and brake values the aircraft's control state carries.
class ControlStateProbe : public engine::Component {
public:
    // Looked up again in each LateUpdate; while it is empty the probe records nothing and keeps
    // its peaks.
    engine::Ref<AircraftState> mState;
    // All start at zero, so mRudderMin cannot rise above zero and mRudderMax cannot fall below it.
    // A value still at zero means that side was not used.
    float mAileron = 0, mElevator = 0, mRudderMin = 0, mRudderMax = 0, mBrakes = 0;
    // LateUpdate runs after the Update calls of the frame, so it samples what they have written.
    // Aileron and elevator are kept as sizes without sign; the rudder keeps both ends, so left and
    // right can be told apart.
    void LateUpdate() override {
        const AircraftState* s = mState.Get();
        if (!s) return;
        mAileron = std::max(mAileron, std::fabs(s->aileron));
        mElevator = std::max(mElevator, std::fabs(s->elevator));
        mRudderMin = std::min(mRudderMin, s->rudder);
        mRudderMax = std::max(mRudderMax, s->rudder);
        mBrakes = std::max(mBrakes, s->wheelBrakes);
    }
};

class HudControls : public HudTest {
protected:
    std::string Control(const std::string& name) const { return Hud(std::string(kControls) + name); }
    // Call it after Fly, as it binds to the state of the aircraft flying at that moment. It sees
    // nothing from before its creation.
    ControlStateProbe* Probe() {
        auto* p = engine::GameObject::Create("Probe")->AddComponent<ControlStateProbe>();
        p->mState = State();
        return p;
    }
};

TEST_F(HudControls, FireAndBrakeAreHeldWhilePressed) {
    NimboFlightModel* aircraft = Fly();
    ASSERT_NE(aircraft, nullptr);
    AircraftWeaponBase* gun = aircraft->GetWeaponSystem()->GetActiveWeapon();
    ASSERT_NE(gun, nullptr);
    // Press holds the button down until Release, which gives the gun time to fire during the wait.
    ASSERT_TRUE(driver.Press(Control("BtnFire")));
    driver.Wait(10);
    EXPECT_TRUE(controls->mFirePrimary);
    EXPECT_TRUE(driver.IsActive(Control("BtnFire/Firing")));
    EXPECT_GT(gun->GetAmmoUsed(), 0) << "the gun fired";
    ASSERT_TRUE(driver.Release());
    EXPECT_FALSE(controls->mFirePrimary);
    EXPECT_FALSE(driver.IsActive(Control("BtnFire/Firing")));

    ControlStateProbe* probe = Probe();
    ASSERT_TRUE(driver.IsActive(Control("BtnBrake"))) << "on the ground with the gear down";
    ASSERT_TRUE(driver.Press(Control("BtnBrake")));
    driver.Wait(2);
    // The probe saw full braking while the button was held.
    EXPECT_FLOAT_EQ(probe->mBrakes, 1);
    ASSERT_TRUE(driver.Release());
    driver.Wait(2);
    // Reads the live state, because the probe would still report its peak of 1.
    EXPECT_FLOAT_EQ(State()->wheelBrakes, 0);
}

TEST_F(HudControls, RuddersCockpitAndGearReachTheAircraft) {
    ASSERT_NE(Fly(), nullptr);
    ControlStateProbe* probe = Probe();
    // Left is let go before right is pressed, so the two do not mix. The probe keeps both
    // extremes, which lets one pair of checks after both presses cover them: left is negative,
    // right positive.
    ASSERT_TRUE(driver.Press(Control("Rudder/BtnRudderL")));
    driver.Wait(3);
    ASSERT_TRUE(driver.Release());
    ASSERT_TRUE(driver.Press(Control("Rudder/BtnRudderR")));
    driver.Wait(3);
    ASSERT_TRUE(driver.Release());
    EXPECT_LT(probe->mRudderMin, 0);
    EXPECT_GT(probe->mRudderMax, 0);
    EXPECT_FALSE(controls->mRudderLeft || controls->mRudderRight);

    EXPECT_FALSE(mLogic->GetCockpitView());
    ASSERT_TRUE(driver.Tap(Control("TglCockpit")));
    EXPECT_TRUE(mLogic->GetCockpitView());
    // The second tap must undo the first, which shows a toggle and not a one-way switch.
    ASSERT_TRUE(driver.Tap(Control("TglCockpit")));
    EXPECT_FALSE(mLogic->GetCockpitView());

    ASSERT_TRUE(driver.IsActive(Control("TglGear"))) << "the trainer's gear retracts";
    // The gear starts down, so the tap below has to raise it.
    EXPECT_TRUE(mLogic->mPlayerInputMultiplexer->Gear());
    ASSERT_TRUE(driver.Tap(Control("TglGear")));
    driver.Wait(2);
    EXPECT_FALSE(mLogic->mPlayerInputMultiplexer->Gear());
    EXPECT_FALSE(State()->gear);
    // Read from the toggle component itself, to show that the control agrees with the aircraft
    // after the change.
    EXPECT_FALSE(engine::UiDriver::Find(Control("TglGear"))->GetComponent<engine::Toggle>()->GetIsOn())
        << "the toggle mirrors the aircraft";
}

TEST_F(HudControls, FlapsAndHookReachTheAircraftWhereTheyAreOffered) {
    AircraftBase* aircraft = Fly();
    ASSERT_NE(aircraft, nullptr);
    // The flap toggle is only worth tapping on an aircraft that has flaps.
    ASSERT_TRUE(aircraft->HasFlapControl());
    ASSERT_TRUE(driver.Tap(Control("TglFlaps")));
    driver.Wait(2);
    EXPECT_GT(State()->flaps, 0.5f);
    EXPECT_TRUE(aircraft->GetFlapState());
    ASSERT_TRUE(driver.Tap(Control("TglFlaps")));
    driver.Wait(2);
    EXPECT_FALSE(aircraft->GetFlapState());
    EXPECT_FALSE(driver.IsActive(Control("TglHook"))) << "no hook on the runway";

    // A hook-equipped aircraft approaching the carrier: the hook replaces the brake at once.
    mMission->mStartPoints = {
        engine::GameObject::Find("CarrierApproach")->GetComponent<AircraftStartPoint>()};
    // The running screen is closed before the new aircraft spawns and pushed again afterwards, so
    // the HUD opens on the carrier aircraft and not on the one from the runway.
    manager->Pop();
    mLogic->SpawnAndSetupPlayerAircraft();
    // Fetched again, because the old pointer belongs to the aircraft flown before.
    aircraft = mLogic->PlayerAircraft();
    // Set before the HUD is pushed, so the hook is already there when the HUD chooses its
    // controls.
    aircraft->mHasArrestorHook = true;
    mMission->ActivateCamera("CamPlayer");
    mLogic->EnablePlayerInput(true);
    ASSERT_NE(PushScreenAs<MenuGameRunning>(MenuGameRunning::NAME), nullptr);
    driver.Wait(5);
    // The hook is offered for a carrier approach, so this condition is checked before the toggle;
    // a failure then points to the position and not to the HUD.
    ASSERT_TRUE(aircraft->InCarrierAirspace());
    ASSERT_TRUE(driver.IsActive(Control("TglHook")));
    EXPECT_FALSE(driver.IsActive(Control("BtnBrake")));
    ASSERT_TRUE(driver.Tap(Control("TglHook")));
    driver.Wait(2);
    EXPECT_TRUE(mLogic->mPlayerInputMultiplexer->Hook());
    EXPECT_TRUE(State()->hook);
}

TEST_F(HudControls, ThrottleSliderAndVirtualStickSteerTheAircraft) {
    // Set before Fly opens the HUD, so that it comes up with the virtual stick.
    mLogic->GetProfile().mIsUsingJoystick = true;
    ASSERT_NE(Fly(), nullptr);
    ASSERT_TRUE(driver.IsActive(Control("Joystick")));
    // A long drag that takes the handle to the end of the slider; the input, the aircraft and the
    // slider must all read exactly 1.
    ASSERT_TRUE(driver.Drag(Control("ThrottleSlider/Handle"), {0, 400}));
    driver.Wait(2);
    EXPECT_FLOAT_EQ(mLogic->mPlayerInputMultiplexer->GetThrottle(), 1);
    EXPECT_FLOAT_EQ(State()->throttle, 1);
    EXPECT_FLOAT_EQ(engine::UiDriver::Find(Control("ThrottleSlider"))->GetComponent<engine::Slider>()->value,
                    1);

    // Created before the drag, so that the deflection made during it is recorded. The checks
    // afterwards read peaks and do not depend on where the stick rests by then.
    ControlStateProbe* probe = Probe();
    ASSERT_TRUE(driver.Drag(Control("Joystick"), {100, 100}));
    EXPECT_GT(probe->mAileron, 0.1f);
    EXPECT_GT(probe->mElevator, 0.1f);
}

}  // namespace
