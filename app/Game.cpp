#include "app/Game.hpp"

#include <CLI/CLI.hpp>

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

int RunGame(const GameOptions&) { return 0; }

}  // namespace nimbo
