#pragma once
// ProjectileSupplyDrop: a supply crate. Its object template gives it a rigid body that falls from
// rest once the mount lets it go; the projectile part only names its kind.
#include "flight/projectiles/ProjectileBase.hpp"

class ProjectileSupplyDrop : public ProjectileBase {
public:
    void Awake() override { mType = TYPE::SUPPLY; }
};
