// Every mission text a campaign script shows has its own line in each of the five languages: the
// keys are read from the scripts' sources, so a new line without its texts fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/json/Json.hpp"

namespace {

// Scans the campaign sources as plain text for quoted strings that open with one of three
// categories, collects them in a set, and looks each one up in every language file. ReadFile
// serves both halves and returns an empty string for a file it cannot open, so its callers have to
// check what they got.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CampaignTextsTest, EveryKeyTheScriptsShowIsTranslatedInEveryLanguage) {
    const std::filesystem::path root = std::filesystem::path(NIMBO_CONTENT_DIR) / "..";
    std::set<std::string> keys;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "missions" / "campaign")) {
        if (entry.path().extension() != ".cpp") continue;
        const std::string source = ReadFile(entry.path());
        for (const char* category : {"\"MissionMessages/", "\"FlashMessages/", "\"FlashWarning/"})
            for (size_t at = source.find(category); at != std::string::npos;
                 at = source.find(category, at + 1)) {
                // `at` stands on the opening quote and `end` on the closing one, so
                // "FlashWarning/FLASHWARN_5" yields the 24 characters between them. A script must
                // therefore write each key whole in one literal.
                const size_t end = source.find('"', at + 1);
                if (end != std::string::npos) keys.insert(source.substr(at + 1, end - at - 1));
            }
    }
    // Without this floor an empty set would pass every language.
    ASSERT_GT(keys.size(), 50u) << "the region 1 scripts' keys were not found";

    for (const char* language : {"English", "French", "German", "Italian", "Spanish"}) {
        SCOPED_TRACE(language);
        const engine::JsonParseResult doc = engine::Json::Parse(
            ReadFile(root / "content" / "localization" / (std::string(language) + ".json")));
        ASSERT_TRUE(doc.ok) << doc.error;
        for (const std::string& k : keys) {
            const engine::Json* entry = doc.value.Find(k);
            std::string text;
            // A text equal to its key counts as untranslated. EXPECT lets the loop go on and list
            // all the missing keys in one run.
            EXPECT_TRUE(entry && entry->GetString(text) && !text.empty() && text != k) << k;
        }
    }
}

}  // namespace
