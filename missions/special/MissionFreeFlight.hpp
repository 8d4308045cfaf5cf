#pragma once
// MissionFreeFlight: the script of the free-flight scene. No objectives, stars or results: after
// the pre-mission view (a tap or 10 s) the player flies until leaving through the pause screen,
// or fails with a free-flight reason on a crash (belly landings too), on losing all health or on
// leaving the legal area. It takes the aircraft only once the mission is ready, so a tap during
// loading never reaches an aircraft that does not exist yet.
#include "missions/MissionBase.hpp"

class MissionFreeFlight : public MissionBase {
public:
    void StartRestart() override;
    engine::Routine MainScript() override;
    void HandlePlayerDamaged(float damage) override;
    void HandlePlayerCrashed(engine::GameObject* other) override;
    void HandlePlayerExitZone(engine::GameObject* player, engine::GameObject* zone) override;
};
