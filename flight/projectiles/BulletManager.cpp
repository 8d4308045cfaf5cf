/*
 * Creates all bullets in Start and then hands them out in rotation, so a request never
 * instantiates anything. Template, row and ring index share one position across three containers,
 * and RequestBullet relies on that match.
 */
#include "flight/projectiles/BulletManager.hpp"

#include <typeinfo>

#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "flight/projectiles/ProjectileBullet.hpp"

ENGINE_REGISTER_COMPONENT(BulletManager) {
    type.ENGINE_FIELD(mProjectilePrefabs);
}
ENGINE_REGISTER_COMPONENT(BulletTrail1) {}

void BulletManager::Start() {
    mBullets.clear();
    mBulletIndex.fill(0);
    // Templates beyond the fourth are ignored, which keeps the row number within mBulletIndex.
    const size_t types = std::min<size_t>(mProjectilePrefabs.size(), MAX_BULLET_TYPES);
    for (size_t i = 0; i < types; ++i) {
        std::vector<engine::Ref<ProjectileBullet>> row;
        ProjectileBase* tmpl = mProjectilePrefabs[i].Get();
        if (tmpl) {
            for (int n = 0; n < MAX_BULLETS_PER_TYPE; ++n) {
                engine::GameObject* go = engine::Instantiate(tmpl->GetGameObject(), GetTransform());
                ProjectileBullet* b = go ? go->GetComponent<ProjectileBullet>() : nullptr;
                if (b) b->Init();
                // A failed copy still takes a slot as an empty reference, so RequestBullet can
                // return null for that turn.
                row.emplace_back(b);
            }
        }
        // An empty template still adds its empty row; without it later rows would no longer line
        // up with their templates.
        mBullets.push_back(std::move(row));
    }
}

ProjectileBullet* BulletManager::RequestBullet(const ProjectileBase* bulletType) {
    if (mBullets.empty()) return nullptr;
    size_t type = 0;
    if (bulletType) {
        for (size_t i = 0; i < mBullets.size(); ++i) {
            const ProjectileBase* t = mProjectilePrefabs[i].Get();
            // The classes must be identical; a class derived from the template's does not match.
            if (t && typeid(*t) == typeid(*bulletType)) {
                type = i;
                break;
            }
        }
    }
    std::vector<engine::Ref<ProjectileBullet>>& row = mBullets[type];
    if (row.empty()) return nullptr;
    int& index = mBulletIndex[type];
    ProjectileBullet* b = row[static_cast<size_t>(index) % row.size()].Get();
    // After index 99 comes 0, so the 101st request gets the first bullet again, whether or not it
    // is still in use.
    index = (index + 1) % MAX_BULLETS_PER_TYPE;
    return b;
}
