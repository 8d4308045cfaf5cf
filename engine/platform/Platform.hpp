#pragma once
// Platform: the stand-ins' process-wide state as one switch for tests (and a fresh start).
namespace engine {

class Platform {
public:
    // Default settings, the machine's clock and zone, the game service signed out and unscripted,
    // ads uninitialised with default placements, notifications re-read from the file on next use,
    // recorded URLs cleared, and the answer queue emptied.
    static void ResetForTests();
};

}  // namespace engine
