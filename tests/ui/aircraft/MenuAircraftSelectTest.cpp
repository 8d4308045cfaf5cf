// The aircraft selection screen on its shipped layout with the shipped catalogues: the carousel of
// the aircraft a mission allows, the hangar model loaded two frames after a choice (under its net
// while not owned), buying with enough and too little currency, and leaving the screen, which
// always puts an owned aircraft back as the current one before the next screen opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "framework/carousel/ZennScrollRect2.hpp"
#include "framework/widgets/UiVuMeter.hpp"
#include "game/LockedHelper.hpp"
#include "game/catalogue/MissionPlanesInfoList.hpp"
#include "tests/ui/support/HangarScreenTest.hpp"
#include "ui/aircraft/MenuAircraftSelect.hpp"
#include "ui/aircraft/UiAircraftItem.hpp"

namespace {

using engine::UiDriver;

// The prices noted here are built into the checks below: the Buy button must read 800 for the
// Sentinel and 40 for the Texan ace, and 1000 silver less 800 must leave 200. A changed catalogue
// price has to be carried into those values.
constexpr uint32_t kTexan = 13001000;        // owned from the start
constexpr uint32_t kTexanAce = 13002000;     // 40 gold
constexpr uint32_t kSentinel = 13009000;     // 800 silver
constexpr uint32_t kSentinelAce = 13010000;  // 52 gold
constexpr uint32_t kWildcat = 13003000;      // 1500 silver, fifth in the carousel
constexpr uint32_t kCatalina = 13013000;     // one of the two aircraft of m0605

const std::string kScreen = "MenuAircraftSelect/Canvas/";

// The rest begins with its own slash, so Entry(kTexan, "/Content/Lock") ends in
// "View/Content/Aircraft13001000/Content/Lock". Without a rest the path names the entry itself,
// which is what the tests tap.
std::string Entry(uint32_t uuid, const std::string& rest = "") {
    return kScreen + "View/Content/Aircraft" + std::to_string(uuid) + rest;
}

// Opens the screen for a mission and reads the hangar through the game logic instead of through
// the screen, so a test can compare what the screen says with the model that is really there.
class AircraftSelectTest : public HangarScreenTest {
protected:
    // The mission is set first because the screen builds its list from it.
    MenuAircraftSelect* Open(const std::string& missionUuid) {
        UseMission(missionUuid);
        return select = OpenScreen<MenuAircraftSelect>(ScreenNames::MenuAircraftSelect);
    }
    // Gives 0 for an empty hangar, which is how a test sees that the old model has gone and the
    // new one has not come yet.
    uint32_t Hangar() const { return logic->HangarAircraft() ? logic->GetHangarAircraftUuid() : 0; }
    // Looked up afresh on each call, since the locked instance changes with the aircraft shown.
    // The result is null when there is no such instance.
    LockedHelper* Net() const {
        engine::GameObject* locked = logic->mHangerData.mLockedInstance.Get();
        return locked ? locked->GetComponent<LockedHelper>() : nullptr;
    }
    // False also when there is no net at all, so a test that needs a net to be there checks Net()
    // separately.
    bool NetShown() const {
        LockedHelper* net = Net();
        return net && net->mCamoNet && net->mCamoNet->ActiveSelf();
    }

