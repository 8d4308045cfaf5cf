/*
 * Carries a target through its life: intact, hit, destroyed, then removed or respawned. Damage
 * records arrive with the remaining health as a fraction; they drive effects, the health bar and
 * messages, and at zero health lead to destruction. Timers in the update then remove the object or
 * switch it off and on, and the enable hook resets everything for the next life. The marker and
 * health bar are borrowed from pools and have to be given back.
 */
#include "flight/targets/TargetBase.hpp"

#include <cmath>

#include "engine/core/Instantiate.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "flight/targets/HealthBar.hpp"
#include "flight/targets/ScoreBlip.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/messages/Messages.hpp"

ENGINE_REGISTER_STRUCT(TargetBase::FxEvent) {
    type.ENGINE_FIELD(mDamageThreshold)
        .ENGINE_FIELD(mRenderer)
        .ENGINE_FIELD(mExplosionPrefab)
        .ENGINE_FIELD(mExplosionParent)
        .ENGINE_FIELD(mSmokePrefab)
        .ENGINE_FIELD(mSmokeParent);
}

ENGINE_REGISTER_COMPONENT(TargetBase) {
    type.ENGINE_FIELD(mDisableCollidersWhenDestroyed)
        .ENGINE_FIELD(mDestroyObjectWhenDestroyed)
        .ENGINE_FIELD(mDestroyObjectDelay)
        .ENGINE_FIELD(mAllowRestoreTransform)
        .ENGINE_FIELD(mResetAfterDestroyed)
        .ENGINE_FIELD(mRespawnDelay)
        .ENGINE_FIELD(mPoints)
        .ENGINE_FIELD(mTargetingCentroid)
        .ENGINE_FIELD(mRendererIntact)
        .ENGINE_FIELD(mRendererDestroyed)
        .ENGINE_FIELD(mObjectIntact)
        .ENGINE_FIELD(mObjectDestroyed)
        .ENGINE_FIELD(mEffects)
        .ENGINE_FIELD(mExplosionPrefab)
        .ENGINE_FIELD(mExplosionParent)
        .ENGINE_FIELD(mSmokePrefab)
        .ENGINE_FIELD(mSmokeParent)
        .ENGINE_FIELD(mPointsPrefab)
        .ENGINE_FIELD(mShowHealthBar)
        .ENGINE_FIELD(mHealthBarPrefab)
        .ENGINE_FIELD(mTargetIndicatorPrefab)
        .ENGINE_FIELD(mYOffset)
        .Method("OnDamage", static_cast<void (TargetBase::*)(float)>(&TargetBase::OnDamage))
        .Method("DestroyMe", &TargetBase::DestroyMe)
        .Method("Reset", &TargetBase::Reset)
        .Method("GenerateEffect", &TargetBase::GenerateEffect);
}

namespace {
// Creates an empty holder under the given parent, or under the target itself when there is none.
// Effects get holders of their own so that Reset can delete all children of a holder without
// touching the model.
engine::GameObject* MakeNode(const char* name, engine::Transform* parent, engine::GameObject* self) {
    engine::GameObject* p = parent ? parent->GetGameObject() : self;
    engine::GameObject* node = engine::GameObject::Create(name, p);
    node->GetTransform()->SetLocalPositionAndRotation(engine::Vector3(), engine::Quaternion());
    return node;
}
void Spawn(engine::GameObject* templ, engine::Transform* parent) {
    if (templ) engine::Instantiate(templ, parent);
}
}  // namespace

void TargetBase::Awake() {
    engine::Transform* t = GetTransform();
    mInitialPosition = t->GetPosition();
    mInitialRotation = t->GetRotation();
    mInitialScale = t->GetLocalScale();
    mExplosionNode = MakeNode("Explosion Node", mExplosionParent.Get(), GetGameObject());
    mSmokeNode = MakeNode("Smoke Node", mSmokeParent.Get(), GetGameObject());
}

// Awake has to run first, because Reset writes back the pose and clears the effect holders set up
// there.
void TargetBase::OnEnable() {
    Reset();
}

void TargetBase::Start() {
    SpawnMarker();
}

void TargetBase::OnDestroy() {
    // Sent even while the runtime is quitting; only the return of the pooled objects is skipped
    // then.
    MsgGoDestroyed::Send(GetGameObject());
    engine::Runtime* rt = engine::Runtime::Current();
    if (rt && rt->IsQuitting()) return;  // the pools go with the runtime
    DespawnMarker();
    DespawnHealthBar();
}

