#pragma once
// Mission0104: supply drop. The player flies four supply drops out to the drop zone, drops one
// (any object entering the trigger named "DropZone" counts), watches the drop scene and flies back
// to the final checkpoint. Once that checkpoint is passed a crash or loss of health no longer
// fails the mission. Stars: 1 the drop, 2 a course time of at most 150 s, 3 two cargo-ship buzzes,
// 4 flown in the premium trainer.
#include <cstdint>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "missions/MissionBase.hpp"

class Mission0104 : public MissionBase {
public:
    engine::Ref<engine::GameObject> mWaypointGroupA;  // markers of the outbound leg
    engine::Ref<engine::GameObject> mWaypointGroupB;  // markers of the return leg
    engine::Ref<engine::GameObject> mTargetDropZone;  // the drop area, shown until the drop
    engine::Ref<engine::GameObject> mSupplyDrop;      // shown during the drop scene
    engine::Ref<engine::GameObject> mCheckpointFinal;
    engine::Ref<engine::GameObject> mWeaponSelectZone;    // player zone: the select-supply help
    engine::Ref<engine::GameObject> mActivateWeaponZone;  // player zone: the drop help
    engine::Ref<engine::GameObject> mDroppedSupplyCrate;  // shown after the drop
    engine::Ref<engine::GameObject> mBuzzShipATrigger;    // player zones at two cargo ships
    engine::Ref<engine::GameObject> mBuzzShipBTrigger;
    bool mPackageDropped = false;
    bool mHelpShown = false;
    bool mHelpShown2 = false;
    bool mFinalCheckpointHit = false;
    int32_t mShipsBuzzed = 0;

    static constexpr int SUPPLY_DROPS = 4;  // drops loaded at the start of flight
    static constexpr int STAR2_TIME = 150;  // course seconds for star 2
    static constexpr float HELP_TIME = 3;   // seconds the drop help stays

    void StartRestart() override;
    engine::Routine MainScript() override;
    void HandlePlayerHitCheckpoint(engine::GameObject* player, engine::GameObject* checkpoint, bool hitCenter,
                                   bool hitOrient) override;
    void HandlePlayerDamaged(float damage) override;
    void HandlePlayerCrashed(engine::GameObject* other) override;
    void HandlePlayerEnterZone(engine::GameObject* player, engine::GameObject* zone) override;
    void HandleTriggerEnter(engine::GameObject* trigger, engine::GameObject* obj) override;

private:
    void BuzzedShip();
    engine::Routine DoWeaponSelectHelp();
    engine::Routine DoWeaponActivateHelp();
};
