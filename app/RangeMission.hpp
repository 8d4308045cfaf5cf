#pragma once
// RangeMission: the range's mission script, as the game controller asks of a mission: its start
// points, one picked uniformly at random for the player aircraft, and the camera switch ("CamPlayer"
// hands the view to the controller's camera director, any other registered camera takes it away).
// The mission record of the range (RangeMissionInfo) loads the scene "RangeMission" on the world
// "RangeWorld".
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/MissionScript.hpp"

class AircraftStartPoint;
class MissionInfo;

class RangeMission : public engine::Component, public MissionScript {
public:
    std::vector<engine::Ref<AircraftStartPoint>> mStartPoints;  // the mission's start points (editor)

    AircraftStartPoint* GetRandomStartPoint() override;
    void ActivateCamera(const std::string& name);

    // The range's mission record: scene "RangeMission" on the world "RangeWorld", free flight.
    static const MissionInfo& RangeMissionInfo();
};
