/*
 * Keeps one live projectile hanging on the mount and turns it loose when the base class decides to
 * shoot. Start hangs the first one, FireProjectile empties mBomb, and OnFrame sees the empty slot
 * and hangs the next. mBombsVisible carries the shown or hidden state over from one bomb to the
 * next.
 */
#include "flight/weapons/AircraftWeaponBomb.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "flight/damage/DamageDoer.hpp"
#include "flight/projectiles/ProjectileBase.hpp"
#include "framework/core/Classify.hpp"

ENGINE_REGISTER_COMPONENT(AircraftWeaponBomb) {
    type.Base<AircraftWeaponBase>().ENGINE_FIELD(mPrefab).ENGINE_FIELD(mBomb).ENGINE_FIELD(mBombsVisible);
}

void AircraftWeaponBomb::OnStart() {
    AircraftWeaponBase::OnStart();
    SpawnBomb();
}

void AircraftWeaponBomb::SpawnBomb() {
    const ProjectileBase* tmpl = mPrefab.Get();
    if (!tmpl) return;
    engine::Transform* t = GetTransform();
    ProjectileBase* bomb = engine::Instantiate(tmpl, t->GetPosition(), t->GetRotation(), t);
    if (!bomb) return;
    if (DamageDoer* dd = bomb->GetComponent<DamageDoer>()) dd->mClassify = GetClassify();
    bomb->SetOwner(GetOwner());
    // A store never runs mount logic of its own.
    for (AircraftWeaponBase* w : bomb->GetGameObject()->GetComponentsInChildren<AircraftWeaponBase>(true)) {
        w->SetEnabled(false);
    }
    if (!mBombsVisible) bomb->GetGameObject()->SetActive(false);
    mBomb = bomb;
}

// Without a hanging bomb this returns before the base part, so no ammunition, heat or fire timer
// is spent.
void AircraftWeaponBomb::FireProjectile() {
    ProjectileBase* bomb = mBomb.Get();
    if (!bomb) return;
    AircraftWeaponBase::FireProjectile();
    // A bomb hidden on the mount must be switched on here, or it would leave the mount inactive.
    bomb->GetGameObject()->SetActive(true);
    bomb->GetTransform()->SetParent(nullptr, true);
    bomb->Fire(GetGameObject(), mVelocity, mTargetPos);
    mBomb = nullptr;
}

void AircraftWeaponBomb::OnFrame() {
    AircraftWeaponBase::OnFrame();
    if (!mBomb && CanFire() && mPrefab) SpawnBomb();
}

void AircraftWeaponBomb::HideWeaponVisuals() {
    mBombsVisible = false;
    if (ProjectileBase* bomb = mBomb.Get()) bomb->GetGameObject()->SetActive(false);
}

void AircraftWeaponBomb::ShowWeaponVisuals() {
    mBombsVisible = true;
    if (ProjectileBase* bomb = mBomb.Get()) bomb->GetGameObject()->SetActive(true);
}
