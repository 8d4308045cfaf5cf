// Smoke flights: shipped campaign missions loaded through the launch screens and flown by the
// scripted pilot from their shipped plans, with the real controller, mission script, flight model,
// weapons and projectiles. Each flight prints its course time (the HUD clock when the script
// stops it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/FlightTranscript.hpp"
#include "app/MainJob.hpp"
#include "app/ScriptedPilot.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneQuery.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "framework/core/ZennTime.hpp"
#include "game/stats/PlayerStat.hpp"
#include "missions/MissionBase.hpp"
#include "tests/missions/scenes/ShippedWorldTest.hpp"
#include "ui/hud/MenuGameRunning.hpp"
#include "ui/hud/instruments/HudClock.hpp"

namespace {

constexpr uint32_t kTrainerBombs = 15001000;  // the Trainer's first bombs in the shipped shop

class PilotSmoke : public ShippedWorldTest {
protected:
    PilotSmoke() { mShippedCatalogues = true; }
    void TearDown() override {
        // A failed flight shows what happened on the way.
        if (HasFailure() && transcript)
            for (const std::string& line : transcript->mLines)
                if (line.find("TRGT_HIT") == std::string::npos) std::printf("%s\n", line.c_str());
        ShippedWorldTest::TearDown();
    }
    // The catalogue mission loaded, its flight started, and the pilot flying the scene's plan until
    // the mission's ending begins, the aircraft is lost or the time is up. False when the flight
    // did not start.
    bool FlyMission(const std::string& uuid, const std::string& scene, float seconds = 400,
                    const std::function<void(ScriptedPilot&)>& adjust = nullptr) {
        if (!LoadMission(uuid)) return false;
        mission = engine::FindInLiveScenes<MissionBase>();
        if (!mission) return false;
        for (int i = 0; i < 1000 && mission->GetMissionPhase() != MissionBase::PHASE::RUNNING; ++i)
            driver.Wait(1);
        if (mission->GetMissionPhase() != MissionBase::PHASE::RUNNING) return false;
        aircraft = mLogic->PlayerAircraft()->GetComponent<NimboFlightModel>();
        engine::GameObject* go = engine::GameObject::Create("Pilot");
        transcript = go->AddComponent<FlightTranscript>();
        transcript->mPrint = false;
        transcript->mPlayer = aircraft->GetGameObject();
        pilot = go->AddComponent<ScriptedPilot>();
        if (!pilot->LoadPlan(scene)) return false;
        if (adjust) adjust(*pilot);
        pilot->Fly(aircraft, mLogic->mPlayerInputMultiplexer.Get());
        int noted = -1;
        for (float t = 0; t < seconds; t += 0.02f) {
            driver.Wait(1);
            if (pilot->mLeg != noted) {
                // Where a ring was passed, for the transcript of a failed flight.
                const PilotLeg* old = noted >= 0 ? &pilot->mLegs[static_cast<size_t>(noted)] : nullptr;
                const engine::GameObject* ring =
                    old && old->mRing ? engine::GameObject::Find(old->mTarget) : nullptr;
                if (ring) {
                    const engine::Vector3 d = aircraft->GetPosition() - ring->GetTransform()->GetPosition();
                    char line[160];
                    std::snprintf(line, sizeof line, "%s passed %.1f m off its centre in x, %.1f m in height",
                                  old->mTarget.c_str(), static_cast<double>(d.x), static_cast<double>(d.y));
                    transcript->Note(line);
                }
                noted = pilot->mLeg;
                if (const PilotLeg* leg = pilot->CurrentLeg()) {
                    const engine::Vector3 p = aircraft->GetPosition();
                    char at[80];
                    std::snprintf(at, sizeof at, " at %.0f, %.0f, %.0f", static_cast<double>(p.x),
                                  static_cast<double>(p.y), static_cast<double>(p.z));
                    transcript->Note("leg " + leg->mName + at);
                }
            }
            HudClock* clock = mission->mMgr ? mission->mMgr->mHudClock.Get() : nullptr;
            if (clock && courseTime < 0 && !clock->IsRunning() && clock->GetTime() > 0)
                courseTime = clock->GetTime();
            if (mission->EndingStarted() || !mLogic->PlayerAircraft() ||
                aircraft->GetCrashState() != AircraftBase::CrashState::NONE)
                break;
        }
        driver.Wait(50 * 12);  // the stars of the ending, 3.15 s apart
        std::printf("[ course ] %s flown in %.2f s (pilot leg %d of %zu, %d timed out)\n", scene.c_str(),
                    static_cast<double>(courseTime), pilot->mLeg + 1, pilot->mLegs.size(), pilot->mTimedOut);
        return true;
    }
    std::vector<int> Stars() const {
        std::vector<int> out;
        const PlayerStat* stat = mLogic->GetGameObject()->GetComponent<PlayerStat>();
        for (int i = 0; stat && i < 5; ++i)
            if (stat->mMissionStars[static_cast<size_t>(i)]) out.push_back(i + 1);
        return out;
    }

