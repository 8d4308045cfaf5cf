#include "flight/projectiles/StoreWaterEntry.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "framework/core/ColliderOwner.hpp"
#include "framework/core/Tags.hpp"
#include "framework/water/SeaSurface.hpp"

namespace {
constexpr float kSurfaceSlack = 0.05f;  // how far outside the collider met the surface may lie, m
}  // namespace

bool StoreWaterEntry::IsSurfaceZone(const engine::Collider* other) {
    return other && other->GetIsTrigger() && Zenn::ColliderOwner::WithTag(other, Tags::WaterZone);
}

bool StoreWaterEntry::IsSea(const engine::Collider* other) {
    if (!other) return false;
    return IsSurfaceZone(other) ||
           other->GetGameObject()->GetLayer() == engine::LayerMask::NameToLayer("Water");
}

bool StoreWaterEntry::Enter(const engine::Collider* other, const engine::Transform& store,
                            engine::Collider* solid, float& seaLevel) {
    if (mReached || !IsSea(other)) return false;
    mReached = true;
    // The solid water counts where it lies within the collider met (a surface band holds the
    // surface; a solid body's top is it); a band over no water of its own (a lake above a deeper
    // sea, a scene without solid water) gives its own height.
    const engine::Bounds met = other->GetBounds();
    float surface = 0;
    const bool solidThere = Zenn::SeaSurface::HeightAt(store.GetPosition(), surface) &&
                            surface >= met.min().y - kSurfaceSlack && surface <= met.max().y + kSurfaceSlack;
    seaLevel = solidThere ? surface : other->GetTransform()->GetPosition().y;
    if (solid) solid->SetEnabled(false);
    return true;
}

bool StoreWaterEntry::Exit(const engine::Collider* other, const engine::Transform& store,
                           engine::Collider* solid, engine::Rigidbody* rb, float& seaLevel, float& curSpeed,
                           float& curPitch) {
    if (mUnder || !IsSurfaceZone(other)) return false;
    Enter(other, store, solid, seaLevel);
    mUnder = true;
    const engine::Vector3 v = rb ? rb->GetVelocity() : engine::Vector3::zero();
    curSpeed = engine::Vector3::Project(v, store.Forward()).Magnitude();
    curPitch = engine::Mathf::DeltaAngle(0, store.GetEulerAngles().x);
    if (rb) rb->SetIsKinematic(true);
    return true;
}
