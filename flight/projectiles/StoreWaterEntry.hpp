#pragma once
// StoreWaterEntry: how a store that goes into the sea (a depth charge, a torpedo) meets it. The
// sea is a trigger tagged "WaterZone" around its surface, or a collider on the water layer. The
// first such collider the store touches gives the sea level, read once: the sea surface under the
// store (SeaSurface) where it lies within that collider, else the collider's own height. From then on
// the store keeps its solid collider off, so it passes into the water instead of landing on a
// solid sea. Leaving the first "WaterZone" trigger takes it under water: its speed along its nose
// and its pitch are kept for the script that moves it from then on, kinematic. Further water
// colliders (another zone band below, the solid water itself) change nothing.
namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

class StoreWaterEntry {
public:
    // Whether the collider is the sea: a "WaterZone" trigger (or on an object below one) or a
    // collider on the water layer.
    static bool IsSea(const engine::Collider* other);
    // Whether the collider is the sea's surface trigger ("WaterZone").
    static bool IsSurfaceZone(const engine::Collider* other);

    // A sea collider entered: the first time reads the sea level into seaLevel, switches the
    // solid collider off and returns true; later calls return false and change nothing.
    bool Enter(const engine::Collider* other, const engine::Transform& store, engine::Collider* solid,
               float& seaLevel);
    // A collider left: true, once, when it is the surface trigger (a store released inside it
    // reaches the sea here, as Enter); then curSpeed is the store's speed along its nose (m/s),
    // curPitch its pitch (degrees, -180..180) and the body is kinematic.
    bool Exit(const engine::Collider* other, const engine::Transform& store, engine::Collider* solid,
              engine::Rigidbody* rb, float& seaLevel, float& curSpeed, float& curPitch);

    bool Reached() const { return mReached; }
    bool Under() const { return mUnder; }

private:
    bool mReached = false;  // has touched the sea; the sea level is read
    bool mUnder = false;    // has gone under the surface
};
