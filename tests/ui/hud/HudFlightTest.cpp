// The HUD over a real flight on the shipped range: the instruments read the aircraft (altitude in
// feet, airspeed in knots, the stall instrument near the stall, the brake button after lift-off),
// the mission clock counts on the game clock, the reticle and fire icon follow the shipped weapon
// packages, the direction ring points at targets around the aircraft and a target's health bar
// sits over it on the main camera's screen.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/core/Instantiate.hpp"
#include "engine/core/Resources.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "flight/targets/HealthBar.hpp"
#include "flight/targets/TargetBase.hpp"
#include "flight/weapons/AircraftWeaponSystem.hpp"
#include "flight/weapons/WeaponPackage.hpp"
#include "framework/messages/Messages.hpp"
#include "framework/widgets/GameObjectSelector.hpp"
#include "tests/flight/support/TestPilot.hpp"
#include "tests/ui/hud/support/HudTest.hpp"
#include "ui/hud/aids/HudGroundReticle.hpp"
#include "ui/hud/aids/HudRadialDirIndicator2.hpp"
#include "ui/hud/instruments/HudClock.hpp"
#include "ui/hud/instruments/HudFireButton.hpp"

namespace {

using Cat = PurchasablesInfo::CATEGORIES;

// The handler is registered by address and so captures nothing, which is why the count lives at
// file scope. A test that uses it has to zero it first.
int gTimerExpired = 0;
void CountTimerExpired(const engine::Message&) {
    ++gTimerExpired;
}

class HudFlight : public HudTest {
protected:
    // Both helpers read through Hud(), so they take the same paths as the taps and drags in the
    // tests and always look at the live widget rather than at a cached pointer.
    std::string Text(const std::string& path) const { return engine::UiDriver::GetText(Hud(path)); }
    bool Active(const std::string& path) const { return engine::UiDriver::IsActive(Hud(path)); }
    // Call this after Fly(), since it needs the aircraft and wires the pilot to the multiplexer
    // that the HUD controls also feed. The pilot is a component on its own new object, so the
    // caller must not delete the pointer.
    TestPilot* Pilot(NimboFlightModel* aircraft) {
        auto* pilot = engine::GameObject::Create("Pilot")->AddComponent<TestPilot>();
        pilot->mMux = mLogic->mPlayerInputMultiplexer.Get();
        pilot->mAircraft = aircraft;
        return pilot;
    }
};

// The trailing slash is part of the constant, because instrument names are appended directly, as
// in kInstruments + "Altitude". kBrake is already a complete path.
const std::string kInstruments = "Hud2D/SafeZone/Gameplay/Instruments/";
const std::string kBrake = "Hud2D/SafeZone/Gameplay/Controls/BtnBrake";

// One flight runs through three phases, and each starts from the state the one before left behind:
// the stopwatch started on the ground is read in the climb, and the stall needs the height that
// the climb gained.
TEST_F(HudFlight, InstrumentsFollowATakeOffAClimbAndAStall) {
    NimboFlightModel* aircraft = Fly();
    ASSERT_NE(aircraft, nullptr);
    ASSERT_TRUE(driver.Drag(Hud("Hud2D/SafeZone/Gameplay/Controls/ThrottleSlider/Handle"), {0, 400}));
    TestPilot* pilot = Pilot(aircraft);
    hud->mHudClock->StartStopwatch();
    hud->mHudClock->Show();
    EXPECT_TRUE(Active(kBrake)) << "on the ground, gear down";

    // Take-off: the brake button stays 2 s (UI clock) after the wheels leave the ground.
    float t = 0, lastOnWheels = 0, hiddenAt = -1;
    // With a condition, FlyFrames returns the time at which it came true, so a result below the
    // limit means it did. The limit is in seconds: the brake delay of 2 s alone takes 100 calls at
    // 0.02 s, more than 60.
    ASSERT_LT(FlyFrames(rt, 60,
                        [&] {
                            t += 0.02f;
                            // Overwritten for as long as the wheels touch, so a bounce before the
                            // button hides moves the start of the measurement to the last contact.
                            // hiddenAt in contrast keeps its first value, which the initial -1
                            // marks as not yet set.
                            if (aircraft->WheelsOnGround()) lastOnWheels = t;
                            if (hiddenAt < 0 && !Active(kBrake)) hiddenAt = t;
                            // The run ends on OnGround(), not on WheelsOnGround(). The button has
                            // to vanish before that turns false; otherwise hiddenAt is still -1
                            // and the difference checked below comes out negative.
                            return !aircraft->OnGround();
                        }),
              60)
        << "never left the ground";
    // The pilot is switched on after lift-off. Negative pitch raises the nose: -10 gives the climb
    // here, and -45 is the stick held back for the stall.
    pilot->mFly = true;
    pilot->mPitch = -10;
    // With the last wheel contact at 8.00 and the button gone at 10.00 the difference is 2.00. The
    // tolerance of 0.05 allows two steps of 0.02 either way.
    EXPECT_NEAR(hiddenAt - lastOnWheels, 2.0f, 0.05f);
    EXPECT_FLOAT_EQ(controls->mWheelBrake, 0);

    // Climbing: the readouts show the aircraft's height in feet and speed in knots, truncated.
    ASSERT_LT(FlyFrames(rt, 120, [&] { return aircraft->Agl() > 400; }), 120);
    // The condition stops the run as soon as the aircraft passes 400. One more step lets the HUD
    // draw from the state that the next lines read.
    FlyFrames(rt, 1);
    // The expected text takes the model's number without a conversion factor and drops the
    // fraction, so a height of 412.9 must read "412 ft", not "413 ft".
    EXPECT_EQ(Text(kInstruments + "Altitude"), std::to_string(static_cast<int>(aircraft->Agl())) + " ft");
    EXPECT_EQ(Text(kInstruments + "Airspeed"),
              std::to_string(static_cast<int>(aircraft->Airspeed())) + " kts");
    EXPECT_GT(aircraft->Airspeed(), 50);
    EXPECT_EQ(Text(kInstruments + "Compass"), "N") << "the compass runs by itself";
    const float clock = hud->mHudClock->GetTime();
    // The stopwatch has run since before the take-off roll, so it must be well past zero. Without
    // this bound a clock stuck at zero could still match its own formatted text on the next line.
    EXPECT_GT(clock, 10);
    EXPECT_EQ(Text(kInstruments + "Clock/Text"), HudClock::FormatTime(clock, false));
    EXPECT_FALSE(Active(kInstruments + "StallWarning2/Warning"));

    // Throttle cut and the stick held back: the stall instrument warns near the stall.
    ASSERT_TRUE(driver.Drag(Hud("Hud2D/SafeZone/Gameplay/Controls/ThrottleSlider/Handle"), {0, -400}));
    EXPECT_FLOAT_EQ(mLogic->mPlayerInputMultiplexer->GetThrottle(), 0);
    pilot->mHoldAltitude = false;
    pilot->mPitch = -45;
    // Latched during the run, because the approaching light goes out when the warning comes on.
    // Looking at it after the loop would find it dark, as the last check of this test expects.
    bool approached = false;
    const float stallTime = FlyFrames(rt, 60, [&] {
        approached = approached || Active(kInstruments + "StallWarning2/Approaching");
        // The instrument works on the ratio to the critical angle, not on degrees: 15.7 against a
        // critical 16 is 0.981 and ends the run, 15.5 is 0.969 and does not. The absolute value
        // also lets a negative angle count.
        return std::fabs(aircraft->mAoA / aircraft->mAoACritical) > 0.975f;
    });
    ASSERT_LT(stallTime, 60) << "the aircraft reached the stall";
    // The instrument stays dark near the ground, whatever the angle. Checking the height first
    // keeps a stall reached too low from looking like a broken warning light.
    ASSERT_GT(aircraft->Agl(), 250);
    FlyFrames(rt, 1);
    EXPECT_TRUE(approached);
    EXPECT_TRUE(Active(kInstruments + "StallWarning2/Warning"));
    EXPECT_FALSE(Active(kInstruments + "StallWarning2/Approaching"));
}

TEST_F(HudFlight, TheMissionClockCountsOnTheGameClockAndExpiresOnce) {
    ASSERT_NE(Fly(), nullptr);
    // The counter outlives a test, so a repeated run in the same process would otherwise start
    // from the old count.
    gTimerExpired = 0;
    // Nothing between here and the matching Remove may be an ASSERT: a failing one returns from
    // the test at once and would leave the handler registered for the tests that follow.
    MsgTimerExpired::Add(&CountTimerExpired);
    HudClock* clock = hud->mHudClock.Get();
    clock->StartCountdown(2);
    clock->Show();
    EXPECT_FALSE(Active(kInstruments + "Clock/HourGlass")) << "Show hides a countdown's hourglass";
    // Starting again brings the hourglass back and sets the full 2 s, so the times and the single
    // expiry checked below belong to this second start.
    clock->StartCountdown(2);
    EXPECT_TRUE(Active(kInstruments + "Clock/HourGlass"));
    FlyFrames(rt, 1);
    mLogic->SetTimeScale(0);  // paused: the countdown stands still
    FlyFrames(rt, 3);
    // Read a few frames after the pause, so the frame in which the scale changes cannot count as
    // running time. The long run that follows would have used up the remaining seconds if the
    // clock ignored the time scale.
    const float paused = clock->GetTime();
    FlyFrames(rt, 50);
    EXPECT_FLOAT_EQ(clock->GetTime(), paused);
    mLogic->SetTimeScale(1);
    // Long enough to run well past zero, so a count of one shows that expiry is not sent again
    // while the clock stands at "0:00".
    FlyFrames(rt, 200);
    MsgTimerExpired::Remove(&CountTimerExpired);
    EXPECT_EQ(gTimerExpired, 1);
    EXPECT_TRUE(clock->IsExpired());
    EXPECT_EQ(Text(kInstruments + "Clock/Text"), "0:00");
}

// The reticle, fire icon and ground reticle for each weapon category.
struct WeaponRow {
    int category;
    // Name of the node below the Reticles path that must be active. The other names in kReticles
    // must then be inactive.
    const char* reticle;
    const char* icon;  // nullptr: the empty icon
    // Whether the reticle on the ground is active after the switch. For torpedoes this depends on
    // the row before, not on the category.
    bool ground;
};
// The rows run in this order on one aircraft, and the order is part of the test. Torpedoes leave
// the ground reticle alone, so their two rows expect false after rockets and true after bombs. The
// closing guns row checks that it goes away again after depth charges.
const WeaponRow kWeaponTable[] = {
    {Cat::GUNS, "ReticleGun", "IconGun", false},
    {Cat::DROPS, "ReticleDrop", "IconDrop", false},
    {Cat::CAMERA, "ReticleCamera", "IconCamera", false},
    {Cat::ROCKETS, "ReticleRocket", "IconRocket", false},
    {Cat::TORPEDOS, "ReticleTorpedo", "IconTorpedo", false},  // left as it was: hidden after rockets
    {Cat::BOMBS, "ReticleBomb", "IconBomb", true},
    {Cat::TORPEDOS, "ReticleTorpedo", "IconTorpedo", true},  // left as it was: shown after bombs
    {Cat::DEPTHCHARGES, "ReticleDepthCharge", "IconDepthCharge", true},
    {Cat::GUNS, "ReticleGun", "IconGun", false},
};
// Has to contain every reticle name used in the table, since names missing here are not checked.
// ReticleNone appears in no row and must therefore stay hidden for each of them.
const char* const kReticles[] = {"ReticleNone",    "ReticleGun",         "ReticleBomb",   "ReticleRocket",
                                 "ReticleTorpedo", "ReticleDepthCharge", "ReticleCamera", "ReticleDrop"};
const char* const kIcons[] = {"IconGun",  "IconBomb",   "IconRocket",     "IconTorpedo",
                              "IconDrop", "IconCamera", "IconDepthCharge"};

TEST_F(HudFlight, ReticleAndFireIconFollowTheShippedWeaponPackages) {
    // Ownership comes before Fly() because the aircraft is fitted out from it. The next test owns
    // no gun and gets a gun package with no weapon in it.
    Own({14011000, 15011000, 22011000, 16011000, 21011000});
    AircraftBase* aircraft = Fly(harness::WILDCAT);
    ASSERT_NE(aircraft, nullptr);
    AircraftWeaponSystem* weapons = aircraft->GetWeaponSystem();
    for (const char* resource : {"Weapons/TorpedoBomber/Torpedos1", "Weapons/DiveBomber/DepthCharges1"}) {
        engine::GameObject* tmpl = engine::Resources::LoadTemplate(resource);
        ASSERT_NE(tmpl, nullptr) << resource;
        // A copy is attached, not the loaded template, and it becomes a child of the aircraft.
        // With these two packages the table can also switch to torpedoes and depth charges.
        weapons->AddWeaponPackage(
            engine::Instantiate(tmpl, aircraft->GetTransform())->GetComponent<WeaponPackage>());
    }
    const std::string reticles = "Hud2D/SafeZone/Reticles/";
    const std::string fire = "Hud2D/SafeZone/Gameplay/Controls/BtnFire/";
    for (const WeaponRow& row : kWeaponTable) {
        weapons->SetWeapon(row.category);
        // Stops here if the switch did not take place, as the widgets would then be compared with
        // the wrong row.
        ASSERT_EQ(weapons->GetActiveWeaponPackage()->GetCategory(), row.category);
        driver.Wait(2);
        // Comparing the active flag with the name match tests both directions at once: for guns,
        // ReticleGun must be active and the seven others must not.
        for (const char* r : kReticles)
            EXPECT_EQ(Active(reticles + r), std::string(r) == row.reticle) << row.category << " " << r;
        for (const char* i : kIcons)
            EXPECT_EQ(Active(fire + i), std::string(i) == row.icon) << row.category << " " << i;
        EXPECT_EQ(hud->mHudGroundReticle->GetGameObject()->ActiveSelf(), row.ground) << row.category;
    }
    // The ground reticle is fed the impact point every frame while shown.
    weapons->SetWeapon(Cat::BOMBS);
    driver.Wait(2);
    EXPECT_EQ(hud->mHudGroundReticle->ImpactPoint(), aircraft->GetCCIP());
    // The weapon button cycles packages as a person taps it.
    const int before = weapons->mCurWeaponIndex;
    ASSERT_TRUE(driver.Tap(Hud("Hud2D/SafeZone/Gameplay/Controls/BtnWeapon")));
    // The modulo covers the wrap: with five packages, index 4 goes back to 0.
    EXPECT_EQ(weapons->mCurWeaponIndex, (before + 1) % weapons->GetNumWeaponPackages());
}

TEST_F(HudFlight, AGunPackageWithoutGunsShowsTheEmptyIconAndNoCount) {
    AircraftBase* aircraft = Fly(harness::WILDCAT);  // no gun owned: the empty gun package
    ASSERT_NE(aircraft, nullptr);
    ASSERT_EQ(aircraft->GetWeaponSystem()->GetActiveWeapon(), nullptr);
    EXPECT_TRUE(hud->mHudFireButton->IsEmpty());
    EXPECT_TRUE(Active("Hud2D/SafeZone/Reticles/ReticleNone"));
    // The label's enabled flag is tested and not the node's active state, because SetAmmoCount
    // hides the count by disabling the label.
    EXPECT_FALSE(engine::UiDriver::Find(Hud("Hud2D/SafeZone/Gameplay/Controls/BtnFire/Quantity"))
                     ->GetComponent<engine::TextLabel>()
                     ->GetEnabled());
}

TEST_F(HudFlight, TheRingPointsAtTargetsAroundTheViewpoint) {
    ASSERT_NE(Fly(), nullptr);
    driver.Wait(2);
    engine::Transform* view = hud->mHudRadialDirIndicator2->mPlayer.Get();
    ASSERT_NE(view, nullptr) << "the reset gives the ring the player camera";
    // Offsets are in the viewpoint's own axes, x to the right and z ahead, so "Left" is to the
    // left whichever way the aircraft is heading.
    auto place = [&](const char* name, engine::Vector3 local) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(view->TransformPoint(local));
        return go->GetTransform();
    };
    engine::Transform* ahead = place("Ahead", {0, 0, 800});
    // Same direction as "Below" but at 100 instead of 600, so the distance limit of 120 alone
    // explains why one pointer hides and the other shows.
    engine::Transform* near = place("Near", {0, -100, 0});
    engine::Transform* below = place("Below", {0, -600, 0});
    engine::Transform* left = place("Left", {-600, 0, 0});
    hud->DirectionPointerShow(true);
    // The order fixes the slots that the end of the test relies on: ahead 0, near 1, below 2, left
    // 3.
    for (engine::Transform* t : {ahead, near, below, left})
        hud->DirectionPointerAdd(t, engine::Color(0, 1, 0, 1));
    // The viewpoint moves with the aircraft only late in the frame: place the targets again after it.
    HudRadialDirIndicator2* ring = hud->mHudRadialDirIndicator2.Get();
    driver.Wait(1);
    // Usable only while the target is in the ring, since FindTarget gives -1 for an unknown one.
    auto pointer = [&](engine::Transform* t) { return ring->PointerAt(ring->FindTarget(t)); };
    EXPECT_FALSE(pointer(ahead)->GetGameObject()->ActiveSelf()) << "in the view cone";
    EXPECT_FALSE(pointer(near)->GetGameObject()->ActiveSelf()) << "closer than 120";
    ASSERT_TRUE(pointer(below)->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(pointer(left)->GetGameObject()->ActiveSelf());
    // The angle grows counter-clockwise from the top of the ring, so left is 90 and straight down
    // is 180.
    EXPECT_NEAR(std::fabs(pointer(below)->GetTransform()->GetLocalEulerAngles().z - 180), 0, 5);
    EXPECT_NEAR(pointer(left)->GetTransform()->GetLocalEulerAngles().z, 90, 5);
    EXPECT_EQ(pointer(left)->GetComponentInChildren<engine::Image>(true)->color, engine::Color(0, 1, 0, 1));

    // A destroyed target loses its pointer in the same frame; one gone without a word as well.
    MsgTargetDestroyed::Send(below->GetGameObject());
    EXPECT_EQ(ring->FindTarget(below), -1);
    // Fetched before the target is destroyed, because afterwards the ring no longer finds it and
    // the pointer could not be looked up.
    engine::RectTransform* leftPointer = pointer(left);
    engine::DestroyImmediate(left->GetGameObject());
    driver.Wait(1);
    EXPECT_FALSE(leftPointer->GetGameObject()->ActiveSelf());
    EXPECT_EQ(ring->FindFreeSlot(), 2) << "the slots of both are free again";
    // Freeing slots 2 and 3 does not move the remaining targets, so near is still in slot 1.
    EXPECT_EQ(ring->FindTarget(near), 1);
}

TEST_F(HudFlight, AHealthBarSitsOverItsTargetOnTheMainCameraAndHidesBehindIt) {
    NimboFlightModel* aircraft = Fly();
    ASSERT_NE(aircraft, nullptr);
    engine::GameObject* building = engine::GameObject::Find("TargetBuilding");
    ASSERT_NE(building, nullptr);
    TargetBase* target = building->GetComponent<TargetBase>();
    DamageTaker* taker = building->GetComponent<DamageTaker>();
    ASSERT_TRUE(target && taker);
    // A quarter of the hit points, whatever the building has: of 200 it takes 50, and 150 / 200
    // gives the fill of 0.75 checked below.
    taker->DoDamage(taker->HitPoints() * 0.25f, nullptr, nullptr, ProjectileType::BULLET, true);
    driver.Wait(1);
    HealthBar* bar = target->mHealthBar.Get();
    ASSERT_NE(bar, nullptr) << "a damaged target shows its bar";
    EXPECT_NEAR(bar->mFullBar->fillAmount, 0.75f, 1e-3f);
    engine::Camera* cam = engine::Camera::Main();
    ASSERT_NE(cam, nullptr);
    // Look at the target: the bar sits at its projected point raised by the offsets.
    cam->GetTransform()->SetPosition(building->GetTransform()->GetPosition() + engine::Vector3(0, 50, -300));
    // Aimed after the camera has been moved, as the direction depends on where it stands.
    cam->GetTransform()->LookAt(building->GetTransform());
    // Called directly instead of running a frame, so the bar is placed with the camera as set
    // here, before the flight can move it.
    bar->LateUpdate();
    // The two offsets apply in different spaces: mYOffset raises the point in the world before
    // projection, mScreenOffset is added to the projected result.
    const engine::Vector3 sp = cam->WorldToScreenPoint(building->GetTransform()->GetPosition() +
                                                       engine::Vector3(0, bar->mYOffset, 0));
    EXPECT_TRUE(bar->mFullBar->GetEnabled());
    EXPECT_NEAR(bar->GetTransform()->GetPosition().x, sp.x + bar->mScreenOffset.x, 0.01f);
    EXPECT_NEAR(bar->GetTransform()->GetPosition().y, sp.y + bar->mScreenOffset.y, 0.01f);
    // Turned away: hidden.
    cam->GetTransform()->LookAt(building->GetTransform()->GetPosition() + engine::Vector3(0, 50, -1000));
    // The camera stands at z -300 from the building and now faces z -1000, which puts the building
    // behind it.
    bar->LateUpdate();
    EXPECT_FALSE(bar->mFullBar->GetEnabled());
    EXPECT_FALSE(bar->mBackground->GetEnabled());

    // A bar whose target has gone hides instead of staying where it was.
    cam->GetTransform()->LookAt(building->GetTransform());
    bar->LateUpdate();
    // Confirms that the bar is visible again, so its hiding below can only come from the lost
    // target and not from the earlier turn.
    ASSERT_TRUE(bar->mFullBar->GetEnabled());
    bar->mAttachTo.Reset();
    bar->LateUpdate();
    EXPECT_FALSE(bar->mFullBar->GetEnabled());
}

}  // namespace
