#pragma once
// MenuMissionCleanup: the way back from a flight. Its Worker loads the hangar world, builds its
// environment map, puts the hangar aircraft back on show with its engine running and returns to the
// menu the mission came from: the main menu after a scramble or free flight, the special-operations
// list after a special operation, the campaign list after any other mission.
#include "ui/launch/MenuWorldLoading.hpp"

class MissionInfo;

class MenuMissionCleanup : public MenuWorldLoading {
public:
    // The screen the cleanup returns to after the mission (the main menu without one).
    static const char* ReturnScreen(const MissionInfo* mission);

protected:
    engine::Routine Worker() override;
};
