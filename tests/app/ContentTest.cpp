// Every shipped content file loads without a single loader report: scenes build, templates build,
// and every other JSON file parses.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneLoader.hpp"

namespace fs = std::filesystem;

namespace {

// A missing folder gives an empty list instead of the exception the directory iterator would
// throw; the test's check on its file count then fails.
std::vector<fs::path> JsonFilesUnder(const fs::path& dir) {
    std::vector<fs::path> out;
    if (!fs::exists(dir)) return out;
    for (auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    // Directory iteration has no specified order; sorting keeps the order of failures the same
    // from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(ContentTest, EveryShippedFileLoadsWithoutReports) {
    engine::LogCapture log;
    engine::Resources::SetContentRoot(NIMBO_CONTENT_DIR);
    const fs::path root = NIMBO_CONTENT_DIR;
    size_t files = 0;
    for (const fs::path& file : JsonFilesUnder(root)) {
        ++files;
        SCOPED_TRACE(file.string());
        engine::Runtime rt;
        engine::LoadReport report;
        engine::Json doc;
        // A file that does not parse ends the whole test here, so later files go unchecked; the
        // message is evaluated only on failure.
        ASSERT_TRUE(engine::SceneLoader::ReadJsonFile(file.string(), doc, report)) << report.reports.front();
        // Only files directly in scenes/ count: scenes/a/b.json would be built as a template if it
        // has an "object" key, otherwise just parsed.
        const bool isScene = file.parent_path() == root / "scenes";
        if (isScene) {
            engine::Scene* scene = rt.CreateBuildingScene(file.stem().string());
            report = engine::SceneLoader::BuildScene(doc, file.string(), scene);
            rt.ActivateScene(scene);
        } else if (doc.IsObject() && doc.Find("object")) {
            engine::SceneLoader::BuildTemplate(doc, file.string(), rt.TemplateStore(), report);
        }
        // These failures are non-fatal, so one run lists every report of every file that parses.
        for (auto& r : report.reports)
            ADD_FAILURE() << r;
    }
    EXPECT_GT(files, 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}
