// The mission-scene lint: every shipped sheet passes on its scene, every shipped scene with a
// script has a sheet, and a broken fixture scene shows each kind of fault the lint catches.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "missions/MissionBase.hpp"
#include "missions/lint/MissionSceneLint.hpp"
#include "missions/lint/MissionSheet.hpp"

// The script of the fixture scenes: links of each shape the campaign scripts use.
class LintFixtureMission : public MissionBase {
public:
    engine::Ref<engine::GameObject> mCheckpointA;
    // Left empty in the broken scene, while mCheckpointA is linked to an object of the wrong kind:
    // two separate findings.
    engine::Ref<engine::GameObject> mCheckpointFinal;
    // Findings on a list carry the index, as in mTargets[1], so one empty entry can be told from
    // an empty list.
    std::vector<engine::Ref<engine::GameObject>> mTargets;
    // A single link on purpose: the broken sheet calls it a list, and the lint has to notice the
    // difference in shape.
    engine::Ref<engine::GameObject> mTowerZone;
    engine::Ref<engine::GameObject> mLandingZone;
    engine::Ref<engine::GameObject> mTakeoffPoint;  // left out of the sheet
    // Registered but absent from the expected findings: a plain value that the sheet omits must
    // not be reported, unlike the omitted link mTakeoffPoint.
    bool mFlag = false;                             // not a link
};

// Sheets name fields as text, so a link has to be registered here to be matched. A name that is
// not registered, such as mBuzzShipTrigger in the broken sheet, is reported as having no field.
ENGINE_REGISTER_COMPONENT(LintFixtureMission) {
    type.Base<MissionBase>()
        .ENGINE_FIELD(mCheckpointA)
        .ENGINE_FIELD(mCheckpointFinal)
        .ENGINE_FIELD(mTargets)
        .ENGINE_FIELD(mTowerZone)
        .ENGINE_FIELD(mLandingZone)
        .ENGINE_FIELD(mTakeoffPoint)
        .ENGINE_FIELD(mFlag);
}

namespace {

using Finding = MissionSceneLint::Finding;

// Must stay above kFixtures, which is built from it: globals in one source file are initialised in
// the order they are defined.
const std::string kContent = NIMBO_CONTENT_DIR;
const std::string kFixtures = kContent + "/../tests/fixtures/missions";

// Each finding starts with its own line break, so the result can be appended straight to a failure
// message and is empty when there are no findings.
std::string Lines(const std::vector<Finding>& findings) {
    std::string out;
    for (const Finding& f : findings)
        out += "\n  " + f.Line();
    return out;
}

// ---- the shipped scenes ----

class ShippedSheet : public testing::TestWithParam<std::string> {};

TEST_P(ShippedSheet, TheSceneMeetsItsSheet) {
    const std::vector<Finding> findings = MissionSceneLint::CheckSheetFile(GetParam());
    EXPECT_TRUE(findings.empty()) << Lines(findings);
}

// The sheet list is read from the folder when the tests are registered, so a new sheet gets its
// own test without a change here.
INSTANTIATE_TEST_SUITE_P(Content, ShippedSheet,
                         testing::ValuesIn(MissionSceneLint::SheetFiles(kContent +
                                                                        "/source/missions/sheets")),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // A path ending in Mission0104.json gives the test name Mission0104.
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs unique names, so sheet file names have to keep to that.
                             return std::filesystem::path(info.param).stem().string();
                         });
// An empty sheet folder gives the suite no instances, which GoogleTest would otherwise report as a
// failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ShippedSheet);

// Works from the scenes, where ShippedSheet works from the sheets; a scene that has no sheet would
// never be visited there.
TEST(MissionSceneLint, EveryShippedSceneWithAScriptHasASheet) {
    const std::vector<Finding> findings =
        MissionSceneLint::ScenesWithoutSheet(kContent + "/scenes", kContent + "/source/missions/sheets");
    EXPECT_TRUE(findings.empty()) << Lines(findings);
}

// ---- the broken fixture ----

