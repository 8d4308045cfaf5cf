// Catalogue records read key by key: the key conventions on each kind of field, every key of the
// purchasables, aircraft, ranks, achievements, ads, tips and social-post records, and their lookups.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Random.hpp"
#include "tests/game/support/CatalogueTestSupport.hpp"

namespace {

// Feeds JSON texts and test resources to the catalogue list classes and compares the records that
// come out field by field. Data takes one of two routes: Parse fills a vector owned by the test
// and reports a CatalogueParse, while CreateFromResource and CreateFromJson hand back a list
// object whose lookups are then checked. The list object is shared state: the tips test loads
// twice and expects the same pointer with new contents. Lookups return pointers to records inside
// the list, so several checks compare addresses instead of values.
class CatalogueRecordTest : public CatalogueTest {};

// One purchasable read from a one-element array with the given members (enabled added).
CatalogueParse ReadPurchasable(const std::string& members, PurchasablesInfo& out) {
    // The flag is put in front because an element that never had "enabled" switched on is dropped,
    // and front() on an empty vector would be undefined. The comma is added only when there are
    // members: no members gives [{"enabled": true}], and "gold": 3 gives [{"enabled": true,
    // "gold": 3}].
    std::vector<PurchasablesInfo> items;
    const CatalogueParse result = PurchasablesInfoList::Parse(
        "[{\"enabled\": true" + (members.empty() ? "" : ", " + members) + "}]", items, nullptr);
    // On EMPTY or ERROR the caller's record stays as it was, so callers look at the result before
    // they look at the fields.
    if (result == CatalogueParse::OK) out = items.front();
    return result;
}

// Runs one member at a time through ReadPurchasable, so each row pins down a single rule for one
// kind of field. A value of the wrong type has two possible outcomes: integers and texts fail the
// whole record, while a float or a flag given a text keeps its default and the record still reads.
TEST_F(CatalogueRecordTest, FieldsFollowTheKeyConventions) {
    struct Case {
        const char* name;                                 // the convention
        const char* members;                              // the record's members
        bool readable;                                    // the record reads
        // Rows that expect a failure pass nullptr here, which makes an empty std::function.
        // Calling that would throw, so the loop calls it only for readable rows.
        std::function<bool(const PurchasablesInfo&)> ok;  // the field is as expected
    };
    // The wrapping rows follow from keeping the low 32 bits: 4294967297 is 2^32 + 1 and becomes 1,
    // and -1 in an unsigned field becomes 4294967295. A float does not wrap or saturate: 1e300 is
    // far above the float limit of about 3.4e38 and fails the record. Exact comparison of 1.25 and
    // 180 is sound because both have an exact float form.
    const Case cases[] = {
        {"absent keys keep the defaults", "", true,
         [](const PurchasablesInfo& p) {
             return p.mUUID == 0 && p.mGold == 0 && p.mNameE.empty() && !p.mOwned && p.mFloat1 == 0;
         }},
        {"unknown keys are ignored", R"("colour": "red", "gold": 3)", true,
         [](const PurchasablesInfo& p) { return p.mGold == 3; }},
        {"int from a whole number", R"("gold": -25)", true,
         [](const PurchasablesInfo& p) { return p.mGold == -25; }},
        {"int takes the low 32 bits", R"("gold": 4294967297)", true,
         [](const PurchasablesInfo& p) { return p.mGold == 1; }},
        {"int from a real fails", R"("gold": 25.0)", false, nullptr},
        {"int from a text fails", R"("gold": "25")", false, nullptr},
        {"int from null fails", R"("gold": null)", false, nullptr},
        {"int from a flag fails", R"("silver": true)", false, nullptr},
        {"unsigned takes the low 32 bits of a negative", R"("uuid": -1)", true,
         [](const PurchasablesInfo& p) { return p.mUUID == 4294967295u; }},
        {"unsigned from a text fails", R"("parent": "13001000")", false, nullptr},
        {"float from a real", R"("float1": 1.25)", true,
         [](const PurchasablesInfo& p) { return p.mFloat1 == 1.25f; }},
        {"float from a whole number", R"("float1": 180)", true,
         [](const PurchasablesInfo& p) { return p.mFloat1 == 180.0f; }},
        {"float from a text keeps the default", R"("float1": "180")", true,
         [](const PurchasablesInfo& p) { return p.mFloat1 == 0; }},
        {"float beyond the float range fails", R"("float1": 1e300)", false, nullptr},
        {"bool from true", R"("owned": true)", true, [](const PurchasablesInfo& p) { return p.mOwned; }},
        {"bool from 1", R"("consumable": 1)", true, [](const PurchasablesInfo& p) { return p.mConsumable; }},
        {"bool from 2 is false", R"("owned": 2)", true, [](const PurchasablesInfo& p) { return !p.mOwned; }},
        {"bool from a text keeps the default", R"("owned": "yes")", true,
         [](const PurchasablesInfo& p) { return !p.mOwned; }},
        {"text from a text", R"("resource": "Weapons/Fighter/Guns1")", true,
         [](const PurchasablesInfo& p) { return p.mResource == "Weapons/Fighter/Guns1"; }},
        {"text from a number fails", R"("resource": 7)", false, nullptr},
        {"text from an array fails", R"("namef": ["a"])", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each row keeps a value read by one row from satisfying the check of the
        // next.
        PurchasablesInfo item;
        const CatalogueParse result = ReadPurchasable(c.members, item);
        EXPECT_EQ(result, c.readable ? CatalogueParse::OK : CatalogueParse::ERROR);
        // EXPECT_EQ does not stop the test, so the result is tested again here. Without that, a
        // row that wrongly failed would have its predicate run on an untouched default record and
        // give a second, misleading message.
        if (c.readable && result == CatalogueParse::OK) {
            EXPECT_TRUE(c.ok(item));
        }
    }
}

// Gives nearly every key its own value, so that two keys stored in each other's fields would show
// up. The plain "name" and "description" come last in the record: purchasables take only the keys
// with a language letter, and the plain ones must neither fail the read nor overwrite a text.
TEST_F(CatalogueRecordTest, APurchasableReadsEveryKey) {
    PurchasablesInfo p;
    // Asserted, not just expected, because after a failed read every check below would only
    // compare defaults.
    ASSERT_EQ(ReadPurchasable(R"("uuid": 15002000, "parent": 13003000, "sortorder": 2, "owned": true,
        "namee": "Bombs II", "namef": "Bombes II", "namei": "Bombe II", "nameg": "Bomben II", "names": "Bombas II",
        "shortnamee": "B2", "shortnamef": "B2f", "shortnamei": "B2i", "shortnameg": "B2g", "shortnames": "B2s",
        "cat": 15, "descriptione": "Two bombs", "descriptionf": "Deux", "descriptioni": "Due", "descriptiong": "Zwei",
        "descriptions": "Dos", "resource": "Weapons/Fighter/Bombs2", "gold": 12, "silver": 3400,
        "childuuids": "16001000,17", "consumable": true, "float1": 0.5, "dropspritesheet": "Sprites/Crate",
        "dropsprite": "Bombs", "dropcat": 2, "dropcontribution": 15, "awardsilver": 100, "awardgold": 1,
        "awarddrops": 3, "name": "ignored", "description": "ignored")",
                              p),
              CatalogueParse::OK);
    EXPECT_EQ(p.mUUID, 15002000u);
    EXPECT_EQ(p.mParentUUID, 13003000u);
    EXPECT_EQ(p.mSortOrder, 2);
    EXPECT_TRUE(p.mOwned);
    // The five languages are compared as one vector in the order E, F, I, G, S, so a failure
    // prints all the texts together and a swap between two languages is easy to see.
    EXPECT_EQ(std::vector<std::string>({p.mNameE, p.mNameF, p.mNameI, p.mNameG, p.mNameS}),
              std::vector<std::string>({"Bombs II", "Bombes II", "Bombe II", "Bomben II", "Bombas II"}));
    EXPECT_EQ(
        std::vector<std::string>({p.mShortNameE, p.mShortNameF, p.mShortNameI, p.mShortNameG, p.mShortNameS}),
        std::vector<std::string>({"B2", "B2f", "B2i", "B2g", "B2s"}));
    // The number in the file is compared through the enum, so this also ties category 15 to BOMBS.
    EXPECT_EQ(p.mCategory, PurchasablesInfo::CATEGORIES::BOMBS);
    EXPECT_EQ(std::vector<std::string>(
                  {p.mDescriptionE, p.mDescriptionF, p.mDescriptionI, p.mDescriptionG, p.mDescriptionS}),
              std::vector<std::string>({"Two bombs", "Deux", "Due", "Zwei", "Dos"}));
    EXPECT_EQ(p.mResource, "Weapons/Fighter/Bombs2");
    EXPECT_EQ(p.mGold, 12);
    EXPECT_EQ(p.mSilver, 3400);
    // The list of children is kept as the raw text. Reading the record does not split it at the
    // comma, unlike "catreq" on missions.
    EXPECT_EQ(p.mChildUuids, "16001000,17");
    EXPECT_TRUE(p.mConsumable);
    EXPECT_FLOAT_EQ(p.mFloat1, 0.5f);
    EXPECT_EQ(p.mDropSpriteSheet, "Sprites/Crate");
    EXPECT_EQ(p.mDropSprite, "Bombs");
    EXPECT_EQ(p.mDropCategory, 2);
    EXPECT_EQ(p.mDropContribution, 15);
    EXPECT_EQ(p.mAwardSilver, 100);
    EXPECT_EQ(p.mAwardGold, 1);
    EXPECT_EQ(p.mAwardDrops, 3);
}

// An element without a readable "enabled" takes the state left by the element before it, so the
// order of elements in a file matters: moving or removing one can switch its followers on or off.
// The state starts as off. The same rows are run on purchasables and missions because both lists
// follow this rule.
TEST_F(CatalogueRecordTest, TheEnabledFlagCarriesFromElementToElement) {
    struct Case {
        const char* name;                // the flags
        std::vector<const char*> flags;  // "enabled" member of each element, "" for none
        std::vector<uint32_t> kept;      // uuids (element index + 1) that enter the list
    };
    // First row traced: element 1 has no flag and the state is off, so it is dropped; 2 switches
    // it on; 3 inherits on; 4 switches it off; 5 inherits off. That leaves 2 and 3. In the third
    // row "no" does not disable element 2 and "yes" does not enable element 4, since texts leave
    // the state alone.
    const Case cases[] = {
        {"absent, true, absent, false, absent", {"", "true", "", "false", ""}, {2, 3}},
        {"1 enables, 2 and 0 disable", {"1", "2", "1", "0"}, {1, 3}},
        {"a text leaves the carried flag", {"true", "\"no\"", "false", "\"yes\""}, {1, 2}},
        {"null leaves the carried flag", {"true", "null"}, {1, 2}},
    };
    // The elements with their uuids as numbers (purchasables) or texts (missions).
    const auto build = [](const Case& c, bool quoted) {
        std::string text = "[";
        for (size_t i = 0; i < c.flags.size(); ++i) {
            const std::string uuid = std::to_string(i + 1);
            text += std::string(i ? ", " : "") + "{\"uuid\": " + (quoted ? "\"" + uuid + "\"" : uuid);
            // Tests the first character of the C string: an empty text starts with its terminator,
            // so the key is left out altogether. The flag is pasted unquoted, which is why the
            // text rows carry their own quotes.
            if (*c.flags[i]) text += std::string(", \"enabled\": ") + c.flags[i];
            text += "}";
        }
        return text + "]";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PurchasablesInfo> purchasables;
        ASSERT_EQ(PurchasablesInfoList::Parse(build(c, false), purchasables, nullptr), CatalogueParse::OK);
        std::vector<uint32_t> kept;
        for (const PurchasablesInfo& p : purchasables)
            kept.push_back(p.mUUID);
        EXPECT_EQ(kept, c.kept) << "purchasables";

        std::vector<MissionInfo> missions;
        ASSERT_EQ(MissionInfoList::Parse(build(c, true), missions, nullptr), CatalogueParse::OK);
        // The vector is used again for the missions, so the purchasables' uuids have to go first.
        kept.clear();
        for (const MissionInfo& m : missions) {
            // A mission that inherited its state must also say so in its own field, not just be
            // let into the list.
            EXPECT_TRUE(m.mEnabled);
            // Mission uuids are texts, so they are turned back into numbers to share the expected
            // list with the purchasables.
            kept.push_back(static_cast<uint32_t>(std::stoul(m.mUUID)));
        }
        EXPECT_EQ(kept, c.kept) << "missions";
    }
}

// Looks records up in a loaded resource. A lookup for one record answers null when nothing
// matches, while a lookup by category answers an empty vector, so callers need a different check
// for each.
TEST_F(CatalogueRecordTest, PurchasablesAreFoundByUuidAndByCategory) {
    PurchasablesInfoList* list = PurchasablesInfoList::CreateFromResource("Databases/Purchasable");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetNumItems(), 4);  // the withdrawn gun package is disabled
    const PurchasablesInfo* texan = list->FindItemByUuid(PurchasablesInfo::ITEMS::TEXAN);
    ASSERT_NE(texan, nullptr);
    EXPECT_TRUE(texan->mOwned);
    EXPECT_EQ(texan->mNameG, "Texan G");
    EXPECT_EQ(list->FindItemByUuid(14002000), nullptr);
    // Zero is also the value of a record without a uuid key, and here it must find nothing.
    EXPECT_EQ(list->FindItemByUuid(0), nullptr);
    const std::vector<const PurchasablesInfo*> planes =
        list->FindItemsByCat(PurchasablesInfo::CATEGORIES::PLANES);
    ASSERT_EQ(planes.size(), 2u);
    // Compares addresses: the category lookup points at the very record that the uuid lookup
    // found, not at a copy.
    EXPECT_EQ(planes[0], texan);
    EXPECT_EQ(planes[1]->mUUID, PurchasablesInfo::ITEMS::WILDCAT);
    EXPECT_EQ(list->FindItemsByCat(PurchasablesInfo::CATEGORIES::GUNS).size(), 1u);
    EXPECT_TRUE(list->FindItemsByCat(PurchasablesInfo::CATEGORIES::TORPEDOS).empty());
    EXPECT_FLOAT_EQ(list->FindItemByUuid(99001000)->mFloat1, 50.0f);
}

