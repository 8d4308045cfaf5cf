// The shipped catalogues (content/resources/Databases), loaded through the game's own catalogue
// lists: they are exactly what the generator makes of the source sheets, every record follows the
// id scheme and the kinds the readers need, every template, picture and scene they name ships,
// upgrade chains fit the loadout, unlock links end, mission slots are unique, the mission-planes
// table has a column for every mission that can be flown, and every text is in five languages.
// The generator's own rules (placeholders for unbuilt missions, class lists, star phrases, item
// ids, errors naming the line) are pinned on a small fixture of sheets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/AtomicFile.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/json/Json.hpp"
#include "engine/render/Sprite.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "flight/weapons/WeaponPackage.hpp"
#include "framework/util/SpriteHelpers.hpp"
#include "tests/game/support/CatalogueTestSupport.hpp"
#include "tools/catalogues/CatalogueGenerator.hpp"

namespace fs = std::filesystem;
using C = PurchasablesInfo::CATEGORIES;

namespace {

// All three paths grow from NIMBO_CONTENT_DIR, which the build defines. Strings at namespace scope
// are built in the order they are written, so kContent has to stay above the two that append to
// it.
const std::string kContent = NIMBO_CONTENT_DIR;
const std::string kSheets = kContent + "/source/catalogues";
const std::string kScenes = kContent + "/scenes";

// Every aircraft id of the item list that ships, by name (the two placeholders and the second
// names of the Mustangs left out).
const std::map<std::string, uint32_t> kShippedAircraft = {
    {"TEXAN", PurchasablesInfo::ITEMS::TEXAN},
    {"TEXAN_PREMIUM", PurchasablesInfo::ITEMS::TEXAN_PREMIUM},
    {"WILDCAT", PurchasablesInfo::ITEMS::WILDCAT},
    {"WILDCAT_PREMIUM", PurchasablesInfo::ITEMS::WILDCAT_PREMIUM},
    {"SKYTRAIN", PurchasablesInfo::ITEMS::SKYTRAIN},
    {"SKYTRAIN_PREMIUM", PurchasablesInfo::ITEMS::SKYTRAIN_PREMIUM},
    {"DAUNTLESS", PurchasablesInfo::ITEMS::DAUNTLESS},
    {"DAUNTLESS_PREMIUM", PurchasablesInfo::ITEMS::DAUNTLESS_PREMIUM},
    {"SENTINEL", PurchasablesInfo::ITEMS::SENTINEL},
    {"SENTINEL_PREMIUM", PurchasablesInfo::ITEMS::SENTINEL_PREMIUM},
    {"HELLCAT", PurchasablesInfo::ITEMS::HELLCAT},
    {"HELLCAT_PREMIUM", PurchasablesInfo::ITEMS::HELLCAT_PREMIUM},
    {"CATALINA", PurchasablesInfo::ITEMS::CATALINA},
    {"CATALINA_PREMIUM", PurchasablesInfo::ITEMS::CATALINA_PREMIUM},
    {"AVENGER", PurchasablesInfo::ITEMS::AVENGER},
    {"AVENGER_PREMIUM", PurchasablesInfo::ITEMS::AVENGER_PREMIUM},
    {"CORSAIR", PurchasablesInfo::ITEMS::CORSAIR},
    {"CORSAIR_PREMIUM", PurchasablesInfo::ITEMS::CORSAIR_PREMIUM},
    {"WARHAWK", PurchasablesInfo::ITEMS::WARHAWK},
    {"WARHAWK_PREMIUM", PurchasablesInfo::ITEMS::WARHAWK_PREMIUM},
    {"P_39N", PurchasablesInfo::ITEMS::P_39N},
    {"P_39Q_PREMIUM", PurchasablesInfo::ITEMS::P_39Q_PREMIUM},
    {"F7F_3", PurchasablesInfo::ITEMS::F7F_3},
    {"F7F_4N_PREMIUM", PurchasablesInfo::ITEMS::F7F_4N_PREMIUM},
    {"B_24D", PurchasablesInfo::ITEMS::B_24D},
    {"B_24J_PREMIUM", PurchasablesInfo::ITEMS::B_24J_PREMIUM},
    {"B_26B", PurchasablesInfo::ITEMS::B_26B},
    {"B_26G_PREMIUM", PurchasablesInfo::ITEMS::B_26G_PREMIUM},
    {"HELLDIVER", PurchasablesInfo::ITEMS::HELLDIVER},
    {"HELLDIVER_PREMIUM", PurchasablesInfo::ITEMS::HELLDIVER_PREMIUM},
    {"THUNDERBOLT", PurchasablesInfo::ITEMS::THUNDERBOLT},
    {"THUNDERBOLT_PREMIUM", PurchasablesInfo::ITEMS::THUNDERBOLT_PREMIUM},
    {"LIGHTNING", PurchasablesInfo::ITEMS::LIGHTNING},
    {"LIGHTNING_PREMIUM", PurchasablesInfo::ITEMS::LIGHTNING_PREMIUM},
    {"MUSTANG", PurchasablesInfo::ITEMS::MUSTANG},
    {"MUSTANG_PREMIUM", PurchasablesInfo::ITEMS::MUSTANG_PREMIUM},
    {"MITCHELL", PurchasablesInfo::ITEMS::MITCHELL},
    {"MITCHELL_PREMIUM", PurchasablesInfo::ITEMS::MITCHELL_PREMIUM},
    {"P51B", PurchasablesInfo::ITEMS::P51B},
    {"P51C_PREMIUM", PurchasablesInfo::ITEMS::P51C_PREMIUM},
    {"A_20G", PurchasablesInfo::ITEMS::A_20G},
    {"A_20J_PREMIUM", PurchasablesInfo::ITEMS::A_20J_PREMIUM},
    {"P_61A", PurchasablesInfo::ITEMS::P_61A},
    {"P_61C_PREMIUM", PurchasablesInfo::ITEMS::P_61C_PREMIUM},
};

// Categories the loadout fits or the upgrades screen sells per aircraft.
const std::set<int> kUpgradeCategories = {C::GUNS,  C::BOMBS,  C::ENGINES, C::ARMOR,    C::RADAR,
                                          C::RADIO, C::CAMERA, C::ROCKETS, C::TORPEDOS, C::DEPTHCHARGES};
// A subset of kUpgradeCategories that picks the branch in the upgrade-chain test. A category
// listed here must name a weapon template in mResource; one left out must leave mResource empty
// and carry its strength in mFloat1.
const std::set<int> kWeaponCategories = {C::GUNS, C::BOMBS, C::ROCKETS, C::TORPEDOS, C::DEPTHCHARGES};

constexpr int COMINGSOON = MissionInfo::COMINGSOON;
// The category of the setting items: an id such as 99001000 divided by 1000000 gives 99. The
// language test relaxes its demands for this category.
constexpr int SETTINGS = 99;

// The set is built once, on the first call. A new category has to be added here as well, or the id
// test fails for every item that uses it.
bool KnownCategory(int c) {
    static const std::set<int> known = {
        C::SILVER,   C::GOLD,     C::UNLOCKS,    C::PLANES,  C::GUNS,      C::BOMBS,        C::DROPS,
        C::ENGINES,  C::ARMOR,    C::RADAR,      C::RADIO,   C::CAMERA,    C::ROCKETS,      C::TORPEDOS,
        C::MISSIONS, C::SCRAMBLE, C::SPECIALOPS, C::REWARDS, C::ADREWARDS, C::DEPTHCHARGES, SETTINGS};
    return known.count(c) > 0;
}

// Checks that the file exists, not that it parses. Callers skip empty optional names first, since
// an empty name would look for a file called ".json".
bool SceneShips(const std::string& scene) {
    return fs::exists(fs::path(kScenes) / (scene + ".json"));
}

// Goes through the game's own sheet loader, so a missing sheet and a missing sprite on an existing
// sheet both come back as false.
bool SpriteShips(const std::string& sheet, const std::string& name) {
    return Zenn::SpriteHelpers::LoadFromSheetResource(sheet.c_str(), name.c_str()).has_value();
}

// The five texts of one field; all five empty or all five filled is what the screens need.
void ExpectFiveLanguages(const std::string& what, std::initializer_list<const std::string*> texts,
                         bool required) {
    // Counts the filled texts, so that a partly translated field shows up as a number between 1
    // and 4.
    size_t filled = 0;
    for (const std::string* t : texts)
        filled += t->empty() ? 0 : 1;
    // With required false, a count of 0 passes untouched, while a count of 3 enters the check and
    // fails against 5. With required true, 0 fails too.
    if (required || filled > 0) {
        EXPECT_EQ(filled, 5u) << what << " needs all five languages";
    }
}

// A translated text (descriptions, objectives, tips) reads differently in French than in English.
void ExpectTranslated(const std::string& what, const std::string& en, const std::string& fr) {
    // An empty English text is skipped here because ExpectFiveLanguages is what decides whether it
    // may be empty. French alone is compared, as a sample for the other languages.
    if (!en.empty()) {
        EXPECT_NE(en, fr) << what << " is not translated: " << en;
    }
}

}  // namespace

