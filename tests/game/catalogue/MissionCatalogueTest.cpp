// The missions catalogue and the mission-planes table: their keys, the category requirements,
// the table's columns and rows, and the lookups the campaign and the selection screens use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "tests/game/support/CatalogueTestSupport.hpp"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// Checks how mission records are read and found, and how the mission-planes table is turned on its
// side. Missions are read like the other catalogue records, one object to a record, and are then
// found by uuid, region and sequence, or type. The planes table has an aircraft in each row and a
// mission in each key after the first two, but the parsed result has one entry per mission,
// holding the aircraft allowed in it. Lists loaded from a resource serve the lookup tests, and
// tables of small inline texts cover the edge cases through Parse.
class MissionCatalogueTest : public CatalogueTest {};

// Reads a mission from the resource, then one from a text that fills keys not checked on the
// first. Star keys count from 1 and the array from 0, so "s2namef" lands in mStarInfo[1].mNameF.
// The "pri" keys feed mSilverInitial and the "sec" keys mSilverSubsequent.
TEST_F(MissionCatalogueTest, AMissionReadsEveryKeyAndItsFiveStars) {
    MissionInfoList* list = MissionInfoList::CreateFromResource("Databases/Missions");
    ASSERT_NE(list, nullptr);
    const MissionInfo* m = list->FindMissionInfoByUuid("m0101");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->mEnabled);
    EXPECT_EQ(m->mName, "First Flight");
    EXPECT_EQ(m->mNameF, "Premier vol");
    EXPECT_EQ(m->mType, MissionInfo::NORMAL);
    EXPECT_EQ(m->mRegion, 1);
    EXPECT_EQ(m->mSeq, 1);
    EXPECT_EQ(m->mScene0, "Mission0101");
    EXPECT_EQ(m->mScene1, "World01");
    EXPECT_TRUE(m->mScene2.empty());
    EXPECT_EQ(m->mRegionName, "Home Field");
    EXPECT_EQ(m->mBundle, "region01_android");
    EXPECT_EQ(m->mVersion, 3u);
    EXPECT_EQ(m->mGold, 5);
    // The requirement is one text in the file and is split into numbers while the record is read.
    EXPECT_EQ(m->mCatReq, (std::vector<int32_t>{14, 16}));
    EXPECT_EQ(m->mStarInfo[0].mName, "Take off");
    EXPECT_EQ(m->mStarInfo[0].mSilverInitial, 100);
    EXPECT_EQ(m->mStarInfo[0].mSilverSubsequent, 10);
    // A star without a text leaves its slot empty and the later stars keep their places, so an
    // index always means the same star.
    EXPECT_TRUE(m->mStarInfo[1].mName.empty());
    EXPECT_EQ(m->mStarInfo[4].mName, "Land");
    EXPECT_EQ(m->mStarInfo[4].mNameS, "Aterriza");
    EXPECT_EQ(m->mStarInfo[4].mSilverInitial, 500);
    EXPECT_EQ(m->mStarInfo[4].mSilverSubsequent, 50);

    const MissionInfo* next = list->FindMissionInfoByUuid("m0102");  // enabled by the element before
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->mType, MissionInfo::NORMAL);  // no "type"
    EXPECT_TRUE(next->mCatReq.empty());           // no "catreq"
    EXPECT_TRUE(next->mBundle.empty());
    EXPECT_EQ(next->mUnlockableUuid, "m0101");
    EXPECT_EQ(next->mStarReq, 2);

    std::vector<MissionInfo> items;
    // This record must carry its own "enabled": it is the first element, has nothing to inherit
    // from, and would otherwise be dropped before front() is called.
    ASSERT_EQ(MissionInfoList::Parse(R"([{"enabled": true, "uuid": "so01", "type": 6, "description": "d",
        "descriptionf": "df", "descriptioni": "di", "descriptiong": "dg", "descriptions": "ds", "namei": "ni",
        "nameg": "ng", "names": "ns", "purchasableuuid": 28001000, "startpoint": "Start", "scene2": "Extra",
        "missionhd": "Mission0101HD", "worldhd": "World01HD", "regionnamef": "rf", "regionnamei": "ri",
        "regionnameg": "rg", "regionnames": "rs", "spritesheet": "Sprites/Missions", "s2namef": "s2f",
        "s3namei": "s3i", "s4nameg": "s4g", "s2pri": 20, "s3sec": 3}])",
                                     items, nullptr),
              CatalogueParse::OK);
    const MissionInfo& so = items.front();
    EXPECT_EQ(so.mType, MissionInfo::SPECIALOPS);
    EXPECT_EQ(std::vector<std::string>(
                  {so.mDescription, so.mDescriptionF, so.mDescriptionI, so.mDescriptionG, so.mDescriptionS}),
              std::vector<std::string>({"d", "df", "di", "dg", "ds"}));
    EXPECT_EQ(std::vector<std::string>({so.mNameI, so.mNameG, so.mNameS}),
              std::vector<std::string>({"ni", "ng", "ns"}));
    EXPECT_EQ(std::vector<std::string>({so.mRegionNameF, so.mRegionNameI, so.mRegionNameG, so.mRegionNameS}),
              std::vector<std::string>({"rf", "ri", "rg", "rs"}));
    // The purchasable is referred to by number, while missions refer to each other by text, as
    // mUnlockableUuid does above.
    EXPECT_EQ(so.mPurchasableUuid, 28001000u);
    EXPECT_EQ(so.mStartPoint, "Start");
    // The scene slots are independent: "scene2" fills only its own field and does not move up into
    // the empty first slot.
    EXPECT_TRUE(so.mScene0.empty());
    EXPECT_EQ(so.mScene2, "Extra");
    EXPECT_EQ(so.mMissionHD, "Mission0101HD");
    EXPECT_EQ(so.mWorldHD, "World01HD");
    EXPECT_EQ(so.mSpriteSheet, "Sprites/Missions");
    EXPECT_EQ(so.mStarInfo[1].mNameF, "s2f");
    EXPECT_EQ(so.mStarInfo[2].mNameI, "s3i");
    EXPECT_EQ(so.mStarInfo[3].mNameG, "s4g");
    EXPECT_EQ(so.mStarInfo[1].mSilverInitial, 20);
    EXPECT_EQ(so.mStarInfo[2].mSilverSubsequent, 3);
}

