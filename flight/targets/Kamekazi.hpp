#pragma once
// Kamekazi: a suicide aircraft. When it starts it turns toward its target (raised by mYAdjust)
// and its rigid body flies straight at mInitSpeed, unpowered, unguided and without gravity. It
// detonates when its trigger meets water, a naval target (a collider on or under an object tagged
// "WaterZone" or "NavalTarget") or terrain: "KAMEKAZI_DESTROYED", the
// blast template placed where it is (its DamageDoer stamped with the kamikaze's classification,
// no owner, the kamikaze as projectile, type KAMEKAZI), and its object removed. One gun hit shoots
// it down ("PLYR_NEW_CONTEXT" for the context camera, "TRGT_HIT_BY_PLAYER"): it tumbles down
// under gravity and still detonates where it falls. A kamikaze without a rigid body neither flies
// nor tumbles; without a blast template it only sends its message and goes.
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "framework/core/Classify.hpp"

class Kamekazi : public engine::Component, public DamageInfoListener {
public:
    static constexpr float SHOT_DOWN_TORQUE = 100;  // torque about its forward axis when shot down, N·m

    engine::Ref<engine::GameObject> mTarget;       // what it dives at (none: flies as placed)
    float mInitSpeed = 0;                          // flying speed, m/s
    engine::Ref<engine::GameObject> mBlastPrefab;  // blast left when it detonates (none: no blast)
    float mYAdjust = 10;                           // aim above the target's position, metres
    engine::Ref<engine::Rigidbody> mRb;            // its own body, found at start
    engine::Ref<Classify> mClassify;               // its own classification, found at start
    bool mDamaged = false;                         // shot down: further hits are ignored
    bool mOrdinance = true;                        // still explosive
    engine::Ref<DamageTaker> mDamageTaker;         // its own taker, found at start

    // Goes off now (once): message, blast, object removed.
    void Detonate();
    // The damage record of its taker (wired to the taker's damage event).
    void DamageReport(const DamageTaker::DamageInfo& info);
    // Only the health factor (a float-valued damage event): projectile type NONE.
    void DamageReport(float pct);

    bool OnDamageInfoCall(std::string_view method, const DamageInfo& info) override;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    void ShotDown();
};
