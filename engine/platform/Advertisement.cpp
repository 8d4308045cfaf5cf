/*
 * Plays the part of an ad service inside the process, with all its state in one static AdState. A
 * show passes the readiness checks, raises the showing flag and queues a task for the placement's
 * duration; that task lowers the flag and reports the scripted result. Initialize must have
 * succeeded before a placement counts as ready.
 */
#include "engine/platform/Advertisement.hpp"

#include "engine/base/Log.hpp"
#include "engine/platform/PlatformQueue.hpp"

namespace engine {
namespace {

struct AdState {
    bool initialized = false;                        // Initialize succeeded
    bool testMode = false;                           // as initialised
    bool showing = false;                            // a show is under way
    std::map<std::string, PlacementScript> scripts;  // scripted placements; others use the default
    std::map<std::string, int> shows;                // shows started per placement
};

AdState& State() {
    static AdState s;
    return s;
}

// Returns a copy. A script that leaves durationSeconds unset lasts 0 seconds, since the one-second
// default applies only to placements without a script.
PlacementScript ScriptOf(const std::string& placementId) {
    auto it = State().scripts.find(placementId);
    if (it != State().scripts.end()) return it->second;
    PlacementScript headless;
    headless.durationSeconds = Advertisement::DEFAULT_SHOW_SECONDS;
    return headless;
}

}  // namespace

const char* ShowResultName(ShowResult result) {
    switch (result) {
        case ShowResult::Finished:
            return "Finished";
        case ShowResult::Skipped:
            return "Skipped";
        case ShowResult::Failed:
            return "Failed";
    }
    return "?";
}

void Advertisement::Initialize(const std::string& gameId, bool testMode) {
    if (gameId.empty()) {
        Log::Warning("Advertisement: no game id is set; ads stay off");
        // Returns before touching the state, so an empty id does not undo an earlier successful
        // call.
        return;
    }
    State().initialized = true;
    State().testMode = testMode;
    Log::Info(std::string("Advertisement: initialised") + (testMode ? " in test mode" : ""));
}

bool Advertisement::IsInitialized() {
    return State().initialized;
}

bool Advertisement::TestMode() {
    return State().testMode;
}

bool Advertisement::IsReady(const std::string& placementId) {
    // A running show is not considered here, so a placement can be ready while Show would still
    // refuse it.
    return State().initialized && !placementId.empty() && ScriptOf(placementId).ready;
}

bool Advertisement::IsShowing() {
    return State().showing;
}

void Advertisement::Show(const std::string& placementId, std::function<void(ShowResult)> onResult) {
    AdState& s = State();
    auto deliver = [onResult](ShowResult r) {
        if (onResult) onResult(r);
    };
    if (!s.initialized || s.showing || !IsReady(placementId)) {
        Log::Warning("Advertisement: placement '" + placementId + "' cannot be shown now");
        // The failure is queued too, so the caller gets no result from inside Show. The show count
        // stays as it was.
        PlatformQueue::Post([deliver] { deliver(ShowResult::Failed); });
        return;
    }
    // Copied at the start, so scripting the placement again during the show changes neither its
    // length nor its result.
    const PlacementScript script = ScriptOf(placementId);
    s.showing = true;
    ++s.shows[placementId];
    PlatformQueue::Post(
        [deliver, result = script.result] {
            // Lowered before the result is delivered, so onResult can start the next show itself.
            State().showing = false;
            deliver(result);
        },
        script.durationSeconds);
}

void Advertisement::ScriptPlacement(const std::string& placementId, PlacementScript script) {
    State().scripts[placementId] = script;
}

int Advertisement::ShowCount(const std::string& placementId) {
    auto it = State().shows.find(placementId);
    return it == State().shows.end() ? 0 : it->second;
}

void Advertisement::ResetForTests() {
    State() = AdState{};
}

}  // namespace engine
