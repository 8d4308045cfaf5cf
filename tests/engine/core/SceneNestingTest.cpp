// Deeply nested content: a scene or template whose children nest past the loader's limit builds
// down to the limit and reports the rest; one nested far deeper is refused by the reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneLoader.hpp"
#include "tests/engine/support/CoreTestSupport.hpp"
#include "tests/engine/support/TempFolder.hpp"

namespace engine::coretest {
namespace {

// An entry with `levels` levels of single children.
std::string NestedEntry(size_t levels) {
    // Every level is opened before any is closed, so two levels give
    // {"name":"L1","children":[{"name":"L2","children":[]}]}. Plain loops keep the call stack flat
    // even for the 50000 levels asked for below. No newline is written, so the whole text is on
    // one line.
    std::string text;
    for (size_t i = 0; i < levels; ++i)
        text += "{\"name\":\"L" + std::to_string(i + 1) + "\",\"children\":[";
    for (size_t i = 0; i < levels; ++i)
        text += "]}";
    return text;
}

// Levels of the chain of first children below and including root.
size_t ChainDepth(GameObject* root) {
    size_t depth = 0;
    // A null root counts as 0. The walk follows child 0 alone, which is enough because NestedEntry
    // gives each level a single child.
    for (GameObject* go = root; go; go = go->ChildCount() ? go->GetChild(0) : nullptr)
        ++depth;
    return depth;
}

// Matches a piece of a report, so the wording around it may change freely. An empty report list
// gives false.
bool HasReport(const LoadReport& report, const std::string& piece) {
    for (const std::string& r : report.reports)
        if (r.find(piece) != std::string::npos) return true;
    return false;
}

class SceneNestingTest : public CoreTest {};

TEST_F(SceneNestingTest, ScenesAndTemplatesBuildDownToTheDepthLimit) {
    LogCapture log;
    const size_t levels = SceneLoader::MAX_OBJECT_DEPTH + 50;  // well inside the reader's limit
    const std::string limit = "children nest deeper than " + std::to_string(SceneLoader::MAX_OBJECT_DEPTH);

    JsonParseResult sceneDoc = Json::Parse("{\"objects\":[" + NestedEntry(levels) + "]}");
    ASSERT_TRUE(sceneDoc.ok) << sceneDoc.error;
    Scene* scene = runtime.CreateBuildingScene("Deep");
    LoadReport sceneReport = SceneLoader::BuildScene(sceneDoc.value, "Deep.json", scene);
    // Dropping the levels past the limit is reported but does not fail the build.
    EXPECT_TRUE(sceneReport.ok);
    EXPECT_TRUE(HasReport(sceneReport, limit)) << ::testing::PrintToString(sceneReport.reports);
    ASSERT_EQ(scene->RootCount(), 1u);
    // The root is level 1, so the chain holds exactly MAX_OBJECT_DEPTH objects and the 50 deepest
    // entries are gone.
    EXPECT_EQ(ChainDepth(scene->GetRoot(0)), SceneLoader::MAX_OBJECT_DEPTH);
    runtime.ActivateScene(scene);

    // A template document has one entry under "object", where a scene has an array under
    // "objects".
    JsonParseResult templateDoc = Json::Parse("{\"object\":" + NestedEntry(levels) + "}");
    ASSERT_TRUE(templateDoc.ok) << templateDoc.error;
    LoadReport templateReport;
    GameObject* root =
        SceneLoader::BuildTemplate(templateDoc.value, "Deep.json", runtime.TemplateStore(), templateReport);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(HasReport(templateReport, limit)) << ::testing::PrintToString(templateReport.reports);
    EXPECT_EQ(ChainDepth(root), SceneLoader::MAX_OBJECT_DEPTH);
}

TEST_F(SceneNestingTest, AFileNestedFarDeeperLoadsNothingAndSaysWhy) {
    const TempFolder folder;
    const auto root = folder.Dir() / "nimbo-nesting-test";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "scenes");
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before LoadScene reads it.
    std::ofstream(root / "scenes" / "Deep.json") << "{\"objects\":[" << NestedEntry(50000) << "]}";
    Resources::SetContentRoot(root.string());
    LogCapture log;
    EXPECT_EQ(SceneManager::LoadScene("Deep", LoadSceneMode::Additive), nullptr);
    // The content root outlives this test, so it is put back before the checks.
    Resources::SetContentRoot(NIMBO_CONTENT_DIR);
    EXPECT_TRUE(HasReport(SceneManager::LastReport(), "Deep.json: parse error at line 1"))
        << ::testing::PrintToString(SceneManager::LastReport().reports);
    EXPECT_TRUE(log.Contains("nested deeper than", LogLevel::Error));
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine::coretest
