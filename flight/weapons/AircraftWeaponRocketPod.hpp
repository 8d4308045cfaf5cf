#pragma once
// AircraftWeaponRocketPod: a rocket pod. Each shot launches a new rocket from the template at the
// pod's pose under the world's dynamic-object root.
#include "engine/core/Ref.hpp"
#include "flight/weapons/AircraftWeaponBase.hpp"

namespace engine {
class MeshRenderer;
}
class ProjectileBase;

class AircraftWeaponRocketPod : public AircraftWeaponBase {
public:
    engine::Ref<ProjectileBase> mProjectilePrefab;    // rocket template
    engine::Ref<engine::MeshRenderer> mMeshRenderer;  // the pod's model, found below it when created

    void Awake() override;
    void FireProjectile() override;
    void HideWeaponVisuals() override;
    void ShowWeaponVisuals() override;
};