// Gives each test a running engine and freshly read catalogues. The tests hold plain pointers to
// lists and records they do not own, so the catalogues may be reset before a test or after it, but
// not while its pointers are in use.
class CatalogueContent : public FrameworkTest {
protected:
    // The member rt is built before this body runs, so the engine is already up when the caches
    // are cleared. Clearing here as well as in TearDown means lists or sheets left by an earlier
    // test cannot answer for the shipped files.
    CatalogueContent() {
        ResetCatalogues();
        engine::SpriteSheets::ClearCache();
    }
    // Clears this fixture's caches before the base class tears down. The engine is still alive at
    // this point, because rt is destroyed with the fixture object, after TearDown.
    void TearDown() override {
        ResetCatalogues();
        engine::SpriteSheets::ClearCache();
        FrameworkTest::TearDown();
    }

    // The raw records of a shipped catalogue.
    static engine::Json Raw(const std::string& name) {
        // The checks are EXPECT because an ASSERT cannot be used in a function that returns a
        // value. After a failure the caller still gets some Json value, so callers that index it
        // should check its size first.
        auto text = engine::Resources::LoadText("Databases/" + name);
        EXPECT_TRUE(text.has_value()) << name;
        auto parsed = engine::Json::Parse(text.value_or(""));
        EXPECT_TRUE(parsed.ok && parsed.value.IsArray()) << name << ": " << parsed.error;
        return parsed.value;
    }

    // As a member it lives for exactly one test, and starts before the constructor body that
    // clears the caches.
    engine::Runtime rt;
};

// Generates the catalogues into a temporary directory and compares them with the shipped ones byte
// by byte, so even a change in spacing or key order counts as a difference. After editing a sheet,
// the generator must be run and its output shipped with it.
TEST_F(CatalogueContent, TheShippedCataloguesAreExactlyAFreshGenerationOfTheSheets) {
    catalogues::GenerateResult result = catalogues::Generate(kSheets, kScenes);
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors.front());
    // The message after << is evaluated only when the check fails, so front() is not reached on an
    // empty list. The line above needs its own test for empty, because a failed result might carry
    // no error.
    EXPECT_TRUE(result.warnings.empty()) << result.warnings.front();
    const std::string out = ::testing::TempDir() + "/nimbo_catalogues_fresh";
    // A failed ASSERT below returns before the clean-up at the end, so files of an earlier run may
    // still lie here and must go before new ones are written.
    fs::remove_all(out);
    ASSERT_TRUE(catalogues::WriteCatalogues(result, out));
    // The names come from the generator, so a catalogue added there is compared without a change
    // to this test.
    for (const std::string& name : catalogues::CatalogueFileNames()) {
        auto fresh = engine::ReadTextFile(out + "/" + name);
        auto shipped = engine::ReadTextFile(kContent + "/resources/Databases/" + name);
        ASSERT_TRUE(fresh && shipped) << name;
        // Comparing inside EXPECT_TRUE prints just the message on a mismatch; EXPECT_EQ would
        // print both whole files.
        EXPECT_TRUE(*fresh == *shipped)
            << name << " differs from the sheets: run "
            << "nimbo_catalogues content/source/catalogues content/resources/Databases";
    }
    fs::remove_all(out);
}

