// The read-only upgrade summary of one aircraft against the shipped catalogue: a star row per
// category (one star per step, filled up to the best step owned; empty categories cleared) and the
// radar and radio icons only where the aircraft has them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "tests/game/support/ControllerTest.hpp"
#include "ui/upgrades/UiUpgradePanel.hpp"
#include "ui/upgrades/UiUpgradeStars.hpp"

namespace {

class UpgradePanelTest : public ControllerTest {
protected:
    // A row of four stars, each an available image with an owned image inside.
    UiUpgradeStars* Row(engine::GameObject* parent, const char* name) {
        auto* row = engine::GameObject::Create(name, parent)->AddComponent<UiUpgradeStars>();
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* star = engine::GameObject::Create("Star", row->GetGameObject());
            row->mStarsAvail.emplace_back(star->AddComponent<engine::Image>());
            row->mStarsOwned.emplace_back(
                engine::GameObject::Create("Owned", star)->AddComponent<engine::Image>());
        }
        return row;
    }
    // The stars shown and the stars owned (shown and filled), as strings of 0 and 1.
    static std::string Shown(const UiUpgradeStars* row) {
        std::string s;
        for (const auto& star : row->mStarsAvail)
            s += star->GetGameObject()->ActiveSelf() ? '1' : '0';
        return s;
    }
    static std::string Owned(const UiUpgradeStars* row) {
        std::string s;
        for (size_t i = 0; i < row->mStarsOwned.size(); ++i)
            s += row->mStarsAvail[i]->GetGameObject()->ActiveSelf() && row->mStarsOwned[i]->GetEnabled()
                     ? '1'
                     : '0';
        return s;
    }
};

TEST_F(UpgradePanelTest, RowsShowEachChainUpToTheBestStepOwned) {
    ASSERT_NE(PurchasablesInfoList::CreateFromResource("Databases/Purchasable"), nullptr);
    engine::GameObject* root = engine::GameObject::Create("Panel");
    auto* panel = root->AddComponent<UiUpgradePanel>();
    panel->mUiUpgradeEngine = Row(root, "Engine");
    panel->mUiUpgradeArmor = Row(root, "Armor");
    panel->mUiUpgradeGuns = Row(root, "Guns");
    panel->mUiUpgradeBombs = Row(root, "Bombs");
    panel->mUiUpgradeRockets = Row(root, "Rockets");
    panel->mUiUpgradeTorpedos = Row(root, "Torpedos");
    panel->mUiUpgradeDepthCharges = Row(root, "DepthCharges");
    panel->mRadarSlot = engine::GameObject::Create("RadarSlot", root);
    panel->mRadioSlot = engine::GameObject::Create("RadioSlot", root);

    Profile profile;
    profile.AddPurchasable(14001000, true);  // the trainer's first guns
    panel->RefreshInterface(profile, 13001000);

    struct Case {
        const UiUpgradeStars* row;
        const char* shown;
        const char* owned;
    };
    for (const Case& c : {Case{panel->mUiUpgradeGuns.Get(), "1100", "1000"},
                          Case{panel->mUiUpgradeEngine.Get(), "1100", "0000"},
                          Case{panel->mUiUpgradeBombs.Get(), "1000", "0000"},
                          Case{panel->mUiUpgradeTorpedos.Get(), "0000", "0000"}}) {
        SCOPED_TRACE(c.row->GetGameObject()->GetName());
        EXPECT_EQ(Shown(c.row), c.shown);
        EXPECT_EQ(Owned(c.row), c.owned);
    }
    EXPECT_FALSE(panel->mRadarSlot->ActiveSelf());
    EXPECT_FALSE(panel->mRadioSlot->ActiveSelf());
}

}  // namespace
