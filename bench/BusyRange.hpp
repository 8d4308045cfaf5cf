#pragma once
// BusyRange: builds the busy variant of the range flight for the benchmarks. It loads the main job
// (the range, the player's aircraft and its scripted pilot) and adds, into the range scene, drones
// flying their own waypoint loops, AA guns around the circuit that engage the player, and ground
// targets with screen markers. Placement is a fixed function of the counts, so runs repeat. The
// mission variant builds the same from the mission template library (drones flying waypoint
// paths, the guns and vehicles as missions place them, each vehicle with its marker), adds the
// standard mission rig and puts the flight HUD on screen over the game controller.
#include <memory>

#include "engine/core/Runtime.hpp"

class MenuGameRunning;

struct BusyRangeSize {
    int mDrones = 20;       // drones added, each on its own four-waypoint loop
    int mGuns = 10;         // AA guns added on a ring around the runway
    int mTargets = 100;     // ground vehicles added on a grid, each with its marker
    bool mMission = false;  // from the mission templates, with the rig and the HUD
};

// Loads the main job's range flight the same way every run (the bench files folder, the seed, an
// empty dispatcher and pools) and runs its first frame of 1/60 s, with the transcript quiet.
void StartRangeFlight(engine::Runtime& runtime);

class GameLogic;

// The game controller over the range flight's aircraft (none when the flight has none), its
// on-screen controls, the menu manager, the UI event system and the screen registry: what the HUD
// needs to be pushed over the flight.
GameLogic* MakeControllerOverRangeFlight();

class BusyRange {
public:
    // Loads the range flight, adds the objects and runs `warmFrames` frames of 1/60 s.
    BusyRange(const BusyRangeSize& size, int warmFrames);
    ~BusyRange();
    BusyRange(const BusyRange&) = delete;
    BusyRange& operator=(const BusyRange&) = delete;

    // One frame of 1/60 s.
    void Frame();
    // The player's aircraft is still flying its track (not shot down, crashed or finished).
    bool PlayerFlying() const;
    // The mission variant's HUD is on screen.
    bool HudShown() const;

private:
    void ShowHud();

    std::unique_ptr<engine::Runtime> mRuntime;
    MenuGameRunning* mHud = nullptr;  // the mission variant's HUD
};
