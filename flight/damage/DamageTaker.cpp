/*
 * Keeps a target's hit points and turns each accepted hit into events. DoDamage runs in a fixed
 * order: filter, armour, hit points, damage events, then the destroy events at zero. Awake links
 * the taker into the global list and OnDestroy takes it out again. Content values are checked in
 * Awake and again in Reset, which runs on each enable.
 */
#include "flight/damage/DamageTaker.hpp"

#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/core/ComponentLog.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "flight/damage/DamageDoer.hpp"
#include "framework/messages/Messages.hpp"

ENGINE_REGISTER_COMPONENT(DamageTaker) {
    type.ENGINE_FIELD(mTemplate)
        .ENGINE_FIELD(mHitPointsBase)
        .ENGINE_FIELD(mHitPoints)
        .ENGINE_FIELD(mArmor)
        .ENGINE_FIELD(mResetAfterDestroyed)
        .ENGINE_FIELD(mDestroyOnDestroyed)
        .ENGINE_FIELD(mOnDamageEvent)
        .ENGINE_FIELD(mOnDamage2Event)
        .ENGINE_FIELD(mOnDamage3Event)
        .ENGINE_FIELD(mOnDestroyEvent)
        .ENGINE_FIELD(mOnDestroy2Event)
        .Method("Reset", &DamageTaker::Reset);
}

namespace {

// Colliders of the object and of its children down to (not into) a child with a body of its own:
// the colliders a blast or a burst can touch this object by.
size_t CountBodyColliders(const engine::GameObject* go, bool root) {
    // The root's own body must not end the count, so only children are tested for one.
    if (!root && go->GetComponent<engine::Rigidbody>()) return 0;
    size_t n = go->GetComponents<engine::Collider>().size();
    const engine::Transform* t = go->GetTransform();
    for (size_t i = 0; i < t->ChildCount(); ++i)
        n += CountBodyColliders(t->GetChild(i)->GetGameObject(), false);
    return n;
}

}  // namespace

void DamageTaker::Awake() {
    // Counted once here, so colliders added later do not switch the filter on. A fuselage and one
    // wing give 2, which does.
    mOnePerFrame = CountBodyColliders(GetGameObject(), true) > 1;
    // Link at the head of the list of live takers.
    mNext = gHead;
    mPrev = nullptr;
    if (gHead) gHead->mPrev = this;
    gHead = this;
    mLinked = true;
    ValidateData();
}

void DamageTaker::OnEnable() {
    // Enabling also heals: a taker switched off and on again comes back with full hit points.
    Reset();
}

void DamageTaker::Start() {
    mOnDestroy2Event.AddListener(this, 1, [this](const DamageInfo& i) { OnSinking(i); });
}

void DamageTaker::OnDestroy() {
    // Unlinked before the message goes out, so a receiver that walks the list no longer meets this
    // taker.
    Unlink();
    MsgGoDestroyed::Send(GetGameObject());
}

void DamageTaker::Unlink() {
    // Null neighbours cannot tell an unlinked taker from the only one in the list, so a flag does;
    // a second call then changes nothing.
    if (!mLinked) return;
    if (mPrev) mPrev->mNext = mNext;
    if (mNext) mNext->mPrev = mPrev;
    if (gHead == this) gHead = mNext;
    mNext = mPrev = nullptr;
    mLinked = false;
}

void DamageTaker::ValidateData() {
    // The finite test is needed as well as the sign test, because NaN < 0 is false and would pass.
    if (!std::isfinite(mArmor) || mArmor < 0) {
        engine::Log::Warning(engine::LogPrefix(this) + "armour " + std::to_string(mArmor) +
                             " is invalid, using 0");
        mArmor = 0;
    }
    if (!std::isfinite(mHitPoints) || mHitPoints <= 0) {
        engine::Log::Warning(engine::LogPrefix(this) + "hit points " + std::to_string(mHitPoints) +
                             " are invalid, using 1");
        mHitPoints = 1;
    }
}

