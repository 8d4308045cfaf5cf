// The direct range flight ("RangeFlight"): the range flown by the scripted pilot from its control track, and
// the transcript it keeps of the game messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/FlightRecorder.hpp"
#include "app/FlightTranscript.hpp"
#include "app/RangeFlight.hpp"
#include "app/ScriptedPilot.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Random.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/messages/Messages.hpp"

namespace {

std::filesystem::path FreshDir(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

bool Contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// The whole flight, as `nimbo RangeFlight` flies it (seed 1, 60 frames a second): take-off, the circuit
// through the flak, the gun pass, the bomb run and the landing.
TEST(RangeFlightTest, TheScriptedFlightDestroysBothTargetsAndLands) {
    const auto dir = FreshDir("nimbo-rangeflight-test");
    engine::Device::OverrideFilesDirectory(dir.string());
    engine::Random::InitState(1);
    engine::MessageDispatcher::Instance().Clear();
    engine::ObjectPools::Clear();
    {
        engine::Runtime rt;
        ASSERT_NE(engine::SceneManager::LoadScene("RangeFlight"), nullptr);
        EXPECT_TRUE(engine::SceneManager::LastReport().reports.empty());
        RangeFlight* flight = engine::FindInLiveScenes<RangeFlight>();
        ASSERT_NE(flight, nullptr);
        FlightTranscript* transcript = flight->GetComponent<FlightTranscript>();
        ScriptedPilot* pilot = flight->GetComponent<ScriptedPilot>();
        FlightRecorder* recorder = flight->GetComponent<FlightRecorder>();
        ASSERT_TRUE(transcript && pilot && recorder);
        transcript->mPrint = false;
        for (int frame = 0; frame < 60 * 1000 && !rt.QuitRequested(); ++frame)
            rt.Frame(1.0f / 60);
        ASSERT_TRUE(flight->mFinished) << "the flight ends by itself";

        EXPECT_EQ(flight->mEnding, "landed");
        const NimboFlightModel* aircraft = flight->mAircraft.Get();
        ASSERT_NE(aircraft, nullptr);
        EXPECT_EQ(aircraft->GetCrashState(), AircraftBase::CrashState::NONE);
        const engine::Vector3 stop = aircraft->GetPosition();
        EXPECT_LT(std::abs(stop.x), 22.5f) << "stopped on the runway";
        EXPECT_LT(std::abs(stop.z), 1000.0f) << "stopped on the runway";

        EXPECT_TRUE(pilot->mDone);
        EXPECT_EQ(pilot->mTimedOut, 0) << "every leg ended on its own condition";
        EXPECT_EQ(pilot->mBombsReleased, 2);
        EXPECT_TRUE(Contains(transcript->mKilled, "TargetVehicle")) << "the gun pass destroys the vehicle";
        EXPECT_TRUE(Contains(transcript->mKilled, "TargetBuilding")) << "the bomb run destroys the building";
        EXPECT_GE(transcript->mHits, 20);
        EXPECT_FALSE(transcript->mCrashed);

        // The transcript has the player's messages, and the summary says how it went.
        const auto has = [&](const std::string& text) {
            return std::any_of(transcript->mLines.begin(), transcript->mLines.end(),
                               [&](const std::string& l) { return l.find(text) != std::string::npos; });
        };
        EXPECT_TRUE(has("BOMB_RELEASED"));
        EXPECT_TRUE(has("TRGT_DEST              TargetVehicle by GunLeft (bullet)") ||
                    has("TRGT_DEST              TargetVehicle by GunRight (bullet)"));
        EXPECT_TRUE(has("leg 8: gun pass"));
        EXPECT_TRUE(std::any_of(flight->mSummary.begin(), flight->mSummary.end(),
                                [](const std::string& l) { return l == "ending        landed"; }));

        // The range's movers went about their business meanwhile.
        const auto summary = [&](const std::string& text) {
            return std::any_of(flight->mSummary.begin(), flight->mSummary.end(),
                               [&](const std::string& l) { return l.find(text) != std::string::npos; });
        };
        EXPECT_TRUE(summary("CruisingShip   circling"));
        EXPECT_TRUE(summary("Truck          riding"));
        EXPECT_TRUE(summary("BarrageBalloon aloft"));
        for (const char* drone : {"DroneA", "DroneB"}) {
            const auto line =
                std::find_if(flight->mSummary.begin(), flight->mSummary.end(),
                             [&](const std::string& l) { return l.find(drone) != std::string::npos; });
            ASSERT_NE(line, flight->mSummary.end()) << drone;
            EXPECT_NE(line->find("on waypoint"), std::string::npos) << *line;
        }

        // The track file: the header, then a row every half second of the flight.
        ASSERT_TRUE(flight->mTrackWritten);
        std::ifstream in(dir / "RangeFlightTrack.csv");
        std::string line;
        ASSERT_TRUE(std::getline(in, line));
        EXPECT_EQ(line, FlightRecorder::HEADER);
        size_t rows = 0;
        while (std::getline(in, line))
            ++rows;
        EXPECT_EQ(rows, recorder->mRows.size());
        // Recording goes on through the short wait before the summary.
        EXPECT_GE(static_cast<float>(rows), flight->mFlightTime * 2);
        EXPECT_LE(static_cast<float>(rows), (flight->mFlightTime + flight->mEndDelay) * 2 + 2);
        EXPECT_FALSE(std::filesystem::exists(dir / "RangeFlightTrack.csv.tmp"));
    }
    engine::ObjectPools::Clear();
    engine::MessageDispatcher::Instance().Clear();
    engine::Device::OverrideFilesDirectory("");
}

// Identical messages close together are one line and a count; the payload names the objects.
TEST(RangeFlightTest, TranscriptJoinsRepeatsAndNamesThePayload) {
    engine::MessageDispatcher::Instance().Clear();
    engine::Runtime rt;
    engine::GameObject::Create("Clock")->AddComponent<ZennTime>();
    engine::GameObject* player = engine::GameObject::Create("Player");
    engine::GameObject* gun = engine::GameObject::Create("Gun");
    gun->GetTransform()->SetParent(player->GetTransform(), false);
    engine::GameObject* target = engine::GameObject::Create("Truck");
    auto* t = engine::GameObject::Create("Transcript")->AddComponent<FlightTranscript>();
    t->mPrint = false;
    t->mPlayer = player;
    rt.Frame(0.1f);
    for (int i = 0; i < 5; ++i) {
        MsgPlyrInStall::Send(player);
        rt.Frame(0.1f);
    }
    MsgTargetHit::Send(target, 6, gun, nullptr, ProjectileType::BULLET);
    MsgTargetDestroyed::Send(target, gun, nullptr, ProjectileType::BULLET);
    MsgTargetDestroyed::Send(target, nullptr, nullptr, ProjectileType::SCRIPT);  // not the player's
    for (int i = 0; i < 20; ++i)
        rt.Frame(0.1f);
    MsgPlyrInStall::Send(player);  // more than the window later: a new line
    t->Flush();

    ASSERT_EQ(t->mLines.size(), 6u);
    EXPECT_NE(t->mLines[0].find("PLYR_IN_STALL          Player"), std::string::npos);
    // The count comes before the next line, stamped with the last repeat, naming what it repeats.
    EXPECT_EQ(t->mLines[1], "    0.50  (PLYR_IN_STALL Player: the line of 0.10 repeated 4 more time(s))");
    EXPECT_NE(t->mLines[2].find("TRGT_HIT               Truck -6.0 hp by Gun (bullet)"), std::string::npos);
    EXPECT_NE(t->mLines[3].find("TRGT_DEST              Truck by Gun (bullet)"), std::string::npos);
    EXPECT_NE(t->mLines[4].find("TRGT_DEST              Truck (script)"), std::string::npos);
    EXPECT_NE(t->mLines[5].find("PLYR_IN_STALL"), std::string::npos);
    EXPECT_EQ(t->mHits, 1);
    EXPECT_EQ(t->mKilled.size(), 1u) << "a gun on the player's aircraft is the player";
    EXPECT_EQ(t->mKilled, std::vector<std::string>{"Truck"});
    engine::MessageDispatcher::Instance().Clear();
}

// Two runs interleaved with other lines: every count line comes in time order, before any later
// line, and says which printed line it repeats.
TEST(RangeFlightTest, TranscriptCountsStayInTimeOrder) {
    engine::MessageDispatcher::Instance().Clear();
    engine::Runtime rt;
    engine::GameObject::Create("Clock")->AddComponent<ZennTime>();
    engine::GameObject* player = engine::GameObject::Create("Player");
    engine::GameObject* ship = engine::GameObject::Create("Ship");
    auto* t = engine::GameObject::Create("Transcript")->AddComponent<FlightTranscript>();
    t->mPrint = false;
    rt.Frame(0.1f);
    // Stalls every 0.1 s from 0.1 to 0.8; hits on the ship at 0.1, 0.2 and 0.6; a note at 0.4.
    for (int i = 1; i <= 8; ++i) {
        MsgPlyrInStall::Send(player);
        if (i == 1 || i == 2 || i == 6) MsgTargetHit::Send(ship, 5, nullptr, nullptr, ProjectileType::BOMB);
        if (i == 4) t->Note("leg 2: bomb run");
        rt.Frame(0.1f);
    }
    for (int i = 0; i < 20; ++i)
        rt.Frame(0.1f);
    t->Flush();

    const std::vector<std::string> expected = {
        "    0.10  PLYR_IN_STALL          Player",
        "    0.10  TRGT_HIT               Ship -5.0 hp (bomb)",
        "    0.20  (TRGT_HIT Ship -5.0 hp (bomb): the line of 0.10 repeated 1 more time(s))",
        "    0.40  (PLYR_IN_STALL Player: the line of 0.10 repeated 3 more time(s))",
        "    0.40  leg 2: bomb run",
        "    0.60  (TRGT_HIT Ship -5.0 hp (bomb): the line of 0.10 repeated 1 more time(s))",
        "    0.80  (PLYR_IN_STALL Player: the line of 0.10 repeated 4 more time(s))",
    };
    EXPECT_EQ(t->mLines, expected);
    engine::MessageDispatcher::Instance().Clear();
}

// A track file name that would leave the files directory is refused; nothing is written.
TEST(RangeFlightTest, RecorderRefusesPathsOutsideTheFilesDirectory) {
    const auto dir = FreshDir("nimbo-recorder-test");
    engine::Device::OverrideFilesDirectory(dir.string());
    engine::Runtime rt;
    auto* r = engine::GameObject::Create("Recorder")->AddComponent<FlightRecorder>();
    engine::LogCapture log;
    for (const char* name : {"../escape.csv", "/tmp/abs.csv", ""}) {
        r->mFileName = name;
        EXPECT_FALSE(r->Write()) << name;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
    r->mFileName = "ok.csv";
    r->mRows = {"1,2"};
    EXPECT_TRUE(r->Write());
    EXPECT_TRUE(std::filesystem::exists(dir / "ok.csv"));
    EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "escape.csv"));
    engine::Device::OverrideFilesDirectory("");
}

}  // namespace

