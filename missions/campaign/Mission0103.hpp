#pragma once
// Mission0103: barrage balloons. Three primary balloons shot in turn open the final checkpoint;
// the balloons are counted by their group bits (a balloon with several bits counts in each group).
// Stars: 1 the three primary balloons, 2 the primary and the three light balloons, 3 both medium
// balloons, 4 the heavy balloon. Help prompts come up in the zones named "WeaponSelectZone" and
// "RudderControlZone", and on the first hit that does no damage (a weapon too weak for the target).
#include <cstdint>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "framework/core/Classify.hpp"
#include "missions/MissionBase.hpp"

class Mission0103 : public MissionBase {
public:
    engine::Ref<engine::GameObject> mPrimaryTargetA;  // the primary balloons, shot in this order
    engine::Ref<engine::GameObject> mPrimaryTargetB;
    engine::Ref<engine::GameObject> mPrimaryTargetC;
    // Scene links the script does not read: it knows these balloons by their group bits.
    engine::Ref<engine::GameObject> mLightBarrageBalloonA;
    engine::Ref<engine::GameObject> mLightBarrageBalloonB;
    engine::Ref<engine::GameObject> mLightBarrageBalloonC;
    engine::Ref<engine::GameObject> mMediumBarrageBalloonA;
    engine::Ref<engine::GameObject> mMediumBarrageBalloonB;
    engine::Ref<engine::GameObject> mHeavyBarrageBalloon;
    engine::Ref<engine::GameObject> mCheckpointFinal;
    static constexpr int32_t mPrimaryBalloon = Classify::GROUP1;
    static constexpr int32_t mLightBalloon = Classify::GROUP2;
    static constexpr int32_t mMediumBalloon = Classify::GROUP3;
    static constexpr int32_t mHeavyBalloon = Classify::GROUP4;
    bool mTargetAHit = false;
    bool mTargetBHit = false;
    bool mTargetCHit = false;
    bool mPrimaryBalloonsDestroyed = false;
    bool mLightBalloonsDestroyed = false;
    bool mHeavyTargetHit = false;  // the first hit without damage; guards the upgrade-weapon help
    bool mFinalCheckpointHit = false;
    bool mHelpShown = false;   // weapon-select help started
    bool mHelpShown2 = false;  // rudder help started
    int32_t mPrimaryTargetDestroyed = 0;
    int32_t mLightTargetDestroyed = 0;
    int32_t mMediumTargetDestroyed = 0;
    int32_t mHeavyTargetDestroyed = 0;

    static constexpr float HELP_TIME = 3;  // seconds a help prompt stays

    void StartRestart() override;
    engine::Routine MainScript() override;
    void HandleTargetHit(engine::GameObject* targetHit, float damageDone, engine::GameObject* projectileOwner,
                         engine::GameObject* projectile, ProjectileType projectileType) override;
    void HandleTargetDestroyed(engine::GameObject* target, engine::GameObject* owner,
                               ProjectileType type) override;
    void HandlePlayerEnterZone(engine::GameObject* player, engine::GameObject* zone) override;
    void HandlePlayerHitCheckpoint(engine::GameObject* player, engine::GameObject* checkpoint, bool hitCenter,
                                   bool hitOrient) override;

private:
    engine::Routine ShowStar1();
    engine::Routine DoWeaponSelectHelp();
    engine::Routine DoRudderSelectHelp();
    engine::Routine DoUpgradeWeaponHelp();
};