// Loading sorts by ascending sort order, so an index in the list is not the position in the file.
// Non-empty bundle names get "_android" added: "wildcat" would become "wildcat_android". An empty
// name must stay empty, or it would turn into the bare suffix and look like a real bundle.
TEST_F(CatalogueRecordTest, AircraftComeSortedWithTheirBundlesMarkedForThePlatform) {
    AircraftInfoList* list = AircraftInfoList::CreateFromResource("Databases/Aircraft");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetNumItems(), 3);
    // Sort orders 3, 1, 2 in the file.
    EXPECT_EQ(list->GetItem(0)->mUUID, PurchasablesInfo::ITEMS::TEXAN);
    EXPECT_EQ(list->GetItem(1)->mUUID, PurchasablesInfo::ITEMS::SENTINEL);
    EXPECT_EQ(list->GetItem(2)->mUUID, PurchasablesInfo::ITEMS::WILDCAT);
    EXPECT_EQ(list->GetItemFromUuid(PurchasablesInfo::ITEMS::WILDCAT)->mBundle, "wildcat_android");
    EXPECT_EQ(list->GetItemFromUuid(PurchasablesInfo::ITEMS::WILDCAT)->mVersion, 2u);
    EXPECT_EQ(list->GetItemFromUuid(PurchasablesInfo::ITEMS::SENTINEL)->mBundle, "");  // empty stays empty
    EXPECT_EQ(list->GetItemFromUuid(PurchasablesInfo::ITEMS::TEXAN)->mBundle, "");     // missing stays empty
    EXPECT_EQ(list->GetItemFromUuid(PurchasablesInfo::ITEMS::HELLCAT), nullptr);
    // CompareTo gives -1 when its own record sorts first, 1 when the other does and 0 for a record
    // against itself. The exact values are checked, not just the sign.
    EXPECT_EQ(list->GetItem(0)->CompareTo(*list->GetItem(1)), -1);
    EXPECT_EQ(list->GetItem(1)->CompareTo(*list->GetItem(0)), 1);
    EXPECT_EQ(list->GetItem(1)->CompareTo(*list->GetItem(1)), 0);
}

