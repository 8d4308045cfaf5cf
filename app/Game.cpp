#include "app/Game.hpp"

#include <CLI/CLI.hpp>
#include <filesystem>

#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/math/Random.hpp"

namespace nimbo {

bool ParseOptions(int argc, char** argv, GameOptions& out, int& exitCode) {
    CLI::App app{"nimbo: headless game runner"};
    app.add_option("scene", out.scene, "start-up scene to load");
    app.add_option("--data-dir", out.dataDir, "device files directory");
    app.add_option("--content-dir", out.contentDir, "content root");
    app.add_option("--seed", out.seed, "random seed");
    app.add_option("--frames", out.frames, "frames to run (0: until the game quits)");
    app.add_option("--fps", out.fps, "frames per second");
    app.add_option("--log-level", out.logLevel, "debug, info, warning, error or none");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        exitCode = app.exit(e);
        return false;
    }
    return true;
}

int RunGame(const GameOptions& options) {
    engine::LogLevel level = engine::LogLevel::Info;
    if (!engine::Log::ParseLevel(options.logLevel, level)) {
        engine::Log::Error("--log-level: '" + options.logLevel +
                           "' is not debug, info, warning, error or none");
        return 2;
    }
    engine::Log::SetConsoleLevel(level);
    if (options.fps <= 0 || options.frames < 0) {
        engine::Log::Error("--fps must be above 0 and --frames at least 0");
        return 2;
    }
    if (!options.contentDir.empty()) engine::Resources::SetContentRoot(options.contentDir);
    if (!options.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.dataDir, ec);
        if (ec) {
            engine::Log::Error("--data-dir: cannot create '" + options.dataDir + "': " + ec.message());
            return 2;
        }
        engine::Device::OverrideFilesDirectory(options.dataDir);
    }
    engine::Random::InitState(options.seed);

    int framesRun = 0;
    bool loaded = false;
    {
        engine::Runtime runtime;
        engine::ObjectPools::Clear();
        loaded = engine::SceneManager::LoadScene(options.scene, engine::LoadSceneMode::Single) != nullptr;
        if (loaded) {
            const float dt = static_cast<float>(1.0 / options.fps);
            while ((options.frames == 0 || framesRun < options.frames) && !runtime.QuitRequested()) {
                runtime.Frame(dt);
                ++framesRun;
            }
        }
        engine::ObjectPools::Clear();
    }
    engine::MessageDispatcher::Instance().Clear();
    if (!loaded) {
        engine::Log::Error("nimbo: the scene '" + options.scene + "' could not be loaded");
        return 1;
    }
    engine::Log::Info("nimbo: ran " + std::to_string(framesRun) + " frame(s) of '" + options.scene + "'");
    return 0;
}

}  // namespace nimbo
