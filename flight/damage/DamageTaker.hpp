#pragma once
// DamageTaker: the hit points and armour of a damageable object (aircraft, ships, balloons,
// ground targets, buildings) and the damage events it fires. Every live taker is linked into one
// intrusive list, newest first, that gun auto-aim walks from Head().
//
// A hit (DoDamage) is filtered to one per frame when the object has more than one collider (its own
// and its children's, down to a child with a body of its own: a blast that touches an aircraft's
// fuselage and wing hits it once), is
// reduced by the armour unless the dealer ignores armour, and fires the damage events; at zero the
// destroy events fire, mDestroyOnDestroyed objects are destroyed and, when so set, the taker
// refills at once. Values that come from content are checked: a negative or non-finite armour
// reads as 0 and a non-positive or non-finite total as 1 (each with a warning), so no data makes a
// target immune or divides by zero; a non-finite or negative hit deals 0.
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/ValueEvent.hpp"
#include "flight/damage/DamageEvents.hpp"
#include "flight/damage/DamageInfo.hpp"
#include "flight/targets/TargetTemplate.hpp"
#include "framework/messages/ProjectileType.hpp"

class DamageDoer;

class DamageTaker : public engine::Component {
public:
    using DamageInfo = ::DamageInfo;

    static inline DamageTaker* gHead = nullptr;  // newest live taker, head of the list

    bool mOnePerFrame = false;  // object and its body's children have >1 collider: one hit per frame
    TargetTemplate::Template mTemplate = TargetTemplate::Template::CUSTOM;  // editor preset tag
    float mHitPointsBase = 100;         // hit points before armour upgrades
    float mHitPoints = 100;             // total (maximum) hit points
    float mArmor = 0;                   // flat reduction of every hit, hit points
    bool mResetAfterDestroyed = false;  // refill right after reaching zero
    std::vector<engine::Ref<engine::GameObject>> mDestroyOnDestroyed;  // destroyed at zero, in order
    engine::FloatEvent mOnDamageEvent;                                 // every accepted hit: health factor
    DamageHitEvent mOnDamage2Event;                                    // health factor, owner, projectile
    DamageInfoEvent mOnDamage3Event;                                   // the full record
    DamageHitEvent mOnDestroyEvent;                                    // at zero: factor, owner, projectile
    DamageInfoEvent mOnDestroy2Event;                                  // at zero: the full record
    float mHitPointsCur = 100;                                         // current hit points, 0..mHitPoints
    float mHealthFactor = 1;                                           // current / total
    DamageTaker* mNext = nullptr;                                      // older neighbour in the list
    DamageTaker* mPrev = nullptr;                                      // newer neighbour in the list
    int64_t mLastDamageFrame = -1;                                     // frame of the last accepted hit

    static DamageTaker* Head() { return gHead; }
    DamageTaker* Next() const { return mNext; }
    float HitPointsBase() const { return mHitPointsBase; }
    void HitPointsBase(float v) { mHitPointsBase = v; }
    float HitPoints() const { return mHitPoints; }
    float Armor() const { return mArmor; }

    // The full form: every other form ends here.
    void DoDamage(float incomingHitPoints, engine::GameObject* owner, engine::GameObject* projectile,
                  ProjectileType projectileType, bool ignoreArmor);
    // With a dealer its owner, projectile, type and armour flag; without one none, NONE, armour.
    void DoDamage(DamageDoer* dd, float val);
    // mHitPoints x pct + mArmor, so a fraction is exact whenever armour applies.
    void DoDamagePct(DamageDoer* dd, float pct);
    // The one-hit-per-frame test: false drops the hit; true records the frame.
    bool FilterDamage();

    float GetHealthFactor() const { return mHealthFactor; }
    float GetCurHitPoints() const { return mHitPointsCur; }
    float GetTotalHitPoints() const { return mHitPoints; }
    float GetBaseHitPoints() const { return mHitPointsBase; }
    // Full health: current := total.
    void Reset();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ValidateData();
    void OnSinking(const DamageInfo&) {}  // own, empty listener of mOnDestroy2Event
    void Unlink();
    bool mLinked = false;  // in the global list
    // Times the destroy events fired: a hit dealt by a listener of this taker's own events (inside
    // the outer hit) fires them itself, and the outer hit must not fire them again.
    uint32_t mDestroyCount = 0;
};
