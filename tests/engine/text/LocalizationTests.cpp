// Localization tables: the shipped languages carry the same terms, a missing term shows its key,
// language changes by name and by code tell the listeners once, after the new table is in place,
// and broken tables fall back to keys with a log line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/json/Json.hpp"
#include "engine/text/Localization.hpp"
#include "tests/engine/support/EngineTest.hpp"
#include "tests/engine/support/TempFolder.hpp"

using namespace engine;

namespace {

// Localization is reached through static functions, so its language and table outlive a single
// test. Resetting before and after gives a test the start language whatever ran earlier, and
// leaves no changed language behind.
class LocalizationTest : public EngineTest {
protected:
    void SetUp() override { Localization::Reset(); }
    void TearDown() override {
        Localization::Reset();
        EngineTest::TearDown();
    }
};

// Reads the keys straight from the content file with Json, not through Localization, so the result
// is an independent measure of what a table should hold. A file that can't be read gives an empty
// set.
std::set<std::string> Terms(const std::string& language) {
    std::set<std::string> out;
    auto text = ReadTextFile(std::string(NIMBO_CONTENT_DIR) + "/localization/" + language + ".json");
    if (!text) return out;
    JsonParseResult parsed = Json::Parse(*text);
    for (const JsonMember m : parsed.value.Members())
        out.insert(m.key);
    return out;
}

}  // namespace

