/*
 * Carries one store on the mount as a kinematic child and hands it over to physics on release.
 * mTorpedo links the steps: FireProjectile needs it set, ReleaseTorpedo clears it, and OnFrame
 * refills it. ReleaseTorpedo can also be called directly, and the store then goes without the base
 * class counting a shot.
 */
#include "flight/weapons/AircraftWeaponTorpedo.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "flight/damage/DamageDoer.hpp"
#include "flight/projectiles/ProjectileBase.hpp"
#include "framework/core/Classify.hpp"

ENGINE_REGISTER_COMPONENT(AircraftWeaponTorpedo) {
    type.Base<AircraftWeaponBase>().ENGINE_FIELD(mPrefab).ENGINE_FIELD(mTorpedo);
}

void AircraftWeaponTorpedo::OnStart() {
    AircraftWeaponBase::OnStart();
    SpawnTorpedo();
}

void AircraftWeaponTorpedo::SpawnTorpedo() {
    const ProjectileBase* tmpl = mPrefab.Get();
    if (!tmpl) return;
    engine::Transform* t = GetTransform();
    ProjectileBase* store = engine::Instantiate(tmpl, t->GetPosition(), t->GetRotation(), t);
    if (!store) return;
    // Kinematic, so gravity does not pull the store off the mount while it hangs.
    if (engine::Rigidbody* rb = store->GetComponent<engine::Rigidbody>()) rb->SetIsKinematic(true);
    if (DamageDoer* dd = store->GetComponent<DamageDoer>()) dd->mClassify = GetClassify();
    store->SetOwner(GetOwner());
    // A store never runs mount logic of its own, hanging or released.
    for (AircraftWeaponBase* w : store->GetGameObject()->GetComponentsInChildren<AircraftWeaponBase>(true)) {
        w->SetEnabled(false);
    }
    if (!mDrawWeapons) store->GetGameObject()->SetActive(false);
    mTorpedo = store;
}

void AircraftWeaponTorpedo::FireProjectile() {
    if (!mTorpedo) return;
    AircraftWeaponBase::FireProjectile();
    ReleaseTorpedo(mVelocity);
}

void AircraftWeaponTorpedo::ReleaseTorpedo(engine::Vector3 velocity) {
    ProjectileBase* store = mTorpedo.Get();
    if (!store) return;
    // The slot is emptied before Fire runs, so nothing reached from there can release the same
    // store twice.
    mTorpedo = nullptr;
    store->GetGameObject()->SetActive(true);
    store->GetTransform()->SetParent(nullptr, true);
    if (engine::Rigidbody* rb = store->GetComponent<engine::Rigidbody>()) {
        // Made dynamic before the velocity is set, so that the velocity acts on a free body.
        rb->SetIsKinematic(false);
        rb->SetVelocity(velocity);
    }
    store->Fire(GetGameObject(), velocity, mTargetPos);
}

void AircraftWeaponTorpedo::OnFrame() {
    AircraftWeaponBase::OnFrame();
    // Asks the fire timer only, not CanFire: with a fire period of 5 s the next store hangs about
    // 5 s after the shot, even during a reload.
    if (!mTorpedo && mFireTimer <= 0 && mPrefab) SpawnTorpedo();
}

void AircraftWeaponTorpedo::HideWeaponVisuals() {
    if (ProjectileBase* store = mTorpedo.Get()) store->GetGameObject()->SetActive(false);
}

void AircraftWeaponTorpedo::ShowWeaponVisuals() {
    if (ProjectileBase* store = mTorpedo.Get()) store->GetGameObject()->SetActive(true);
}
