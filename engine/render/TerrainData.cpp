/*
 * Holds a square grid of samples from 0 to 1 and answers height, normal and slope queries in
 * metres and degrees. The constructor, SetHeightmapResolution and FromJson keep mHeights at
 * exactly resolution x resolution values, which the index arithmetic relies on. Writers clamp
 * values to 0..1, and readers go through Sample, which clamps coordinates to the grid. The size's
 * y is applied on reading, so changing the size rescales the terrain without touching the samples.
 */
#include "engine/render/TerrainData.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/json/Json.hpp"
#include "engine/math/Mathf.hpp"

namespace engine {
namespace {

// Joins several problems into one text, as in "first; second", so one load can report them all.
void AddError(std::string& error, const std::string& what) {
    if (!error.empty()) error += "; ";
    error += what;
}

// Registered before main: every program that links the render tier can load these assets.
const bool gRegistered = Assets::RegisterJsonResourceLoader<TerrainData>("terrain data", "TerrainData");

}  // namespace

TerrainData::TerrainData() {
    // Matches the default resolution, so a new object can be sampled at once and is flat.
    mHeights.assign(static_cast<size_t>(mResolution) * mResolution, 0.0f);
}

void TerrainData::SetHeightmapResolution(int resolution) {
    // The minimum of 2 guarantees at least one cell per side; the divisions by resolution - 1 and
    // the x0 + 1 neighbours elsewhere depend on it.
    const int r = std::clamp(resolution, MIN_RESOLUTION, MAX_RESOLUTION);
    if (r != resolution)
        Log::Warning("TerrainData: heightmap resolution " + std::to_string(resolution) + " clamped to " +
                     std::to_string(r));
    mResolution = r;
    // Runs even when the resolution is unchanged, so heights must be set after this call, not
    // before.
    mHeights.assign(static_cast<size_t>(r) * static_cast<size_t>(r), 0.0f);
}

void TerrainData::SetSize(const Vector3& size) {
    if (size.x < 0 || size.y < 0 || size.z < 0)
        Log::Warning("TerrainData: negative size taken as its magnitude");
    mSize = Vector3(std::fabs(size.x), std::fabs(size.y), std::fabs(size.z));
}

Vector3 TerrainData::GetHeightmapScale() const {
    // There is one cell fewer than samples: 33 samples over 1000 m lie 1000 / 32 = 31.25 m apart.
    const float cells = static_cast<float>(mResolution - 1);
    return {mSize.x / cells, mSize.y, mSize.z / cells};
}

float TerrainData::Sample(int x, int z) const {
    x = std::clamp(x, 0, mResolution - 1);
    z = std::clamp(z, 0, mResolution - 1);
    return mHeights[static_cast<size_t>(z) * static_cast<size_t>(mResolution) + static_cast<size_t>(x)];
}

float TerrainData::GetNormalizedHeight(int x, int z) const {
    return Sample(x, z);
}
float TerrainData::GetHeight(int x, int z) const {
    return Sample(x, z) * mSize.y;
}

std::vector<float> TerrainData::GetHeights(int x, int z, int width, int height) const {
    std::vector<float> out;
    // A block reaching past the edge repeats the edge samples, whereas SetHeights drops such
    // positions. A width or height of zero or less gives an empty list.
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            out.push_back(Sample(x + i, z + j));
    return out;
}

void TerrainData::SetHeights(int x, int z, int width, const std::vector<float>& values) {
    if (width <= 0) {
        Log::Error("TerrainData: SetHeights with a row width of " + std::to_string(width));
        return;
    }
    size_t dropped = 0;
    for (size_t k = 0; k < values.size(); ++k) {
        // The row and column come from the running index: with width 3, value 7 goes to column 1
        // of row 2. The last row may be incomplete.
        const int sx = x + static_cast<int>(k % static_cast<size_t>(width));
        const int sz = z + static_cast<int>(k / static_cast<size_t>(width));
        if (sx < 0 || sz < 0 || sx >= mResolution || sz >= mResolution) {
            ++dropped;
            continue;
        }
        mHeights[static_cast<size_t>(sz) * static_cast<size_t>(mResolution) + static_cast<size_t>(sx)] =
            Mathf::Clamp01(values[k]);
    }
    if (dropped)
        Log::Warning("TerrainData: " + std::to_string(dropped) + " heights beyond the heightmap dropped");
}

float TerrainData::GetInterpolatedHeight(float u, float v) const {
    const float cells = static_cast<float>(mResolution - 1);
    const float fx = Mathf::Clamp01(u) * cells;
    const float fz = Mathf::Clamp01(v) * cells;
    // At u = 1 with 33 samples fx is 32, so the cell is held at 31 and tx becomes 1, which lands
    // exactly on the last sample.
    const int x0 = std::min(static_cast<int>(std::floor(fx)), mResolution - 2);
    const int z0 = std::min(static_cast<int>(std::floor(fz)), mResolution - 2);
    const float tx = fx - static_cast<float>(x0);
    const float tz = fz - static_cast<float>(z0);
    // Blends along x on the two rows of the cell, then along z between the results; metres come in
    // only at the end.
    const float a = Sample(x0, z0) + (Sample(x0 + 1, z0) - Sample(x0, z0)) * tx;
    const float b = Sample(x0, z0 + 1) + (Sample(x0 + 1, z0 + 1) - Sample(x0, z0 + 1)) * tx;
    return (a + (b - a) * tz) * mSize.y;
}

Vector3 TerrainData::GetInterpolatedNormal(float u, float v) const {
    // The slope of the bilinear patch under the point, in metres per metre.
    const float cells = static_cast<float>(mResolution - 1);
    const float fx = Mathf::Clamp01(u) * cells;
    const float fz = Mathf::Clamp01(v) * cells;
    // Without the limit to resolution - 2, the far edge would compare the last sample with itself
    // and always look flat.
    const int x0 = std::min(static_cast<int>(std::floor(fx)), mResolution - 2);
    const int z0 = std::min(static_cast<int>(std::floor(fz)), mResolution - 2);
    const float tx = fx - static_cast<float>(x0);
    const float tz = fz - static_cast<float>(z0);
    const float h00 = GetHeight(x0, z0), h10 = GetHeight(x0 + 1, z0);
    const float h01 = GetHeight(x0, z0 + 1), h11 = GetHeight(x0 + 1, z0 + 1);
    const Vector3 scale = GetHeightmapScale();
    // The rise along x is taken on both z edges of the cell, weighted by tz and divided by the
    // sample spacing; gz does the same along z. A side of zero length counts as flat.
    const float gx = scale.x > 0 ? ((1 - tz) * (h10 - h00) + tz * (h11 - h01)) / scale.x : 0.0f;
    const float gz = scale.z > 0 ? ((1 - tx) * (h01 - h00) + tx * (h11 - h10)) / scale.z : 0.0f;
    // A surface y = h(x, z) has the normal (-dh/dx, 1, -dh/dz). A rise of 1 m per metre along x
    // gives (-1, 1, 0) before normalising, a steepness of 45 degrees.
    return Vector3(-gx, 1, -gz).Normalized();
}

float TerrainData::GetSteepness(float u, float v) const {
    const Vector3 n = GetInterpolatedNormal(u, v);
    // Rounding can push n.y just above 1, where acos would return NaN.
    return std::acos(Mathf::Clamp(n.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

std::unique_ptr<TerrainData> TerrainData::FromJson(std::string_view text, std::string& error) {
    auto parsed = Json::Parse(text);
    if (!parsed.ok || !parsed.value.IsObject()) {
        error = parsed.ok ? "expected an object" : parsed.error;
        return nullptr;
    }
    const Json& root = parsed.value;
    auto data = std::make_unique<TerrainData>();
    // An unknown key is reported but does not stop the load.
    for (const JsonMember& m : root.Members()) {
        if (m.key != "heightmapResolution" && m.key != "size" && m.key != "heights" && m.key != "flatHeight")
            AddError(error, "unknown key \"" + m.key + "\"");
    }
    // The resolution must be read first: setting it clears the heights, and it fixes how many
    // samples are expected below.
    if (const Json* r = root.Find("heightmapResolution")) {
        int64_t w = 0;
        // The range is tested before the cast to int, so a huge number can't wrap into a valid
        // one. A bad value keeps the default resolution.
        if (r->GetWhole(w) && w >= MIN_RESOLUTION && w <= MAX_RESOLUTION)
            data->SetHeightmapResolution(static_cast<int>(w));
        else
            AddError(error, "\"heightmapResolution\": expected a whole number 2..4097");
    }
    if (const Json* s = root.Find("size")) {
        float f[3] = {};
        bool ok = s->IsArray() && s->Size() == 3;
        // Stops at the first bad component, and the default size then stays whole.
        for (size_t i = 0; ok && i < 3; ++i)
            ok = s->At(i).GetFloat(f[i]) && f[i] >= 0;
        if (ok)
            data->SetSize({f[0], f[1], f[2]});
        else
            AddError(error, "\"size\": expected [x, y, z] of non-negative numbers");
    }
    const size_t count = static_cast<size_t>(data->mResolution) * static_cast<size_t>(data->mResolution);
    if (const Json* flat = root.Find("flatHeight")) {
        float h = 0;
        if (flat->GetFloat(h))
            data->mHeights.assign(count, Mathf::Clamp01(h));
        else
            AddError(error, "\"flatHeight\": expected a number");
    }
    // Read after flatHeight, so where both are given the list wins. A list of the wrong length is
    // refused as a whole.
    if (const Json* h = root.Find("heights")) {
        if (!h->IsArray() || h->Size() != count) {
            AddError(error, "\"heights\": expected " + std::to_string(count) + " numbers");
        } else {
            for (size_t i = 0; i < count; ++i) {
                float v = 0;
                if (!h->At(i).GetFloat(v)) {
                    AddError(error, "\"heights\"[" + std::to_string(i) + "]: expected a number");
                    // This sample keeps the flat height, or 0 without one, and the rest are still
                    // read.
                    continue;
                }
                data->mHeights[i] = Mathf::Clamp01(v);
            }
        }
    }
    // Returned even when error is not empty, so a caller has to look at both.
    return data;
}

}  // namespace engine
