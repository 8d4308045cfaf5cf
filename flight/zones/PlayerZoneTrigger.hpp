#pragma once
// PlayerZoneTrigger: a trigger volume that reports the player (objects tagged mTag, found from
// their colliders through ColliderOwner) entering ("PLYR_ENTR_ZONE", with its first collider),
// leaving ("PLYR_EXIT_ZONE", with its last collider, and only once the leaver's position is
// outside the zone's axis-aligned bounds) and staying slower than mVelocityThreshold
// ("PLYR_STOP_ZONE", once every physics step). It hangs a screen marker over itself while enabled. With
// mDisableOnTrigger the first reported entry ends it for good.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Collider.hpp"
#include "flight/targets/TargetIndicator2.hpp"
#include "framework/core/ColliderOwner.hpp"

class PlayerZoneTrigger : public engine::Component {
public:
    bool mTriggerOnEnter = false;                          // report entries
    bool mTriggerOnExit = false;                           // report exits
    bool mTriggerOnStop = false;                           // report slow stays
    bool mDisableOnTrigger = false;                        // the first reported entry ends the zone
    std::string mTag;                                      // tag that counts (empty: nothing counts)
    float mVelocityThreshold = 1;                          // "stopped" at or below this speed, m/s
    engine::Ref<TargetIndicator2> mTargetIndicatorPrefab;  // marker template, or none
    float mYOffset = 0;                                    // marker height above the zone, metres
    engine::Ref<TargetIndicator2> mTargetIndicator;        // the spawned marker, or none
    bool mEnabled = true;                                  // still reporting
    engine::Ref<engine::Collider> mCollider;               // its own collider

    void SetIndicatorMode(TargetIndicator2::MODE m);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;

private:
    // The tagged object behind the collider, or null when it does not count.
    engine::GameObject* Owner(const engine::Collider* other) const;
    void SpawnMarker();
    void DespawnMarker();
    Zenn::OwnerOverlaps mInside;  // tagged owners inside, by their colliders
};
