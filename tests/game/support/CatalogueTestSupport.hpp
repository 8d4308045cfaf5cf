#pragma once
// CatalogueTest: the base fixture of tests that load catalogues. The catalogue lists are
// process-wide, so every list is dropped before the test's members are built and again at
// tear-down; resources come from the small catalogue fixture unless a test sets another root.
#include <string>

#include "game/catalogue/AchievementInfoList.hpp"
#include "game/catalogue/AdsInfoList.hpp"
#include "game/catalogue/AircraftInfoList.hpp"
#include "game/catalogue/FacebookInfoList.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/catalogue/MissionPlanesInfoList.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/catalogue/RanksInfoList.hpp"
#include "game/catalogue/TipInfoList.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

inline const std::string kCatalogueFixtureRoot =
    std::string(NIMBO_CONTENT_DIR) + "/../tests/fixtures/catalogue";

// Drops every catalogue list.
inline void ResetCatalogues() {
    PurchasablesInfoList::Reset();
    AircraftInfoList::Reset();
    RanksInfoList::Reset();
    MissionPlanesInfoList::Reset();
    MissionInfoList::Reset();
    AchievementInfoList::Reset();
    AdsInfoList::Reset();
    TipInfoList::Reset();
    FacebookInfoList::Reset();
}

class CatalogueTest : public FrameworkTest {
protected:
    CatalogueTest() {
        ResetCatalogues();
        engine::Resources::SetContentRoot(kCatalogueFixtureRoot);
        engine::SpriteSheets::ClearCache();
    }
    void TearDown() override {
        ResetCatalogues();
        engine::SpriteSheets::ClearCache();
        FrameworkTest::TearDown();
    }
};
