// The loader every catalogue list shares: one instance per list, built once from its resource,
// replaced in place by a newer text, and never changed by a text that fails to read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "tests/game/support/CatalogueTestSupport.hpp"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// Pins down how the static state behind each list, one instance and one resource name, changes as
// texts are loaded, replaced and refused. Each test starts with no list loaded, makes a first load
// from a resource or a JSON text, then checks what later calls do to the pointer, the records and
// the name. Log capture shows how a refusal is reported, since callers otherwise see only a null
// or the old list. One template runs the same refusals over four list types, each with its own
// record fields.
class CatalogueListTest : public CatalogueTest {};

TEST_F(CatalogueListTest, TheFirstResourceLoadBuildsTheOneInstanceAndLaterNamesGetIt) {
    LogCapture log;
    EXPECT_EQ(RanksInfoList::Instance(), nullptr);
    RanksInfoList* ranks = RanksInfoList::CreateFromResource("Databases/Ranks");
    ASSERT_NE(ranks, nullptr);
    EXPECT_EQ(ranks->GetNumItems(), 3);
    EXPECT_EQ(RanksInfoList::ResourceName(), "Databases/Ranks");
    EXPECT_EQ(RanksInfoList::CreateFromResource("Databases/Ranks"), ranks);
    // A repeated request under the same name is silent; this is checked before the differing name
    // below adds its warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

    // Another name gets the loaded list, with a warning naming both.
    EXPECT_EQ(RanksInfoList::CreateFromResource("Databases/RanksCopy"), ranks);
    EXPECT_TRUE(
        log.Contains("Trying to load database of resource name: Databases/RanksCopy, but already loaded: "
                     "Databases/Ranks",
                     LogLevel::Warning));
    // The refused name is not stored, so the name still tells where the records came from.
    EXPECT_EQ(RanksInfoList::ResourceName(), "Databases/Ranks");
}

TEST_F(CatalogueListTest, AFailedFirstLoadLeavesNoInstanceSoALaterCallTriesAgain) {
    struct Case {
        const char* name;      // what the resource holds
        const char* resource;  // resource path
        const char* logged;    // part of the error line
    };
    const Case cases[] = {
        {"missing", "Databases/NoSuchCatalogue", "not found"},
        {"empty array", "Databases/Empty", "holds no record"},
        {"malformed", "Databases/Damaged", "damaged"},
    };
    // All rows use the same list type, so each one also shows that the row before it left neither
    // an instance nor a name behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture per row keeps an error line of an earlier row from satisfying the
        // checks.
        LogCapture log;
        EXPECT_EQ(AircraftInfoList::CreateFromResource(c.resource), nullptr);
        EXPECT_EQ(AircraftInfoList::Instance(), nullptr);
        EXPECT_TRUE(AircraftInfoList::ResourceName().empty());
        EXPECT_TRUE(log.Contains(c.logged, LogLevel::Error));
        EXPECT_TRUE(log.Contains(c.resource, LogLevel::Error));
    }
    AircraftInfoList* aircraft = AircraftInfoList::CreateFromResource("Databases/Aircraft");
    ASSERT_NE(aircraft, nullptr);
    // Three records here, against the 44 that the start-up test finds in the shipped content: the
    // expected values in these tests belong to a smaller set of catalogues.
    EXPECT_EQ(aircraft->GetNumItems(), 3);
}