TEST(MissionSceneLint, EachKindOfFaultInTheBrokenFixtureIsFound) {
    struct Expected {
        const char* object;
        const char* problem;  // a part of the finding's text
    };
    // Each row stands for one finding. The object must match in full, the problem only in part, so
    // the wording around the quoted piece may change.
    const Expected expected[] = {
        {"LintBroken", "loader: "},  // an unknown field in the file
        {"Mission", "mStartPoints[1] is empty"},
        {"Mission.mCheckpointA", "links RingA, which carries no Checkpoint"},
        {"Mission.mCheckpointFinal", "is empty (needs an object with Checkpoint)"},
        {"Mission.mTargets[1]", "is empty"},
        {"Mission.mTowerZone", "is a single link, the sheet says a list"},
        {"Mission.mMissionTime", "is not a link to scene objects"},
        {"Mission.mBuzzShipTrigger", "has no field of that name"},
        {"Mission.mTakeoffPoint", "links scene objects, but the sheet does not list it"},
        {"population GROUP1", "2 object(s) carry every bit, the script needs 3"},
        {"DropZone", "no object of that name"},
        {"WeaponSelectZone", "carries no PlayerZoneTrigger"},
        {"LegalArea", "the rig's zone is missing"},
        {"HelpZone", "player zone reports tag '', not 'Player'"},
        {"RingStart", "must start CURRENT"},
        {"LandingZone", "turned off the world axes"},
        {"RunwayStart", "start point lies inside landing zone LandingZone"},
        {"DeckStart", "start point lies inside landing zone DeckZone"},  // the shipped template, unlinked
        {"CamBeautyShot", "carries no CameraHelper"},
        {"CamCrash", "camera is missing"},
        {"CamSupplyDrop", "camera is missing"},
    };
    // Not const, because matched findings are taken out below. The second argument makes the lint
    // look for scenes among the fixtures.
    std::vector<Finding> findings =
        MissionSceneLint::CheckSheetFile(kFixtures + "/sheets/LintBroken.json", kFixtures);
    for (const Expected& e : expected) {
        auto it = std::find_if(findings.begin(), findings.end(), [&](const Finding& f) {
            return f.scene == "LintBroken" && f.object == e.object &&
                   f.problem.find(e.problem) != std::string::npos;
        });
        // Reports the gap and goes on, so one run lists every missing finding; erasing the end
        // iterator would be undefined.
        if (it == findings.end()) {
            ADD_FAILURE() << "not found: " << e.object << ": " << e.problem
                          << "\nfindings:" << Lines(findings);
            continue;
        }
        // Each row uses up one finding, so a duplicate or an unexpected report is left over for
        // the final check. The erase invalidates the iterator, which is why every row searches
        // afresh.
        findings.erase(it);
    }
    // The world's objects count (the GROUP2 population, "CamPreMission"), the main scene's chase
    // camera is not looked for, and nothing that is right is reported.
    EXPECT_TRUE(findings.empty()) << "unexpected:" << Lines(findings);
}

TEST(MissionSceneLint, ASheetForAnotherScriptOrAMissingSceneIsAFinding) {
    MissionSheet base;
    std::vector<std::string> errors;
    // Loaded once and copied for each case, so one case's change cannot leak into the next.
    ASSERT_TRUE(MissionSheet::Load(kFixtures + "/sheets/LintBroken.json", base, errors));
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; a case that
        // needs a capture would not compile.
        void (*change)(MissionSheet&);
        const char* object;
        const char* problem;
    };
    // Where the scene is swapped, the world is cleared so that only the scripts of that scene
    // count. The last case expects mCheckpointA to be links[0], so it has to stay the first link
    // of the loaded sheet.
    const Case cases[] = {
        {"another script", [](MissionSheet& s) { s.script = "MissionFreeFlight"; }, "Mission",
         "the script is LintFixtureMission, the sheet names MissionFreeFlight"},
        {"no such scene", [](MissionSheet& s) { s.scene = "NoSuchScene"; }, "NoSuchScene", "cannot be read"},
        {"no such world", [](MissionSheet& s) { s.world = "NoSuchWorld"; }, "NoSuchWorld", "cannot be read"},
        {"a scene without a script",
         [](MissionSheet& s) {
             s.scene = "LintWorld";
             s.world.clear();
         },
         "script", "the scene carries no mission script"},
        {"two scripts",
         [](MissionSheet& s) {
             s.scene = "LintNoSheet";
             s.world.clear();
         },
         "SecondMission", "one of 2 mission scripts (MissionFreeFlight)"},
        {"an unknown kind", [](MissionSheet& s) { s.links[0].kind = "Chekpoint"; }, "sheet",
         "link mCheckpointA: 'Chekpoint' is no component type"},
    };
    for (const Case& c : cases) {
        MissionSheet sheet = base;
        c.change(sheet);
        const std::vector<Finding> findings = MissionSceneLint::Check(sheet, kFixtures);
        // The base sheet is the broken one, so its other faults may turn up as well; the test asks
        // only that the expected finding is among them.
        EXPECT_TRUE(std::any_of(findings.begin(), findings.end(),
                                [&](const Finding& f) {
                                    return f.object == c.object &&
                                           f.problem.find(c.problem) != std::string::npos;
                                }))
            << c.what << Lines(findings);
    }
}