TEST_F(LocalizationTest, ShippedLanguagesHaveTheSameTermsAndTheirOwnTexts) {
    struct Case {
        const char* name;
        const char* code;
        const char* rank;  // text of "Rank"
    };
    const Case cases[] = {
        {"English", "en", "Rank"}, {"French", "fr", "Grade"},  {"Italian", "it", "Grado"},
        {"German", "de", "Rang"},  {"Spanish", "es", "Rango"},
    };
    // Fatal on mismatch, because the loop indexes Languages() with the positions of this table.
    // The order of the rows therefore has to match the order of Languages() too.
    ASSERT_EQ(Localization::Languages().size(), std::size(cases));
    const std::set<std::string> english = Terms("English");
    // Terms returns an empty set for an unreadable file, so without this check missing content
    // would compare empty with empty and pass.
    ASSERT_FALSE(english.empty());
    LogCapture log;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(Localization::Languages()[i].name, c.name);
        EXPECT_STREQ(Localization::Languages()[i].code, c.code);
        EXPECT_EQ(Terms(c.name), english);
        ASSERT_TRUE(Localization::SetLanguageByCode(c.code));
        EXPECT_EQ(Localization::CurrentLanguage(), c.name);
        EXPECT_EQ(Localization::CurrentLanguageCode(), c.code);
        // The five expected texts differ, so this shows that the table itself was swapped and not
        // just the language name.
        EXPECT_EQ(Localization::Get("Rank"), c.rank);
        // The loaded table has as many entries as the file has keys, so no term was dropped while
        // loading.
        EXPECT_EQ(Localization::TermCount(), english.size());
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(LocalizationTest, MissingTermsShowTheirKey) {
    EXPECT_EQ(Localization::CurrentLanguage(), "English");  // the start language, read on first use
    // Key and English text are the same string here, so this line can't tell a found term from a
    // fallback. The German lookup below can.
    EXPECT_EQ(Localization::Get("MISSION FAILED"), "MISSION FAILED");
    ASSERT_TRUE(Localization::SetLanguage("German"));
    EXPECT_EQ(Localization::Get("MISSION FAILED"), "MISSION GESCHEITERT");
    EXPECT_EQ(Localization::Get("MissionMessages/NoSuchTerm"), "MissionMessages/NoSuchTerm");
    EXPECT_EQ(Localization::Get("Fly to the carrier."), "Fly to the carrier.");  // plain text passes through
    EXPECT_EQ(Localization::Get(""), "");
    std::string out = "unchanged";
    // Unlike Get, TryGet reports the miss through its result and leaves the output string as it
    // was.
    EXPECT_FALSE(Localization::TryGet("MissionMessages/NoSuchTerm", out));
    EXPECT_EQ(out, "unchanged");
    EXPECT_TRUE(Localization::TryGet("FREE FLIGHT", out));
    EXPECT_EQ(out, "FREIER FLUG");
}

TEST_F(LocalizationTest, LanguageChangesNotifyOnceWithTheNewTableInPlace) {
    Runtime rt;
    std::vector<std::string> heard;
    // The callback looks up a term during the notice: it would record "plain:Rank" instead of
    // "plain:Grade" if listeners were told before the French table was in place.
    const int plain =
        Localization::AddListener([&] { heard.push_back("plain:" + Localization::Get("Rank")); });
    GameObject* label = GameObject::Create("Label");
    Localization::AddListener(label,
                              [&] { heard.push_back("label:" + Localization::CurrentLanguageCode()); });

    LogCapture log;
    EXPECT_TRUE(Localization::SetLanguage("French"));
    // The notices arrive in the order the listeners were added.
    EXPECT_EQ(heard, (std::vector<std::string>{"plain:Grade", "label:fr"}));
    EXPECT_TRUE(Localization::SetLanguage("French"));  // same language: no notice
    EXPECT_TRUE(Localization::SetLanguageByCode("fr"));
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_FALSE(Localization::SetLanguage("Klingon"));   // refused: nothing changes, no notice
    EXPECT_FALSE(Localization::SetLanguageByCode("FR"));  // codes match exactly
    EXPECT_EQ(Localization::CurrentLanguage(), "French");
    EXPECT_EQ(heard.size(), 2u);
    // One warning for the unknown name and one for the unknown code; asking for the current
    // language again logs none.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);

    DestroyImmediate(label);  // its listener is skipped from now on
    Localization::RemoveListener(plain);
    const int late =
        Localization::AddListener([&] { heard.push_back("late:" + Localization::CurrentLanguage()); });
    EXPECT_TRUE(Localization::SetLanguageByCode("it"));
    // No "label:it" and no second "plain:" entry: the first listener went with its object, without
    // a RemoveListener call, the second was removed by its id.
    EXPECT_EQ(heard, (std::vector<std::string>{"plain:Grade", "label:fr", "late:Italian"}));
    // The callback holds a reference to the local vector, so it must be gone before the vector is.
    Localization::RemoveListener(late);
}

TEST_F(LocalizationTest, BrokenTablesFallBackToKeysAndAreLogged) {
    namespace fs = std::filesystem;
    const TempFolder folder;
    const fs::path root = folder.Dir() / "nimbo_localization_test";
    fs::create_directories(root / "localization");
    std::ofstream(root / "localization" / "English.json") << R"({"Rank": "Rank", "Bonus": 5})";
    // The text breaks off after a complete "Rank" entry. Get("Rank") returning the key below, not
    // "Grade", shows that nothing from the readable part is kept.
    std::ofstream(root / "localization" / "French.json") << R"({"Rank": "Grade",)";
    Resources::SetContentRoot(root.string());
    // The table is read on first use, so the reset comes after the new content root is set; the
    // next Get then reads from the temporary folder.
    Localization::Reset();

    LogCapture log;
    EXPECT_EQ(Localization::Get("Rank"), "Rank");
    EXPECT_EQ(Localization::Get("Bonus"), "Bonus");  // a non-text value is skipped and logged
    EXPECT_TRUE(log.Contains("Bonus: expected text", LogLevel::Error));
    EXPECT_TRUE(Localization::SetLanguage("French"));  // malformed: the language changes, keys show
    EXPECT_EQ(Localization::CurrentLanguage(), "French");
    EXPECT_EQ(Localization::Get("Rank"), "Rank");
    EXPECT_TRUE(Localization::SetLanguage("Spanish"));  // no file at all
    EXPECT_EQ(Localization::TermCount(), 0u);
    // One error per broken table: the number under "Bonus", the cut-off French file and the absent
    // Spanish one.
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);

    // Back on the shipped content, Reload reads the current table again.
    Resources::SetContentRoot(NIMBO_CONTENT_DIR);
    Localization::Reload();
    // The language is still Spanish from the failed load, so Reload fills its table from the
    // shipped file and gives "Rango".
    EXPECT_EQ(Localization::Get("Rank"), "Rango");
    fs::remove_all(root);
}
