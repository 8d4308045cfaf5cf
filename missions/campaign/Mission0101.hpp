#pragma once
// Mission0101: take-off and two waypoints. The briefing walks the player through the take-off
// (full throttle, rotate, gear up unless the aircraft has fixed gear), then two waypoints and the
// final checkpoint. Stars: 1 the final checkpoint, 2 a course time of at most 90 s, 3 the control
// tower buzzed (at any time), 4 a course time of at most 80 s.
#include <cstdint>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "missions/MissionBase.hpp"

class Mission0101 : public MissionBase {
public:
    engine::Ref<engine::GameObject> mCheckpointA;
    engine::Ref<engine::GameObject> mCheckpointB;
    engine::Ref<engine::GameObject> mCheckpointFinal;
    engine::Ref<engine::GameObject> mBuzzTowerTrigger;  // player zone at the control tower
    bool mCheckpointAHit = false;
    bool mCheckpointBHit = false;
    bool mFinalCheckpointHit = false;
    bool mBuzzedTower = false;

    static constexpr float FULL_THROTTLE = 0.85f;  // the throttle the take-off waits for
    static constexpr int STAR4_TIME = 80;          // course seconds for star 4
    static constexpr int STAR2_TIME = 90;          // course seconds for star 2

    void StartRestart() override;
    engine::Routine MainScript() override;
    void HandlePlayerHitCheckpoint(engine::GameObject* player, engine::GameObject* checkpoint, bool hitCenter,
                                   bool hitOrient) override;
    void HandlePlayerEnterZone(engine::GameObject* player, engine::GameObject* zone) override;

private:
    // Hides the throttle help once the throttle is above FULL_THROTTLE; true while it is below.
    bool CheckThrottleAirspeed();
};
