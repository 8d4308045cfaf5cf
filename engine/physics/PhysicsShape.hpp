#pragma once
// PhysicsShape: a collider's shape in world space, rebuilt from its transform by the physics world,
// and the geometry on it: ray casts, closest points, overlap and contact generation. Spheres are
// capsules whose segment has zero length; a heightfield is a grid of samples split into two
// triangles per cell along the diagonal from (x, z) to (x + 1, z + 1).
#include <vector>

#include "engine/math/Bounds.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace engine::phys {

enum class ShapeKind {
    Sphere = 0,   // centre and radius
    Capsule = 1,  // segment p0..p1 and radius
    Box = 2,      // centre, three unit axes and half extents
    Terrain = 3,  // heightfield samples over a rectangle of the xz plane
};

// A heightfield in world units: heights[z * n + x] scaled by heightScale, above origin.
struct Heightfield {
    const float* heights = nullptr;  // n * n samples 0..1, rows along z
    int n = 0;                       // samples per side (2 or more)
    Vector3 origin;                  // world position of sample (0, 0) at height 0
    float sizeX = 0;                 // world width along x, metres
    float sizeZ = 0;                 // world length along z, metres
    float heightScale = 0;           // metres at sample value 1
    float minHeight = 0;             // lowest sample, metres above origin
    float maxHeight = 0;             // highest sample, metres above origin

    float CellX() const { return sizeX / float(n - 1); }
    float CellZ() const { return sizeZ / float(n - 1); }
    float Sample(int ix, int iz) const { return heights[iz * n + ix] * heightScale; }
    // Height above origin of the surface at world (x, z), clamped to the edges; also its normal.
    // A non-finite x or z has no height: NaN (and an up normal).
    float HeightAt(float x, float z, Vector3* normal = nullptr) const;
    // The world corners of triangle t (0 or 1) of cell (ix, iz).
    void Triangle(int ix, int iz, int t, Vector3 out[3]) const;
    // Ray cast against the upper side of the surface (a non-finite ray misses).
    bool Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, float& distance,
                 Vector3& normal) const;
};

struct PhysicsShape {
    ShapeKind kind = ShapeKind::Sphere;  // which of the fields below apply
    Vector3 center;                      // world centre (sphere, box; capsule segment midpoint)
    Vector3 p0, p1;                      // capsule segment ends in world (a sphere: both the centre)
    float radius = 0;                    // sphere and capsule radius, metres
    Vector3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box unit axes in world
    Vector3 half;                                         // box half extents, metres
    Heightfield field;                                    // terrain only
    Bounds bounds;                                        // world AABB

    void ComputeBounds();
    bool IsRound() const { return kind == ShapeKind::Sphere || kind == ShapeKind::Capsule; }
};

// A sphere, capsule or box given in the axes of a frame at position p with rotation q, placed in
// the world: out gets its world centre, segment, axes and box (its other fields are left alone).
void PlaceShape(const PhysicsShape& local, const Vector3& p, const Quaternion& q, PhysicsShape& out);
// The reverse: a world sphere, capsule or box in the axes of the frame at p with rotation q.
PhysicsShape ShapeInFrame(const PhysicsShape& world, const Vector3& p, const Quaternion& q);

// One contact between shapes a and b: normal from b towards a (it pushes a out of b).
struct ShapeContact {
    Vector3 point;     // world point on b's surface
    Vector3 normal;    // unit normal from b towards a
    float separation;  // surface distance, metres (negative: overlap)
};

// Ray against the shape; a ray starting inside a closed shape misses it.
bool RaycastShape(const PhysicsShape& s, const Vector3& origin, const Vector3& dir, float maxDistance,
                  float& distance, Vector3& normal);
// The point of the shape nearest to p (p itself inside; for a heightfield the surface point
// above or below p). A non-finite p has no nearest point: p itself comes back.
Vector3 ClosestPointOnShape(const PhysicsShape& s, const Vector3& p);
// Appends contacts of a against b whose separation is below margin (metres). sweep is a's travel
// relative to b over the step (metres): against a heightfield, a round shape or box corner that
// travels further than its radius also meets the surface its path runs into, not only the
// surface nearest to it.
void CollideShapes(const PhysicsShape& a, const PhysicsShape& b, float margin, std::vector<ShapeContact>& out,
                   const Vector3& sweep = Vector3());
// True when the shapes touch or overlap.
bool ShapesOverlap(const PhysicsShape& a, const PhysicsShape& b);
// True when a, carried along sweep (metres), touches b on the way but neither where it starts nor
// where it ends: it passes through b within the step. Tested at positions along the path spaced
// by the two shapes' thickness (at most 4096 of them).
bool PassesThrough(const PhysicsShape& a, const Vector3& sweep, const PhysicsShape& b);

}  // namespace engine::phys
