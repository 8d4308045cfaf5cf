// MissionBase: the stretches the campaign scripts are built from (opening, start of flight,
// checkpoint chains, ending, stars, hand-over, scripted and delayed failures, help routines).
#include <utility>

#include "engine/core/GameObject.hpp"
#include "missions/MissionBase.hpp"

// Holds the script until MissionReady() is true, so the camera switch and preFlight act only on a
// ready mission. preFlight is taken by value because the routine suspends before calling it; the
// copy lives in the coroutine frame. An empty one is skipped.
engine::Routine MissionBase::StandardOpening(std::function<void()> preFlight) {
    co_await engine::WaitUntil([this] { return MissionReady(); });
    ActivateCamera("CamPreMission");
    if (preFlight) preFlight();
    co_await StartScript(WaitForTapOrTime(PRE_MISSION_DELAY));
}

// Runs straight through without suspending, so a reference to afterCamera is enough here. The
// callback runs before mPhase becomes RUNNING and before input and physics are enabled.
void MissionBase::StandardStartOfFlight(const std::function<void()>& afterCamera) {
    ActivateMenuGameRunning();
    ShowGameplayHud(true);
    ActivateCamera("CamPlayer");
    if (afterCamera) afterCamera();
    mPhase = PHASE::RUNNING;
    EnablePlayerInput(true);
    EnableAircraftPhysics();
    ShowClock();
    StartStopwatch();
}

// The previous checkpoint is reset first, so if both arguments are the same object it still ends
// up as the current one. Either may be null, in which case its mode change is skipped.
void MissionBase::AdvanceCheckpoint(engine::GameObject* previous, engine::GameObject* next,
                                    const std::string& line) {
    SetCheckpointNormal(previous);
    SetCheckpointCurrent(next);
    PointerTo(next, CLR_CHECKPOINT);
    MissionMessage(line);
}

void MissionBase::OpenFinalCheckpoint(engine::GameObject* final) {
    EnableObject(final);
    SetCheckpointCurrent(final);
    PointerToFinal(final);
}

// A null link never matches, even against a null checkpoint, so an unset scene field cannot count
// as passed. The flag is written only on a match, which lets a handler test several links in a
// row.
bool MissionBase::CheckpointPassed(engine::GameObject* checkpoint, engine::GameObject* link, bool& flag,
                                   const std::string& flash) {
    if (!link || checkpoint != link) return false;
    FlashMessage(flash);
    flag = true;
    return true;
}

int MissionBase::StandardEnding(bool stopClock) {
    DirectionPointerClear();
    EnablePlayAreaTests(false);
    // With stopClock false the clock keeps running and the returned 0 is no course time.
    const int courseTime = stopClock ? StopTimer() : 0;
    SetTimeMultiplier(1);
    return courseTime;
}

void MissionBase::AwardStar(int star) {
    // Callers number stars from 1 to 5 while GotStar counts from 0, so star 4 becomes GotStar(3).
    // Other numbers are ignored.
    if (star >= 1 && star <= 5) GotStar(star - 1);
}

engine::Routine MissionBase::AwardStarsApart(std::vector<int> stars) {
    bool first = true;
    for (int star : stars) {
        // Zeros stand for stars not earned and cost no delay: {1, 0, 2} awards 1, waits once, then
        // awards 2.
        if (star == 0) continue;
        if (!first) co_await engine::WaitForSeconds{STAR_AWARD_DELAY};
        first = false;
        AwardStar(star);
    }
}

void MissionBase::HandOver() {
    StartScript(StandardEndOfMissionSequence());
}

void MissionBase::StandardScriptedFailure(const std::string& warning, FailState reason,
                                          bool clearPointersAndSpeed) {
    FlashWarning(warning);
    if (clearPointersAndSpeed) {
        DirectionPointerClear();
        SetTimeMultiplier(1);
    }
    Shutdown();
    ShowGameplayHud(false);
    EnablePlayerInput(false);
    ActivateCamera("CamBeautyShot");
    WaitAndShotMenuFailed(FAIL_SCREEN_DELAY, reason);
}

// A member routine: clang 14 with the fuzzing and UB sanitizers cannot lay out a free coroutine
// of this file ("Cannot represent a difference across sections").
engine::Routine MissionBase::DelayedFailureRoutine(std::function<void()> fail) {
    co_await engine::WaitForSeconds{FAILURE_DELAY};
    if (fail) fail();
}

engine::RoutineHandle MissionBase::DelayedFailure(std::function<void()> fail) {
    return StartScript(DelayedFailureRoutine(std::move(fail)));
}

engine::Routine MissionBase::HelpFor(HelpPrompt prompt, float seconds) {
    prompt(true);
    co_await engine::WaitForSeconds{seconds};
    prompt(false);
}

engine::Routine MissionBase::HelpUntil(HelpPrompt prompt, std::function<bool()> until) {
    prompt(true);
    co_await engine::WaitUntil(std::move(until));
    prompt(false);
}

bool MissionBase::StartHelpOnce(bool& shown, engine::Routine help) {
    if (shown) return false;
    // The flag belongs to the caller, so clearing it there lets the same help be started again.
    shown = true;
    StartScript(std::move(help));
    return true;
}