namespace {

// A flight that cannot start (no range scene) still ends: a logged error, a summary with the
// reason, and a request to quit.
TEST(RangeFlightTest, MissingRangeEndsTheRunWithTheReason) {
    const auto dir = FreshDir("nimbo-rangeflight-missing");
    engine::Device::OverrideFilesDirectory(dir.string());
    engine::MessageDispatcher::Instance().Clear();
    engine::LogCapture log;
    {
        engine::Runtime rt;
        engine::GameObject::Create("Clock")->AddComponent<ZennTime>();
        engine::GameObject* go = engine::GameObject::Create("RangeFlight");
        auto* flight = go->AddComponent<RangeFlight>();
        flight->mRangeScene = "NoSuchRange";
        go->AddComponent<FlightTranscript>()->mPrint = false;
        for (int frame = 0; frame < 600 && !rt.QuitRequested(); ++frame)
            rt.Frame(1.0f / 60);
        EXPECT_TRUE(rt.QuitRequested());
        EXPECT_EQ(flight->mEnding, "no range");
        EXPECT_TRUE(std::find(flight->mSummary.begin(), flight->mSummary.end(), "ending        no range") !=
                    flight->mSummary.end());
    }
    EXPECT_TRUE(log.Contains("RangeFlight: the range scene 'NoSuchRange' did not load"));
    engine::MessageDispatcher::Instance().Clear();
    engine::Device::OverrideFilesDirectory("");
}

// A track without legs is done at once; a leg whose target is not in the scenes flies to its
// point, with a warning.
TEST(RangeFlightTest, PilotCopesWithAnEmptyTrackAndAMissingTarget) {
    engine::Runtime rt;
    engine::GameObject::Create("Clock")->AddComponent<ZennTime>();
    engine::LogCapture log;
    auto* pilot = engine::GameObject::Create("Pilot")->AddComponent<ScriptedPilot>();
    pilot->Fly(nullptr, nullptr);
    EXPECT_TRUE(pilot->mDone);
    EXPECT_TRUE(log.Contains("the control track has no legs"));

    PilotLeg leg;
    leg.mName = "lost";
    leg.mTarget = "Nowhere";
    leg.mPoint = {100, 0, 200};
    pilot->mLegs = {leg};
    pilot->Fly(nullptr, nullptr);
    EXPECT_FALSE(pilot->mDone);
    EXPECT_EQ(pilot->mLeg, 0);
    EXPECT_TRUE(log.Contains("leg 'lost' has no object 'Nowhere'; flying to its point"));
    rt.Frame(0.02f);
    EXPECT_FALSE(pilot->mDone) << "without an aircraft nothing is flown";
}

}  // namespace