// Aircraft store the plain "name" and "description", the reverse of purchasables, and skip the
// keys with a language letter even though the fields for them exist. There is no "enabled" key in
// this record and it is still kept, so the carried flag does not apply to aircraft.
TEST_F(CatalogueRecordTest, AnAircraftReadsEveryKeyAndOnlyItsEnglishTexts) {
    std::vector<AircraftInfo> items;
    ASSERT_EQ(AircraftInfoList::Parse(R"([{"uuid": 13025000, "name": "Tigercat", "namef": "ignored",
        "description": "Twin engines", "descriptionf": "ignored", "bundlename": "f7f", "version": 4,
        "sortorder": 9, "prefabname": "Aircraft/HeavyFighter", "prefablocked": "Aircraft/Locked/HeavyFighter",
        "thumb": "F7F", "thumbsheet": "Sprites/Thumbs", "aircrafttype": 3, "hitpoints": 900, "armor": 12,
        "statspeed": 8, "statarmor": 6, "stathandling": 5, "stata2a": 7, "stata2g": 9, "camdist": 14}])",
                                      items, nullptr),
              CatalogueParse::OK);
    // A reference into the vector, valid as long as items is neither changed nor destroyed.
    const AircraftInfo& a = items.front();
    EXPECT_EQ(a.mUUID, 13025000u);
    EXPECT_EQ(a.mName, "Tigercat");
    EXPECT_TRUE(a.mNameF.empty());
    EXPECT_EQ(a.mDescription, "Twin engines");
    EXPECT_TRUE(a.mDescriptionF.empty());
    EXPECT_EQ(a.mBundle, "f7f_android");
    EXPECT_EQ(a.mVersion, 4u);
    EXPECT_EQ(a.mSortOrder, 9);
    EXPECT_EQ(a.mPrefabName, "Aircraft/HeavyFighter");
    EXPECT_EQ(a.mPrefabLocked, "Aircraft/Locked/HeavyFighter");
    EXPECT_EQ(a.mThumbName, "F7F");
    EXPECT_EQ(a.mThumbSheetName, "Sprites/Thumbs");
    EXPECT_EQ(a.mAircraftType, 3);
    EXPECT_EQ(a.mHitPoints, 900);
    EXPECT_EQ(a.mArmor, 12);
    EXPECT_EQ(std::vector<int>({a.mStatSpeed, a.mStatArmor, a.mStatHandling, a.mStatA2A, a.mStatA2G}),
              std::vector<int>({8, 6, 5, 7, 9}));
    EXPECT_EQ(a.mCamDist, 14);
    // Parsing stores only the names of the sprite and its sheet. The thumbnail itself stays empty
    // until LoadThumbnails is called on a list.
    EXPECT_FALSE(a.mThumbnail.has_value());
}