void DamageTaker::Reset() {
    // Must come before the division below, since it leaves mHitPoints above zero.
    ValidateData();
    mHitPointsCur = mHitPoints;
    mHealthFactor = mHitPointsCur / mHitPoints;
}

bool DamageTaker::FilterDamage() {
    // With a single collider there is no limit: two projectiles that strike in the same frame both
    // count.
    if (!mOnePerFrame) return true;
    const int64_t frame = engine::Time::FrameCount();
    if (mLastDamageFrame == frame) return false;
    // The frame is used up before armour is applied, so a hit that armour reduces to 0 still
    // blocks later ones in that frame.
    mLastDamageFrame = frame;
    return true;
}

void DamageTaker::DoDamage(DamageDoer* dd, float val) {
    if (dd) {
        DoDamage(val, dd->mOwner.Get(), dd->mProjectile.Get(), dd->mProjectileType, dd->mIgnoreArmor);
    } else {
        DoDamage(val, nullptr, nullptr, ProjectileType::NONE, false);
    }
}

void DamageTaker::DoDamagePct(DamageDoer* dd, float pct) {
    // Adding the armour cancels its later subtraction: with 200 hit points, armour 10 and pct 0.5
    // this sends 110, and 100 is taken off.
    DoDamage(dd, mHitPoints * pct + mArmor);
}

void DamageTaker::DoDamage(float incomingHitPoints, engine::GameObject* owner, engine::GameObject* projectile,
                           ProjectileType projectileType, bool ignoreArmor) {
    if (!FilterDamage()) return;
    // Totals set by code after loading are not validated again: such a taker cannot be hurt.
    if (!(mHitPoints > 0)) return;
    float damage = incomingHitPoints;
    if (!std::isfinite(damage) || damage < 0) {
        engine::Log::Warning(engine::LogPrefix(this) + "hit of " + std::to_string(damage) +
                             " hit points treated as 0");
        damage = 0;
    }
    // A hit weaker than the armour becomes 0 instead of a negative amount that would heal: against
    // armour 10, a hit of 8 does 0 and a hit of 25 does 15.
    if (!ignoreArmor) damage = damage < mArmor ? 0.0f : damage - mArmor;
    // Only the remaining hit points are clamped, not the damage reported: with 30 left, a hit of
    // 50 leaves 0 while damageDone stays 50.
    mHitPointsCur = std::max(0.0f, mHitPointsCur - damage);
    mHealthFactor = mHitPointsCur / mHitPoints;

    // A listener may destroy the owner or the projectile, so both are held weakly and read again
    // for each event below.
    engine::Ref<engine::GameObject> ownerRef(owner);
    engine::Ref<engine::GameObject> projectileRef(projectile);
    DamageInfo info;
    info.pct = mHealthFactor;
    info.damageDone = damage;
    info.projectile = projectileRef;
    info.projectileOwner = ownerRef;
    info.projectileType = projectileType;

    // If a listener's nested hit destroys this taker, the count goes from 0 to 1, no longer equals
    // this snapshot, and the outer hit skips the destroy block.
    const uint32_t destroyedBefore = mDestroyCount;
    mOnDamageEvent.Invoke(mHealthFactor);
    mOnDamage2Event.Invoke(mHealthFactor, ownerRef.Get(), projectileRef.Get());
    mOnDamage3Event.Invoke(info);

    if (mHitPointsCur <= 0 && mDestroyCount == destroyedBefore) {
        ++mDestroyCount;
        mHitPointsCur = 0;
        mOnDestroyEvent.Invoke(mHealthFactor, ownerRef.Get(), projectileRef.Get());
        mOnDestroy2Event.Invoke(info);
        // Copied after the destroy events, so changes their listeners made to the list are
        // included while later ones cannot disturb the loop.
        const auto doomed = mDestroyOnDestroyed;
        for (const auto& go : doomed) {
            if (go) engine::Destroy(go.Get());
        }
        // The refill comes last, so mOnDestroyEvent above still reports the factor at zero; no
        // event announces the refill itself.
        if (mResetAfterDestroyed) {
            mHitPointsCur = mHitPoints;
            mHealthFactor = mHitPointsCur / mHitPoints;
        }
    }
}
