// The mission base with the objects of the shipped flight range: its rings, zone, targets and
// start points, with the player aircraft spawned by the real controller.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Physics.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/aircraft/AircraftStartPoint.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "flight/targets/TargetBase.hpp"
#include "flight/zones/Checkpoint.hpp"
#include "flight/zones/PlayerZoneTrigger.hpp"
#include "framework/messages/Messages.hpp"
#include "missions/MissionBase.hpp"
#include "tests/game/support/ControllerHarness.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;
using V = MissionBase::VISIBILITY;

// Calls the helpers of MissionBase directly on objects of the loaded range and checks what they
// return or change there. This empty subclass is the script they are called on, so the behaviour
// seen is the base's own. The fixture puts it in place of the harness's mission, has the
// controller spawn an aircraft, and keeps that aircraft's transform. Tests that depend on position
// or heading then use Place to set both.
class ZoneMission : public MissionBase {};

class MissionZonesTest : public MissionTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        if (HasFatalFailure()) return;
        // The harness's mission gets a frame to disappear before ZoneMission is created, so the
        // two scripts are not in the scene together.
        engine::Destroy(mMission->GetGameObject());
        Frames(1);
        mScript = GameObject::Create("Mission")->AddComponent<ZoneMission>();
        // Filled before the first frame of the new script and before the spawn below, which needs
        // a start point.
        mScript->mStartPoints = {Start("RunwayStart")};
        Frames(2);
        Select(harness::TEXAN);
        mLogic->SpawnAndSetupPlayerAircraft();
        mLogic->SetMissionReady(true);
        Frames(2);
        ASSERT_NE(mLogic->PlayerAircraft(), nullptr);
        mAircraft = mLogic->PlayerAircraft()->GetTransform();
    }
    static AircraftStartPoint* Start(const char* name) {
        return GameObject::Find(name)->GetComponent<AircraftStartPoint>();
    }
    // The aircraft at `at`, its nose toward `look`.
    void Place(Vector3 at, Vector3 look) {
        mAircraft->SetPosition(at);
        mAircraft->SetForward(look - at);
        // Colliders take over a hand-set transform only at a sync; without it a physics query made
        // right after Place could still find the aircraft at its old position.
        engine::Physics::SyncTransforms();
    }

    ZoneMission* mScript = nullptr;
    engine::Transform* mAircraft = nullptr;
};

TEST_F(MissionZonesTest, PhotoTestOfARingAndAShipReadsAngleRangeAndSea) {
    GameObject* ring = GameObject::Find("Ring1");
    const Vector3 r = ring->GetTransform()->GetPosition();
    struct Case {
        Vector3 at;
        Vector3 look;
        V expected;
    };
    // Sideways offset that turns the nose 40 degrees away at a distance of 1000: 1000 * tan(40°)
    // is about 839.
    const float off40 = 1000 * std::tan(40 * 3.14159265f / 180);
    // With the limit of 1250 used below, 1000 is in range and 1300 is not. In the fourth case the
    // ring is 20 ahead and the aim point 30 to the side, so the nose is about 56 degrees off
    // although the ring is very near. In the last one no direction to the target exists, and that
    // must read as off angle, not as visible.
    const Case cases[] = {
        {r - Vector3(0, 0, 1000), r, V::VISIBLE},
        {r - Vector3(0, 0, 1300), r, V::TOO_FAR},
        {r - Vector3(0, 0, 1000), r + Vector3(off40, 0, 0), V::OFF_ANGLE},
        {r - Vector3(0, 0, 20), r + Vector3(30, 0, 0), V::OFF_ANGLE},  // very close, off the nose
        {r, r + Vector3(0, 0, 100), V::OFF_ANGLE},                     // at the target itself
    };
    for (const Case& c : cases) {
        Place(c.at, c.look);
        EXPECT_EQ(mScript->ObjectInView(ring, 1250), c.expected) << c.at.z;
    }
    // A ship under the sea surface is hidden by the water.
    GameObject* ship = GameObject::Find("TargetShip");
    ship->GetTransform()->SetPosition(ship->GetTransform()->GetPosition() - Vector3(0, 10, 0));
    const Vector3 s = ship->GetTransform()->GetPosition();
    // From 300 up and 900 back the ship is about 949 away and straight ahead, so neither range nor
    // angle can explain the result, only the water.
    Place(s + Vector3(0, 300, -900), s);
    EXPECT_EQ(mScript->ObjectInView(ship, 1250), V::OBSCURED);

    EXPECT_EQ(MissionBase::VisibilityMessage(V::OFF_ANGLE), "FlashWarning/FLASHWARN_1");
    EXPECT_EQ(MissionBase::VisibilityMessage(V::TOO_FAR), "FlashWarning/FLASHWARN_2");
    EXPECT_EQ(MissionBase::VisibilityMessage(V::OBSCURED), "FlashWarning/FLASHWARN_3");
    EXPECT_EQ(MissionBase::VisibilityMessage(V::VISIBLE), "FlashWarning/FLASHWARN_4");
}