    MissionBase* mission = nullptr;
    NimboFlightModel* aircraft = nullptr;
    ScriptedPilot* pilot = nullptr;
    FlightTranscript* transcript = nullptr;
    float courseTime = -1;
};

// Take-off, the tower buzzed on the climb, both waypoints and the final checkpoint inside 80 s.
TEST_F(PilotSmoke, Mission0101IsFlownToAllItsStars) {
    Profile& profile = mLogic->GetProfile();  // as the first-flight questions leave it for a newcomer
    profile.mDiffMode = Profile::CASUAL;
    profile.mAutoAim = profile.mAutoGearUp = true;
    ASSERT_TRUE(FlyMission("m0101", "Mission0101"));
    EXPECT_EQ(aircraft->GetCrashState(), AircraftBase::CrashState::NONE);
    EXPECT_EQ(pilot->mTimedOut, 0);
    EXPECT_EQ(Stars(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_GT(courseTime, 0);
}

// A free flight left in the air (its aircraft climbing away at full throttle) and then mission 0101
// in the same game: the new flight has the only aircraft in the world and earns the same four
// stars as a first flight does.
TEST_F(PilotSmoke, Mission0101AfterAFreeFlightIsFlownToAllItsStars) {
    Profile& profile = mLogic->GetProfile();
    profile.mDiffMode = Profile::CASUAL;
    profile.mAutoAim = profile.mAutoGearUp = true;
    ASSERT_TRUE(LoadMission("ff01"));
    MissionBase* freeFlight = engine::FindInLiveScenes<MissionBase>();
    ASSERT_NE(freeFlight, nullptr);
    for (int i = 0; i < 1000 && freeFlight->GetMissionPhase() != MissionBase::PHASE::RUNNING; ++i)
        driver.Wait(1);
    ASSERT_EQ(freeFlight->GetMissionPhase(), MissionBase::PHASE::RUNNING);
    auto* earlier = mLogic->PlayerAircraft()->GetComponent<NimboFlightModel>();
    engine::GameObject* earlierPilot = engine::GameObject::Create("EarlierPilot");
    ScriptedPilot* loop = earlierPilot->AddComponent<ScriptedPilot>();
    loop->mLegs = MainJob::FreeFlightTrack(earlier->GetPosition(), earlier->GetHeadingInDegrees());
    loop->Fly(earlier, mLogic->mPlayerInputMultiplexer.Get());
    driver.Wait(50 * 40);
    ASSERT_FALSE(earlier->OnGround()) << "the free flight is in the air when it is left";
    engine::Destroy(earlierPilot);

    size_t inTheWorld = 0;
    ASSERT_TRUE(FlyMission("m0101", "Mission0101", 400, [&](ScriptedPilot&) {
        inTheWorld = engine::FindAllInLiveScenes<NimboFlightModel>().size();
    }));
    EXPECT_EQ(inTheWorld, 1u) << "aircraft in the world as the mission starts";
    EXPECT_EQ(aircraft->GetCrashState(), AircraftBase::CrashState::NONE);
    EXPECT_EQ(pilot->mTimedOut, 0);
    EXPECT_EQ(Stars(), (std::vector<int>{1, 2, 3, 4}));
}

// The same course flown slowly (40 m/s through the checkpoints) still reaches the final
// checkpoint and buzzes the tower, but misses the 80 s star (it keeps the 90 s one).
TEST_F(PilotSmoke, Mission0101FlownSlowlyMissesTheFastStar) {
    ASSERT_TRUE(FlyMission("m0101", "Mission0101", 400, [](ScriptedPilot& p) {
        for (PilotLeg& leg : p.mLegs)
            if (leg.mRing) leg.mSpeed = 40;
    }));
    EXPECT_EQ(aircraft->GetCrashState(), AircraftBase::CrashState::NONE);
    EXPECT_EQ(Stars(), (std::vector<int>{1, 2, 3}));
    EXPECT_GT(courseTime, 80);
}

// Take-off, the tower buzzed on the climb-out, the six checkpoints and the final one inside 75 s.
TEST_F(PilotSmoke, Mission0102IsFlownToAllItsStars) {
    ASSERT_TRUE(FlyMission("m0102", "Mission0102"));
    EXPECT_EQ(aircraft->GetCrashState(), AircraftBase::CrashState::NONE);
    EXPECT_EQ(pilot->mTimedOut, 0);
    EXPECT_EQ(Stars(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_GT(courseTime, 0);
}

// The same plan flown slowly (the checkpoints at 80 % throttle) still buzzes the tower and reaches
// the final checkpoint, but misses the 75 s star (it keeps the 110 s one).
TEST_F(PilotSmoke, Mission0102FlownSlowlyMissesTheFastStar) {
    ASSERT_TRUE(FlyMission("m0102", "Mission0102", 400, [](ScriptedPilot& p) {
        for (PilotLeg& leg : p.mLegs)
            if (leg.mRing) leg.mThrottle = 0.8f;
    }));
    EXPECT_EQ(aircraft->GetCrashState(), AircraftBase::CrashState::NONE);
    EXPECT_EQ(Stars(), (std::vector<int>{1, 2, 3}));
    EXPECT_GT(courseTime, 75);
}

// Without the buzz the checkpoints alone never take the aircraft through the tower's zone.
TEST_F(PilotSmoke, Mission0102WithoutTheBuzzMissesTheTowerStar) {
    ASSERT_TRUE(FlyMission("m0102", "Mission0102", 400, [](ScriptedPilot& p) {
        std::erase_if(p.mLegs, [](const PilotLeg& leg) { return leg.mTarget == "BuzzTowerTrigger"; });
    }));
    EXPECT_EQ(aircraft->GetCrashState(), AircraftBase::CrashState::NONE);
    EXPECT_EQ(pilot->mTimedOut, 0);
    EXPECT_EQ(Stars(), (std::vector<int>{1, 2, 4}));
}

// The three primary balloons shot down in their order, then the final checkpoint.
TEST_F(PilotSmoke, Mission0103ShootsDownThePrimaryBalloons) {
    ASSERT_TRUE(FlyMission("m0103", "Mission0103"));
    EXPECT_EQ(aircraft->GetCrashState(), AircraftBase::CrashState::NONE);
    EXPECT_EQ(pilot->mTimedOut, 0);
    for (const char* balloon : {"PrimaryBalloonA", "PrimaryBalloonB", "PrimaryBalloonC"})
        EXPECT_TRUE(std::find(transcript->mKilled.begin(), transcript->mKilled.end(), balloon) !=
                    transcript->mKilled.end())
            << balloon;
    const std::vector<int> stars = Stars();
    EXPECT_TRUE(std::find(stars.begin(), stars.end(), 1) != stars.end());
    EXPECT_TRUE(mission->EndingStarted()) << "the final checkpoint was reached";
}

// A supply crate dropped over the drop zone, both cargo ships buzzed on the way, and the final
// checkpoint after the drop scene.
TEST_F(PilotSmoke, Mission0104DropsTheSuppliesAndBuzzesBothShips) {
    ASSERT_TRUE(FlyMission("m0104", "Mission0104"));
    EXPECT_EQ(aircraft->GetCrashState(), AircraftBase::CrashState::NONE);
    EXPECT_EQ(pilot->mTimedOut, 0);
    EXPECT_EQ(pilot->mDropsReleased, 1);
    const std::vector<int> stars = Stars();
    for (int star : {1, 3})
        EXPECT_TRUE(std::find(stars.begin(), stars.end(), star) != stars.end()) << star;
    EXPECT_GT(courseTime, 0);
}

// The wooden targets fall to the guns and the bombs: the three primaries open the final
// checkpoint, and the pilot flies through it.
TEST_F(PilotSmoke, Mission0105TargetsFallToGunsAndBombs) {
    Own({kTrainerBombs});
    ASSERT_TRUE(FlyMission("m0105", "Mission0105"));
    EXPECT_EQ(aircraft->GetCrashState(), AircraftBase::CrashState::NONE);
    EXPECT_EQ(pilot->mTimedOut, 0);
    for (const char* target : {"TargetA1", "TargetB1", "TargetC1"})
        EXPECT_TRUE(std::find(transcript->mKilled.begin(), transcript->mKilled.end(), target) !=
                    transcript->mKilled.end())
            << target;
    EXPECT_GT(pilot->mBombsReleased, 0);
    EXPECT_GT(pilot->mFiringTime, 0);
    std::printf("[ course ] firing %.1f s, %.1f s of it on the auto-aim's pick\n",
                static_cast<double>(pilot->mFiringTime), static_cast<double>(pilot->mAutoAimTime));
    const std::vector<int> stars = Stars();
    EXPECT_TRUE(std::find(stars.begin(), stars.end(), 1) != stars.end());
    EXPECT_GT(courseTime, 0);
}

}  // namespace