TEST(MissionSceneLint, AMissionSceneWithoutASheetIsAFinding) {
    const std::vector<Finding> findings =
        MissionSceneLint::ScenesWithoutSheet(kFixtures, kFixtures + "/sheets");
    // Stops the test unless there is exactly one finding, since findings[0] is read next.
    // LintNoSheet holds two mission scripts, as the two-script case above shows, yet it is
    // reported once.
    ASSERT_EQ(findings.size(), 1u) << Lines(findings);
    EXPECT_EQ(findings[0].scene, "LintNoSheet");
    EXPECT_NE(findings[0].problem.find("LintFixtureMission"), std::string::npos) << findings[0].problem;
}

// ---- the sheet format ----

TEST(MissionSheet, MalformedSheetsAreRefusedWithTheirReason) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Every text is valid JSON, so the refusal has to come from the sheet parser. Misspelt keys
    // such as 'lsit' are errors because ignoring them would silently drop a check.
    const Case cases[] = {
        {R"({})", "'script' is missing"},
        {R"({"script": "M", "link": {}})", "sheet: unknown key 'link'"},
        {R"({"script": "M", "links": {"mA": {"kind": "Checkpoint", "lsit": true}}})",
         "link mA: unknown key 'lsit'"},
        {R"({"script": "M", "links": {"mA": 3}})", "link mA: expected a component kind"},
        {R"({"script": "M", "links": {"mA": {"kind": "Checkpoint", "list": "yes"}}})",
         "'list' must be true or false"},
        {R"({"script": "M", "populations": [{"mask": "GROUP9", "atLeast": 2}]})",
         "'GROUP9' is not a Classify bit"},
        {R"({"script": "M", "populations": [{"mask": "GROUP1", "atLeast": 0}]})", "'atLeast' must be"},
        {R"({"script": "M", "populations": [{"atLeast": 1}]})", "'mask' is missing"},
        {R"({"script": "M", "named": {"DropZone": ""}})", "named DropZone: expected a component kind"},
        {R"({"script": "M", "neverCurrent": ["A", "A"]})", "'A' is listed twice"},
        {R"({"script": "M", "cameras": "CamA"})", "'cameras' must be an array"},
        {R"({"script": "M", "world": "../World01"})", "'world' must be a plain scene name"},
    };
    for (const Case& c : cases) {
        engine::JsonParseResult doc = engine::Json::Parse(c.text);
        ASSERT_TRUE(doc.ok) << c.text;
        MissionSheet sheet;
        std::vector<std::string> errors;
        EXPECT_FALSE(MissionSheet::Parse(doc.value, "S", sheet, errors)) << c.text;
        // One sheet may give several errors, so the expected text may be in any of them and in any
        // position.
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                                [&](const std::string& e) { return e.find(c.error) != std::string::npos; }))
            << c.text << ": " << (errors.empty() ? "no error" : errors.front());
    }
}

TEST(MissionSheet, MasksReadAsNamesListsOrNumbers) {
    struct Case {
        const char* text;
        int32_t mask;
    };
    // Listed names and names joined by a bar are both combined bit by bit: ENEMY with AIR gives 10
    // (2 + 8), and ANIMAL with AIR gives 8388616 (8388608 + 8). A bare number is taken as it is.
    const Case cases[] = {{R"("GROUP1")", 16777216},
                          {R"(["ENEMY", "AIR"])", 10},
                          {R"("ANIMAL|AIR")", 8388616},
                          {"134217728", 134217728}};
    for (const Case& c : cases) {
        // Starts from zero for each case, so a parse that leaves the mask unset cannot pass on the
        // value of the case before.
        int32_t mask = 0;
        std::string text, error;
        EXPECT_TRUE(MissionSheet::ParseMask(engine::Json::Parse(c.text).value, mask, text, error))
            << c.text << error;
        EXPECT_EQ(mask, c.mask) << c.text;
    }
}

}  // namespace