TEST_F(MissionZonesTest, PhotoTestOfAMissingKilledOrRemovedTargetReadsNotVisible) {
    GameObject* building = GameObject::Find("TargetBuilding");
    GameObject* vehicle = GameObject::Find("TargetVehicle");
    const Vector3 b = building->GetTransform()->GetPosition();
    // About 608 away and dead ahead, a view that passes on range and angle, so the kill below is
    // what turns the result.
    Place(b + Vector3(0, 100, -600), b);
    EXPECT_EQ(mScript->ObjectInView(nullptr, 1250), V::OFF_ANGLE);

    // Killed by the script: the wreck is no photo.
    mScript->DestroyObject(building);
    EXPECT_EQ(building->GetComponent<DamageTaker>()->GetCurHitPoints(), 0);
    ASSERT_TRUE(building->GetComponent<TargetBase>()->mDestroyed);
    EXPECT_EQ(mScript->ObjectInView(building, 1250), V::OFF_ANGLE);

    // Removed from the scene: a link kept from before reads as gone.
    const engine::Ref<GameObject> link = vehicle;
    // Copied while the vehicle exists, because Place needs the point again after the object is
    // destroyed.
    const Vector3 v = vehicle->GetTransform()->GetPosition();
    Place(v + Vector3(0, 100, -600), v);
    // Proves the view good before the removal; the same placement afterwards differs only in the
    // vehicle being gone.
    EXPECT_EQ(mScript->ObjectInView(link, 1250), V::VISIBLE);
    engine::Destroy(vehicle);
    Frames(1);
    Place(v + Vector3(0, 100, -600), v);
    EXPECT_EQ(mScript->ObjectInView(link, 1250), V::OFF_ANGLE);
}

TEST_F(MissionZonesTest, CamTargetAlongTheNoseWithinRange) {
    EXPECT_EQ(mScript->FirstCamTargetInView(5000), nullptr) << "no such layer";
    constexpr int kLayer = 29;
    // Layer names are static state that outlives this test, so the name is taken back at the end;
    // otherwise a later test would find the layer defined.
    engine::LayerMask::SetLayerName(kLayer, "CamTarget");
    GameObject* building = GameObject::Find("TargetBuilding");
    building->SetLayer(kLayer);
    // The aim point is raised by 5, so the nose line meets the building above its origin. From 800
    // away a range of 1000 reaches it and one of 500 does not.
    const Vector3 b = building->GetTransform()->GetPosition() + Vector3(0, 5, 0);
    Place(b - Vector3(0, 0, 800), b);
    EXPECT_EQ(mScript->FirstCamTargetInView(1000), building);
    EXPECT_EQ(mScript->FirstCamTargetInView(500), nullptr);
    // The look point lies 800 behind the aircraft, so the nose points directly away from a
    // building that is still in range.
    Place(b - Vector3(0, 0, 800), b + Vector3(0, 0, -1600));
    EXPECT_EQ(mScript->FirstCamTargetInView(1000), nullptr);
    engine::LayerMask::SetLayerName(kLayer, "");
}

TEST_F(MissionZonesTest, ScriptDamageKillsThroughArmourAndIgnoresObjectsWithoutHealth) {
    GameObject* vehicle = GameObject::Find("TargetVehicle");
    auto* taker = vehicle->GetComponent<DamageTaker>();
    ASSERT_NE(taker, nullptr);
    // Armour is set so that the kill shows script damage is not held back by it.
    taker->mArmor = 50;
    int kills = 0;
    // The lambda holds a reference to the local `kills`, so the listener must be removed, with the
    // same name, owner and number, before the test returns.
    engine::MessageDispatcher::Instance().AddListener("TRGT_DEST", mLogic, 9,
                                                      [&](const engine::Message&) { ++kills; });
    mScript->DestroyObject(vehicle);
    EXPECT_EQ(taker->GetCurHitPoints(), 0);
    EXPECT_EQ(kills, 1);
    mScript->DestroyObject(GameObject::Find("Ring2"));  // no health: nothing
    mScript->DestroyObject(nullptr);
    EXPECT_EQ(kills, 1);
    engine::MessageDispatcher::Instance().RemoveListener("TRGT_DEST", mLogic, 9);
}

