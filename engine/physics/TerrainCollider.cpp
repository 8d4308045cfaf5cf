/*
 * Presents a square grid of height samples as a heightfield placed at the object's world position.
 * Field assembles that view for both BuildShape and SampleHeight, and falls back to a flat 2x2
 * grid when the samples do not fit the resolution. The lowest and highest heights are computed on
 * first need and kept until SetHeights replaces the samples.
 */
#include "engine/physics/TerrainCollider.hpp"

#include <algorithm>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_TYPE_AS(engine::TerrainCollider, "TerrainCollider", __COUNTER__) {
    type.Base<engine::Collider>();
    type.ENGINE_FIELD(mResolution);
    type.ENGINE_FIELD(mSize);
    type.ENGINE_FIELD(mHeights);
}

namespace engine {

TerrainCollider::TerrainCollider() {
    SetHeightfield();
}

namespace {
// Samples used when the collider's own are missing or the wrong count: a flat field.
const float kFlat[4] = {0, 0, 0, 0};
}  // namespace

phys::Heightfield TerrainCollider::Field(bool withRange) const {
    phys::Heightfield f;
    // The resolution is tested first, so a negative value is never converted to size_t;
    // multiplying as size_t avoids int overflow.
    const bool valid = mResolution >= 2 && mHeights.size() == size_t(mResolution) * size_t(mResolution);
    // The field borrows the samples without owning them, so it must not outlive a reallocation of
    // mHeights.
    f.heights = valid ? mHeights.data() : kFlat;
    f.n = valid ? mResolution : 2;
    f.origin = GetTransform()->GetPosition();
    // A floor keeps the sides above zero even for zero or negative sizes.
    f.sizeX = std::max(mSize.x, 1e-3f);
    f.sizeZ = std::max(mSize.z, 1e-3f);
    f.heightScale = mSize.y;
    if (withRange) {
        if (!mRangeValid) {
            const float* begin = f.heights;
            const float* end = f.heights + size_t(f.n) * size_t(f.n);
            // The grid has at least 2x2 samples, so the range is never empty and both iterators
            // can be read.
            auto [lo, hi] = std::minmax_element(begin, end);
            // A negative mSize.y swaps the ends: samples 0 to 1 with height -10 give a minimum of
            // -10 and a maximum of 0.
            mMinHeight = std::min(*lo * mSize.y, *hi * mSize.y);
            mMaxHeight = std::max(*lo * mSize.y, *hi * mSize.y);
            mRangeValid = true;
        }
        f.minHeight = mMinHeight;
        f.maxHeight = mMaxHeight;
    }
    return f;
}

float TerrainCollider::SampleHeight(const Vector3& worldPosition) const {
    // The height range is not needed here, so the scan over all samples is skipped.
    const phys::Heightfield f = Field(false);
    return f.HeightAt(worldPosition.x, worldPosition.z);
}

void TerrainCollider::SetHeights(int resolution, const std::vector<float>& heights) {
    // A resolution of 3 needs exactly 9 heights; anything else leaves the current field untouched.
    if (resolution < 2 || heights.size() != size_t(resolution) * size_t(resolution)) {
        Log::Error("TerrainCollider: " + std::to_string(heights.size()) + " heights do not make a " +
                   std::to_string(resolution) + "x" + std::to_string(resolution) + " field; ignored");
        return;
    }
    mResolution = resolution;
    mHeights = heights;
    mRangeValid = false;
}

float TerrainCollider::GetHeight(int ix, int iz) const {
    if (ix < 0 || iz < 0 || ix >= mResolution || iz >= mResolution ||
        mHeights.size() != size_t(mResolution) * size_t(mResolution))
        return 0;
    // Rows run along x: at resolution 3, ix 1 and iz 2 read index 7. The sample is returned
    // without the mSize.y scale.
    return mHeights[size_t(iz) * size_t(mResolution) + size_t(ix)];
}

void TerrainCollider::BuildShape(phys::PhysicsShape& out) const {
    out.kind = phys::ShapeKind::Terrain;
    out.field = Field(true);
    // The origin is the corner with the smallest x and z, so a 100 by 60 field has its centre 50
    // and 30 further on, at the origin's height.
    out.center = out.field.origin + Vector3(out.field.sizeX, 0, out.field.sizeZ) * 0.5f;
    out.ComputeBounds();
}

}  // namespace engine
