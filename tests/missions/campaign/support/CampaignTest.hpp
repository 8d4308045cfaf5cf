#pragma once
// CampaignTest: a campaign script flown over the shipped range with the shipped catalogues, the
// real controller, HUD and menu stack. Load() builds a small fixture mission scene
// (tests/fixtures/campaign/<Name>.json) next to the range, as the mission loader adds a mission
// scene to its world; the script then wakes, resets and waits for the mission to be ready.
// Ready() places the aircraft at the fixture's air start and marks the mission ready; Tap() ends
// the pre-mission view. The probes read what the player sees: the HUD's message line and flash,
// the help prompts, the stars counted in the flight's statistics and every star notice sent.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/json/Json.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/text/Localization.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/zones/Checkpoint.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/messages/Messages.hpp"
#include "framework/messages/MsgRecords.hpp"
#include "framework/widgets/CanvasGroupFader.hpp"
#include "game/catalogue/MissionInfo.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/stats/PlayerStat.hpp"
#include "missions/MissionBase.hpp"
#include "tests/ui/hud/support/HudTest.hpp"
#include "ui/hud/banners/HudBanners.hpp"
#include "ui/hud/banners/HudMissionMessage.hpp"
#include "ui/hud/instruments/HudClock.hpp"

class CampaignTest : public HudTest {
protected:
    CampaignTest() { mShippedCatalogues = true; }

    void SetUp() override {
        HudTest::SetUp();
        if (HasFatalFailure()) return;
        AddStandIn("MenuPreMission");
        driver.Wait(1);
        manager->Push("MenuPreMission");  // the pre-mission card over the loading screen
        mLogic->SetMissionReady(false);
        stat = mLogic->GetGameObject()->GetComponent<PlayerStat>();
        probe = engine::GameObject::Create("StarProbe")->AddComponent<StarProbe>();
        MsgGotStar::Add(probe, &StarProbe::On);
        engine::Input::SetSource(&input);
        driver.Wait(1);
    }
    void TearDown() override {
        if (probe) MsgGotStar::Remove(probe, &StarProbe::On);
        HudTest::TearDown();
    }

    // The fixture scene built and made live; its script of type T, or null.
    template <class T>
    T* Load(const std::string& name) {
        const std::string file =
            std::string(NIMBO_CONTENT_DIR) + "/../tests/fixtures/campaign/" + name + ".json";
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const engine::JsonParseResult doc = engine::Json::Parse(text.str());
        EXPECT_TRUE(doc.ok) << file << ": " << doc.error;
        if (!doc.ok) return nullptr;
        engine::Scene* scene = rt.CreateBuildingScene(name);
        const engine::LoadReport report = engine::SceneLoader::BuildScene(doc.value, file, scene);
        EXPECT_TRUE(report.reports.empty()) << report.reports.front();
        rt.ActivateScene(scene);
        // The shipped catalogue's entry of the mission ("Mission0101" is "m0101"), for the results.
        if (MissionInfoList* shipped = MissionInfoList::CreateFromResource("Databases/Missions"))
            if (const MissionInfo* info = shipped->FindMissionInfoByUuid("m" + name.substr(7))) {
                flown = *info;
                mLogic->SetCurMissionInfo(&flown);
            }
        T* mission = engine::FindInLiveScenes<T>();
        EXPECT_NE(mission, nullptr);
        driver.Wait(1);  // the script starts
        return mission;
    }
    // The aircraft at the fixture's "AirStart" (flying, full throttle) and the mission ready.
    void Ready(uint32_t aircraft = harness::TEXAN) {
        engine::GameObject* start = engine::GameObject::Find("AirStart");
        ASSERT_NE(start, nullptr);
        mMission->mStartPoints = {start->GetComponent<AircraftStartPoint>()};
        Select(aircraft);
        mLogic->SpawnAndSetupPlayerAircraft();
        ASSERT_NE(mLogic->PlayerAircraft(), nullptr);
        mLogic->SetMissionReady(true);
    }
    // A key goes down: the pre-mission view ends in the next frame.
    void Tap() {
        input.At(0).Tap(engine::KeyCode::K);
        driver.Wait(3);
    }
    void Seconds(float s) {
        float t = 0;
        while (t < s - 0.001f) {
            driver.Wait();
            t += ZennTime::deltaGameTime;
        }
    }
    // Frames until the condition holds (game seconds); negative when it never does within limit.
    template <class C>
    float SecondsUntil(C condition, float limit = 120) {
        float t = 0;
        while (!condition()) {
            if (t > limit) return -1;
            driver.Wait();
            t += ZennTime::deltaGameTime;
        }
        return t;
    }

