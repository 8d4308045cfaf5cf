#pragma once
// Mission0105: wooden targets and balloons. Three primary targets shot in turn open the final
// checkpoint; eight secondary targets and a stray balloon are extras. Stars: 1 the three primary
// targets (awarded when the final checkpoint opens), 2 a course time of at most 90 s, 3 the stray
// balloon, 4 all eleven primary and secondary targets.
#include <cstdint>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "missions/MissionBase.hpp"

class Mission0105 : public MissionBase {
public:
    engine::Ref<engine::GameObject> mTargetA1;  // the primary targets, in this order
    engine::Ref<engine::GameObject> mTargetB1;
    engine::Ref<engine::GameObject> mTargetC1;
    engine::Ref<engine::GameObject> mStrayBalloon;
    engine::Ref<engine::GameObject> mTargetA2;  // the eight secondary targets
    engine::Ref<engine::GameObject> mTargetA3;
    engine::Ref<engine::GameObject> mTargetB2;
    engine::Ref<engine::GameObject> mTargetB3;
    engine::Ref<engine::GameObject> mTargetB4;
    engine::Ref<engine::GameObject> mTargetC2;
    engine::Ref<engine::GameObject> mTargetC3;
    engine::Ref<engine::GameObject> mTargetC4;
    engine::Ref<engine::GameObject> mCheckpointFinal;
    bool mTargetAHit = false;
    bool mTargetBHit = false;
    bool mTargetCHit = false;
    bool mFinalCheckpointHit = false;
    int32_t mTargetsHit = 0;           // primaries destroyed
    int32_t mSecondaryTargetsHit = 0;  // secondaries destroyed

    static constexpr int STAR2_TIME = 90;   // course seconds for star 2
    static constexpr int ALL_TARGETS = 11;  // primaries and secondaries for star 4

    void StartRestart() override;
    engine::Routine MainScript() override;
    void HandlePlayerHitCheckpoint(engine::GameObject* player, engine::GameObject* checkpoint, bool hitCenter,
                                   bool hitOrient) override;
    void HandleTargetDestroyed(engine::GameObject* target, engine::GameObject* owner,
                               ProjectileType type) override;

private:
    void PrimaryDestroyed();
    void SecondaryDestroyed();
};
