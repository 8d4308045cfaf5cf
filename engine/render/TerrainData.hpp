#pragma once
// TerrainData: a terrain's heightfield as a shared asset, read by the Terrain component and by
// physics (the terrain collider shares the same object). Self-contained: it depends on the core
// asset store and math only.
//
// The heightmap is resolution x resolution samples, heights 0..1 of the size's y, laid over the
// size's x (columns) and z (rows): sample (x, z) sits at (x, z) * size / (resolution - 1) from the
// terrain's corner. Rows are stored from z = 0 up, x across.
//
// Content file (below content/resources, e.g. Terrains/Island.json):
//   {"heightmapResolution": 33, "size": [width x, height y, length z],
//    "heights": [resolution x resolution numbers 0..1, row by row from z = 0]}
// "heights" may be left out (flat at 0) or replaced by "flatHeight": h (every sample h).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class TerrainData : public Asset {
public:
    static constexpr int MIN_RESOLUTION = 2;     // samples per side
    static constexpr int MAX_RESOLUTION = 4097;  // samples per side

    TerrainData();

    int GetHeightmapResolution() const { return mResolution; }
    // Resizes the heightmap (clamped to 2..4097, logged when out of range); heights reset to 0.
    void SetHeightmapResolution(int resolution);
    // Metres: x width, y the height of a sample of 1, z length.
    const Vector3& GetSize() const { return mSize; }
    // Negative components are logged and taken as their magnitude.
    void SetSize(const Vector3& size);
    // Metres between neighbouring samples along x and z, and the height of 1 along y.
    Vector3 GetHeightmapScale() const;

    // The sample's height in metres (samples outside are clamped to the edge).
    float GetHeight(int x, int z) const;
    // The sample's stored value 0..1.
    float GetNormalizedHeight(int x, int z) const;
    // A block of width x height samples from (x, z), row by row; clamped at the edges.
    std::vector<float> GetHeights(int x, int z, int width, int height) const;
    // Writes a block of values 0..1 (clamped) with `width` samples per row from (x, z); samples
    // beyond the heightmap are dropped with a logged warning.
    void SetHeights(int x, int z, int width, const std::vector<float>& values);

    // Bilinear height in metres at normalised coordinates u (along x) and v (along z), 0..1
    // (clamped).
    float GetInterpolatedHeight(float u, float v) const;
    // Unit surface normal at normalised coordinates.
    Vector3 GetInterpolatedNormal(float u, float v) const;
    // Slope at normalised coordinates in degrees (0 flat, 90 vertical).
    float GetSteepness(float u, float v) const;

    // Reads a terrain from its content JSON (see the top of this file); problems go to `error`
    // and a safe value is used. Null when the text is not a JSON object.
    static std::unique_ptr<TerrainData> FromJson(std::string_view text, std::string& error);

private:
    float Sample(int x, int z) const;

    int mResolution = 33;            // samples per side
    Vector3 mSize{1000, 600, 1000};  // metres
    std::vector<float> mHeights;     // resolution^2 values 0..1, rows from z = 0
};

}  // namespace engine
