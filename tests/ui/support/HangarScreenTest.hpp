#pragma once
// HangarScreenTest: the screens of the main scene (ScreenTest) with a hangar start point for the
// hangar aircraft, stand-ins for the screens the hangar screens lead to, and a copy of a shipped
// mission as the current mission (so a case may change its type or requirements).
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/UiDriver.hpp"
#include "flight/aircraft/AircraftStartPoint.hpp"
#include "game/catalogue/AircraftInfoList.hpp"
#include "game/catalogue/MissionInfo.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/profile/ProfileFiles.hpp"
#include "tests/ui/support/ScreenTest.hpp"
#include "ui/frame/ScreenNames.hpp"

class HangarScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        // The catalogues first, as at start-up: loading the profile grants the items owned from the start.
        aircraft = AircraftInfoList::CreateFromResource("Databases/Aircraft");
        purchasables = PurchasablesInfoList::CreateFromResource("Databases/Purchasable");
        missions = MissionInfoList::CreateFromResource("Databases/Missions");
        ASSERT_TRUE(aircraft && purchasables && missions);
        AddClock();  // the game and UI clocks
        BuildMain();
        for (const char* name :
             {ScreenNames::MenuMissions, ScreenNames::MenuSpecialOps, ScreenNames::MenuScramble,
              ScreenNames::MenuMain, ScreenNames::MenuFlightMode, ScreenNames::MenuLoadMission})
            AddStandIn(name);
        engine::GameObject::Create("HangarStart")->AddComponent<AircraftStartPoint>();
    }
    void UseMission(const std::string& uuid) {
        const MissionInfo* shipped = missions->FindMissionInfoByUuid(uuid);
        ASSERT_NE(shipped, nullptr) << uuid;
        mission = *shipped;
        logic->mCurMissionInfo = &mission;
    }
    void UseAircraft(uint32_t uuid) {
        logic->mCurAircraftInfo = aircraft->GetItemFromUuid(uuid);
        ASSERT_NE(logic->mCurAircraftInfo, nullptr) << uuid;
    }
    Profile& P() { return logic->GetProfile(); }
    uint32_t Current() const { return logic->mCurAircraftInfo ? logic->mCurAircraftInfo->mUUID : 0; }
    // The profile as saved in the save folder.
    static Profile Saved() {
        Profile saved;
        ProfileFiles::LoadProfile(saved);
        return saved;
    }
    // The screen on its root, opened and past its fade-in.
    template <class T>
    T* OpenScreen(const char* name) {
        if (!manager->Push(name)) return nullptr;
        driver.Wait(30);
        return ScreenAs<T>(manager->FindMenu(name));
    }

    const AircraftInfoList* aircraft = nullptr;
    const PurchasablesInfoList* purchasables = nullptr;
    const MissionInfoList* missions = nullptr;
    MissionInfo mission;
};