TEST_F(CatalogueListTest, AReplacementSwapsTheRecordsInsideTheSameInstance) {
    AircraftInfoList* held = AircraftInfoList::CreateFromResource("Databases/Aircraft");
    ASSERT_NE(held, nullptr);
    // This plain pointer is read again after the replacement, so the list has to keep replaced
    // records alive; freeing them would leave it dangling.
    const AircraftInfo* oldTexan = held->GetItemFromUuid(13001000);
    ASSERT_NE(oldTexan, nullptr);

    // Neither record has an "enabled" key, yet both are counted below: the aircraft list does not
    // need the flag.
    AircraftInfoList* replaced = AircraftInfoList::CreateFromJson(
        R"([{"uuid": 13001000, "name": "Texan II", "sortorder": 1}, {"uuid": 13011000, "name": "Hellcat"}])");
    // The same address matters to code that took the list pointer at start-up, as it then sees the
    // new records without asking again.
    EXPECT_EQ(replaced, held);
    EXPECT_EQ(AircraftInfoList::Instance(), held);
    EXPECT_EQ(held->GetNumItems(), 2);
    EXPECT_EQ(held->GetItemFromUuid(13001000)->mName, "Texan II");
    // The new text replaces the whole catalogue and is not merged into it, so an aircraft it
    // leaves out is gone.
    EXPECT_EQ(held->GetItemFromUuid(13003000), nullptr);
    // A record taken before the replacement is still the old catalogue's record.
    EXPECT_EQ(oldTexan->mName, "Texan");
    EXPECT_EQ(oldTexan->mPrefabName, "Aircraft/Trainer");
    // The built-in name stays the one loaded first; asking again keeps the replaced records.
    EXPECT_EQ(AircraftInfoList::CreateFromResource("Databases/Aircraft"), held);
    // Two, not three: a reload from the resource would have brought the built-in records back.
    EXPECT_EQ(held->GetNumItems(), 2);
}

