#pragma once
// FlightScreensTest: the screens around a flight on their shipped layouts. On top of ScreenTest it
// runs the game clocks, gives the controller its flight statistics and the shipped ranks
// catalogue, and stands in for the screens of other groups the flight screens lead to (as long as
// they are not shipped). Missions are
// a small catalogue built from the shipped first campaign record (its texts and star rewards), one
// per mission type; their world is the shipped flight range.
#include <filesystem>
#include <string>

#include "engine/core/GameObject.hpp"
#include "framework/core/ZennTime.hpp"
#include "game/catalogue/MissionInfo.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/catalogue/RanksInfoList.hpp"
#include "game/stats/PlayerStat.hpp"
#include "tests/ui/support/ScreenTest.hpp"
#include "ui/frame/ScreenNames.hpp"

class FlightScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        AddClock();
        BuildMain();
        for (const char* name :
             {ScreenNames::MenuMain, ScreenNames::MenuMissions, ScreenNames::MenuSpecialOps,
              ScreenNames::MenuGameRunning, ScreenNames::MenuUpgrades})
            AddStandIn(name);
        stat = logic->GetGameObject()->AddComponent<PlayerStat>();
        logic->mStat = stat;
        driver.Wait();  // the statistics start (and reset) before a test fills them
        logic->mRankInfoList = RanksInfoList::CreateFromResource("Databases/Ranks");
        ASSERT_NE(logic->mRankInfoList, nullptr);
        MissionInfoList* shipped = MissionInfoList::CreateFromResource("Databases/Missions");
        ASSERT_NE(shipped, nullptr);
        const MissionInfo* first = shipped->FindMissionInfoByUuid("m0101");
        ASSERT_NE(first, nullptr);
        campaign = *first;
        campaign.mType = MissionInfo::NORMAL;
        campaign.mScene0 = "RangeWorld";
        campaign.mScene1 = "";
        campaign.mScene2 = "";
        scramble = campaign;
        scramble.mType = MissionInfo::SCRAMBLE;
        scramble.mUUID = "s01";
        freeFlight = campaign;
        freeFlight.mType = MissionInfo::FREEFLIGHT;
        specialOps = campaign;
        specialOps.mType = MissionInfo::SPECIALOPS;
        specialOps.mRegion = 41;
        specialOps.mSeq = 3;
        Fly(campaign);
    }
    void TearDown() override {
        RanksInfoList::Reset();
        ScreenTest::TearDown();
    }

    void Fly(const MissionInfo& mission) { logic->SetCurMissionInfo(&mission); }
    void Tap(const std::string& path) {
        ASSERT_TRUE(driver.Tap(path).ok) << path << ": " << driver.CanTouch(path).reason;
    }
    // Frames until the named screen is on top; false after `frames` frames.
    bool WaitForTop(const std::string& name, int frames = 200) {
        for (int i = 0; i < frames && TopName() != name; ++i)
            driver.Wait();
        return TopName() == name;
    }
    // The profile as the next start of the game reads it from the save folder.
    Profile Restarted() const {
        Profile p;
        EXPECT_EQ(ProfileFiles::LoadProfile(p).source, ProfileFiles::Source::MAIN);
        return p;
    }
    // Makes the next saves fail: the save file's place is taken by a folder.
    void BreakSaveFile() {
        std::filesystem::remove(Folder() + "profiles.json");
        std::filesystem::create_directories(Folder() + "profiles.json/blocked");
    }

    PlayerStat* stat = nullptr;
    MissionInfo campaign, scramble, freeFlight, specialOps;
};
