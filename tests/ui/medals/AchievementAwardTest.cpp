// The achievement overlay on the shipped layouts: announcements queue up to six and show one banner
// at a time, in order, each after the previous banner's animation ends; a seventh waiting one is
// dropped; touches reach the screen below while a banner shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/MessageDispatcher.hpp"
#include "framework/messages/MsgRecords.hpp"
#include "game/catalogue/AchievementInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "tests/ui/support/ScreenTest.hpp"
#include "ui/frame/ScreenNames.hpp"
#include "ui/medals/MenuAchievementAward.hpp"
#include "ui/medals/MenuMedals.hpp"

namespace {

class AchievementAwardTest : public ScreenTest {
protected:
    void SetUp() override {
        BuildMain();
        AddClock();
        catalogue = AchievementInfoList::CreateFromResource(MenuMedals::kCatalogue);
        ASSERT_NE(catalogue, nullptr);
        ASSERT_GE(catalogue->GetNumItems(), 7);
        Zenn::MenuRoot* root = manager->Open(ScreenNames::MenuAchievementAward);
        ASSERT_NE(root, nullptr);
        overlay = ScreenAs<MenuAchievementAward>(root);
        ASSERT_NE(overlay, nullptr);
        driver.Wait(2);
    }
    void Announce(int index) {
        MsgShowAchievement data;
        data.achievement = catalogue->GetItem(index);
        engine::MessageDispatcher::Instance().Send(MsgLiteralKeys::ACH_SHOW, &data);
    }
    bool BannerShown() const { return engine::UiDriver::IsActive("MenuAchievementAward/Canvas/Award"); }
    std::string BannerName() const {
        return engine::UiDriver::GetText("MenuAchievementAward/Canvas/Award/Name");
    }

    // Runs frames until the banner has been shown and hidden `count` times (or time runs out),
    // recording the name and picture of each banner as it appears.
    void WatchBanners(int count, int maxFrames = 60 * 60) {
        bool was = BannerShown();
        for (int frame = 0; frame < maxFrames && static_cast<int>(seen.size()) <= count; ++frame) {
            driver.Wait();
            const bool now = BannerShown();
            if (now && !was) {
                seen.push_back(BannerName());
                pictures.push_back(
                    engine::UiDriver::GetSpriteName("MenuAchievementAward/Canvas/Award/Medal"));
            }
            if (!now && was && static_cast<int>(seen.size()) == count) break;
            was = now;
        }
    }

    const AchievementInfoList* catalogue = nullptr;
    MenuAchievementAward* overlay = nullptr;
    std::vector<std::string> seen;
    std::vector<std::string> pictures;
};

TEST_F(AchievementAwardTest, SixWaitOneAfterAnotherAndASeventhIsDropped) {
    logic->GetProfile().mLanguage = Profile::FRENCH;
    for (int i = 0; i < 7; ++i)
        Announce(i);
    EXPECT_EQ(overlay->mPendingAchievements.size(), 6u) << "the seventh waiting announcement is dropped";

    WatchBanners(7);  // a minute of frames: six banners of three seconds, then no seventh
    std::vector<std::string> names, sprites;
    for (int i = 0; i < 6; ++i) {
        names.push_back(catalogue->GetItem(i)->mNameF);
        sprites.push_back(catalogue->GetItem(i)->mSprite);
    }
    EXPECT_EQ(seen, names);
    EXPECT_EQ(pictures, sprites);
    EXPECT_FALSE(BannerShown());
    EXPECT_TRUE(overlay->mPendingAchievements.empty());

    // Once the queue has room again, announcements are taken again.
    Announce(6);
    seen.clear();
    WatchBanners(1);
    EXPECT_EQ(seen, std::vector<std::string>{catalogue->GetItem(6)->mNameF});
}

TEST_F(AchievementAwardTest, EachBannerWaitsForThePreviousAnimationToEnd) {
    Announce(0);
    driver.Wait();
    ASSERT_TRUE(BannerShown());
    Announce(1);
    driver.Wait(60);  // one second into the first banner's animation
    EXPECT_EQ(BannerName(), catalogue->GetItem(0)->mName);
    EXPECT_EQ(overlay->mPendingAchievements.size(), 1u);
    WatchBanners(1);
    EXPECT_EQ(seen, std::vector<std::string>{catalogue->GetItem(1)->mName});
}

TEST_F(AchievementAwardTest, TouchesReachTheScreenBelowWhileABannerShows) {
    AddStandIn(ScreenNames::MenuMain);
    ASSERT_NE(manager->Push(ScreenNames::MenuMedals), nullptr);
    driver.Wait(30);  // past the screen's fade-in
    Announce(0);
    driver.Wait();
    ASSERT_TRUE(BannerShown());
    // A tap on the part of a tile that the banner covers reaches the tile.
    const char* tile = "MenuMedals/Canvas/View/Content/Medal1";
    const engine::Vector2 centre = engine::UiDriver::Centre(engine::UiDriver::Find(tile));
    const auto banner = engine::UiDriver::Find("MenuAchievementAward/Canvas/Award")
                            ->GetComponent<engine::RectTransform>()
                            ->GetWorldCorners();
    const engine::Vector2 covered(centre.x, banner[0].y + 20);
    ASSERT_GT(covered.x, banner[0].x);
    ASSERT_LT(covered.x, banner[2].x);
    ASSERT_LT(covered.y, centre.y + 100) << "the point lies on the tile";
    ASSERT_TRUE(driver.TapAt(covered).ok);
    EXPECT_TRUE(engine::UiDriver::IsActive("MenuMedals/Canvas/View/Content/Medal1/Content/Selected"));
    ASSERT_TRUE(driver.Tap("MenuMedals/Canvas/BtnOk").ok);
    EXPECT_EQ(TopName(), ScreenNames::MenuMain);
    EXPECT_TRUE(BannerShown()) << "the overlay stays over every screen";
}

}  // namespace