bool TargetBase::OnDamageInfoCall(std::string_view method, const DamageInfo& info) {
    if (method != "OnDamage") return false;
    OnDamage(info);
    return true;
}

void TargetBase::OnDamage(float pct) {
    // Only the health fraction is known here; all other fields keep their defaults.
    DamageInfo info;
    info.pct = pct;
    OnDamage(info);
}

void TargetBase::OnDamage(float pct, engine::GameObject* projectileOwner, engine::GameObject* projectile) {
    DamageInfo info;
    info.pct = pct;
    info.projectileOwner = projectileOwner;
    info.projectile = projectile;
    OnDamage(info);
}

void TargetBase::OnDamage(const DamageInfo& info) {
    // A wreck ignores further hits until Reset, so one life can't be destroyed twice by damage.
    if (mDestroyed) return;
    // A hit that did no damage does not count as the first one and leaves the message for a later
    // hit.
    if (!mFirstBlood && info.damageDone > 0) {
        mFirstBlood = true;
        MsgTargetFirstHit::Send(GetGameObject(), info.projectileOwner, info.projectile, info.projectileType);
    }
    ThresholdEffects(info.pct);
    // Stored before DestroyMe runs below, since the destroyed message names the last projectile
    // and its owner.
    mLastProjectileOwner = info.projectileOwner;
    mLastProjectile = info.projectile;
    mLastProjectileType = info.projectileType;

    const float pct = info.pct;
    // A fraction of 0.4 shows the bar at 0.4. Zero, values above 1 and NaN all take the bar away,
    // but only zero or less also destroys the target.
    if (pct > 0 && pct <= 1) {
        if (mShowHealthBar || gShowAllHealthBars) {
            if (!mHealthBar && mHealthBarPrefab)
                mHealthBar = HealthBar::Spawn(mHealthBarPrefab.Get(), GetTransform(), mYOffset);
            if (mHealthBar) mHealthBar->SetValue(pct);
        }
    } else if (pct <= 0 || pct > 1 || std::isnan(pct)) {
        DespawnHealthBar();
    }

    // Listeners hear of the hit before they hear of the destruction it causes.
    MsgTargetHit::Send(GetGameObject(), info.damageDone, info.projectileOwner, info.projectile,
                       info.projectileType);
    if (pct <= 0) DestroyMe();
}

// Without a list, the single explosion and smoke appear only at zero health. With a list, at most
// one entry fires per hit: the last one whose threshold lies between the health at the previous
// firing and the new health.
void TargetBase::ThresholdEffects(float health) {
    if (mEffects.empty()) {
        if (health <= 0) {
            Spawn(mExplosionPrefab.Get(), mExplosionNode ? mExplosionNode->GetTransform() : nullptr);
            Spawn(mSmokePrefab.Get(), mSmokeNode ? mSmokeNode->GetTransform() : nullptr);
        }
        return;
    }
    // With thresholds 0.75, 0.5 and 0, a hit from 1 to 0.4 fires the 0.5 entry and skips 0.75. A
    // later hit to 0 fires the last entry, as 0.4 is above 0. Entries should therefore run from
    // high to low threshold.
    for (size_t i = mEffects.size(); i-- > 0;) {
        const FxEvent& fx = mEffects[i];
        if (mPrevHealth > fx.mDamageThreshold && fx.mDamageThreshold >= health) {
            // Moves only when an entry fires, so several small hits can add up to one crossing.
            mPrevHealth = health;
            Spawn(fx.mExplosionPrefab.Get(), fx.mExplosionParent.Get());
            Spawn(fx.mSmokePrefab.Get(), fx.mSmokeParent.Get());
            return;
        }
    }
}

void TargetBase::DestroyMe() {
    // Set first, so that damage caused by a listener of the messages below is already ignored.
    mDestroyed = true;
    MsgTargetDestroyed::Send(GetGameObject(), mLastProjectileOwner, mLastProjectile, mLastProjectileType);
    MsgAddScramblePoints::Send(mPoints);
    ShowDestroyed(true);
    if (mDisableCollidersWhenDestroyed) EnableColliders(false);
    mOnDestroyed.Invoke();
    // The scramble points above are always sent; the floating text also needs a prefab, a positive
    // score and the global switch.
    if (mPointsPrefab && mPoints > 0 && gAllowRespawnAndPoints)
        ScoreBlip::Spawn(mPointsPrefab.Get(), GetTransform()->GetPosition(), mPoints);
    if (mResetAfterDestroyed) mRespawnTimer = mRespawnDelay;
    DespawnMarker();
    if (mDestroyObjectWhenDestroyed) {
        if (mDestroyObjectDelay <= 0)
            engine::Destroy(GetGameObject());
        else
            mDestroyObjectTimer = mDestroyObjectDelay;
    }
}

