/*
 * Samples two noise functions over grids to check range, continuity and spread, then probes
 * lattice points, periodicity and huge inputs. The grid steps are fractions, so samples fall at
 * varied places inside the cells.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.hpp"
#include "engine/math/Noise.hpp"

using engine::Mathf;
using engine::Noise;

namespace {

TEST(Noise, PerlinIsBoundedSmoothAndVaried) {
    // The extremes start at the opposite ends of the range, so the samples must pull them apart
    // for the spread checks to pass.
    float lo = 1, hi = 0;
    for (float y = -20; y < 20; y += 0.37f)
        for (float x = -20; x < 20; x += 0.29f) {
            const float v = Mathf::PerlinNoise(x, y);
            ASSERT_GE(v, 0.0f);
            ASSERT_LE(v, 1.0f);
            ASSERT_EQ(v, Mathf::PerlinNoise(x, y));                                     // deterministic
            ASSERT_NEAR(v, Mathf::PerlinNoise(x + 0.001f, y), 0.01f) << x << " " << y;  // continuous
            lo = Mathf::Min(lo, v);
            hi = Mathf::Max(hi, v);
        }
    EXPECT_LT(lo, 0.2f);
    EXPECT_GT(hi, 0.8f);
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3, 7), 0.5f);  // lattice points
    // The pattern repeats every 256 units on both axes. Adding 256 to 1.3f rounds the fraction,
    // hence a tolerance.
    EXPECT_NEAR(Mathf::PerlinNoise(1.3f, 2.7f), Mathf::PerlinNoise(1.3f + 256, 2.7f - 512), 1e-4f);
    EXPECT_TRUE(std::isfinite(Mathf::PerlinNoise(1e30f, -1e30f)));
}

TEST(Noise, Simplex3IsBoundedSmoothAndVaried) {
    float lo = 1, hi = -1;
    for (float z = -3; z < 3; z += 0.41f)
        for (float y = -5; y < 5; y += 0.23f)
            for (float x = -5; x < 5; x += 0.31f) {
                const float v = Noise::Simplex3(x, y, z);
                ASSERT_GE(v, -1.0f);
                ASSERT_LE(v, 1.0f);
                ASSERT_NEAR(v, Noise::Simplex3(x, y, z + 0.001f), 0.02f);
                lo = Mathf::Min(lo, v);
                hi = Mathf::Max(hi, v);
            }
    EXPECT_LT(lo, -0.6f);
    EXPECT_GT(hi, 0.6f);
    EXPECT_EQ(Noise::Simplex3(0.5f, 1.5f, 2.5f), Noise::Simplex3(0.5f, 1.5f, 2.5f));
    // Infinity has no lattice cell or fraction, yet the result must stay finite.
    EXPECT_TRUE(std::isfinite(Noise::Simplex3(Mathf::Infinity, 1e30f, -1e30f)));
}

}  // namespace