// Loading and freeing change the records in place: the one texan pointer sees its thumbnail appear
// after LoadThumbnails and go after FreeThumbnails. A record whose sprite or sheet can't be found
// simply stays without a thumbnail, so users have to test for one.
TEST_F(CatalogueRecordTest, ThumbnailsAreLookedUpInTheirSheetsAndFreed) {
    AircraftInfoList* list = AircraftInfoList::CreateFromResource("Databases/Aircraft");
    ASSERT_NE(list, nullptr);
    list->LoadThumbnails();
    const AircraftInfo* texan = list->GetItemFromUuid(PurchasablesInfo::ITEMS::TEXAN);
    // Must stop the test on failure, because reading through an empty optional is undefined.
    ASSERT_TRUE(texan->mThumbnail.has_value());
    EXPECT_EQ(texan->mThumbnail->name, "Texan");
    EXPECT_FALSE(
        list->GetItemFromUuid(PurchasablesInfo::ITEMS::SENTINEL)->mThumbnail.has_value());  // no such sprite
    EXPECT_FALSE(
        list->GetItemFromUuid(PurchasablesInfo::ITEMS::WILDCAT)->mThumbnail.has_value());  // no sheet named
    list->FreeThumbnails();
    EXPECT_FALSE(texan->mThumbnail.has_value());
}