void TargetBase::ShowDestroyed(bool destroyed) {
    // Either slot may name the target's own object. Switching that one would run this component's
    // own enable hook and so Reset, hence the comparison.
    if (mObjectDestroyed && mObjectDestroyed.Get() != GetGameObject()) mObjectDestroyed->SetActive(destroyed);
    if (mObjectIntact && mObjectIntact.Get() != GetGameObject()) mObjectIntact->SetActive(!destroyed);
    if (mRendererDestroyed) mRendererDestroyed->SetEnabled(destroyed);
    if (mRendererIntact) mRendererIntact->SetEnabled(!destroyed);
}

void TargetBase::EnableColliders(bool on) {
    for (engine::Collider* c : GetGameObject()->GetComponents<engine::Collider>())
        c->SetEnabled(on);
}

void TargetBase::Update() {
    // A pending removal takes precedence: the early return keeps the respawn timer still. A timer
    // at zero is idle.
    if (mDestroyObjectTimer > 0) {
        mDestroyObjectTimer -= ZennTime::deltaGameTime;
        if (mDestroyObjectTimer <= 0) engine::Destroy(GetGameObject());
        return;
    }
    // While the global switch is off the countdown pauses and keeps its remaining time.
    if (mResetAfterDestroyed && gAllowRespawnAndPoints && mRespawnTimer > 0) {
        mRespawnTimer -= ZennTime::deltaGameTime;
        if (mRespawnTimer <= 0) {
            // Reactivation runs the enable hooks of this target and of its taker: both reset.
            GetGameObject()->SetActive(false);
            GetGameObject()->SetActive(true);
        }
    }
}

void TargetBase::Reset() {
    mDestroyed = false;
    mFirstBlood = false;
    mRespawnTimer = 0;
    // Back at full health, so every threshold below 1 can fire again in the new life.
    mPrevHealth = 1;
    // Without this flag a target that has moved comes back where it is now, not where it was
    // created.
    if (mAllowRestoreTransform) {
        engine::Transform* t = GetTransform();
        t->SetPositionAndRotation(mInitialPosition, mInitialRotation);
        t->SetLocalScale(mInitialScale);
    }
    ShowDestroyed(false);
    EnableColliders(true);
    for (engine::GameObject* node : {mExplosionNode.Get(), mSmokeNode.Get()}) {
        if (!node) continue;
        engine::Transform* nt = node->GetTransform();
        // Destroyed objects stay until the end of the frame, so the child count and indices hold
        // during the loop.
        for (size_t i = 0; i < nt->ChildCount(); ++i)
            engine::Destroy(nt->GetChild(i)->GetGameObject());
    }
    mLastProjectileOwner.Reset();
    mLastProjectile.Reset();
    mLastProjectileType = ProjectileType::NONE;
    DespawnHealthBar();
    SpawnMarker();
}

void TargetBase::SpawnMarker() {
    // Both Reset and Start call this; the check for a held marker keeps the second call from
    // spawning another.
    if (!mTargetIndicator && mTargetIndicatorPrefab)
        mTargetIndicator = TargetIndicator2::Spawn(mTargetIndicatorPrefab.Get(), GetTransform(), mYOffset);
}

void TargetBase::DespawnMarker() {
    if (mTargetIndicator) mTargetIndicator->Despawn();
    // Dropped after the return to the pool, so this target no longer steers a marker that may
    // serve another, and SpawnMarker can fetch a new one.
    mTargetIndicator.Reset();
}

void TargetBase::DespawnHealthBar() {
    if (mHealthBar) mHealthBar->Despawn();
    mHealthBar.Reset();
}

void TargetBase::SetIndicatorMode(TargetIndicator2::MODE m) {
    if (mTargetIndicator) mTargetIndicator->SetMode(m);
}

void TargetBase::GenerateEffect() {
    // Uses only the smoke of the first entry and leaves health and thresholds untouched.
    if (mEffects.empty() || !mEffects.front().mSmokePrefab) return;
    Spawn(mEffects.front().mSmokePrefab.Get(), mEffects.front().mSmokeParent.Get());
}

engine::Vector3 TargetBase::TargetingPoint() const {
    // The centroid is in local space, so the aim point follows the target's position, rotation and
    // scale.
    return GetTransform()->TransformPoint(mTargetingCentroid);
}
