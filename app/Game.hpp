#pragma once
// The headless game runner: options from the command line, then frames until done.
#include <cstdint>
#include <string>

#include "engine/platform/PlatformSettings.hpp"

namespace nimbo {

struct GameOptions {
    std::string scene = "Bootup";   // start-up scene to load ("Bootup": the game, the main job)
    std::string dataDir;            // device files directory (save data); empty = a folder under the temp dir
    std::string contentDir;         // content root; empty = the shipped content folder
    uint64_t seed = 1;              // seed of the engine's random source
    int frames = 0;                 // frames to run (0 = until the game asks to quit)
    double fps = 60.0;              // frames per second of the fixed frame clock (0.01 to 100000)
    std::string logLevel = "info";  // console log threshold
    bool developer = false;         // developer mode: developer panels and cheats (off by default)
    int backendPort = 0;            // port of a backend server on 127.0.0.1; 0 = the in-process server
    engine::PlatformSettings platform;  // the platform services' settings (saved games, ads, ping, URLs)
};

// Parses argv into options; returns false (with the message printed) when the line is bad or asks for help.
bool ParseOptions(int argc, char** argv, GameOptions& out, int& exitCode);

// Runs the game headless (from "Bootup", the main job drives the game through start-up, the
// hangar and free flight); returns the process exit code: 0 when the run ended well, 1 when the
// scene could not be loaded, was damaged or the game quit for a failure (say, a track file that
// could not be written), 2 for bad options or a files directory that cannot be made.
int RunGame(const GameOptions& options);

}  // namespace nimbo