    static std::string Tr(const std::string& key) { return engine::Localization::Get(key); }
    std::string Line() const {
        return hud && hud->mHudMissionMessage && hud->mHudMissionMessage->mTmpMessage
                   ? hud->mHudMissionMessage->mTmpMessage->GetText()
                   : std::string();
    }
    std::string Flash() const {
        return hud && hud->mHudFlashMessage && !hud->mHudFlashMessage->mTmpMessage.empty()
                   ? hud->mHudFlashMessage->mTmpMessage.front()->GetText()
                   : std::string();
    }
    // True when the line shows the key's text.
    bool Shows(const std::string& key) const { return Line() == Tr(key); }
    // The help prompt is shown or fading in (a hidden one fades out, then goes inactive).
    static bool Up(const engine::Ref<CanvasGroupFader>& prompt) {
        return prompt && prompt->GetGameObject()->ActiveSelf() &&
               (prompt->mState == CanvasGroupFader::STATE::ON ||
                prompt->mState == CanvasGroupFader::STATE::FADING_IN);
    }
    // Stars counted so far, by number (1 to 4).
    std::vector<int> Stars() const {
        std::vector<int> out;
        for (int i = 0; i < 5; ++i)
            if (stat->mMissionStars[static_cast<size_t>(i)]) out.push_back(i + 1);
        return out;
    }
    float HudClockTime() const { return hud->mHudClock->GetTime(); }
    void SetClock(float seconds) { hud->mHudClock->SetClock(seconds); }

    engine::GameObject* Player() const { return mLogic->PlayerAircraft()->GetGameObject(); }
    // The checkpoint's report of a pass, as the ring sends it (whatever its mode).
    void ReportPass(engine::GameObject* ring) {
        MsgPlayerVsCheckpoint data;
        data.mPlayer = Player();
        data.mCheckpoint = ring;
        MsgPlyrHitChkPt::Send(data);
    }
    // The aircraft's collider entering and leaving the ring's volume: the ring decides by its mode.
    void FlyThrough(engine::GameObject* ring) {
        auto* collider = Player()->GetComponentInChildren<engine::Collider>();
        ASSERT_NE(collider, nullptr);
        Checkpoint* c = ring->GetComponent<Checkpoint>();
        ASSERT_NE(c, nullptr);
        c->OnTriggerEnter(collider);
        c->OnTriggerExit(collider);
    }
    void Enter(engine::GameObject* zone) { MsgPlyrEnterZone::Send(Player(), zone); }
    // Once the HUD is up (the script pushed it), keep it for the probes.
    void TakeHud() { hud = ScreenAs<MenuGameRunning>(manager->Top()); }

    struct StarProbe : engine::Component {
        std::vector<int> ids;       // star numbers of every notice, in order
        std::vector<double> times;  // engine time of each notice
        void On(const engine::Message& m) {
            if (const auto* star = m.As<MsgGotStar>()) {
                ids.push_back(star->mId + 1);
                times.push_back(engine::Time::TimeSinceStart());
            }
        }
    };

    engine::ScriptedInput input;
    MissionInfo flown;
    PlayerStat* stat = nullptr;
    StarProbe* probe = nullptr;
};
