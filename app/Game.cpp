#include "app/Game.hpp"

#include <CLI/CLI.hpp>
#include <filesystem>

#include "app/MainJob.hpp"

#include "engine/backend/BackendSdk.hpp"
#include "engine/backend/HttpTransport.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/math/Random.hpp"
#include "server/InProcessTransport.hpp"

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
    app.add_option("--saved-games-dir", out.platform.savedGamesFolder,
                   "saved-game folder (default: in the files directory)");
    app.add_option("--ads-game-id", out.platform.adsGameId, "the advertising account's game id");
    app.add_option("--ping-address", out.platform.pingAddress, "reachability ping target, host:port");
    app.add_flag("--developer", out.developer, "developer mode: developer panels and cheats");
    app.add_flag("--open-urls", out.platform.openUrlsOnDesktop, "hand opened URLs to the desktop (xdg-open)");
    app.add_option("--backend-port", out.backendPort,
                   "backend server port on 127.0.0.1 (0: the in-process server)")
        ->check(CLI::Range(0, 65535));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        exitCode = app.exit(e);
        return false;
    }
    return true;
}

namespace {

// Frames per second the fixed clock accepts: a frame must last a positive, finite time that a
// float holds (NaN, infinity or 1e300 would give frames of no length, and a run that never ends).
constexpr double MIN_FPS = 0.01;
constexpr double MAX_FPS = 100000;
// The start-up scene of the game: the main job runs from it.
constexpr const char* MAIN_JOB_SCENE = "Bootup";

}  // namespace

int RunGame(const GameOptions& options) {
    engine::LogLevel level = engine::LogLevel::Info;
    if (!engine::Log::ParseLevel(options.logLevel, level)) {
        engine::Log::Error("--log-level: '" + options.logLevel +
                           "' is not debug, info, warning, error or none");
        return 2;
    }
    engine::Log::SetConsoleLevel(level);
    if (!(options.fps >= MIN_FPS && options.fps <= MAX_FPS) || options.frames < 0) {
        engine::Log::Error("--fps must be a number from 0.01 to 100000 and --frames at least 0");
        return 2;
    }
    if (!options.contentDir.empty()) engine::Resources::SetContentRoot(options.contentDir);
    if (!options.dataDir.empty()) engine::Device::OverrideFilesDirectory(options.dataDir);
    engine::Device::SetDeveloperMode(options.developer);
    engine::PlatformSettings::Current() = options.platform;
    {
        // The files directory, given or the default one, exists before the game writes to it.
        const std::string files = engine::Device::FilesDirectory();
        std::error_code ec;
        std::filesystem::create_directories(files, ec);
        if (ec) {
            engine::Log::Error("nimbo: cannot create the files directory '" + files + "': " + ec.message());
            return 2;
        }
    }
    engine::Random::InitState(options.seed);
    // The backend: a server on the loopback address when one is named, else the in-process one
    // (its store in memory, the shipped catalogues stored for this app version).
    if (options.backendPort > 0)
        engine::BackendSdk::Instance().SetTransport(
            std::make_unique<engine::HttpTransport>("127.0.0.1", options.backendPort));
    else
        server::InstallInProcessBackend(":memory:",
                                        engine::Resources::ContentRoot() + "/resources/Databases");

    int framesRun = 0;
    int exitCode = 0;
    bool loaded = false;
    size_t problems = 0;
    {
        engine::Runtime runtime;
        engine::ObjectPools::Clear();
        loaded = engine::SceneManager::LoadScene(options.scene, engine::LoadSceneMode::Single) != nullptr;
        problems = engine::SceneManager::LastReport().reports.size();
        if (loaded && problems == 0) {
            if (options.scene == MAIN_JOB_SCENE) {
                // The job outlives the start-up scene, which the boot screens unload.
                engine::GameObject* job = engine::GameObject::Create("MainJob");
                runtime.DontDestroyOnLoad(job);
                job->AddComponent<MainJob>();
            }
            const float dt = static_cast<float>(1.0 / options.fps);
            while ((options.frames == 0 || framesRun < options.frames) && !runtime.QuitRequested()) {
                runtime.Frame(dt);
                ++framesRun;
            }
        }
        exitCode = runtime.ExitCode();
        engine::ObjectPools::Clear();
    }
    engine::MessageDispatcher::Instance().Clear();
    engine::BackendSdk::Instance().SetTransport(nullptr);
    if (!loaded) {
        engine::Log::Error("nimbo: the scene '" + options.scene + "' could not be loaded");
        return 1;
    }
    if (problems > 0) {
        // A damaged start-up scene may lack what ends the run; it is not run at all.
        engine::Log::Error("nimbo: the scene '" + options.scene + "' is damaged (" +
                           std::to_string(problems) + " problem(s) logged above); not run");
        return 1;
    }
    if (exitCode != 0) {
        engine::Log::Error("nimbo: '" + options.scene + "' failed after " + std::to_string(framesRun) +
                           " frame(s) (exit code " + std::to_string(exitCode) + ")");
        return exitCode;
    }
    engine::Log::Info("nimbo: ran " + std::to_string(framesRun) + " frame(s) of '" + options.scene + "'");
    return 0;
}

}  // namespace nimbo
