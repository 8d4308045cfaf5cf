#pragma once
// TargetBase: the visible reaction and the game messages of a mission target. It sits beside the
// target's DamageTaker and is wired (in content) to one of its damage events. A hit sends
// "TRGT_FIRST_HIT" (the first damaging hit), fires at most one threshold effect, feeds the health
// bar and sends "TRGT_HIT"; at zero health the kill (DestroyMe) sends "TRGT_DEST" and
// "SCRAMBLE_POINTS", shows the wreck, spawns the score blip (scramble missions only), drops the
// marker and, when so set, removes the object or (scramble missions only) respawns it after a
// delay. Timers run on the game clock (ZennTime).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/Renderer.hpp"
#include "flight/damage/DamageInfo.hpp"
#include "flight/targets/TargetIndicator2.hpp"
#include "framework/messages/ProjectileType.hpp"

class HealthBar;
class ScoreBlip;

class TargetBase : public engine::Component, public DamageInfoListener {
public:
    // One threshold effect: fired once when the health factor falls to or below mDamageThreshold.
    struct FxEvent {
        float mDamageThreshold = 0;                        // health factor 0..1
        engine::Ref<engine::MeshRenderer> mRenderer;       // not used by code
        engine::Ref<engine::GameObject> mExplosionPrefab;  // instantiated under mExplosionParent
        engine::Ref<engine::Transform> mExplosionParent;   // parent of the explosion, or none (root)
        engine::Ref<engine::GameObject> mSmokePrefab;      // instantiated under mSmokeParent
        engine::Ref<engine::Transform> mSmokeParent;       // parent of the smoke, or none (root)
    };

    static inline bool gAllowRespawnAndPoints = false;  // the current mission is a scramble
    static inline bool gShowAllHealthBars = false;      // every target shows its bar

    // What each frame's Update reads comes first, together.
    float mDestroyObjectTimer = 0;                              // game seconds to the removal
    bool mResetAfterDestroyed = false;                          // respawn (scramble missions only)
    float mRespawnTimer = 0;                                    // game seconds to the respawn
    bool mDisableCollidersWhenDestroyed = false;                // own colliders off when destroyed
    bool mDestroyObjectWhenDestroyed = false;                   // remove the object when destroyed
    float mDestroyObjectDelay = 0;                              // delay of that removal, game seconds
    bool mAllowRestoreTransform = true;                         // a reset restores the initial pose
    float mRespawnDelay = 0;                                    // delay of the respawn, game seconds
    int32_t mPoints = 0;                                        // scramble points of the kill
    engine::Vector3 mTargetingCentroid;                         // aim point, object's local space
    engine::Ref<engine::MeshRenderer> mRendererIntact;          // shown while intact
    engine::Ref<engine::MeshRenderer> mRendererDestroyed;       // shown once destroyed
    engine::Ref<engine::GameObject> mObjectIntact;              // active while intact
    engine::Ref<engine::GameObject> mObjectDestroyed;           // active once destroyed
    std::vector<FxEvent> mEffects;                              // threshold effects
    engine::Ref<engine::GameObject> mExplosionPrefab;           // legacy kill explosion template
    engine::Ref<engine::Transform> mExplosionParent;            // parent of the explosion node
    engine::Ref<engine::GameObject> mSmokePrefab;               // legacy kill smoke template
    engine::Ref<engine::Transform> mSmokeParent;                // parent of the smoke node
    engine::Ref<ScoreBlip> mPointsPrefab;                       // floating score template
    bool mShowHealthBar = false;                                // show a bar while damaged
    engine::Ref<HealthBar> mHealthBarPrefab;                    // health-bar template
    engine::Ref<TargetIndicator2> mTargetIndicatorPrefab;       // screen-marker template
    float mYOffset = 0;                                         // bar and marker height, metres
    engine::Event mOnDestroyed;                                 // code listeners of the kill
    bool mDestroyed = false;                                    // killed, not yet reset
    engine::Vector3 mInitialPosition;                           // world position when created
    engine::Vector3 mInitialScale = engine::Vector3(1, 1, 1);   // local scale when created
    engine::Quaternion mInitialRotation;                        // world rotation when created
    engine::Ref<engine::GameObject> mExplosionNode;             // parent of kill explosions
    engine::Ref<engine::GameObject> mSmokeNode;                 // parent of kill smoke
    engine::Ref<HealthBar> mHealthBar;                          // the spawned bar, or none
    engine::Ref<TargetIndicator2> mTargetIndicator;             // the spawned marker, or none
    engine::Ref<engine::GameObject> mLastProjectileOwner;       // owner of the latest hit
    engine::Ref<engine::GameObject> mLastProjectile;            // projectile of the latest hit
    ProjectileType mLastProjectileType = ProjectileType::NONE;  // type of the latest hit
    bool mFirstBlood = false;                                   // a damaging hit was reported
    float mPrevHealth = 1;                                      // health at the last threshold effect

    // The reaction to a hit.
    void OnDamage(const DamageInfo& info);
    // Only the health factor: damage 0, owner and projectile none, type NONE.
    void OnDamage(float pct);
    void OnDamage(float pct, engine::GameObject* projectileOwner, engine::GameObject* projectile);
    void DestroyMe();
    void Reset();
    void SetIndicatorMode(TargetIndicator2::MODE m);
    void GenerateEffect();
    bool ShowHealthBar() const { return mShowHealthBar; }
    void ShowHealthBar(bool v) { mShowHealthBar = v; }
    static void ShowAllHealthBars(bool v) { gShowAllHealthBars = v; }
    engine::Vector3 TargetingPoint() const;

    bool OnDamageInfoCall(std::string_view method, const DamageInfo& info) override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowDestroyed(bool destroyed);
    void ThresholdEffects(float health);
    void EnableColliders(bool on);
    void DespawnHealthBar();
    void DespawnMarker();
    void SpawnMarker();
};