// A rank holds from its threshold up to the next one: 24 stars have reached 10 but not 25 and give
// rank 1, and 25 gives rank 2. A total below every threshold, such as -3, still gives the first
// rank, so this lookup answers with a record for each total tried here.
TEST_F(CatalogueRecordTest, TheRankForAStarTotalIsTheLastThresholdReached) {
    RanksInfoList* ranks = RanksInfoList::CreateFromResource("Databases/Ranks");  // thresholds 0, 10, 25
    ASSERT_NE(ranks, nullptr);
    const struct {
        int stars;   // star total
        int rankId;  // rank found
    } cases[] = {{0, 0}, {9, 0}, {10, 1}, {24, 1}, {25, 2}, {1000, 2}, {-3, 0}};
    for (const auto& c : cases) {
        const RanksInfo* rank = ranks->FindRankByStars(c.stars);
        ASSERT_NE(rank, nullptr);
        EXPECT_EQ(rank->mRankId, c.rankId) << c.stars << " stars";
    }
    const RanksInfo* pilot = ranks->GetItem(1);
    EXPECT_EQ(pilot->mRank, "Pilot");
    EXPECT_EQ(pilot->mStarThreshold, 10);
    EXPECT_EQ(pilot->mSilverAward, 500);
    EXPECT_EQ(pilot->mDropsAward, 1);
    EXPECT_FLOAT_EQ(pilot->mMultiplier, 1.1f);
    EXPECT_FLOAT_EQ(ranks->GetItem(0)->mMultiplier, 1.0f);  // a whole number feeds a float

    std::vector<RanksInfo> items;
    // Ranks need no "enabled" key either, and unlike aircraft they do read the other languages:
    // "rank" is the plain text and "rankf", "ranki", "rankg" and "ranks" are the variants.
    ASSERT_EQ(
        RanksInfoList::Parse(
            R"([{"rank": "Cadet", "rankf": "Cadet f", "ranki": "Cadetto", "rankg": "Kadett", "ranks": "Cadete"}])",
            items, nullptr),
        CatalogueParse::OK);
    EXPECT_EQ(std::vector<std::string>(
                  {items[0].mRank, items[0].mRankF, items[0].mRankI, items[0].mRankG, items[0].mRankS}),
              std::vector<std::string>({"Cadet", "Cadet f", "Cadetto", "Kadett", "Cadete"}));
}