TEST_F(CatalogueContent, EveryCatalogueLoadsWithEveryRecordAndTheFlagsTheReadersCarry) {
    // One catalogue with its loader and the rule for its enabled flag. With everyRecordEnabled
    // set, each record must state its own flag and the list holds those switched on; without it,
    // the flag carries on from the first record and the list must hold all records.
    struct Case {
        std::string name;
        std::function<int()> load;  // number of records the list took
        bool everyRecordEnabled;    // the readers keep only enabled records
    };
    const std::vector<Case> cases = {
        {"Purchasable",
         [] { return PurchasablesInfoList::CreateFromResource("Databases/Purchasable")->GetNumItems(); },
         true},
        {"Aircraft", [] { return AircraftInfoList::CreateFromResource("Databases/Aircraft")->GetNumItems(); },
         false},
        {"Ranks", [] { return RanksInfoList::CreateFromResource("Databases/Ranks")->GetNumItems(); }, false},
        {"Missions", [] { return MissionInfoList::CreateFromResource("Databases/Missions")->GetNumItems(); },
         true},
        {"Achievements",
         [] { return AchievementInfoList::CreateFromResource("Databases/Achievements")->GetNumItems(); },
         false},
        {"Ads", [] { return AdsInfoList::CreateFromResource("Databases/Ads")->GetNumItems(); }, false},
        {"Tips", [] { return TipInfoList::CreateFromResource("Databases/Tips")->GetNumItems(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must exist before load() runs, as the check at the end of the round counts the warnings
        // logged while the list was read. Each catalogue gets its own capture.
        engine::LogCapture log;
        const engine::Json raw = Raw(c.name);
        ASSERT_GT(raw.Size(), 0u);
        // GetBool reports whether the field holds a flag and writes its value to first, so the
        // condition below fails on a missing flag, on one of another kind and on false. It must be
        // true because later records may leave the flag out and inherit it.
        bool first = false;
        ASSERT_TRUE(raw.At(0).Find("enabled") && raw.At(0).Find("enabled")->GetBool(first) && first)
            << "the first record starts the carried enabled flag";
        size_t enabled = 0;
        for (const engine::Json& record : raw.Elements()) {
            const engine::Json* flag = record.Find("enabled");
            bool on = false;
            if (c.everyRecordEnabled) {
                ASSERT_TRUE(flag && flag->GetBool(on)) << "every record carries its own flag";
            }
            // For the lists with a carried flag nothing sets on, so the count stays 0 and is not
            // used in the comparison below.
            enabled += on ? 1 : 0;
            // Whole numbers wherever a reader takes an int or unsigned: the lists fail the whole text
            // on a real, so only the float fields may hold one.
            for (const engine::JsonMember m : record.Members()) {
                if (m.value.IsReal()) {
                    EXPECT_TRUE(m.key == "float1" || m.key == "multiplier") << m.key;
                }
            }
        }
        const int loaded = c.load();
        // With 10 records of which 8 are enabled, a list that needs its own flags must load 8, and
        // a list with a carried flag must load all 10.
        EXPECT_EQ(static_cast<size_t>(loaded), c.everyRecordEnabled ? enabled : raw.Size());
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    }
    // The table's rows are read by key position: every row has the first row's keys in order.
    const engine::Json planes = Raw("MissionPlanes");
    std::vector<std::string> keys;
    for (const engine::JsonMember m : planes.At(0).Members())
        keys.push_back(m.key);
    // Checked first because the next line reads keys[1].
    ASSERT_GE(keys.size(), 2u);
    EXPECT_TRUE(keys[0] == "guid" || keys[1] == "guid");
    for (const engine::Json& row : planes.Elements()) {
        std::vector<std::string> rowKeys;
        for (const engine::JsonMember m : row.Members()) {
            rowKeys.push_back(m.key);
            // The name is the one text column; the guid and every mission column must hold whole
            // numbers.
            if (m.key != "name") {
                EXPECT_TRUE(m.value.IsWhole()) << m.key;
            }
        }
        // Comparing the vectors checks the number, the spelling and the order of the keys at once.
        // A row with the same keys in another order fails, since its values would be read into the
        // wrong columns.
        EXPECT_EQ(rowKeys, keys);
    }
    ASSERT_NE(MissionPlanesInfoList::CreateFromResource("Databases/MissionPlanes"), nullptr);
}

// Works in four passes: every shop item against the id scheme, every named aircraft against both
// lists and its templates, the fixed items against their expected values, and last the groups that
// are drawn by weight. The later passes rely on the ASSERTs of the earlier ones.
TEST_F(CatalogueContent, ItemIdsFollowTheSchemeAndEveryShippedAircraftIsInTheShopWithItsTemplates) {
    const auto* shop = PurchasablesInfoList::CreateFromResource("Databases/Purchasable");
    const auto* aircraft = AircraftInfoList::CreateFromResource("Databases/Aircraft");
    ASSERT_TRUE(shop && aircraft);

    std::set<uint32_t> ids;
    for (const PurchasablesInfo& it : shop->Items()) {
        SCOPED_TRACE(it.mUUID);
        // insert reports false in second when the id is already in the set, which is how a
        // duplicate is found.
        EXPECT_TRUE(ids.insert(it.mUUID).second) << "ids are unique";
        EXPECT_EQ(it.mUUID % 1000, 0u);
        // In 14011000 the leading 14 is the category, 011 the number within it and the last three
        // digits are zero: 14011000 / 1000000 = 14 and 14011000 % 1000 = 0.
        EXPECT_EQ(static_cast<int>(it.mUUID / 1000000), it.mCategory) << "leading digits name the category";
        EXPECT_TRUE(KnownCategory(it.mCategory));
        EXPECT_GE(it.mGold, 0);
        EXPECT_GE(it.mSilver, 0);
        // This covers the way from shop to aircraft list; the loop over kShippedAircraft below
        // covers the way back.
        if (it.mCategory == C::PLANES) {
            EXPECT_NE(aircraft->GetItemFromUuid(it.mUUID), nullptr) << "an aircraft for every aircraft item";
        }
        if (!it.mDropSprite.empty()) {
            EXPECT_TRUE(SpriteShips(it.mDropSpriteSheet, it.mDropSprite)) << it.mDropSprite;
        }
        if (it.mCategory == C::ADREWARDS) {
            // The resource of these items has the form sheet#sprite. The ASSERT has to come before
            // the split: with no '#', hash + 1 would wrap round to 0 and the whole text would be
            // taken as the sprite name.
            const size_t hash = it.mResource.find('#');
            ASSERT_NE(hash, std::string::npos) << it.mResource;
            EXPECT_TRUE(SpriteShips(it.mResource.substr(0, hash), it.mResource.substr(hash + 1)))
                << it.mResource;
        }
    }

    // Every named aircraft ships (the two placeholders do not), with its purchasable of the same id.
    EXPECT_EQ(aircraft->GetNumItems(), static_cast<int>(kShippedAircraft.size()));
    EXPECT_EQ(aircraft->GetItemFromUuid(PurchasablesInfo::ITEMS::BAD1), nullptr);
    EXPECT_EQ(aircraft->GetItemFromUuid(PurchasablesInfo::ITEMS::BAD2), nullptr);
    // Collects the hit points of each aircraft under its type number, for the comparison between
    // types after the loop.
    std::map<int, std::vector<int>> hitPointsByType;
    for (const auto& [name, uuid] : kShippedAircraft) {
        SCOPED_TRACE(name);
        const AircraftInfo* a = aircraft->GetItemFromUuid(uuid);
        const PurchasablesInfo* p = shop->FindItemByUuid(uuid);
        ASSERT_TRUE(a && p);
        EXPECT_EQ(p->mCategory, C::PLANES);
        EXPECT_TRUE(p->mOwned || p->mSilver > 0 || p->mGold > 0) << "owned or for sale";
        EXPECT_FALSE(p->mSilver > 0 && p->mGold > 0) << "a purchase pays both prices, so one is set";
        // Whether an aircraft is premium is read from its key in the map, so the key must contain
        // PREMIUM, as in P_39Q_PREMIUM. Together with the two checks above, a premium aircraft has
        // a gold price and no silver one, and any other is owned or sold for silver.
        const bool premium = name.find("PREMIUM") != std::string::npos;
        EXPECT_EQ(premium, p->mGold > 0) << "premium variants are the gold-only aircraft";
        for (int stat : {a->mStatSpeed, a->mStatArmor, a->mStatHandling, a->mStatA2A, a->mStatA2G}) {
            EXPECT_TRUE(stat >= 0 && stat <= 10);
        }
        EXPECT_GT(a->mHitPoints, 0);
        EXPECT_GE(a->mArmor, 0);
        hitPointsByType[a->mAircraftType].push_back(a->mHitPoints);
        EXPECT_TRUE(SpriteShips(a->mThumbSheetName, a->mThumbName));
        // Both the flown and the locked template must ship. Looking for the file before loading it
        // tells a missing file from one that is there but does not load.
        for (const std::string& tmpl : {a->mPrefabName, a->mPrefabLocked}) {
            ASSERT_FALSE(engine::Resources::FindFile(tmpl).empty()) << tmpl;
            ASSERT_NE(engine::Resources::LoadTemplate(tmpl), nullptr) << tmpl;
        }
        // The same component is required in one template and forbidden in the other, so swapping
        // the two names in the sheet fails both checks.
        EXPECT_NE(engine::Resources::LoadTemplate(a->mPrefabName)->GetComponent<NimboFlightModel>(), nullptr)
            << a->mPrefabName << " flies";
        EXPECT_EQ(engine::Resources::LoadTemplate(a->mPrefabLocked)->GetComponent<NimboFlightModel>(),
                  nullptr)
            << a->mPrefabLocked << " is only shown";
    }
    const PurchasablesInfo* texan = shop->FindItemByUuid(PurchasablesInfo::ITEMS::TEXAN);
    ASSERT_NE(texan, nullptr);
    EXPECT_TRUE(texan->mOwned) << "the default aircraft is owned from the start";
    // Toughness follows the type: the heaviest trainer is weaker than the lightest bomber.
    const auto& trainers = hitPointsByType[0];
    // Looking up a missing type with [] adds an empty vector, which the ASSERT below catches
    // before max_element and min_element are dereferenced. Adding to a std::map does not move its
    // other entries, so trainers stays a valid reference.
    const auto& bombers = hitPointsByType[6];
    ASSERT_FALSE(trainers.empty() || bombers.empty());
    // Compares the extremes, so every trainer lies below every bomber: trainers of 80 and 120 need
    // every bomber to be above 120.
    EXPECT_LT(*std::max_element(trainers.begin(), trainers.end()),
              *std::min_element(bombers.begin(), bombers.end()));
    EXPECT_GE(hitPointsByType.size(), 8u) << "one type number per handling class";

    // The fixed items the code names, with the values the game controller expects of them.
    struct Fixed {
        // An expected item. Since -1 means "not exact" in float1, 0 is a real expectation there:
        // 12001000 must carry exactly 0, while 27000000 may carry any positive value.
        uint32_t uuid;
        float float1;   // expected "float1" (-1: any positive value)
        int awardGold;  // expected "awardgold" (-1: not checked)
    };
    for (const Fixed& f : std::vector<Fixed>{{12001000, 0, -1},
                                             {27000000, -1, -1},
                                             {99001000, 50, -1},
                                             {99002000, 180, -1},
                                             {99003000, 0, -1},
                                             {99004000, 0, -1},
                                             {99005000, 0, -1},
                                             {99006000, 600, -1},
                                             {99007000, 0, 100}}) {
        SCOPED_TRACE(f.uuid);
        const PurchasablesInfo* it = shop->FindItemByUuid(f.uuid);
        // Ends the whole test when a fixed item is missing. The loop over the social items further
        // down uses its pointers unchecked because its three ids also stand in this list.
        ASSERT_NE(it, nullptr);
        if (f.float1 < 0) {
            EXPECT_GT(it->mFloat1, 0.0f);
        } else {
            EXPECT_EQ(it->mFloat1, f.float1);
        }
        if (f.awardGold >= 0) {
            EXPECT_EQ(it->mAwardGold, f.awardGold);
        }
    }
    for (uint32_t social : {99003000u, 99004000u, 99005000u}) {
        const PurchasablesInfo* it = shop->FindItemByUuid(social);
        EXPECT_GT(it->mAwardGold + it->mAwardSilver + it->mAwardDrops, 0) << "following pays a reward";
    }

    // The supply crates draw from three pools; the package screen shows three drop packages; the
    // prize wheel has twelve tiles whose weights read as percentages.
    std::map<int, int> poolWeight;
    // Adds each item's weight to the pool it names; entries for other pool numbers may appear in
    // the map but are not read.
    for (const PurchasablesInfo& it : shop->Items())
        poolWeight[it.mDropCategory] += it.mDropContribution;
    // A pool whose weights add up to 0 would leave nothing to draw from.
    for (int pool : {1, 2, 3}) {
        EXPECT_GT(poolWeight[pool], 0) << "crate pool " << pool;
    }
    for (const PurchasablesInfo* it : shop->FindItemsByCat(C::REWARDS)) {
        if (it->mDropCategory == 1) {
            EXPECT_TRUE(it->mConsumable && it->mAwardSilver > 0);
        }
    }
    std::set<int> packageOrders;
    for (const PurchasablesInfo* it : shop->FindItemsByCat(C::DROPS)) {
        EXPECT_EQ(it->mParentUUID, 0u);
        EXPECT_TRUE(it->mGold > 0 && it->mAwardDrops > 0);
        packageOrders.insert(it->mSortOrder);
    }
    EXPECT_EQ(packageOrders, (std::set<int>{0, 1, 2}));
    // The weights must add up to exactly 100 over the 12 tiles, so raising one tile means lowering
    // another by the same amount.
    const auto wheel = shop->FindItemsByCat(C::ADREWARDS);
    ASSERT_EQ(wheel.size(), 12u);
    int wheelWeight = 0;
    for (const PurchasablesInfo* it : wheel) {
        wheelWeight += it->mDropContribution;
        // Every tile must give something, whichever reward it is. The cast cuts off the fraction,
        // so a float1 of 0.5 alone would count as nothing.
        EXPECT_GT(it->mAwardSilver + it->mAwardGold + it->mAwardDrops + static_cast<int>(it->mFloat1), 0);
    }
    EXPECT_EQ(wheelWeight, 100);
}

// Groups the upgrades by aircraft and category, checks each group as a chain of steps, and then
// walks the child links of all items in search of loops. The two kinds of link differ: parent
// links tie an upgrade to its aircraft, child links form the unlock tree.
TEST_F(CatalogueContent, UpgradeChainsFitTheLoadoutAndNoChildLinkLoops) {
    const auto* shop = PurchasablesInfoList::CreateFromResource("Databases/Purchasable");
    const auto* aircraft = AircraftInfoList::CreateFromResource("Databases/Aircraft");
    ASSERT_TRUE(shop && aircraft);
    // The key is the aircraft's id with the category. The vectors point at records inside the
    // shop's list, so that list must stay loaded and unchanged for as long as the chains are used.
    std::map<std::pair<uint32_t, int>, std::vector<const PurchasablesInfo*>> chains;
    for (const PurchasablesInfo& it : shop->Items()) {
        // An item without a parent is not an upgrade and belongs to no chain.
        if (it.mParentUUID == 0) continue;
        SCOPED_TRACE(it.mUUID);
        ASSERT_NE(aircraft->GetItemFromUuid(it.mParentUUID), nullptr)
            << "upgrades belong to a shipped aircraft";
        const PurchasablesInfo* parent = shop->FindItemByUuid(it.mParentUUID);
        ASSERT_NE(parent, nullptr);
        // Keeps the parent links one level deep: the upgrade points at the aircraft and the
        // aircraft at nothing.
        EXPECT_EQ(parent->mParentUUID, 0u) << "parent links end at the aircraft";
        EXPECT_TRUE(kUpgradeCategories.count(it.mCategory));
        EXPECT_TRUE(it.mOwned || it.mSilver > 0 || it.mGold > 0) << "owned or for sale";
        chains[{it.mParentUUID, it.mCategory}].push_back(&it);
    }
    std::map<std::string, float> classThrust;  // full-throttle thrust of each flyable template
    for (const AircraftInfo& a : aircraft->Items()) {
        SCOPED_TRACE(a.mName);
        const auto guns = chains.find({a.mUUID, C::GUNS});
        ASSERT_NE(guns, chains.end());
        // The chains are not sorted yet, so the starting guns are searched for rather than taken
        // from the front.
        EXPECT_TRUE(std::any_of(guns->second.begin(), guns->second.end(), [](const PurchasablesInfo* p) {
            return p->mOwned && p->mSortOrder == 0;
        })) << "every aircraft starts with guns fitted";
        // Several aircraft may share a template, so its thrust is read once per template name.
        // Every name has its entry before the chain checks below look it up.
        if (!classThrust.count(a.mPrefabName)) {
            classThrust[a.mPrefabName] =
                engine::Resources::LoadTemplate(a.mPrefabName)->GetComponent<NimboFlightModel>()->mAsdThrust;
        }
    }
    // Not const, because each chain is sorted in place before its steps are compared with their
    // positions.
    for (auto& [key, chain] : chains) {
        const AircraftInfo* a = aircraft->GetItemFromUuid(key.first);
        SCOPED_TRACE(a->mName + " category " + std::to_string(key.second));
        std::sort(chain.begin(), chain.end(), [](const PurchasablesInfo* x, const PurchasablesInfo* y) {
            return x->mSortOrder < y->mSortOrder;
        });
        for (size_t i = 0; i < chain.size(); ++i) {
            const PurchasablesInfo* it = chain[i];
            // After sorting, the position must equal the sort order, which catches gaps and
            // repeats alike: 0, 2 fails at the second step and 0, 1, 1 at the third.
            EXPECT_EQ(it->mSortOrder, static_cast<int>(i)) << "a chain steps 0, 1, 2, ...";
            // An owned step need not have a price, so the step after it is not compared. The
            // comparison is in silver alone, which means a step sold just for gold cannot follow
            // one that is not owned.
            if (i > 0 && !chain[i - 1]->mOwned) {
                EXPECT_GT(it->mSilver, chain[i - 1]->mSilver) << "each step costs more than the one before";
            }
            if (kWeaponCategories.count(key.second)) {
                ASSERT_FALSE(engine::Resources::FindFile(it->mResource).empty()) << it->mResource;
                engine::GameObject* tmpl = engine::Resources::LoadTemplate(it->mResource);
                ASSERT_NE(tmpl, nullptr) << it->mResource;
                const WeaponPackage* package = tmpl->GetComponent<WeaponPackage>();
                ASSERT_NE(package, nullptr) << it->mResource;
                // The slot comes from the item and the category from the template, so a bomb
                // template named by a guns item is caught here.
                EXPECT_EQ(package->GetCategory(), key.second)
                    << it->mResource << " is fitted in its own slot";
            } else {
                EXPECT_TRUE(it->mResource.empty());
                // The first step must beat the floor and each later one the step before it. With a
                // template thrust of 30000, a first engine of 33000 passes and the second must lie
                // above 33000. Categories other than engines start from 0.
                const float floor = key.second == C::ENGINES ? classThrust[a->mPrefabName] : 0.0f;
                EXPECT_GT(it->mFloat1, i == 0 ? floor : chain[i - 1]->mFloat1)
                    << "engines beat the template's thrust and armour adds hit points, more with each step";
            }
        }
    }

    // Child links: every link names an item or a category that has items, and no item reaches
    // itself through them (the unlock tree walks them depth first).
    std::function<std::vector<const PurchasablesInfo*>(const PurchasablesInfo&)> children =
        [&](const PurchasablesInfo& it) {
            // Turns the comma-separated links of one item into the items they lead to. In
            // "14012000,18" the first part is over 999 and names one item, while the second names
            // a category and brings in all its items.
            std::vector<const PurchasablesInfo*> out;
            size_t start = 0;
            // The test for an empty text keeps an item without links out of the loop, where stoul
            // would throw on an empty part. A trailing comma leaves such a part too, and the
            // exception then fails the test.
            while (start <= it.mChildUuids.size() && !it.mChildUuids.empty()) {
                size_t comma = it.mChildUuids.find(',', start);
                // When no comma is left, comma is npos and the length becomes huge, so substr
                // takes the rest of the text. The break further down then ends the loop before
                // start could wrap round.
                std::string part = it.mChildUuids.substr(start, comma - start);
                unsigned long link = std::stoul(part);
                if (link > 999) {
                    const PurchasablesInfo* child = shop->FindItemByUuid(static_cast<uint32_t>(link));
                    EXPECT_NE(child, nullptr) << it.mUUID << " links to " << link;
                    if (child) out.push_back(child);
                } else {
                    auto cat = shop->FindItemsByCat(static_cast<int>(link));
                    EXPECT_FALSE(cat.empty()) << it.mUUID << " links to empty category " << link;
                    // The item itself is left out, so it may link to its own category without
                    // being taken for a loop.
                    for (const PurchasablesInfo* c : cat)
                        if (c != &it) out.push_back(c);
                }
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
            return out;
        };
    // An item not seen yet has no entry, and [] creates it with 0, so 0 stands for not visited.
    std::map<const PurchasablesInfo*, int> state;  // 1 on the walk, 2 done
    // A std::function rather than auto, because the lambda calls itself by name.
    std::function<void(const PurchasablesInfo*)> walk = [&](const PurchasablesInfo* it) {
        state[it] = 1;
        for (const PurchasablesInfo* c : children(*it)) {
            // Meeting an item still marked 1 means the walk has come back to its own path: with A
            // to B to A, A is 1 when B looks at it. The ASSERT leaves just this call, not the
            // test, so the item stays at 1 and one loop may be reported more than once.
            ASSERT_NE(state[c], 1) << "child links loop through " << c->mUUID;
            // A finished item, marked 2, is not walked again. Two items may therefore share a
            // child without it counting as a loop, and each item is expanded once.
            if (state[c] == 0) walk(c);
        }
        state[it] = 2;
    };
    // Starts from every item not reached yet, because a loop may sit in a part of the tree that no
    // other item links to.
    for (const PurchasablesInfo& it : shop->Items()) {
        if (state[&it] == 0) walk(&it);
    }
}

// Checks each mission by itself first, then the links between missions, and last the
// mission-planes table against missions, aircraft and upgrades. A mission added to the sheets has
// to satisfy all three, and the fixed counts at the end must be changed with it.
TEST_F(CatalogueContent, MissionsNameOnlyShippedScenesHaveUniqueSlotsUnlockInOrderAndCanBeFlown) {
    const auto* missions = MissionInfoList::CreateFromResource("Databases/Missions");
    const auto* planes = MissionPlanesInfoList::CreateFromResource("Databases/MissionPlanes");
    const auto* shop = PurchasablesInfoList::CreateFromResource("Databases/Purchasable");
    const auto* aircraft = AircraftInfoList::CreateFromResource("Databases/Aircraft");
    ASSERT_TRUE(missions && planes && shop && aircraft);

    std::set<std::string> uuids;
    std::set<int> slots;
    std::map<int, int> byType;
    for (const MissionInfo& m : missions->Items()) {
        SCOPED_TRACE(m.mUUID);
        EXPECT_TRUE(uuids.insert(m.mUUID).second) << "mission uuids are unique";
        // Region 1 mission 1 gives slot 6, and region 16 mission 5 gives slot 85. Sequence numbers
        // beyond 5 run into the next region: region 1 mission 6 would give 11, the slot of region
        // 2 mission 1, which the uniqueness check catches.
        const int slot = m.mRegion * 5 + m.mSeq;
        EXPECT_TRUE(slot >= 0 && slot < 300) << "slot " << slot << " is a profile mission record";
        EXPECT_TRUE(slots.insert(slot).second) << "slot " << slot << " is used twice";
        ++byType[m.mType];
        EXPECT_TRUE(m.mType >= MissionInfo::NORMAL && m.mType <= MissionInfo::SPECIALOPS);
        // Nothing selectable names a scene that is not built; a placeholder is exactly a mission
        // whose first scene is missing.
        EXPECT_EQ(m.mType == COMINGSOON, !SceneShips(m.mScene0)) << m.mScene0;
        // A placeholder may name further scenes that are not built yet. A mission that can be
        // flown may leave the optional ones empty, but each one it names must ship.
        if (m.mType != COMINGSOON) {
            for (const std::string* s : {&m.mScene1, &m.mScene2, &m.mMissionHD, &m.mWorldHD}) {
                if (!s->empty()) {
                    EXPECT_TRUE(SceneShips(*s)) << *s;
                }
            }
        }
        if (m.mPurchasableUuid != 0) {
            const PurchasablesInfo* item = shop->FindItemByUuid(m.mPurchasableUuid);
            ASSERT_NE(item, nullptr) << "sold through item " << m.mPurchasableUuid;
            EXPECT_TRUE(item->mCategory == C::MISSIONS || item->mCategory == C::SCRAMBLE ||
                        item->mCategory == C::SPECIALOPS);
            // Comparing the two conditions with != asks for exactly one of them: both prices set
            // fails, and so does neither.
            EXPECT_TRUE((item->mSilver > 0) != (item->mGold > 0)) << "sold for one currency";
        }
        // A value of one character or none counts as no link. The walk over the unlock chains
        // below uses the same limit, and the two must stay alike.
        if (m.mUnlockableUuid.size() > 1) {
            EXPECT_NE(missions->FindMissionInfoByUuid(m.mUnlockableUuid), nullptr) << m.mUnlockableUuid;
        }
        for (int32_t cat : m.mCatReq) {
            EXPECT_TRUE(kUpgradeCategories.count(cat)) << cat;
        }
        // rfind with position 0 tests the start of the text. Uuids starting with "m" or "so" must
        // pay for all four stars; others, such as "sc" and "ff01", are not held to this.
        if (m.mUUID.rfind("m", 0) == 0 || m.mUUID.rfind("so", 0) == 0) {
            for (int k = 0; k < 4; ++k) {
                EXPECT_GT(m.mStarInfo[k].mSilverInitial, 0) << "campaign and special-operation stars pay";
            }
        }
    }
    // The counts of the five named types must add up to the whole list, so no mission has a type
    // number that lies in the allowed range but has no name here.
    EXPECT_EQ(byType[MissionInfo::NORMAL] + byType[COMINGSOON] + byType[MissionInfo::SPECIALOPS] +
                  byType[MissionInfo::SCRAMBLE] + byType[MissionInfo::FREEFLIGHT],
              missions->GetNumItems());
    // Every sold mission item sells a mission.
    for (int cat : {C::MISSIONS, C::SPECIALOPS}) {
        // Scramble items are not included, so one of those may exist without a mission that refers
        // to it.
        for (const PurchasablesInfo* it : shop->FindItemsByCat(cat)) {
            EXPECT_TRUE(std::any_of(missions->Items().begin(), missions->Items().end(),
                                    [&](const MissionInfo& m) { return m.mPurchasableUuid == it->mUUID; }))
                << it->mUUID << " sells no mission";
        }
    }

    // Unlock chains end: following "unlocked by the first star of" never comes back.
    for (const MissionInfo& m : missions->Items()) {
        // Starts with the mission's own uuid, so a chain that leads straight back to it is caught
        // at the first return.
        std::set<std::string> seen{m.mUUID};
        const MissionInfo* cur = &m;
        while (cur && cur->mUnlockableUuid.size() > 1) {
            // This ASSERT also ends the loop: a chain that circles would otherwise be followed for
            // ever.
            ASSERT_TRUE(seen.insert(cur->mUnlockableUuid).second)
                << "unlock chain of " << m.mUUID << " loops";
            // An unknown uuid gives null and ends the walk; the first loop over the missions has
            // already reported it.
            cur = missions->FindMissionInfoByUuid(cur->mUnlockableUuid);
        }
    }

    // One table column per mission (placeholders keep theirs for when they are built), each naming a
    // catalogue mission and allowing shipped aircraft that can buy what the mission requires.
    for (const MissionInfo& m : missions->Items()) {
        const std::vector<uint32_t>* allowed = planes->GetPlanesInMission(m.mUUID);
        ASSERT_NE(allowed, nullptr) << m.mUUID << " has a mission-planes column";
        EXPECT_FALSE(allowed->empty()) << m.mUUID;
        for (uint32_t id : *allowed) {
            EXPECT_NE(aircraft->GetItemFromUuid(id), nullptr) << m.mUUID << " allows " << id;
            for (int32_t cat : m.mCatReq) {
                // Looks for any upgrade of this aircraft in the required category. Without one the
                // player could choose the aircraft but have no way to meet the mission's
                // requirement.
                bool has = false;
                for (const PurchasablesInfo& it : shop->Items()) {
                    has |= it.mParentUUID == id && it.mCategory == cat;
                }
                EXPECT_TRUE(has) << m.mUUID << " allows " << id << ", which has no upgrade of category "
                                 << cat;
            }
        }
    }
    // Every mission has a column by the loop above, and every column names a mission by the loop
    // below; equal counts also rule out a second column for the same mission.
    EXPECT_EQ(planes->GetNumItems(), missions->GetNumItems());
    for (const MissionPlanesInfo& column : planes->Items()) {
        EXPECT_NE(missions->FindMissionInfoByUuid(column.mMission), nullptr) << column.mMission;
    }
    // The campaign fills regions 1-16 with five missions each; 16 special operations, the scrambles
    // and free flight follow.
    for (int reg = 1; reg <= 16; ++reg) {
        // That makes 80 campaign missions, each found through the same region and sequence numbers
        // that form its slot.
        for (int seq = 1; seq <= 5; ++seq) {
            EXPECT_NE(missions->FindMissionInfoByRegion(reg, seq), nullptr);
        }
    }
    EXPECT_EQ(std::count_if(missions->Items().begin(), missions->Items().end(),
                            [](const MissionInfo& m) { return m.mUUID.rfind("so", 0) == 0; }),
              16);
    EXPECT_EQ(std::count_if(missions->Items().begin(), missions->Items().end(),
                            [](const MissionInfo& m) { return m.mUUID.rfind("sc", 0) == 0; }),
              11);
    EXPECT_NE(missions->FindMissionInfoByUuid("ff01"), nullptr);
}

TEST_F(CatalogueContent, RanksMedalsAdsAndTipsHoldWhatTheScreensAndTheCodeIndex) {
    const auto* ranks = RanksInfoList::CreateFromResource("Databases/Ranks");
    const auto* medals = AchievementInfoList::CreateFromResource("Databases/Achievements");
    const auto* ads = AdsInfoList::CreateFromResource("Databases/Ads");
    ASSERT_TRUE(ranks && medals && ads);

    // Two ranks are the least that allows a rank-up, and the lines below read record 0 without a
    // further check.
    ASSERT_GE(ranks->GetNumItems(), 2);
    EXPECT_EQ(ranks->GetItem(0)->mStarThreshold, 0) << "a total of 0 stars finds the first rank";
    EXPECT_EQ(ranks->FindRankByStars(0), ranks->GetItem(0));
    for (int i = 0; i < ranks->GetNumItems(); ++i) {
        const RanksInfo* r = ranks->GetItem(i);
        // The id must equal the position in the list, so ranks cannot be reordered in the sheet
        // without renumbering them.
        EXPECT_EQ(r->mRankId, i) << "the next rank is the record at mRankId + 1";
        EXPECT_GE(r->mMultiplier, 1.0f);
        if (i > 0) {
            // Each rank is compared with the one before it: stars and multiplier must rise, while
            // the silver award may stay the same. Titles need to differ between neighbours, not
            // across the whole list.
            const RanksInfo* before = ranks->GetItem(i - 1);
            EXPECT_GT(r->mStarThreshold, before->mStarThreshold);
            EXPECT_GT(r->mMultiplier, before->mMultiplier);
            EXPECT_GE(r->mSilverAward, before->mSilverAward);
            EXPECT_NE(r->mRank, before->mRank) << "a rank-up is detected by a change of title";
        }
    }

    // The flight code awards the medal at index 20 itself; the statistics check tests types 0..15.
    ASSERT_GE(medals->GetNumItems(), 21);
    std::set<int> ids;
    for (int i = 0; i < medals->GetNumItems(); ++i) {
        const AchievementInfo* a = medals->GetItem(i);
        EXPECT_TRUE(a->mId >= 0 && a->mId < 100) << "flag index of the profile";
        EXPECT_TRUE(ids.insert(a->mId).second);
        EXPECT_TRUE(SpriteShips(a->mSpriteSheet, a->mSprite)) << a->mSprite;
        // Here 20 is the position in the list, not mId, so inserting a medal before it would move
        // another one into this place. Its type must lie outside 0 to 15, or the statistics check
        // could award it as well.
        if (i == 20) {
            EXPECT_FALSE(a->mAchType >= 0 && a->mAchType <= 15) << "only the flight code awards it";
        } else {
            EXPECT_TRUE(a->mAchType >= 0 && a->mAchType <= 15) << a->mName;
            // A threshold of 0 would be met by a profile that has done nothing yet.
            EXPECT_GT(a->mIntValue1, 0) << a->mName;
        }
    }

    // One matching record is enough; other ads may have any name and any bonus.
    bool rewarded = false;
    for (const AdsInfo& ad : ads->Items())
        rewarded |= ad.mName == "rewardedVideo" && ad.mPctBonus > 0;
    EXPECT_TRUE(rewarded) << "the rewarded video pays a bonus";
}

// Applies the two text helpers to every record. Where a text is not required, the five fields may
// all be empty, but filling some of them still fails.
TEST_F(CatalogueContent, EveryTextIsWrittenInAllFiveLanguages) {
    const auto* shop = PurchasablesInfoList::CreateFromResource("Databases/Purchasable");
    const auto* missions = MissionInfoList::CreateFromResource("Databases/Missions");
    const auto* ranks = RanksInfoList::CreateFromResource("Databases/Ranks");
    const auto* medals = AchievementInfoList::CreateFromResource("Databases/Achievements");
    const auto* tips = TipInfoList::CreateFromResource("Databases/Tips");
    ASSERT_TRUE(shop && missions && ranks && medals && tips);
    for (const PurchasablesInfo& it : shop->Items()) {
        const std::string id = std::to_string(it.mUUID);
        // Setting items carry values; everything a screen shows has its texts.
        const bool shown = it.mCategory != SETTINGS || it.mAwardGold + it.mAwardSilver > 0;
        // A setting item that pays gold or silver counts as shown and needs a name and a
        // description, but not a short name. One that pays neither may leave all three out.
        ExpectFiveLanguages(id + " name", {&it.mNameE, &it.mNameF, &it.mNameI, &it.mNameG, &it.mNameS},
                            shown);
        ExpectFiveLanguages(
            id + " short name",
            {&it.mShortNameE, &it.mShortNameF, &it.mShortNameI, &it.mShortNameG, &it.mShortNameS},
            shown && it.mCategory != SETTINGS);
        ExpectFiveLanguages(
            id + " description",
            {&it.mDescriptionE, &it.mDescriptionF, &it.mDescriptionI, &it.mDescriptionG, &it.mDescriptionS},
            shown);
        ExpectTranslated(id + " description", it.mDescriptionE, it.mDescriptionF);
    }
    for (const MissionInfo& m : missions->Items()) {
        ExpectFiveLanguages(m.mUUID + " name", {&m.mName, &m.mNameF, &m.mNameI, &m.mNameG, &m.mNameS}, true);
        ExpectFiveLanguages(
            m.mUUID + " description",
            {&m.mDescription, &m.mDescriptionF, &m.mDescriptionI, &m.mDescriptionG, &m.mDescriptionS}, true);
        ExpectTranslated(m.mUUID + " description", m.mDescription, m.mDescriptionF);
        // Just the campaign regions 1 to 16 must have a name; missions outside them may leave it
        // empty in all five languages.
        ExpectFiveLanguages(
            m.mUUID + " region",
            {&m.mRegionName, &m.mRegionNameF, &m.mRegionNameI, &m.mRegionNameG, &m.mRegionNameS},
            m.mRegion >= 1 && m.mRegion <= 16);
        for (size_t k = 0; k < m.mStarInfo.size(); ++k) {
            const MissionInfo::StarInfo& s = m.mStarInfo[k];
            const std::string what = m.mUUID + " star " + std::to_string(k + 1);
            ExpectFiveLanguages(what, {&s.mName, &s.mNameF, &s.mNameI, &s.mNameG, &s.mNameS},
                                s.mSilverInitial > 0);  // a star that pays says what earns it
            ExpectTranslated(what, s.mName, s.mNameF);
        }
    }
    for (const RanksInfo& r : ranks->Items()) {
        ExpectFiveLanguages("rank " + r.mRank, {&r.mRank, &r.mRankF, &r.mRankI, &r.mRankG, &r.mRankS}, true);
    }
    for (const AchievementInfo& a : medals->Items()) {
        ExpectFiveLanguages(a.mName, {&a.mName, &a.mNameF, &a.mNameI, &a.mNameG, &a.mNameS}, true);
        ExpectFiveLanguages(
            a.mName + " text",
            {&a.mDescription, &a.mDescriptionF, &a.mDescriptionI, &a.mDescriptionG, &a.mDescriptionS}, true);
        ExpectTranslated(a.mName, a.mDescription, a.mDescriptionF);
    }
    ASSERT_GT(tips->GetNumItems(), 0);
    for (const TipInfo& t : tips->Items()) {
        ExpectFiveLanguages("tip " + t.mTip, {&t.mTip, &t.mTipF, &t.mTipI, &t.mTipG, &t.mTipS}, true);
        ExpectTranslated("tip", t.mTip, t.mTipF);
    }
}

// The generator's rules on a small set of sheets: a mission whose first scene is missing becomes
// a placeholder (keeping its mission-planes column), a class list takes premium variants along, star
// phrases take their arguments in every language, item ids come from category and number, and a
// bad cell is reported with its sheet and line.
TEST(CatalogueGenerator, ExpandsTheSheetsByItsRulesAndReportsBadCellsByLine) {
    // The fixture lies beside the content directory, not in it, so these sheets can stay small and
    // keep their numbers when the shipped ones change.
    const std::string fixture = std::string(NIMBO_CONTENT_DIR) + "/../tests/fixtures/catalogues";
    catalogues::GenerateResult r = catalogues::Generate(fixture + "/sheets", fixture + "/scenes");
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors.front());
    // at() throws when the generator made no file of that name, which fails the test at once. The
    // lambda returns its own copy of the parsed value, so the documents stay valid when r is
    // assigned again at the end.
    auto parse = [&](const std::string& name) { return engine::Json::Parse(r.files.at(name)).value; };

    const engine::Json missions = parse("Missions.json");
    ASSERT_EQ(missions.Size(), 2u);
    int64_t built = -1, unbuilt = -1;
    missions.At(0).Find("type")->GetWhole(built);
    missions.At(1).Find("type")->GetWhole(unbuilt);
    EXPECT_EQ(built, 0) << "the built mission keeps its type";
    EXPECT_EQ(unbuilt, COMINGSOON) << "the unbuilt one is a placeholder";
    std::string star;
    // The second star's German phrase, with both its arguments, 7 and 60, put in their places.
    missions.At(0).Find("s2nameg")->GetString(star);
    EXPECT_EQ(star, "Zerstöre 7 Ziele in 60 s");

    const engine::Json planes = parse("MissionPlanes.json");
    ASSERT_EQ(planes.Size(), 3u) << "one row per aircraft";
    std::vector<std::string> keys;
    for (const engine::JsonMember m : planes.At(0).Members())
        keys.push_back(m.key);
    // The order matters as well as the names, because the table is read by key position: guid and
    // name first, then one column per mission.
    EXPECT_EQ(keys, (std::vector<std::string>{"guid", "name", "t01", "t02"}))
        << "placeholders keep their column";
    std::vector<int64_t> allowed;
    for (const engine::Json& row : planes.Elements()) {
        int64_t v = -1;
        row.Find("t01")->GetWhole(v);
        allowed.push_back(v);
    }
    // The rows follow the order of the aircraft sheet, so the three values belong to the fighter,
    // its premium variant and the bomber. The sheet names the class alone, and the variant's 1
    // comes from expanding it.
    EXPECT_EQ(allowed, (std::vector<int64_t>{1, 1, 0}))
        << "the fighter and its premium variant, not the bomber";

    const engine::Json items = parse("Purchasable.json");
    // Holds pointers into items, which must therefore outlive the map.
    std::map<uint64_t, const engine::Json*> byId;
    for (const engine::Json& it : items.Elements()) {
        uint64_t id = 0;
        it.Find("uuid")->GetUnsigned(id);
        byId[id] = &it;
    }
    // The premium fighter (number 4) gets the class's gun chain: 14 x 1e6 + ((4 - 1) x 5 + k) x 1000.
    ASSERT_TRUE(byId.count(14016000) && byId.count(14017000));
    std::string resource;
    // With k = 2 the formula above gives 14 x 1000000 + (15 + 2) x 1000 = 14017000, the second
    // step of the chain; 14016000 is the first, with k = 1.
    byId[14017000]->Find("resource")->GetString(resource);
    EXPECT_EQ(resource, "Weapons/Fighter/Guns2");
    double thrust = 0;
    ASSERT_TRUE(byId.count(17016000));
    byId[17016000]->Find("float1")->GetReal(thrust);
    // A base of 30000 raised to 110% is 33000. The id follows the same formula in category 17,
    // with aircraft number 4 and step 1: 15 + 1 = 16.
    EXPECT_EQ(thrust, 33000.0) << "110% of the aircraft's base thrust";
    int64_t silver = 0;
    byId[14017000]->Find("silver")->GetWhole(silver);
    EXPECT_EQ(silver, 1500) << "the class price 1000 at the aircraft's 150%";
    ASSERT_TRUE(byId.count(27002000)) << "the sold mission";
    std::string name;
    byId[27002000]->Find("namef")->GetString(name);
    EXPECT_EQ(name, "Cible lointaine") << "a mission item takes the mission's names";

    // A broken row: a text for a number (and no class, no texts).
    const std::string broken = ::testing::TempDir() + "/nimbo_catalogue_sheets_broken";
    // The copy below fails on files that already exist, so what an aborted run left behind has to
    // be removed first.
    fs::remove_all(broken);
    fs::copy(fixture + "/sheets", broken);
    // The new row goes at the end of an otherwise good sheet. It stops after its second cell, so
    // the later columns are missing as well as the number being wrong.
    const std::string aircraftSheet =
        engine::ReadTextFile(broken + "/Aircraft.tsv").value() + "BOMBERX2\tseven\n";
    ASSERT_TRUE(engine::AtomicFile::Write(broken + "/Aircraft.tsv", aircraftSheet).ok);
    // The scenes are the good ones from before, so the added row is the one difference from the
    // run that succeeded.
    r = catalogues::Generate(broken, fixture + "/scenes");
    EXPECT_FALSE(r.ok);
    ASSERT_FALSE(r.errors.empty());
    // Looks at the first error, so the bad number must be reported ahead of anything the generator
    // says about the row's missing cells. The line number itself is left open, which lets the
    // fixture sheet grow.
    EXPECT_NE(r.errors.front().find("Aircraft.tsv line"), std::string::npos) << r.errors.front();
    EXPECT_NE(r.errors.front().find("'seven' is not a whole number"), std::string::npos) << r.errors.front();
    EXPECT_TRUE(r.files.empty()) << "nothing is written from bad sheets";
    fs::remove_all(broken);
}
