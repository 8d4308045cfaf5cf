// The layout check over every shipped layout, the screen list against the layout files, and the
// check itself against a small broken layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/text/Localization.hpp"
#include "tests/engine/support/EngineTest.hpp"
#include "ui/frame/LayoutCheck.hpp"
#include "ui/frame/ScreenRegistry.hpp"

namespace {

// Runs LayoutCheck on the layouts it finds and turns each problem line it returns into test
// output, then proves the check and the registry against fixture content that is broken on
// purpose. The first three tests read the shipped content; the last two move the content root to
// the fixture folder before they load anything. The content root, the resource cache, the current
// language and the log are shared state, so the tests that change them depend on the order of
// their steps.
class LayoutCheckTest : public EngineTest {
protected:
    // The cache is emptied before the base teardown, so that a layout or list loaded from the
    // fixture folder is not handed to a later test that asks for the same path.
    void TearDown() override {
        engine::Resources::ClearCache();
        EngineTest::TearDown();
    }
    engine::Runtime rt;
};

// Gives one indented line per problem and an empty string for no problems. The broken layout test
// searches this joined text, so an expected entry may match in any line.
std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines)
        out += "  " + l + "\n";
    return out;
}

TEST_F(LayoutCheckTest, EveryShippedLayoutIsSound) {
    const std::vector<std::string> layouts = LayoutCheck::AllLayouts();
    // Without this an empty list would skip the loop and the test would pass with nothing checked.
    ASSERT_FALSE(layouts.empty());
    for (const std::string& layout : layouts) {
        const std::vector<std::string> problems = LayoutCheck::Check(layout);
        // EXPECT rather than ASSERT, so one run reports the problems of all layouts and does not
        // stop at the first bad one.
        EXPECT_TRUE(problems.empty()) << layout << ":\n" << Lines(problems);
    }
}

TEST_F(LayoutCheckTest, TheScreenListNamesEveryScreenLayoutOnce) {
    std::vector<std::string> listed = ScreenRegistry::ReadList(ScreenRegistry::kDefaultList);
    for (std::string& name : ScreenRegistry::ReadList(ScreenRegistry::kDeveloperList))
        listed.push_back(std::move(name));
    std::vector<std::string> files;
    // Only paths that begin with the screen folder count as screens; the folder is cut off, which
    // leaves the bare name the lists use.
    for (const std::string& layout : LayoutCheck::AllLayouts())
        if (layout.rfind(ScreenRegistry::kScreenFolder, 0) == 0)
            files.push_back(layout.substr(std::string(ScreenRegistry::kScreenFolder).size()));
    std::vector<std::string> sorted = listed;
    std::sort(sorted.begin(), sorted.end());
    // A sorted list puts equal names side by side, so a repeat in one list or across both is found
    // here and gets its own message.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a screen is listed twice";
    std::sort(files.begin(), files.end());
    // Equality works both ways: it fails for a layout that no list names and for a listed name
    // that has no layout.
    EXPECT_EQ(sorted, files);
}

TEST_F(LayoutCheckTest, TheTermsTheFrameWritesFromCodeExistInEveryLanguage) {
    const char* terms[] = {"NeedSilver", "NeedSilver2",  "Scramble", "CurrentRankBonus", "RankPromotionIn",
                           "Stars",      "NoHigherRank", "Rank",     "AVAILABLE"};
    for (const engine::LanguageInfo& language : engine::Localization::Languages()) {
        ASSERT_TRUE(engine::Localization::SetLanguage(language.name));
        // These terms are looked up by name in code, so they are tried here one by one in each
        // language.
        for (const char* term : terms) {
            std::string text;
            EXPECT_TRUE(engine::Localization::TryGet(term, text)) << term << " in " << language.name;
        }
    }
    // SetLanguage changes state that outlives the loop, so it is reset after the last language.
    engine::Localization::Reset();
}

TEST_F(LayoutCheckTest, FindsEveryKindOfBrokenWire) {
    engine::Resources::SetContentRoot(std::string(NIMBO_CONTENT_DIR) + "/../tests/fixtures/ui_layouts");
    // Lives to the end of the test and so holds what is logged while the broken layout is checked.
    engine::LogCapture quiet;
    const std::vector<std::string> problems = LayoutCheck::Check("UI/Screens/MenuBroken");
    const std::string all = Lines(problems);
    // Parts of problem lines rather than whole lines, so the text around them may change without
    // touching this list.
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
    // The check must not report too much either: these two names may not turn up in any problem
    // line.
    EXPECT_EQ(all.find("Everywhere"), std::string::npos) << all;
    EXPECT_EQ(all.find("Sheet#Button"), std::string::npos) << all;
}

TEST_F(LayoutCheckTest, TheRegistrySkipsBadEntriesAndMissingLayoutsWithAnError) {
    engine::Resources::SetContentRoot(std::string(NIMBO_CONTENT_DIR) + "/../tests/fixtures/ui_layouts");
    struct Case {
        const char* list;
        std::vector<std::string> built;
        size_t errors;  // error lines besides the broken layout's own loader reports
    };
    // The first case shows that a bad entry costs one error and is skipped while the good entry
    // beside it is still built; the others lose the whole list for a single error.
    const Case cases[] = {
        {"UI/Lists/Mixed", {"MenuBroken"}, 4},  // a number, an escape, an empty name, a missing layout
        {"UI/Lists/NotAList", {}, 1},
        {"UI/Lists/Damaged", {}, 1},
        {"UI/Lists/Absent", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        engine::Resources::ClearCache();
        engine::LogCapture log;
        engine::GameObject* menus = engine::GameObject::Create("Menus");
        // The registry is added while its object is inactive, so it wakes and builds at
        // SetActive(true), after both list names are set. Added to an active object it would wake
        // with its default lists.
        menus->SetActive(false);
        auto* registry = menus->AddComponent<ScreenRegistry>();
        registry->mScreenList = c.list;
        // Replaces the default developer list, so that the screens built and the errors counted
        // come from the case's own list.
        registry->mDeveloperScreenList = "UI/Lists/None";
        menus->SetActive(true);
        EXPECT_EQ(registry->Built(), c.built);
        size_t errors = 0;
        // Counts errors whose text starts with "ScreenRegistry"; the loader's own errors about the
        // broken layout are left out.
        for (const engine::LogEntry& e : log.Entries())
            if (e.level == engine::LogLevel::Error && e.text.rfind("ScreenRegistry", 0) == 0) ++errors;
        EXPECT_EQ(errors, c.errors);
        if (!c.built.empty()) {
            // The layout's own root is called MenuOther, so this name can only come from the list
            // entry.
            EXPECT_EQ(menus->GetChild(0)->GetName(), "MenuBroken") << "renamed after its entry";
        }
        engine::DestroyImmediate(menus);
    }
}

}  // namespace
