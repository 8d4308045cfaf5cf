// The engine's rules page ties every section to its tests: each "## " section and "### " part has a
// "Pinned by:" line, and every path named on those lines exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kRepo = std::filesystem::path(NIMBO_CONTENT_DIR).parent_path();

struct Section {
    std::string title;                // heading text, without the #s
    std::vector<std::string> pinned;  // paths named on its "Pinned by:" lines
    bool hasPinLine = false;          // some "Pinned by:" line in the section
};

// Every "## " section and every "### " part. A "Pinned by:" line counts for the part it is in and
// for the section around it.
std::vector<Section> ReadSections(const std::filesystem::path& page) {
    std::ifstream in(page);
    std::vector<Section> sections;
    size_t section = 0;  // index of the current "## " section in `sections`
    std::string line;
    const std::regex path("`([^`]+)`");
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0 || line.rfind("### ", 0) == 0) {
            if (line[2] == ' ') section = sections.size();
            sections.push_back({line.substr(line.find(' ') + 1), {}, false});
        } else if (line.rfind("Pinned by:", 0) == 0 && !sections.empty()) {
            Section* part = &sections.back();
            Section* whole = &sections[section];
            std::vector<Section*> owners{part};
            if (whole != part) owners.push_back(whole);
            for (Section* s : owners) {
                s->hasPinLine = true;
                for (auto it = std::sregex_iterator(line.begin(), line.end(), path);
                     it != std::sregex_iterator(); ++it)
                    s->pinned.push_back((*it)[1]);
            }
        }
    }
    return sections;
}

TEST(RulesPage, EverySectionNamesTestsThatExist) {
    const std::filesystem::path page = kRepo / "docs" / "engine.md";
    ASSERT_TRUE(std::filesystem::exists(page)) << page;
    const std::vector<Section> sections = ReadSections(page);
    ASSERT_GT(sections.size(), 10u);
    for (const Section& s : sections) {
        EXPECT_TRUE(s.hasPinLine) << "section '" << s.title << "' has no 'Pinned by:' line";
        EXPECT_FALSE(s.hasPinLine && s.pinned.empty()) << "section '" << s.title << "' names no file";
        for (const std::string& p : s.pinned)
            EXPECT_TRUE(std::filesystem::exists(kRepo / p)) << "section '" << s.title << "' names " << p;
    }
}

}  // namespace
