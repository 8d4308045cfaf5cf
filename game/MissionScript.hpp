#pragma once
// MissionScript: what the game controller asks of the running mission's script component (the
// mission framework's scripts implement it next to engine::Component). The controller finds the
// first one in the live scenes.
class AircraftStartPoint;

class MissionScript {
public:
    virtual ~MissionScript() = default;
    // One of the mission's start points, chosen uniformly at random; null when it has none.
    virtual AircraftStartPoint* GetRandomStartPoint() = 0;
};