// An unknown id gives the first achievement and not null, so a caller can't detect a missing id by
// a null check and has to compare the id of what it gets.
TEST_F(CatalogueRecordTest, AchievementsAreFoundByIdWithTheFirstAsFallback) {
    AchievementInfoList* list = AchievementInfoList::CreateFromResource("Databases/Achievements");
    ASSERT_NE(list, nullptr);
    const AchievementInfo* ace = list->GetItemById(7);
    ASSERT_NE(ace, nullptr);
    EXPECT_EQ(ace->mName, "Ace");
    EXPECT_EQ(ace->mNameG, "Fliegerass");
    EXPECT_EQ(ace->mAchType, 1);
    EXPECT_EQ(ace->mIntValue1, 5);
    EXPECT_EQ(ace->mIntValue2, 2);
    EXPECT_EQ(ace->mStrValue, "x");
    // An address comparison: the fallback is the list's own first record.
    EXPECT_EQ(list->GetItemById(99), list->GetItem(0));
    EXPECT_EQ(list->GetItem(0)->mSprite, "Medal4");
    EXPECT_EQ(list->GetItem(0)->mSpriteSheet, "Sprites/Medals");
}

TEST_F(CatalogueRecordTest, AdsAndSocialPostsReadEveryKey) {
    AdsInfoList* ads = AdsInfoList::CreateFromResource("Databases/Ads");
    ASSERT_NE(ads, nullptr);
    const AdsInfo* video = ads->GetItem(0);
    EXPECT_EQ(video->mUUID, 1);
    EXPECT_EQ(video->mName, "rewardedVideo");
    EXPECT_EQ(video->mIosId, "ios1");
    EXPECT_EQ(video->mGoogleId, "g1");
    EXPECT_EQ(video->mSilverAward, 250);
    EXPECT_EQ(video->mDropsAward, 1);
    EXPECT_EQ(video->mPctBonus, 20);

    // The social posts come from a text given in place, which shows that a list can be filled
    // without a resource.
    FacebookInfoList* posts =
        FacebookInfoList::CreateFromJson(R"([{"type": 2, "reference": 31, "title": "New planes",
        "description": "Hellcats are here", "imageurl": "https://example.invalid/a.png",
        "clickurl": "https://example.invalid/"}])");
    ASSERT_NE(posts, nullptr);
    const FacebookInfo* post = posts->GetItem(0);
    EXPECT_EQ(post->mType, 2);
    EXPECT_EQ(post->mReferance, 31);
    EXPECT_EQ(post->mTitle, "New planes");
    EXPECT_EQ(post->mDescription, "Hellcats are here");
    EXPECT_EQ(post->mImageURL, "https://example.invalid/a.png");
    EXPECT_EQ(post->mClickURL, "https://example.invalid/");
}

