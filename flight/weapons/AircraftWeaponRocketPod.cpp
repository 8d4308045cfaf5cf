/*
 * Launches a fresh rocket for each shot and switches the pod's model on and off. The model is
 * looked up once in Awake and may be absent, in which case hiding and showing do nothing. The pod
 * keeps no reference to a rocket it has launched.
 */
#include "flight/weapons/AircraftWeaponRocketPod.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Renderer.hpp"
#include "flight/damage/DamageDoer.hpp"
#include "flight/projectiles/ProjectileBase.hpp"
#include "framework/core/Classify.hpp"
#include "framework/world/WorldManager.hpp"

ENGINE_REGISTER_COMPONENT(AircraftWeaponRocketPod) {
    type.Base<AircraftWeaponBase>().ENGINE_FIELD(mProjectilePrefab);
}

void AircraftWeaponRocketPod::Awake() {
    AircraftWeaponBase::Awake();
    mMeshRenderer = GetGameObject()->GetComponentInChildren<engine::MeshRenderer>(true);
}

void AircraftWeaponRocketPod::FireProjectile() {
    // Comes first, so the shot is counted even when the template is missing or no rocket can be
    // made.
    AircraftWeaponBase::FireProjectile();
    const ProjectileBase* tmpl = mProjectilePrefab.Get();
    if (!tmpl) return;
    Zenn::WorldManager* wm = Zenn::WorldManager::Instance();
    engine::Transform* root = wm ? wm->DynamicObjectRoot() : nullptr;
    engine::Transform* t = GetTransform();
    ProjectileBase* rocket = engine::Instantiate(tmpl, t->GetPosition(), t->GetRotation(), root);
    if (!rocket) return;
    rocket->SetOwner(GetOwner());
    rocket->Fire(GetGameObject(), mVelocity);
    if (DamageDoer* dd = rocket->GetComponent<DamageDoer>()) dd->mClassify = GetClassify();
}

void AircraftWeaponRocketPod::HideWeaponVisuals() {
    // Only the renderer is switched, so a hidden pod can still fire.
    if (engine::MeshRenderer* r = mMeshRenderer.Get()) r->SetEnabled(false);
}

void AircraftWeaponRocketPod::ShowWeaponVisuals() {
    if (engine::MeshRenderer* r = mMeshRenderer.Get()) r->SetEnabled(true);
}
