#pragma once
// MainJob: the headless main job through the game's own start-up. Once the game controller has run
// its start order (the start-up scene "Bootup" loaded "Main"), the boot screens run: the first
// screen, the loading screen (the hangar world with the last flown aircraft), the main menu and,
// when due, the backend sync over it; the job names each screen as it comes up. From the main menu
// it loads the range's mission world, prepares it (PrepMission), hands the view to the camera
// director and the input to the player and pushes the flight HUD ("MenuGameRunning"); the
// mission's scripted flight (RangeFlight) flies it.
// When the flight is over it is committed to the profile (a landing) or the profile is saved and the run
// quits (for a failure when the flight could not begin, its track was not written or a step timed out).
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

class RangeFlight;

class MainJob : public engine::Component {
public:
    int mMaxWaitFrames = 600;   // frames any one step may wait (start-up, a world load)
    bool mQuitWhenDone = true;  // ask the runtime to quit once the profile is saved

    // Progress, for the tests.
    bool mMainMenuShown = false;       // the boot screens reached the main menu, its sync decided
    bool mHangarShown = false;         // the hangar showed the last flown aircraft
    std::string mHangarAircraft;       // the name of the aircraft shown there
    bool mMissionPrepared = false;     // PrepMission ran on the loaded mission world
    bool mDone = false;                // the profile was saved after the flight
    bool mFailed = false;              // a step did not complete
    engine::Ref<RangeFlight> mFlight;  // the mission's scripted flight

    void Start() override;

private:
    engine::Routine Run();
    void Fail(const std::string& why);
};