// Each piece between commas gives one entry, and a piece that can't be read gives 0 and is not
// skipped, so positions are kept and the record still reads. Only a wholly empty text gives no
// entries at all.
TEST_F(MissionCatalogueTest, CategoryRequirementsSplitAtCommas) {
    const struct {
        const char* name;               // the case
        const char* member;             // the "catreq" member, empty for none
        std::vector<int32_t> expected;  // mCatReq
    } cases[] = {
        {"two categories", R"("catreq": "14,16")", {14, 16}},
        {"empty and unreadable pieces give 0", R"("catreq": "14,,x")", {14, 0, 0}},
        {"an empty text is no requirement", R"("catreq": "")", {}},
        {"no key is no requirement", "", {}},
        {"spaces and signs", R"("catreq": " 22 ,-3,+7")", {22, -3, 7}},
        {"beyond 32 bits gives 0", R"("catreq": "2147483647,2147483648")", {2147483647, 0}},
        {"a trailing comma", R"("catreq": "25,")", {25, 0}},
        {"a number with a fraction gives 0", R"("catreq": "1.5")", {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<MissionInfo> items;
        // The comma goes in only when there is a member, so the row without a key still makes
        // valid JSON.
        const std::string text =
            std::string(R"([{"enabled": true, "uuid": "m1")") + (*c.member ? ", " : "") + c.member + "}]";
        ASSERT_EQ(MissionInfoList::Parse(text, items, nullptr), CatalogueParse::OK);
        EXPECT_EQ(items.front().mCatReq, c.expected);
    }
}

// Disabled records are left out of the list itself, so no lookup can reach them. Single lookups
// answer null when nothing matches, and the scramble group answers an empty vector.
TEST_F(MissionCatalogueTest, MissionsAreFoundByUuidRegionAndType) {
    MissionInfoList* list = MissionInfoList::CreateFromResource("Databases/Missions");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetNumItems(), 5);
    EXPECT_EQ(list->FindMissionInfoByUuid("m0103"), nullptr);  // disabled
    EXPECT_EQ(list->FindMissionInfoByUuid("M0101"), nullptr);  // exact text
    EXPECT_EQ(list->FindMissionInfoByRegion(1, 2), list->FindMissionInfoByUuid("m0102"));
    EXPECT_EQ(list->FindMissionInfoByRegion(1, 3), nullptr);  // only the disabled one
    EXPECT_EQ(list->FindMissionInfoByRegion(2, 1), nullptr);

    const std::vector<const MissionInfo*> scrambles = list->GetScrambleMissions();
    ASSERT_EQ(scrambles.size(), 2u);
    EXPECT_EQ(scrambles[0]->mUUID, "sc01");
    EXPECT_EQ(scrambles[1]->mUUID, "sc02");
    EXPECT_EQ(list->GetNumScrambleMissions(), 2);
    // The argument is the mission's sequence number, counted from 1, and not an index: 2 gives the
    // second entry of the vector.
    EXPECT_EQ(list->GetScrambleMission(2), scrambles[1]);
    EXPECT_EQ(list->GetScrambleMission(1), scrambles[0]);  // not the campaign mission of seq 1
    EXPECT_EQ(list->GetScrambleMission(3), nullptr);
    ASSERT_NE(list->GetFreeFlightMission(), nullptr);
    EXPECT_EQ(list->GetFreeFlightMission()->mScene0, "FreeFlight");

    // The earlier of two records of one region and sequence wins.
    ASSERT_EQ(MissionInfoList::CreateFromJson(R"([{"enabled": true, "uuid": "a", "reg": 3, "seq": 2},
        {"uuid": "b", "reg": 3, "seq": 2}])"),
              list);
    EXPECT_EQ(list->FindMissionInfoByRegion(3, 2)->mUUID, "a");
    EXPECT_EQ(list->GetFreeFlightMission(), nullptr);
    EXPECT_TRUE(list->GetScrambleMissions().empty());
}