    // Null until the first Open of a test; the mission loop below uses that to tell its first pass
    // from the later ones.
    MenuAircraftSelect* select = nullptr;
};

TEST_F(AircraftSelectTest, TheCarouselListsTheMissionsAircraftWithTheCurrentOneChosenAndShown) {
    // Adds one Texan upgrade the profile lacks, before the screen opens, so that the star text has
    // an owned upgrade to count and the Seen marker has something to announce.
    for (const PurchasablesInfo& item : purchasables->Items())
        if (item.mParentUUID == kTexan && !P().HasPurchasable(item.mUUID)) {
            P().AddPurchasable(item.mUUID, false);
            break;
        }
    ASSERT_NE(Open("m0101"), nullptr);

    const std::vector<uint32_t>* planes = MissionPlanesInfoList::Instance()->GetPlanesInMission("m0101");
    ASSERT_NE(planes, nullptr);
    // Filtering the catalogue by the mission's list fixes the order: if the mission names B then A
    // and the catalogue holds A then B, the carousel must show A, B.
    std::vector<uint32_t> expected;
    for (const AircraftInfo& info : aircraft->Items())
        if (std::find(planes->begin(), planes->end(), info.mUUID) != planes->end())
            expected.push_back(info.mUUID);
    std::vector<uint32_t> listed;
    for (const auto& ref : select->mButtons)
        listed.push_back(ref->mUUID);
    EXPECT_EQ(listed, expected) << "the allowed aircraft, in catalogue order";

    EXPECT_EQ(Current(), kTexan);
    EXPECT_EQ(Hangar(), kTexan);
    EXPECT_FALSE(NetShown());
    EXPECT_TRUE(UiDriver::IsActive(Entry(kTexan, "/Content/Selected")));
    EXPECT_FALSE(UiDriver::IsActive(Entry(kSentinel, "/Content/Selected")));
    EXPECT_EQ(UiDriver::GetText(Entry(kTexan, "/Content/Name")), "Texan");
    EXPECT_EQ(UiDriver::GetSpriteName(Entry(kTexan, "/Content/Thumbnail")), "TEXAN");
    EXPECT_EQ(UiDriver::GetSpriteName(Entry(kSentinel, "/Content/Flag")), "Type1") << "flag by aircraft type";
    EXPECT_FALSE(UiDriver::IsActive(Entry(kTexan, "/Content/Lock")));
    EXPECT_TRUE(UiDriver::IsActive(Entry(kSentinel, "/Content/Lock")));
    // Upgrades owned / available, and the marker of the owned upgrade not yet seen.
    int available = 0, owned = 0;
    for (const PurchasablesInfo& item : purchasables->Items())
        if (item.mParentUUID == kTexan) {
            ++available;
            owned += P().HasPurchasable(item.mUUID) ? 1 : 0;
        }
    // With 1 of 6 upgrades owned, for instance, the text has to be "1 / 6", spaces included.
    EXPECT_EQ(UiDriver::GetText(Entry(kTexan, "/Content/Stars/Text")),
              std::to_string(owned) + " / " + std::to_string(available));
    EXPECT_TRUE(UiDriver::IsActive(Entry(kTexan, "/Content/Seen")));
    EXPECT_FALSE(UiDriver::IsActive(Entry(kSentinel, "/Content/Seen")));
    EXPECT_TRUE(UiDriver::IsActive(kScreen + "BtnFly"));
    EXPECT_FALSE(UiDriver::IsActive(kScreen + "BtnBuy"));
    EXPECT_FALSE(UiDriver::IsActive(kScreen + "NoPlayWarning"));
}

TEST_F(AircraftSelectTest, AChosenAircraftLoadsIntoTheHangarTwoFramesLaterUnderItsNet) {
    ASSERT_NE(Open("m0101"), nullptr);
    ASSERT_TRUE(driver.Tap(Entry(kSentinel)));
    EXPECT_EQ(Current(), kSentinel);
    // Checked before any Wait, because one more frame already brings the new model. The current
    // aircraft changes with the tap; only the model lags behind.
    EXPECT_EQ(Hangar(), 0u) << "the old model goes at once";
    EXPECT_TRUE(UiDriver::IsActive(kScreen + "LoadingBox"));
    driver.Wait(1);
    EXPECT_EQ(Hangar(), kSentinel) << "requested on the second frame after the choice";
    EXPECT_TRUE(NetShown());
    EXPECT_EQ(UiDriver::GetParsedText(kScreen + "BtnBuy/Price"), "800");
    EXPECT_TRUE(UiDriver::IsActive(kScreen + "BtnBuy/IconSilver"));
    EXPECT_FALSE(UiDriver::IsActive(kScreen + "BtnFly"));
    // The meter aims at a tenth of the catalogue's speed stat, so a stat of 650 would give a
    // target of 65.
    EXPECT_NEAR(select->mSpeed->GetTarget(), aircraft->GetItemFromUuid(kSentinel)->mStatSpeed / 10.0f, 1e-6);

    // The loading panel stays 1 s in all and fades during its last half second.
    driver.Wait(40);
    // At 60 frames a second the 41 frames waited since the choice are about 0.68 s, inside the
    // fade that starts at 0.5 s. The 30 frames after that bring it to about 1.18 s, past the end.
    EXPECT_TRUE(UiDriver::IsActive(kScreen + "LoadingBox"));
    EXPECT_LT(UiDriver::Find(kScreen + "LoadingBox")->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    driver.Wait(30);
    EXPECT_FALSE(UiDriver::IsActive(kScreen + "LoadingBox"));

    // A gold-priced aircraft shows its gold price; choosing the one in the hangar loads nothing.
    ASSERT_TRUE(driver.Tap(Entry(kTexanAce)));
    driver.Wait(2);
    EXPECT_EQ(UiDriver::GetText(kScreen + "BtnBuy/Price"), "<style=\"GOLD2\">40</style>");
    EXPECT_TRUE(UiDriver::IsActive(kScreen + "BtnBuy/IconGold"));
    EXPECT_FALSE(UiDriver::IsActive(kScreen + "BtnBuy/IconSilver"));
    // The object itself is compared, not its uuid, because a needless reload would give a new
    // object with the same uuid.
    engine::GameObject* shown = logic->mHangerData.mAircraftInstance.Get();
    ASSERT_TRUE(driver.Tap(Entry(kTexanAce)));
    driver.Wait(3);
    EXPECT_EQ(logic->mHangerData.mAircraftInstance.Get(), shown);
}

TEST_F(AircraftSelectTest, ASwipeBringsLaterAircraftIntoReach) {
    // The paged carousel follows the finger on the device (touches), as on the phone.
    engine::ScriptedInput touch;
    engine::Input::Install(rt);
    engine::Input::SetSource(&touch);
    ASSERT_NE(Open("m0101"), nullptr);
    // The view holds four entries and a page moves by one, so 12 entries would make 8 pages.
    EXPECT_EQ(select->mScrollRect2->mNumPages, static_cast<int>(select->mButtons.size()) - 4);
    EXPECT_FALSE(driver.CanTouch(Entry(kWildcat))) << "fifth entry, outside the view";
    engine::Vector2 finger{900, 460};
    touch.At(0).TouchDown(0, finger);
    driver.Wait(1);
    // The finger travels 40 steps of 15, from x 900 to 300, with a frame after each step so that
    // the carousel sees a drag and not a jump. That is nearly two entries at the 310 per entry
    // used in the next test.
    for (int i = 0; i < 40; ++i) {
        finger.x -= 15;
        touch.At(0).TouchMove(0, finger);
        driver.Wait(1);
    }
    touch.At(0).TouchUp(0, finger);
    // Time for the carousel to come to rest, since the entry has to be inside the view for the
    // tap.
    driver.Wait(60);
    const engine::UiResult tapped = driver.Tap(Entry(kWildcat));
    ASSERT_TRUE(tapped) << tapped.reason;
    driver.Wait(2);
    EXPECT_EQ(Current(), kWildcat);
    EXPECT_EQ(Hangar(), kWildcat);
    // The scripted source is a local of this test, so it is detached before it goes out of scope.
    engine::Input::SetSource(nullptr);
}

TEST_F(AircraftSelectTest, EachMissionListsItsOwnAircraftAndFewAreCentredWithoutScrolling) {
    struct Case {
        const char* mission;
        size_t count;  // aircraft the mission allows
        int inset;
        bool scrolls;
    };
    // Two entries of 310 take 620 of the 1280 width, which leaves (1280 - 620) / 2 = 330 on the
    // left. Eight would need 2480, so they start at the small inset of 10 and scroll.
    for (const Case& c : {Case{"m0605", 2, (1280 - 2 * 310) / 2, false}, Case{"m0502", 8, 10, true}}) {
        SCOPED_TRACE(c.mission);
        // From the second pass on, the earlier screen is popped and given time to close before it
        // opens for another mission.
        if (select) {
            manager->Pop();
            driver.Wait(30);
        }
        ASSERT_NE(Open(c.mission), nullptr);
        EXPECT_EQ(select->mButtons.size(), c.count);
        EXPECT_EQ(select->mLayoutGroup->padding.left, c.inset);
        EXPECT_EQ(select->mScrollRect2->GetEnabled(), c.scrolls);
    }
}

TEST_F(AircraftSelectTest, BuyingPaysOwnsAndSavesOrShowsTheSilverShortNotice) {
    ASSERT_NE(Open("m0101"), nullptr);
    // Too little silver: the notice, nothing bought.
    ASSERT_TRUE(driver.Tap(Entry(kSentinel)));
    driver.Wait(3);
    // 300 short of the price. The silver is set only after the choice, so the purchase has to look
    // at the balance when Buy is tapped.
    P().mSilver = 500;
    ASSERT_TRUE(driver.Tap(kScreen + "BtnBuy"));
    EXPECT_EQ(TopName(), ScreenNames::MenuDialogNotification);
    EXPECT_FALSE(P().HasPurchasable(kSentinel));
    EXPECT_EQ(P().mSilver, 500);
    ASSERT_TRUE(driver.Tap("MenuDialogNotification/Canvas/Panel/BtnCancel"));
    driver.Wait(30);
    ASSERT_EQ(TopName(), ScreenNames::MenuAircraftSelect);

    // Enough: paid, owned, saved; the net fades out over a second and Buy turns into Fly.
    P().mSilver = 1000;
    // No new choice is needed: the Sentinel is still the current aircraft after the notice was
    // cancelled.
    ASSERT_TRUE(driver.Tap(kScreen + "BtnBuy"));
    EXPECT_TRUE(P().HasPurchasable(kSentinel));
    EXPECT_EQ(P().mSilver, 200);
    // No frame is waited for, so the profile must already be written when the tap returns.
    EXPECT_TRUE(Saved().HasPurchasable(kSentinel)) << "saved with the purchase";
    EXPECT_TRUE(UiDriver::IsActive(kScreen + "BtnFly"));
    EXPECT_FALSE(UiDriver::IsActive(kScreen + "BtnBuy"));
    EXPECT_TRUE(UiDriver::IsActive(Entry(kSentinel, "/Content/JustPurchased")));
    EXPECT_FALSE(UiDriver::IsActive(Entry(kSentinel, "/Content/Lock")));
    ASSERT_NE(Net(), nullptr);
    // The timer runs down from one second, so just after the purchase it is still close to full
    // and the net is still there.
    EXPECT_GT(Net()->mFadeTimer, 0.9f);
    driver.Wait(70);
    EXPECT_FALSE(NetShown());

    // Fly: the bought aircraft goes on to the upgrades screen as the last flown.
    ASSERT_TRUE(driver.Tap(kScreen + "BtnFly"));
    EXPECT_EQ(TopName(), ScreenNames::MenuUpgrades);
    EXPECT_EQ(Current(), kSentinel);
    EXPECT_EQ(Saved().mLastAircraft, kSentinel);
}

TEST_F(AircraftSelectTest, APurchaseCountsOnlyOnAnExplicitSuccess) {
    ASSERT_NE(Open("m0101"), nullptr);
    // A current aircraft without a shop item: the purchase fails with no shortfall.
    static AircraftInfo unknown = *aircraft->GetItemFromUuid(kSentinel);
    // A copy of the Sentinel's record under another uuid. It is static because the game logic
    // keeps a pointer to it that outlasts this function.
    unknown.mUUID = 13021000;
    logic->mCurAircraftInfo = &unknown;
    // The aircraft was put in place without a tap on an entry, so the button has to be refreshed
    // by hand before Buy can be tapped.
    select->UpdateBuyFlyButton(unknown.mUUID);
    const int32_t silver = P().mSilver;
    ASSERT_TRUE(driver.Tap(kScreen + "BtnBuy"));
    EXPECT_FALSE(P().HasPurchasable(unknown.mUUID));
    EXPECT_EQ(P().mSilver, silver);
    // Every entry is looked at, so a marker set on the wrong aircraft is noticed too.
    for (const auto& ref : select->mButtons)
        EXPECT_FALSE(UiDriver::IsActive(Entry(ref->mUUID, "/Content/JustPurchased"))) << ref->mUUID;
    EXPECT_TRUE(UiDriver::IsActive(kScreen + "BtnBuy"));
    // The log line tells a purchase that was tried and refused from a tap that never reached the
    // handler.
    EXPECT_TRUE(log.Contains("did not succeed"));
}

TEST_F(AircraftSelectTest, LeavingOnANotOwnedAircraftRestoresTheOldOneBeforeTheNextScreenOpens) {
    struct Case {
        const char* how;
        int32_t missionType;
        const char* next;
        bool fade;  // the screen fades out instead of closing at once
    };
    for (const Case& c : {Case{"BtnUpgrade", MissionInfo::NORMAL, ScreenNames::MenuUpgrades, false},
                          Case{"BtnUpgrade", MissionInfo::NORMAL, ScreenNames::MenuUpgrades, true},
                          Case{"Back", MissionInfo::NORMAL, ScreenNames::MenuMissions, true},
                          Case{"Back", MissionInfo::SPECIALOPS, ScreenNames::MenuSpecialOps, false},
                          Case{"Back", MissionInfo::SCRAMBLE, ScreenNames::MenuScramble, true},
                          Case{"Back", MissionInfo::FREEFLIGHT, ScreenNames::MenuMain, false}}) {
        SCOPED_TRACE(std::string(c.how) + " " + c.next);
        // Clears what the row before left open, so the count of 1 at the end holds for this row
        // alone.
        while (manager->menuRootStack.Count())
            manager->Pop();
        driver.Wait(30);
        // The aircraft to come back is the Sentinel and not the Texan owned from the start;
        // otherwise a mere reset to the starting aircraft would pass as a restore.
        P().AddPurchasable(kSentinel, true);
        UseAircraft(kSentinel);  // the aircraft in use when the screen opens
        ASSERT_NE(Open("m0101"), nullptr);
        // In the Back rows the mission type decides which screen follows.
        mission.mType = c.missionType;
        select->mCloseTransition = c.fade ? MenuBase::TRANSITION::FADE : MenuBase::TRANSITION::IMMEDIATE;
        // A quarter of a second is about 15 frames at 60 a second, so the fade has ended well
        // within the 40 frames waited below.
        select->mCloseTime = 0.25f;
        ASSERT_TRUE(driver.Tap(Entry(kSentinelAce)));
        driver.Wait(3);
        ASSERT_EQ(Current(), kSentinelAce);
        if (std::string(c.how) == "Back")
            ASSERT_TRUE(driver.Tap(kScreen + "TopBar/BtnBack"));
        else
            ASSERT_TRUE(driver.Tap(kScreen + c.how));
        // The tap popped this screen and pushed the next one: the old aircraft was back by then.
        EXPECT_EQ(Current(), kSentinel);
        // The same checks are made again after the fade, because the end of the closing must
        // neither undo the restore nor touch the screen opened meanwhile.
        driver.Wait(40);
        EXPECT_EQ(TopName(), c.next);
        EXPECT_EQ(Current(), kSentinel);
        EXPECT_EQ(Hangar(), kSentinel);
        EXPECT_FALSE(NetShown());
        EXPECT_EQ(manager->menuRootStack.Count(), 1) << "nothing pops the next screen afterwards";
    }
}

TEST_F(AircraftSelectTest, TheNoPlayWarningShowsWhenNoAllowedAircraftIsOwnedOrAffordable) {
    P().mSilver = 0;
    P().mGold = 0;
    ASSERT_NE(Open("m0605"), nullptr);
    EXPECT_TRUE(UiDriver::IsActive(kScreen + "NoPlayWarning"));
    EXPECT_EQ(Current(), kCatalina) << "the first entry stands in for an aircraft the mission does not allow";
    manager->Pop();
    driver.Wait(30);
    EXPECT_EQ(Current(), kTexan) << "the aircraft in use when the screen opened comes back";
    // Silver is still 0, so gold alone is enough to make an allowed aircraft affordable and take
    // the warning away.
    P().mGold = 1000;
    ASSERT_NE(Open("m0605"), nullptr);
    EXPECT_FALSE(UiDriver::IsActive(kScreen + "NoPlayWarning"));
}

}  // namespace
