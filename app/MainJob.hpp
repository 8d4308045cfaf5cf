#pragma once
// MainJob: the headless main job through the game's own start-up, played as a person plays it.
// Once the game controller has run its start order (the start-up scene "Bootup" loaded "Main"),
// the boot screens run: the first screen, the loading screen (the hangar world with the last
// flown aircraft), the main menu and, when due, the backend sync over it. From the main menu the
// job taps through the screens with the UI driver, first to the campaign's first mission: the
// missions button (the daily reward's OK when one is due), the mission's item, the briefing's
// accept, the aircraft selection's fly button (the aircraft the hangar shows), the upgrades' fly
// button, on a first flight the flight-mode and control-style questions; the loading screen runs
// and a finger taps the pre-mission card. Under the flight HUD a scripted pilot flies the mission's
// plan to the results, which count up; continue leads through the results chain and the cleanup
// back to the campaign list and the main menu. Then free flight: its button, the briefing, the same
// launch, the pilot's short loop laid out from where the aircraft starts, the HUD's pause button
// and the pause screen's abort (or the fail screen's abort when the flight failed), the cleanup back
// to the main menu. The profile is saved and the main menu's exit button quits the game.
//
// Every screen is named as it comes up ("MainJob: screen <name>"), the HUD's texts and the stars
// as they change; the flight's messages are printed by its transcript and summaries close each
// flight and the run. A step that does not come within mMaxWaitFrames frames (a screen, a button
// that never becomes touchable or lies off the screen, a world load) fails the run.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/ui/UiDriver.hpp"

class FlightTranscript;
class MissionInfo;
class NimboFlightModel;
class ScriptedPilot;
struct PilotLeg;

class MainJob : public engine::Component {
public:
    int mMaxWaitFrames = 600;    // frames any one step may wait (a screen, a button, a world load)
    float mMaxFlightTime = 600;  // game seconds of flight before the job pauses whatever the pilot does
    bool mQuitWhenDone = true;   // quit through the main menu's exit once the profile is saved

    // Progress, for the tests.
    std::vector<std::string> mScreens;  // every screen on top of the menu stack, in the order it came up
    bool mMainMenuShown = false;        // the boot screens reached the main menu, its sync decided
    bool mHangarShown = false;          // the hangar showed the last flown aircraft
    std::string mHangarAircraft;        // the name of the aircraft shown there
    bool mFlown = false;                // the pilot flew under the flight HUD
    std::string mEnding;                // how the flight ended ("paused and left", "failed: ...")
    bool mBackAtMainMenu = false;       // the cleanup returned to the main menu
    bool mDone = false;                 // the profile was saved after the flight
    bool mFailed = false;               // a step did not complete
    std::vector<std::string> mSummary;  // the closing summary's lines

    // The control track from a start position and heading (degrees, 0 = +z, 90 = +x): the
    // take-off roll (over at once when the aircraft starts in the air), the climb, and a loop
    // around the start at a safe height back over the field.
    static std::vector<PilotLeg> FreeFlightTrack(const engine::Vector3& start, float heading);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Run();
    // Free flight from the main menu back to it: out through the pause screen after the loop.
    engine::Routine PlayFreeFlight();
    // A campaign mission from the main menu back to it: flown by its pilot plan to its results.
    engine::Routine PlayCampaignMission(const MissionInfo* mission);
    // From the aircraft selection to the flight HUD (or the fail screen).
    engine::Routine Launch();
    // A pilot flies the legs (or the plan of the named scene) under the HUD until they are done or
    // the HUD goes.
    engine::Routine FlyUnderHud(std::vector<PilotLeg> legs, std::string plan = {});
    engine::Routine LeaveFailScreen();
    // The flight is over: its summary lines.
    void EndFlight(const std::string& title);
    void AddSummary(const std::string& line);
    // Waits until the named screen is on top (false after mMaxWaitFrames, with the run failed).
    engine::Routine WaitForScreen(std::string name);
    // Whether a finger can tap the node now: touchable and its centre on the screen.
    bool OnScreen(const std::string& path) const;
    // Waits until the node can be touched, then taps it: down, a frame, up.
    engine::Routine TapWhenReady(std::string path);
    // A finger on the screen at the node's centre, through the device input (a tap the mission
    // sees as well as the screen).
    engine::Routine FingerTap(std::string path);
    // Names the HUD's texts as they change: the mission message line, the flash and the warning.
    void ReadHud();
    void Fail(const std::string& why);
    void Summarize();
    // The screen on top of the menu stack (named when it is new).
    std::string TopScreen();

    engine::UiDriver mDriver{nullptr};               // the job's finger on the screens
    std::unique_ptr<engine::ScriptedInput> mFinger;  // a tap through the device input
    bool mStepOk = true;                             // the last wait or tap succeeded
    engine::Ref<ScriptedPilot> mPilot;               // flies the player aircraft
    engine::Ref<FlightTranscript> mTranscript;       // the flight's messages
    engine::Ref<NimboFlightModel> mAircraft;         // the player aircraft while it flies
    float mFlightTime = 0;                           // game seconds under the pilot
    std::array<bool, 4> mStarsNoted{};               // the flight's stars named so far
    std::string mHudTexts[3];                        // the HUD texts last read: message line, flash, warning
};