// Exactly 1 allows an aircraft; 0 and 2 both forbid it, so the cell is not read as a truth value.
TEST_F(MissionCatalogueTest, TheMissionPlanesTableAllowsOnlyTheValueOne) {
    MissionPlanesInfoList* table = MissionPlanesInfoList::CreateFromResource("Databases/MissionPlanes");
    ASSERT_NE(table, nullptr);
    // Counts missions, not aircraft rows, because the table is turned into one entry per mission
    // column.
    ASSERT_EQ(table->GetNumItems(), 3);  // the keys of the first row after the two bookkeeping keys
    EXPECT_EQ(table->GetItem(0)->mMission, "m0101");
    EXPECT_EQ(table->GetItem(2)->mMission, "sc01");
    const struct {
        const char* mission;            // mission uuid
        std::vector<uint32_t> allowed;  // aircraft allowed, in row order
    } cases[] = {
        {"m0101", {13001000, 13003000}},  // two rows allowing one mission
        {"m0102", {13001000}},            // 2 forbids
        {"sc01", {13003000}},             // 0 forbids
    };
    for (const auto& c : cases) {
        // Gives a pointer to the mission's aircraft list, or null when the table has no such
        // column. The name must match exactly, including upper and lower case.
        const std::vector<uint32_t>* planes = table->GetPlanesInMission(c.mission);
        ASSERT_NE(planes, nullptr) << c.mission;
        EXPECT_EQ(*planes, c.allowed) << c.mission;
    }
    EXPECT_EQ(table->GetPlanesInMission("m0201"), nullptr);
    EXPECT_EQ(table->GetPlanesInMission("M0101"), nullptr);
}

