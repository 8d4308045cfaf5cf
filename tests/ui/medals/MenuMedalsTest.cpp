// The medals screen on its shipped layout against the shipped achievements catalogue: one tile per
// achievement in catalogue order, locks from the profile refreshed on every opening, one selection
// frame at a time with the selected medal's description.
#include <gtest/gtest.h>

#include <string>

#include "game/catalogue/AchievementInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "tests/ui/support/ScreenTest.hpp"
#include "ui/frame/ScreenNames.hpp"
#include "ui/medals/MenuMedals.hpp"
#include "ui/medals/UiMedalItem.hpp"

namespace {

class MenuMedalsTest : public ScreenTest {
protected:
    void SetUp() override {
        BuildMain();
        AddStandIn(ScreenNames::MenuMain);
        catalogue = AchievementInfoList::CreateFromResource(MenuMedals::kCatalogue);
        ASSERT_NE(catalogue, nullptr);
    }
    void Open() {
        ASSERT_NE(manager->Push(ScreenNames::MenuMedals), nullptr);
        driver.Wait(30);  // past the screen's fade-in
        medals = ScreenAs<MenuMedals>(manager->FindMenu(ScreenNames::MenuMedals));
        ASSERT_NE(medals, nullptr);
    }
    // The id is the achievement's mId, not its position in the catalogue: Tile(4, "/Content/Lock")
    // gives "MenuMedals/Canvas/View/Content/Medal4/Content/Lock".
    static std::string Tile(int id, const std::string& rest = "") {
        return "MenuMedals/Canvas/View/Content/Medal" + std::to_string(id) + rest;
    }
    // The lock and the frame as set (tiles outside the view have their content culled).
    static bool Locked(int id) { return engine::UiDriver::Find(Tile(id, "/Content/Lock"))->ActiveSelf(); }
    static bool Framed(int id) { return engine::UiDriver::Find(Tile(id, "/Content/Selected"))->ActiveSelf(); }

    const AchievementInfoList* catalogue = nullptr;
    MenuMedals* medals = nullptr;
};

TEST_F(MenuMedalsTest, OneTilePerAchievementWithItsPictureNameAndLock) {
    Profile& profile = logic->GetProfile();
    profile.mLanguage = Profile::GERMAN;
    // 3 is a catalogue position, but mAchievementsEarned is indexed by mId, so the id has to be
    // looked up first.
    const int earned = catalogue->GetItem(3)->mId;
    profile.mAchievementsEarned[static_cast<size_t>(earned)] = true;
    Open();

    ASSERT_EQ(static_cast<int>(medals->mMedalList.size()), catalogue->GetNumItems());
    for (int i = 0; i < catalogue->GetNumItems(); ++i) {
        const AchievementInfo* info = catalogue->GetItem(i);
        const UiMedalItem* tile = medals->mMedalList[static_cast<size_t>(i)].Get();
        ASSERT_NE(tile, nullptr);
        SCOPED_TRACE(info->mName);
        EXPECT_EQ(tile->GetId(), info->mId);
        EXPECT_EQ(engine::UiDriver::GetText(Tile(info->mId, "/Content/Name")), info->mNameG);
        EXPECT_EQ(engine::UiDriver::GetSpriteName(Tile(info->mId, "/Content/Medal")), info->mSprite);
        EXPECT_FALSE(info->mSprite.empty());
        // Only the earned id may be open. A screen that ignored the profile would fail on that
        // tile, and one that unlocked too much would fail on the others.
        EXPECT_EQ(Locked(info->mId), info->mId != earned);
        EXPECT_FALSE(Framed(info->mId));
    }
}

TEST_F(MenuMedalsTest, SelectingFramesOneTileAndShowsItsDescription) {
    logic->GetProfile().mLanguage = Profile::ITALIAN;
    Open();
    const AchievementInfo* first = catalogue->GetItem(1);
    const AchievementInfo* second = catalogue->GetItem(2);
    ASSERT_TRUE(driver.Tap(Tile(first->mId)).ok) << driver.CanTouch(Tile(first->mId)).reason;
    EXPECT_TRUE(Framed(first->mId));
    EXPECT_EQ(engine::UiDriver::GetText("MenuMedals/Canvas/Description"), first->mDescriptionI);

    ASSERT_TRUE(driver.Tap(Tile(second->mId)).ok);
    EXPECT_FALSE(Framed(first->mId)) << "selecting a second tile removes the first one's frame";
    EXPECT_TRUE(Framed(second->mId));
    EXPECT_EQ(engine::UiDriver::GetText("MenuMedals/Canvas/Description"), second->mDescriptionI);
}

TEST_F(MenuMedalsTest, AnAchievementEarnedMeanwhileIsUnlockedOnTheNextOpening) {
    Open();
    const int id = catalogue->GetItem(5)->mId;
    EXPECT_TRUE(Locked(id));
    // Kept for the comparison after the second opening: if the screen added its tiles again, the
    // list would grow.
    const size_t tiles = medals->mMedalList.size();

    ASSERT_TRUE(driver.Tap("MenuMedals/Canvas/BtnOk").ok);
    EXPECT_EQ(TopName(), ScreenNames::MenuMain);
    logic->GetProfile().mAchievementsEarned[static_cast<size_t>(id)] = true;  // earned in a flight

    // OK left the main menu on top. It is taken off before Open pushes the medals screen a second
    // time and fetches the pointer again.
    manager->Pop();
    Open();
    EXPECT_FALSE(Locked(id));
    EXPECT_EQ(medals->mMedalList.size(), tiles) << "the tiles are built once";

    ASSERT_TRUE(driver.Tap("MenuMedals/Canvas/TopBar/BtnBack").ok);
    EXPECT_EQ(TopName(), ScreenNames::MenuMain);
}

}  // namespace
