#pragma once
// Advertisement: the advertising service as the game uses it. Initialise with the account's game
// id (from the platform settings; never written to the log), ask whether a placement is ready,
// show it; the show ends after the placement's duration (real seconds) with a result delivered on
// the main thread (PlatformQueue). One show at a time: a show while another runs fails at once
// (at the next pump), as does a show of a placement that is not ready or before initialisation.
//
// Headless default: every placement is ready, shows for DEFAULT_SHOW_SECONDS and finishes. Tests
// script a placement's readiness, result and duration.
#include <functional>
#include <map>
#include <string>

namespace engine {

enum class ShowResult {
    Finished,  // watched to the end
    Skipped,   // closed early by the player
    Failed,    // could not be shown
};

const char* ShowResultName(ShowResult result);

// How one placement behaves.
struct PlacementScript {
    bool ready = true;                         // IsReady answers this
    ShowResult result = ShowResult::Finished;  // what a show ends with
    double durationSeconds = 0;                // real seconds a show lasts
};

class Advertisement {
public:
    static constexpr double DEFAULT_SHOW_SECONDS = 1.0;  // length of an unscripted show (real seconds)

    // Initialises with a game id; an empty id is an error (logged) and leaves the service off.
    static void Initialize(const std::string& gameId, bool testMode);
    static bool IsInitialized();
    static bool TestMode();
    static bool IsReady(const std::string& placementId);
    static bool IsShowing();
    // Shows the placement; onResult is called once, on the main thread.
    static void Show(const std::string& placementId, std::function<void(ShowResult)> onResult);

    // Scripting.
    static void ScriptPlacement(const std::string& placementId, PlacementScript script);
    // The number of shows started (that did not fail at once), per placement.
    static int ShowCount(const std::string& placementId);

    static void ResetForTests();
};

}  // namespace engine