// The first row fixes the number, order and names of the mission columns. In later rows the cells
// count by position and their key names are not compared, so reordering the keys of a row changes
// which mission a value belongs to.
TEST_F(MissionCatalogueTest, TableRowsAreReadByKeyPositionAgainstTheFirstRow) {
    struct Case {
        const char* name;                           // the table's shape
        const char* text;                           // the table
        std::vector<std::vector<uint32_t>> planes;  // each column's aircraft
        bool warns;                                 // a warning is logged
    };
    // Third row traced: row A gives column a nothing and column b aircraft 1. In row B the third
    // key holds 1, so aircraft 2 goes to column a although that key is called "b", and the fourth
    // holds 0. The guid is still found by name, though it comes first there. In the last row
    // 4294967297 would be 1 in its low 32 bits, but it forbids, so cells do not wrap.
    const Case cases[] = {
        {"a shorter row leaves the missing missions forbidden",
         R"([{"n": "A", "guid": 1, "a": 1, "b": 1}, {"n": "B", "guid": 2, "a": 1}])",
         {{1, 2}, {1}},
         false},
        {"a longer row's extra keys are ignored",
         R"([{"n": "A", "guid": 1, "a": 1}, {"n": "B", "guid": 2, "a": 1, "z": 1}])",
         {{1, 2}},
         true},
        {"columns follow position, not name",
         R"([{"n": "A", "guid": 1, "a": 0, "b": 1}, {"guid": 2, "n": "B", "b": 1, "a": 0}])",
         {{2}, {1}},
         false},
        {"a row without guid counts as aircraft 0",
         R"([{"n": "A", "guid": 1, "a": 1}, {"n": "B", "x": 0, "a": 1}])",
         {{1, 0}},
         false},
        {"a huge value forbids", R"([{"n": "A", "guid": 1, "a": 4294967297}])", {{}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row and before the parse, so that the count covers the warnings of
        // this row alone.
        LogCapture log;
        std::vector<MissionPlanesInfo> columns;
        ASSERT_EQ(MissionPlanesInfoList::Parse(c.text, columns, nullptr), CatalogueParse::OK);
        // Must stop on a mismatch, because the loop below indexes both vectors with the same i.
        ASSERT_EQ(columns.size(), c.planes.size());
        for (size_t i = 0; i < columns.size(); ++i)
            EXPECT_EQ(columns[i].mPlanes, c.planes[i]) << columns[i].mMission;
        // Only extra keys are worth a warning; a shorter row is accepted silently.
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warns ? 1u : 0u);
    }
}

// EMPTY stands for a readable table that yields no mission, ERROR for malformed text or a value of
// the wrong type. Types are strict here: 1.0 is refused although it equals 1, and so is the text
// "1".
TEST_F(MissionCatalogueTest, ABadMissionPlanesTableIsRefused) {
    const struct {
        const char* name;       // what is wrong
        const char* text;       // the table
        CatalogueParse result;  // the outcome
    } cases[] = {
        {"empty array", "[]", CatalogueParse::EMPTY},
        {"no mission column", R"([{"n": "A", "guid": 1}])", CatalogueParse::EMPTY},
        {"text guid", R"([{"n": "A", "guid": "1", "a": 1}])", CatalogueParse::ERROR},
        {"text value", R"([{"n": "A", "guid": 1, "a": "1"}])", CatalogueParse::ERROR},
        {"real value", R"([{"n": "A", "guid": 1, "a": 1.0}])", CatalogueParse::ERROR},
        {"first row not an object", R"([[1, 2, 3], {"n": "A", "guid": 1, "a": 1}])", CatalogueParse::ERROR},
        {"later row not an object", R"([{"n": "A", "guid": 1, "a": 1}, 5])", CatalogueParse::ERROR},
        {"not an array", R"({"n": "A", "guid": 1, "a": 1})", CatalogueParse::ERROR},
        {"malformed", R"([{"n": "A", "guid": 1, "a": 1)", CatalogueParse::ERROR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<MissionPlanesInfo> columns;
        std::string reason;
        EXPECT_EQ(MissionPlanesInfoList::Parse(c.text, columns, &reason), c.result);
        // A failure must leave no partial result: in the row ending in 5 the first row reads well
        // and gives a column, yet none may remain.
        EXPECT_TRUE(columns.empty());
        // The reason is filled in for EMPTY as well as for ERROR. Callers that don't want it pass
        // nullptr, as the other tests do.
        EXPECT_FALSE(reason.empty());
    }
}

}  // namespace