TEST_F(CatalogueListTest, AReplacementWithoutAnInstanceCreatesIt) {
    TipInfoList* tips = TipInfoList::CreateFromJson(R"([{"tips": "Bank to turn."}])");
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(TipInfoList::Instance(), tips);
    EXPECT_EQ(tips->GetItem(0)->mTip, "Bank to turn.");
    // No built-in load happened, so a later resource request keeps these records and warns.
    LogCapture log;
    EXPECT_EQ(TipInfoList::CreateFromResource("Databases/Tips"), tips);
    EXPECT_EQ(tips->GetNumItems(), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

// Texts that must never replace a catalogue, with whether they are logged as an error (bad text)
// or a warning (no record).
struct BadText {
    const char* name;  // what is wrong
    std::string text;  // the replacement text
    bool isError;      // logged as an error (else a warning)
};

const std::vector<BadText>& CommonBadTexts() {
    // Texts without a record count as empty, not as damaged, hence only a warning. In the last row
    // the first record is valid and enabled, so the refusal can come only from the 7: one bad
    // element rejects the whole text.
    static const std::vector<BadText> texts = {
        {"empty text", "", false},
        {"blank text", " \n\t", false},
        {"JSON null", "null", false},
        {"empty array", "[]", false},
        {"malformed", R"([{"uuid": 1,)", true},
        {"not JSON", "<html>busy</html>", true},
        {"an object", R"({"uuid": 13001000})", true},
        {"a text", R"("records")", true},
        {"elements that are not records", "[1, 2]", true},
        {"a good record then a number", R"([{"name": "x", "enabled": true}, 7])", true},
    };
    return texts;
}

// Loads List from resource, then checks every bad text leaves the instance, its records and
// their contents untouched, returns null, logs and never throws; Validate refuses each too.
template <typename List, typename Check>
void ExpectFailedReplacementsChangeNothing(const char* resource, const std::vector<BadText>& texts,
                                           Check sameRecord) {
    List* list = List::CreateFromResource(resource);
    ASSERT_NE(list, nullptr) << resource;
    const int count = list->GetNumItems();
    const auto* first = list->GetItem(0);
    // A copy by value, because the pointer check alone would miss a record overwritten in place.
    const auto firstCopy = *first;
    for (const BadText& bad : texts) {
        SCOPED_TRACE(std::string(resource) + ": " + bad.name);
        LogCapture log;
        EXPECT_EQ(List::CreateFromJson(bad.text), nullptr);
        EXPECT_EQ(List::Instance(), list);
        EXPECT_EQ(list->GetNumItems(), count);
        EXPECT_EQ(list->GetItem(0), first);
        EXPECT_TRUE(sameRecord(*list->GetItem(0), firstCopy));
        // The count for a level includes the more severe ones: a malformed text gives 1 error and
        // 1 at warning level, an empty array 0 and 1.
        EXPECT_EQ(log.Count(LogLevel::Error), bad.isError ? 1u : 0u);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);  // the error or the warning, nothing else
        std::string reason;
        EXPECT_FALSE(List::Validate(bad.text, &reason));
        // A reason is given for texts without records too, although loading them logs only a
        // warning.
        EXPECT_FALSE(reason.empty());
    }
}

TEST_F(CatalogueListTest, AFailedReplacementLeavesTheInstanceAndItsRecordsUntouched) {
    // The extra row is for lists that keep only enabled records. Its first record has no "enabled"
    // key and counts as disabled, so nothing remains. The aircraft and tip lists below start from
    // the common texts instead.
    std::vector<BadText> withRecords = CommonBadTexts();
    withRecords.push_back(
        {"every record disabled", R"([{"uuid": 1}, {"enabled": false, "uuid": 2}])", false});

    auto purchasables = withRecords;
    // Values are not converted between types: a number in quotes is no price, and 13001000.0 is no
    // uuid although it is whole.
    purchasables.push_back({"text price", R"([{"enabled": true, "uuid": 1, "gold": "100"}])", true});
    purchasables.push_back({"real uuid", R"([{"enabled": true, "uuid": 13001000.0}])", true});
    // The second record is not enabled and would be dropped, but its wrong field type still fails
    // the text, so records are checked before they are filtered.
    purchasables.push_back(
        {"second record bad", R"([{"enabled": true, "uuid": 1}, {"uuid": 2, "namee": ["Wildcat"]}])", true});
    ExpectFailedReplacementsChangeNothing<PurchasablesInfoList>(
        "Databases/Purchasable", purchasables, [](const PurchasablesInfo& a, const PurchasablesInfo& b) {
            return a.mUUID == b.mUUID && a.mNameE == b.mNameE && a.mOwned == b.mOwned;
        });

    auto missions = withRecords;
    // Mission uuids are texts, unlike the numeric ones of purchasables and aircraft, so here the
    // number is the error.
    missions.push_back({"number uuid", R"([{"enabled": true, "uuid": 101}])", true});
    missions.push_back({"number catreq", R"([{"enabled": true, "uuid": "m1", "catreq": 14}])", true});
    missions.push_back({"real star silver", R"([{"enabled": true, "uuid": "m1", "s3pri": 1.5}])", true});
    ExpectFailedReplacementsChangeNothing<MissionInfoList>(
        "Databases/Missions", missions, [](const MissionInfo& a, const MissionInfo& b) {
            return a.mUUID == b.mUUID && a.mCatReq == b.mCatReq &&
                   a.mStarInfo[0].mName == b.mStarInfo[0].mName;
        });

    auto aircraft = CommonBadTexts();
    aircraft.push_back({"text hit points", R"([{"uuid": 13001000, "hitpoints": "lots"}])", true});
    // An explicit null is a wrong type, not the same as leaving the key out.
    aircraft.push_back({"null name", R"([{"uuid": 13001000, "name": null}])", true});
    ExpectFailedReplacementsChangeNothing<AircraftInfoList>(
        "Databases/Aircraft", aircraft, [](const AircraftInfo& a, const AircraftInfo& b) {
            return a.mUUID == b.mUUID && a.mName == b.mName && a.mBundle == b.mBundle;
        });

    auto tips = CommonBadTexts();
    tips.push_back({"number tip", R"([{"tips": 3}])", true});
    ExpectFailedReplacementsChangeNothing<TipInfoList>(
        "Databases/Tips", tips, [](const TipInfo& a, const TipInfo& b) { return a.mTip == b.mTip; });
}

TEST_F(CatalogueListTest, AFailedReplacementWithoutAnInstanceCreatesNone) {
    LogCapture log;
    EXPECT_EQ(MissionInfoList::CreateFromJson("[]"), nullptr);
    EXPECT_EQ(MissionInfoList::CreateFromJson("[{"), nullptr);
    EXPECT_EQ(FacebookInfoList::CreateFromJson("null"), nullptr);
    // A refused text must not leave an empty list behind, which callers testing for null would
    // take for a loaded one.
    EXPECT_EQ(MissionInfoList::Instance(), nullptr);
    EXPECT_EQ(FacebookInfoList::Instance(), nullptr);
    // The built-in load still works afterwards.
    ASSERT_NE(MissionInfoList::CreateFromResource("Databases/Missions"), nullptr);
    EXPECT_EQ(MissionInfoList::ResourceName(), "Databases/Missions");
}

TEST_F(CatalogueListTest, ValidationChecksADownloadWithoutTouchingTheInstance) {
    PurchasablesInfoList* list = PurchasablesInfoList::CreateFromResource("Databases/Purchasable");
    ASSERT_NE(list, nullptr);
    const int count = list->GetNumItems();
    // Filled beforehand to show that a successful check clears the text left by an earlier
    // failure.
    std::string reason = "stale";
    EXPECT_TRUE(PurchasablesInfoList::Validate(R"([{"enabled": true, "uuid": 11001000}])", &reason));
    EXPECT_TRUE(reason.empty());
    // The reason is optional; callers that need only the verdict pass null.
    EXPECT_TRUE(PurchasablesInfoList::Validate(R"([{"enabled": true, "uuid": 11001000}])", nullptr));
    EXPECT_EQ(list->GetNumItems(), count);
    // The uuid from the accepted text cannot be found, so validation did not add its record to the
    // loaded list.
    EXPECT_EQ(list->FindItemByUuid(11001000), nullptr);

    EXPECT_FALSE(
        PurchasablesInfoList::Validate(R"([{"enabled": true, "silver": true, "gold": "9"}])", &reason));
    // The reason names the field in quotes and the element counted from 0, so the second record
    // below is "element 1".
    EXPECT_NE(reason.find("\"gold\""), std::string::npos) << reason;
    EXPECT_NE(reason.find("element 0"), std::string::npos) << reason;
    EXPECT_FALSE(AircraftInfoList::Validate(R"([{"name": "a"}, {"name": 2}])", &reason));
    EXPECT_NE(reason.find("element 1"), std::string::npos) << reason;
    EXPECT_FALSE(MissionInfoList::Validate("[{\"uuid\": }]", &reason));
    EXPECT_NE(reason.find("malformed"), std::string::npos) << reason;
    // Validating works without a loaded list and does not create one.
    EXPECT_EQ(MissionInfoList::Instance(), nullptr);
}

TEST_F(CatalogueListTest, IndexesOutsideTheListGiveNull) {
    RanksInfoList* ranks = RanksInfoList::CreateFromResource("Databases/Ranks");
    ASSERT_NE(ranks, nullptr);
    // With three records the valid indexes are 0 to 2; 3 is the first one past the end.
    EXPECT_NE(ranks->GetItem(2), nullptr);
    EXPECT_EQ(ranks->GetItem(3), nullptr);
    EXPECT_EQ(ranks->GetItem(-1), nullptr);
}

TEST_F(CatalogueListTest, ResetDropsTheInstanceForTheNextTest) {
    ASSERT_NE(AdsInfoList::CreateFromResource("Databases/Ads"), nullptr);
    AdsInfoList::Reset();
    EXPECT_EQ(AdsInfoList::Instance(), nullptr);
    // The name goes with the instance, which gives the same state as before a first load.
    EXPECT_TRUE(AdsInfoList::ResourceName().empty());
}

}  // namespace
