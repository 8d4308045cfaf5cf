// The walkthrough tables: one test per path of every table under
// content/source/missions/walkthroughs/ (the shipped mission scenes), and of the fixture tables
// under tests/fixtures/walkthrough/ (fixture scenes on the shipped worlds, read from a content root
// that adds them to the shipped content). A table that does not parse is one failing test.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/engine/support/TempFolder.hpp"
#include "tests/missions/walkthrough/WalkthroughSession.hpp"
#include "tests/missions/walkthrough/WalkthroughTable.hpp"

namespace fs = std::filesystem;

namespace {

const std::string kContent = NIMBO_CONTENT_DIR;
const std::string kShippedTables = kContent + "/source/missions/walkthroughs";
const std::string kFixtureTables = kContent + "/../tests/fixtures/walkthrough";

// The shipped content with the fixture scenes added: every entry of content/ linked, the scenes
// folder rebuilt from links to the shipped scenes and the fixture's own.
const std::string& FixtureContentRoot() {
    static TempFolder folder;
    static const std::string root = [] {
        const fs::path dir = folder.Dir() / "content";
        fs::create_directories(dir / "scenes");
        for (const auto& entry : fs::directory_iterator(kContent))
            if (entry.path().filename() != "scenes")
                fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
        for (const std::string& from : {kContent + "/scenes", kFixtureTables + "/scenes"})
            for (const auto& entry : fs::directory_iterator(from))
                fs::create_symlink(fs::absolute(entry.path()), dir / "scenes" / entry.path().filename());
        return dir.string();
    }();
    return root;
}

struct Case {
    walkthrough::Table table;  // the path's table (its paths included)
    size_t path = 0;           // index of the path, or npos for a table that did not parse
    bool fixture = false;
    std::string name;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const bool fixture : {false, true})
        for (walkthrough::Table& t : walkthrough::LoadTables(fixture ? kFixtureTables : kShippedTables)) {
            if (!t.error.empty()) {
                cases.push_back({t, std::string::npos, fixture, t.scene + "_TableError"});
                continue;
            }
            for (size_t i = 0; i < t.paths.size(); ++i)
                cases.push_back({t, i, fixture, t.scene + "_" + t.paths[i].name});
        }
    return cases;
}

class WalkthroughTest : public ::testing::TestWithParam<Case> {};

TEST_P(WalkthroughTest, Path) {
    const Case& c = GetParam();
    ASSERT_NE(c.path, std::string::npos) << c.table.error;
    walkthrough::RunPath(c.table, c.table.paths[c.path], c.fixture ? FixtureContentRoot() : kContent);
}

INSTANTIATE_TEST_SUITE_P(Walkthrough, WalkthroughTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// The soft-lock check: a path whose flight never hands over fails, naming the screen it waited for.
TEST(WalkthroughHarnessTest, AFlightThatNeverHandsOverIsReportedStuck) {
    static walkthrough::Table table;
    static walkthrough::Path path;
    table = walkthrough::ParseTable(kFixtureTables + "/WalkFixture.json");
    ASSERT_EQ(table.error, "");
    path = table.paths.front();
    path.actions.resize(2);  // started and airborne, the ring never flown
    path.expect.within = 3;
    EXPECT_FATAL_FAILURE(walkthrough::RunPath(table, path, FixtureContentRoot()),
                         "stuck: 'MenuMissionResults' did not come within 3 s");
}

// A path that earns other stars, or fails for another reason, than its table says is reported so.
TEST(WalkthroughHarnessTest, AnOutcomeOtherThanTheTableSaysIsReported) {
    static walkthrough::Table table;
    static walkthrough::Path path;
    table = walkthrough::ParseTable(kFixtureTables + "/WalkFixture.json");
    ASSERT_EQ(table.error, "");
    const auto named = [](const std::string& name) {
        for (const walkthrough::Path& p : table.paths)
            if (p.name == name) return p;
        ADD_FAILURE() << "no fixture path " << name;
        return walkthrough::Path{};
    };
    path = named("RingInTime");
    path.expect.stars = {1};  // star 2 is earned too
    EXPECT_NONFATAL_FAILURE(walkthrough::RunPath(table, path, FixtureContentRoot()), "stars of the flight");
    path = named("BellyLanding");
    path.expect.fail = 0;  // CRASHED, where the belly landing gives BELLYLAND
    EXPECT_NONFATAL_FAILURE(walkthrough::RunPath(table, path, FixtureContentRoot()), "the fail reason");
}

// The parser refuses what would otherwise pass as a silent no-op.
TEST(WalkthroughTableTest, MistakesInATableAreNamed) {
    const TempFolder folder;
    struct Bad {
        const char* text;
        const char* says;
    };
    const Bad cases[] = {
        {R"({"mission": "ff01", "paths": [{"name": "A", "actions": [{"do": "fly"}],
             "expect": {"screen": "MenuMain"}}]})",
         "unknown action \"fly\""},
        {R"({"mission": "ff01", "paths": [{"name": "A", "actions": [{"do": "wait", "second": 3}],
             "expect": {"screen": "MenuMain"}}]})",
         "takes no \"second\""},
        {R"({"mission": "ff01", "paths": [{"name": "A", "actions": [],
             "expect": {"screen": "MenuFail"}}]})",
         "\"fail\" goes with the screen \"MenuFail\""},
        {R"({"mission": "ff01", "paths": [{"name": "A", "actions": [],
             "expect": {"screen": "MenuFail", "fail": "FF_CRASH"}}]})",
         "\"fail\" is a fail reason"},
        {R"({"mission": "ff01", "paths": [{"name": "A", "actions": [{"do": "destroy", "group": "GROUP9"}],
             "expect": {"screen": "MenuMain"}}]})",
         "\"group\" is"},
        {R"({"mission": "ff01", "paths": [{"name": "A", "actions": [], "expect": {"screen": "MenuMain"}},
                                          {"name": "A", "actions": [], "expect": {"screen": "MenuMain"}}]})",
         "a second path named A"},
        {R"({"mission": "ff01", "paths": [{"name": "A", "actions": [],
             "expect": {"screen": "MenuMain", "stars": [0]}}]})",
         "star numbers 1 to 5"},
    };
    for (const Bad& bad : cases) {
        const fs::path file = folder.Dir() / "Bad.json";
        std::ofstream(file) << bad.text;
        const walkthrough::Table t = walkthrough::ParseTable(file.string());
        EXPECT_NE(t.error.find(bad.says), std::string::npos) << bad.text << "\n gave: " << t.error;
    }
}

}  // namespace
