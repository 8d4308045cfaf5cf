#pragma once
// Mission0102: a route of six checkpoints, with the double-time controls introduced on the way.
// Only the current ring reports a pass, so the route is flown in order. Stars: 1 the final
// checkpoint, 2 a course time of at most 110 s, 3 the control tower buzzed, 4 a course time of at
// most 75 s.
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "missions/MissionBase.hpp"

class Mission0102 : public MissionBase {
public:
    engine::Ref<engine::GameObject> mCheckpointA;
    engine::Ref<engine::GameObject> mCheckpointB;
    engine::Ref<engine::GameObject> mCheckpointC;
    engine::Ref<engine::GameObject> mCheckpointD;
    engine::Ref<engine::GameObject> mCheckpointE;
    engine::Ref<engine::GameObject> mCheckpointF;
    engine::Ref<engine::GameObject> mCheckpointFinal;
    engine::Ref<engine::GameObject> mBuzzTowerTrigger;  // player zone at the control tower
    engine::Ref<engine::GameObject> mPlaneTakeoff;      // scenery shown once checkpoint F is passed
    bool mCheckpointAHit = false;
    bool mCheckpointBHit = false;
    bool mCheckpointCHit = false;
    bool mCheckpointDHit = false;
    bool mCheckpointEHit = false;
    bool mCheckpointFHit = false;
    bool mFinalCheckpointHit = false;
    bool mBuzzedTower = false;

    static constexpr int STAR4_TIME = 75;   // course seconds for star 4
    static constexpr int STAR2_TIME = 110;  // course seconds for star 2

    void StartRestart() override;
    engine::Routine MainScript() override;
    void HandlePlayerHitCheckpoint(engine::GameObject* player, engine::GameObject* checkpoint, bool hitCenter,
                                   bool hitOrient) override;
    void HandlePlayerEnterZone(engine::GameObject* player, engine::GameObject* zone) override;
};
