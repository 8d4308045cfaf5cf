#pragma once
// BulletManager: a fixed set of bullets made ahead of play, a ring of MAX_BULLETS_PER_TYPE per
// template (at most MAX_BULLET_TYPES templates). The game places none; it is kept for scenes that
// want bullets without the pool.
#include <array>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class ProjectileBase;
class ProjectileBullet;

class BulletManager : public engine::Component {
public:
    static constexpr int MAX_BULLETS_PER_TYPE = 100;  // bullets made per template
    static constexpr int MAX_BULLET_TYPES = 4;        // templates used at most

    std::vector<engine::Ref<ProjectileBase>> mProjectilePrefabs;  // bullet templates
    // Bullets made at start: one row of MAX_BULLETS_PER_TYPE per template.
    std::vector<std::vector<engine::Ref<ProjectileBullet>>> mBullets;
    std::array<int, MAX_BULLET_TYPES> mBulletIndex{};  // next ring index per template

    // The next bullet of the ring of the first template of bulletType's class (the first template
    // when none matches); null when there are no bullets.
    ProjectileBullet* RequestBullet(const ProjectileBase* bulletType);

    void Start() override;
};

// An empty tracer component kept for old templates.
class BulletTrail1 : public engine::Component {};