TEST_F(MissionZonesTest, CheckpointModesByObjectNameAndComponent) {
    GameObject* ring1 = GameObject::Find("Ring1");
    GameObject* ring2 = GameObject::Find("Ring2");
    auto* c1 = ring1->GetComponent<Checkpoint>();
    auto* c2 = ring2->GetComponent<Checkpoint>();
    auto* c3 = GameObject::Find("Ring3")->GetComponent<Checkpoint>();
    ASSERT_EQ(c1->Mode(), Checkpoint::MODE::CURRENT);

    // The three calls use the three ways to name a ring: object, name and component. Making Ring3
    // current leaves Ring2 current too, as the base does not keep a single current ring.
    mScript->SetCheckpointNormal(ring1);
    mScript->SetCheckpointCurrent("Ring2");
    mScript->SetCheckpointCurrent(c3);
    EXPECT_EQ(c1->Mode(), Checkpoint::MODE::NORMAL);
    EXPECT_EQ(c2->Mode(), Checkpoint::MODE::CURRENT);
    EXPECT_EQ(c3->Mode(), Checkpoint::MODE::CURRENT);
    mScript->SetCheckpoint("Ring3", Checkpoint::MODE::INACTIVE);
    EXPECT_EQ(c3->Mode(), Checkpoint::MODE::INACTIVE);

    // The course object holds the rings only in its children: nothing changes.
    mScript->SetCheckpointNormal(GameObject::Find("RingCourse"));
    EXPECT_EQ(c2->Mode(), Checkpoint::MODE::CURRENT);
    // An inactive ring is not found by name; by object it is.
    mScript->DisableObject("Ring2");
    EXPECT_FALSE(ring2->ActiveInHierarchy());
    mScript->SetCheckpointNormal("Ring2");
    EXPECT_EQ(c2->Mode(), Checkpoint::MODE::CURRENT);
    // A ring disabled by name cannot be enabled by name again, since the search no longer finds
    // it; a script has to keep the object itself for that.
    mScript->EnableObject("Ring2");
    EXPECT_FALSE(ring2->ActiveInHierarchy()) << "named forms find active objects only";
    mScript->EnableObject(ring2);
    EXPECT_TRUE(ring2->ActiveInHierarchy());
    mScript->SetCheckpointNormal("Ring2");
    EXPECT_EQ(c2->Mode(), Checkpoint::MODE::NORMAL);
    mScript->SetCheckpointCurrent("NoSuchRing");
    // The casts choose the overload, as a bare nullptr would fit more than one pointer type. An
    // unknown name or a null is passed over silently, so returning from these calls is the whole
    // check.
    mScript->SetCheckpointCurrent(static_cast<Checkpoint*>(nullptr));
    mScript->EnableObject(static_cast<GameObject*>(nullptr));
}

TEST_F(MissionZonesTest, IndicatorModesReachTargetAndZoneMarkers) {
    auto* target = GameObject::Find("TargetBuilding")->GetComponent<TargetBase>();
    auto* zone = GameObject::Find("PlayerZone")->GetComponent<PlayerZoneTrigger>();
    ASSERT_TRUE(target->mTargetIndicator);
    ASSERT_TRUE(zone->mTargetIndicator);
    struct Case {
        std::function<void(MissionBase&, GameObject*)> op;
        TargetIndicator2::MODE mode;
    };
    // Off, on and auto follow each other on the same two markers, so each step has to change the
    // mode the previous one left.
    const Case cases[] = {
        {[](MissionBase& m, GameObject* go) { m.TargetIndicatorOff(go); },
         TargetIndicator2::MODE::ALWAYS_OFF},
        {[](MissionBase& m, GameObject* go) { m.TargetIndicatorOn(go); }, TargetIndicator2::MODE::ALWAYS_ON},
        {[](MissionBase& m, GameObject* go) { m.TargetIndicatorAuto(go); }, TargetIndicator2::MODE::AUTO},
    };
    for (const Case& c : cases) {
        c.op(*mScript, target->GetGameObject());
        c.op(*mScript, zone->GetGameObject());
        EXPECT_EQ(target->mTargetIndicator->mMode, c.mode);
        EXPECT_EQ(zone->mTargetIndicator->mMode, c.mode);
    }
    mScript->TargetIndicatorOff(nullptr);
    mScript->TargetIndicatorOff(GameObject::Find("Ring1"));  // no marker: nothing
}

