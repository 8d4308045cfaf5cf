/*
 * Parses the options and runs the game, unless parsing already settles the exit code.
 */
#include "app/Game.hpp"

int main(int argc, char** argv) {
    nimbo::GameOptions options;
    int exitCode = 0;
    if (!nimbo::ParseOptions(argc, argv, options, exitCode)) return exitCode;
    return nimbo::RunGame(options);
}
