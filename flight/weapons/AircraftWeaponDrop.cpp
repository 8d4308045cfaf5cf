/*
 * Turns a shot into a new free-falling crate and then lets the base class book the shot. Nothing
 * hangs on the mount beforehand, so there is no store to track between shots.
 */
#include "flight/weapons/AircraftWeaponDrop.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "flight/projectiles/ProjectileSupplyDrop.hpp"
#include "framework/world/WorldManager.hpp"

ENGINE_REGISTER_COMPONENT(AircraftWeaponDrop) {
    type.Base<AircraftWeaponBase>().ENGINE_FIELD(mPrefab);
}

void AircraftWeaponDrop::FireProjectile() {
    if (const ProjectileSupplyDrop* tmpl = mPrefab.Get()) {
        Zenn::WorldManager* wm = Zenn::WorldManager::Instance();
        // Without a world manager the crate is made with no parent.
        engine::Transform* root = wm ? wm->DynamicObjectRoot() : nullptr;
        engine::Transform* t = GetTransform();
        engine::GameObject* crate =
            engine::Instantiate(tmpl->GetGameObject(), t->GetPosition(), t->GetRotation(), root);
        // Crate templates rest kinematic; the dropped one falls from rest under its own body.
        if (engine::Rigidbody* rb = crate ? crate->GetComponent<engine::Rigidbody>() : nullptr) {
            rb->SetIsKinematic(false);
            rb->SetVelocity(engine::Vector3());
        }
    }
    // Runs even when no crate was made, so the shot still counts.
    AircraftWeaponBase::FireProjectile();
}