TEST_F(MissionZonesTest, LandedNeedsTheZoneALowThrottleAndAStoppedAircraft) {
    AircraftBase* aircraft = mLogic->PlayerAircraft();
    aircraft->SetThrottle(0);
    // The aircraft gets up to 500 frames to slow down; the loop leaves early at 1.5, and the
    // assertions below catch a run that used up its frames.
    for (int i = 0; i < 500 && aircraft->Airspeed() > 1.5f; ++i)
        Frames(1);
    ASSERT_GE(aircraft->Airspeed(), 0);
    ASSERT_LE(aircraft->Airspeed(), 1.5f) << "comes to a stop on the runway";
    // 0.2 is still low enough and 0.21 is not. No frame runs between these checks, so the speed
    // stays the same and only the throttle or the zone argument decides.
    aircraft->SetThrottle(0.2f);
    EXPECT_TRUE(mScript->LandedInZone(true));
    EXPECT_FALSE(mScript->LandedInZone(false));
    aircraft->SetThrottle(0.21f);
    EXPECT_FALSE(mScript->LandedInZone(true));
}

TEST_F(MissionZonesTest, StartPointSearchesOverTheShippedStartPoints) {
    AircraftStartPoint* runway = Start("RunwayStart");
    AircraftStartPoint* carrier = Start("CarrierApproach");
    AircraftStartPoint* sea = Start("SeaStart");
    // The carrier is listed twice on purpose: a duplicate must disturb neither the nearest search
    // nor the draw.
    mScript->mStartPoints = {runway, carrier, sea, carrier};
    for (AircraftStartPoint* p : {runway, carrier, sea}) {
        const Vector3 at = p->GetTransform()->GetPosition() + Vector3(10, 0, 0);
        Place(at, at + Vector3(0, 0, 1));
        EXPECT_EQ(mScript->FindNearestStartPoint(), p) << p->GetGameObject()->GetName();
    }
    std::set<AircraftStartPoint*> drawn;
    // If the draw is even over the four entries, an entry listed once is missed 200 times with a
    // chance of 0.75^200, so the set is as good as certain to fill.
    for (int i = 0; i < 200; ++i)
        drawn.insert(mScript->GetRandomStartPoint());
    EXPECT_EQ(drawn, (std::set<AircraftStartPoint*>{runway, carrier, sea}));

    mScript->mStartPoints = {sea};
    EXPECT_EQ(mScript->FindNearestStartPoint(), sea);
    EXPECT_EQ(mScript->GetRandomStartPoint(), sea);
    mScript->mStartPoints.clear();
    EXPECT_EQ(mScript->FindNearestStartPoint(), nullptr);
    EXPECT_EQ(mScript->GetRandomStartPoint(), nullptr);
}

TEST_F(MissionZonesTest, PlayAreaTestsOffLetThePlayerLeaveCrashAndLoseHealth) {
    // A bare object is enough, because the mission goes by the zone's name.
    GameObject* legal = GameObject::Create("LegalArea");
    GameObject* player = mLogic->PlayerAircraft()->GetGameObject();
    mScript->EnablePlayAreaTests(false);
    MsgPlyrExitZone::Send(player, legal);
    MsgPlayerCrashed::Send(player, nullptr);
    MsgPlayerDamaged::Send(player, 0);
    EXPECT_FALSE(mScript->EndingStarted());

    mScript->EnablePlayAreaTests(true);
    // The exit has to be sent again: the one ignored while the tests were off is not made up for
    // when they are switched on.
    MsgPlyrExitZone::Send(player, legal);
    EXPECT_TRUE(mScript->EndingStarted());
    EXPECT_EQ(mScript->GetFailState(), FailState::OUTOFBOUNDS);
}

}  // namespace
