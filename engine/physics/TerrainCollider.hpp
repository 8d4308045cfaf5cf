#pragma once
// TerrainCollider: a heightfield of mResolution x mResolution samples covering mSize.x by mSize.z
// metres from the object's position towards +x and +z, heights 0..1 scaled by mSize.y. The object's
// rotation and scale are ignored. Each cell is two triangles split along the diagonal from its
// (x, z) corner to its (x + 1, z + 1) corner; rays, contacts and SampleHeight all use them.
#include <vector>

#include "engine/physics/Collider.hpp"

namespace engine {

class TerrainCollider : public Collider {
public:
    TerrainCollider();

    // Height of the surface above the object's position at the world point's x and z, metres
    // (points outside the field read its nearest edge; a non-finite point reads NaN).
    float SampleHeight(const Vector3& worldPosition) const;
    // Replaces the samples (resolution x resolution values 0..1, rows along z); a wrong count is
    // logged and ignored. Call it (or write mHeights before the collider is enabled) so the cached
    // height range follows.
    void SetHeights(int resolution, const std::vector<float>& heights);
    // Heightfield sample (ix, iz) 0..1.
    float GetHeight(int ix, int iz) const;

    void BuildShape(phys::PhysicsShape& out) const override;

    int mResolution = 2;          // samples per side (2 or more)
    Vector3 mSize{100, 10, 100};  // width along x, height scale, length along z; metres
    std::vector<float> mHeights;  // mResolution² samples 0..1, index z * mResolution + x

private:
    // The samples as a heightfield at the transform's position; withRange also fills the lowest
    // and highest sample (cached until SetHeights).
    phys::Heightfield Field(bool withRange) const;

    mutable bool mRangeValid = false;  // mMinHeight/mMaxHeight match mHeights
    mutable float mMinHeight = 0;      // lowest sample, metres
    mutable float mMaxHeight = 0;      // highest sample, metres
};

}  // namespace engine
