#include "engine/math/Noise.hpp"

#include <array>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// A fixed shuffle of 0..255, doubled so lookups of i + 1 never wrap. Built at compile time from
// a splitmix64 stream with a constant seed.
constexpr std::array<uint8_t, 512> MakePermutation() {
    std::array<uint8_t, 512> p{};
    for (int i = 0; i < 256; ++i)
        p[i] = static_cast<uint8_t>(i);
    uint64_t state = 0x4E6F697365536565ull;
    for (int i = 255; i > 0; --i) {
        state += 0x9E3779B97F4A7C15ull;
        uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        const int j = static_cast<int>(z % static_cast<uint64_t>(i + 1));
        const uint8_t t = p[i];
        p[i] = p[j];
        p[j] = t;
    }
    for (int i = 0; i < 256; ++i)
        p[256 + i] = p[i];
    return p;
}
constexpr std::array<uint8_t, 512> kPerm = MakePermutation();

// Integer cell of a coordinate reduced to 0..255 (the field repeats every 256 units), and the
// fraction inside the cell. Reducing before the cast keeps huge inputs defined; infinities and
// NaN use cell 0.
int Cell(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::fmod(std::floor(v), 256.0) + 256.0) & 255;
}

double Fade(double t) {
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

// Eight unit gradients, 45 degrees apart.
double Grad2(int hash, double x, double y) {
    constexpr double d = 0.70710678118654752;
    switch (hash & 7) {
        case 0:
            return x;
        case 1:
            return -x;
        case 2:
            return y;
        case 3:
            return -y;
        case 4:
            return (x + y) * d;
        case 5:
            return (x - y) * d;
        case 6:
            return (-x + y) * d;
        default:
            return (-x - y) * d;
    }
}

// The twelve cube edge midpoints, the usual gradient set of 3D simplex noise.
constexpr int kGrad3[12][3] = {{1, 1, 0},  {-1, 1, 0},  {1, -1, 0}, {-1, -1, 0}, {1, 0, 1},  {-1, 0, 1},
                               {1, 0, -1}, {-1, 0, -1}, {0, 1, 1},  {0, -1, 1},  {0, 1, -1}, {0, -1, -1}};

double Corner3(int gi, double x, double y, double z) {
    double t = 0.6 - x * x - y * y - z * z;
    if (t < 0.0) return 0.0;
    t *= t;
    const int* g = kGrad3[gi % 12];
    return t * t * (g[0] * x + g[1] * y + g[2] * z);
}

}  // namespace

float Noise::Perlin2(float xIn, float yIn) {
    if (!std::isfinite(xIn) || !std::isfinite(yIn)) return 0.0f;
    const double x = xIn;
    const double y = yIn;
    const int xi = Cell(x);
    const int yi = Cell(y);
    const double xf = x - std::floor(x);
    const double yf = y - std::floor(y);
    const double u = Fade(xf);
    const double v = Fade(yf);
    const int aa = kPerm[kPerm[xi] + yi];
    const int ab = kPerm[kPerm[xi] + yi + 1];
    const int ba = kPerm[kPerm[xi + 1] + yi];
    const int bb = kPerm[kPerm[xi + 1] + yi + 1];
    const double x0 = Grad2(aa, xf, yf) + u * (Grad2(ba, xf - 1.0, yf) - Grad2(aa, xf, yf));
    const double x1 = Grad2(ab, xf, yf - 1.0) + u * (Grad2(bb, xf - 1.0, yf - 1.0) - Grad2(ab, xf, yf - 1.0));
    return static_cast<float>(x0 + v * (x1 - x0));
}

float Noise::Simplex3(float xIn, float yIn, float zIn) {
    if (!std::isfinite(xIn) || !std::isfinite(yIn) || !std::isfinite(zIn)) return 0.0f;
    constexpr double F3 = 1.0 / 3.0;  // skew onto the cubic grid
    constexpr double G3 = 1.0 / 6.0;  // unskew back
    const double x = xIn;
    const double y = yIn;
    const double z = zIn;
    const double s = (x + y + z) * F3;
    const double fi = std::floor(x + s);
    const double fj = std::floor(y + s);
    const double fk = std::floor(z + s);
    const double t = (fi + fj + fk) * G3;
    const double x0 = x - (fi - t);
    const double y0 = y - (fj - t);
    const double z0 = z - (fk - t);

    // Which of the six tetrahedra of the skewed cube holds the point.
    int i1, j1, k1, i2, j2, k2;
    if (x0 >= y0) {
        if (y0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        } else if (x0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 0, k2 = 1;
        } else {
            i1 = 0, j1 = 0, k1 = 1, i2 = 1, j2 = 0, k2 = 1;
        }
    } else {
        if (y0 < z0) {
            i1 = 0, j1 = 0, k1 = 1, i2 = 0, j2 = 1, k2 = 1;
        } else if (x0 < z0) {
            i1 = 0, j1 = 1, k1 = 0, i2 = 0, j2 = 1, k2 = 1;
        } else {
            i1 = 0, j1 = 1, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        }
    }
    const double x1 = x0 - i1 + G3, y1 = y0 - j1 + G3, z1 = z0 - k1 + G3;
    const double x2 = x0 - i2 + 2.0 * G3, y2 = y0 - j2 + 2.0 * G3, z2 = z0 - k2 + 2.0 * G3;
    const double x3 = x0 - 1.0 + 3.0 * G3, y3 = y0 - 1.0 + 3.0 * G3, z3 = z0 - 1.0 + 3.0 * G3;

    const int ii = Cell(fi), jj = Cell(fj), kk = Cell(fk);
    const int g0 = kPerm[ii + kPerm[jj + kPerm[kk]]];
    const int g1 = kPerm[ii + i1 + kPerm[jj + j1 + kPerm[kk + k1]]];
    const int g2 = kPerm[ii + i2 + kPerm[jj + j2 + kPerm[kk + k2]]];
    const int g3 = kPerm[ii + 1 + kPerm[jj + 1 + kPerm[kk + 1]]];
    const double n =
        Corner3(g0, x0, y0, z0) + Corner3(g1, x1, y1, z1) + Corner3(g2, x2, y2, z2) + Corner3(g3, x3, y3, z3);
    // 32 maps the field's extremes onto about -1..1; clamp the last rounding away.
    const double scaled = 32.0 * n;
    return static_cast<float>(scaled < -1.0 ? -1.0 : (scaled > 1.0 ? 1.0 : scaled));
}

}  // namespace engine
