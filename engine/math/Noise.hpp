#pragma once
// Deterministic gradient noise: a classic 2D Perlin field and 3D simplex noise. Both use a
// fixed permutation of 0..255 built from a constant seed, so every run sees the same field.
// Infinite or NaN coordinates give 0.
namespace engine {

class Noise {
public:
    // Classic gradient noise in about -1..1 (exactly 0 on integer lattice points); period 256.
    static float Perlin2(float x, float y);
    // 3D simplex noise in -1..1; period 256 on each axis.
    static float Simplex3(float x, float y, float z);
};

}  // namespace engine