// Covers the choice of language first and the random choice second, each with a table that leaves
// the other out of play.
TEST_F(CatalogueRecordTest, ARandomTipIsGivenInTheAskedLanguage) {
    TipInfoList* tips = TipInfoList::CreateFromResource("Databases/Tips");
    ASSERT_NE(tips, nullptr);
    // Languages are numbered 0 to 4 for English, French, Italian, German and Spanish. A language
    // without a text and a number outside that range both give an empty text; there is no fallback
    // to English.
    const struct {
        int lang;              // language number
        const char* expected;  // text given
    } cases[] = {
        {0, "Throttle up before take-off."},
        {1, "Gaz avant le decollage."},
        {2, ""},  // the record has no
                  // Italian text
        {3, "Vollgas beim Start."},
        {4, "Acelera antes de despegar."},
        {7, ""},
        {-1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tips->GetItemRandom(c.lang), c.expected) << "language " << c.lang;

    // The second load must return the same object with its contents replaced, so tips can still be
    // used below without being assigned again.
    ASSERT_EQ(TipInfoList::CreateFromJson(R"([{"tips": "a"}, {"tips": "b"}, {"tips": "c"}])"), tips);
    std::set<std::string> seen;
    // With three tips drawn evenly and independently, the chance that 200 draws miss one of them
    // is about 3 * (2/3)^200, or roughly 2e-35, so the test does not fail by chance.
    for (int i = 0; i < 200; ++i)
        seen.insert(tips->GetItemRandom(0));
    // Comparing whole sets also proves that no tip of the first load is left and that no empty
    // text is given.
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

}  // namespace
