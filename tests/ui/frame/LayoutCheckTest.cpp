// The layout check over every shipped layout, the screen list against the layout files, and the
// check itself against a small broken layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "tests/engine/support/EngineTest.hpp"
#include "ui/frame/LayoutCheck.hpp"
#include "ui/frame/ScreenRegistry.hpp"

namespace {

class LayoutCheckTest : public EngineTest {
protected:
    void TearDown() override {
        engine::Resources::ClearCache();
        EngineTest::TearDown();
    }
    engine::Runtime rt;
};

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines)
        out += "  " + l + "\n";
    return out;
}

TEST_F(LayoutCheckTest, EveryShippedLayoutIsSound) {
    const std::vector<std::string> layouts = LayoutCheck::AllLayouts();
    ASSERT_FALSE(layouts.empty());
    for (const std::string& layout : layouts) {
        const std::vector<std::string> problems = LayoutCheck::Check(layout);
        EXPECT_TRUE(problems.empty()) << layout << ":\n" << Lines(problems);
    }
}

TEST_F(LayoutCheckTest, TheScreenListNamesEveryScreenLayoutOnce) {
    std::vector<std::string> listed = ScreenRegistry::ReadList(ScreenRegistry::kDefaultList);
    for (std::string& name : ScreenRegistry::ReadList(ScreenRegistry::kDeveloperList))
        listed.push_back(std::move(name));
    std::vector<std::string> files;
    for (const std::string& layout : LayoutCheck::AllLayouts())
        if (layout.rfind(ScreenRegistry::kScreenFolder, 0) == 0)
            files.push_back(layout.substr(std::string(ScreenRegistry::kScreenFolder).size()));
    std::vector<std::string> sorted = listed;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a screen is listed twice";
    std::sort(files.begin(), files.end());
    EXPECT_EQ(sorted, files);
}

TEST_F(LayoutCheckTest, FindsEveryKindOfBrokenWire) {
    engine::Resources::SetContentRoot(std::string(NIMBO_CONTENT_DIR) + "/../tests/fixtures/ui_layouts");
    engine::LogCapture quiet;
    const std::vector<std::string> problems = LayoutCheck::Check("UI/Screens/MenuBroken");
    const std::string all = Lines(problems);
    const std::vector<std::string> expected = {
        "MenuOther/Canvas/Missing",                         // a link that does not resolve
        "OnNoSuchHandler",                                  // a binding to a missing handler
        "NoSuchSprite",                                     // a missing sprite
        "MenuDialogNotification.mTxtMessage is not set",    // a required link left unset
        "the term 'OnlyEnglish' is missing in French",      // a term missing in a language
        "the term 'OnlyEnglish' is missing in Spanish",     //
        "the root is named 'MenuOther', not 'MenuBroken'",  // a screen root not named after its file
    };
    for (const std::string& e : expected)
        EXPECT_NE(all.find(e), std::string::npos) << e << " not in:\n" << all;
    EXPECT_EQ(all.find("Everywhere"), std::string::npos) << all;
    EXPECT_EQ(all.find("Sheet#Button"), std::string::npos) << all;
}

}  // namespace
