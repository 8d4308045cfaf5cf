#include "engine/physics/PhysicsShape.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/physics/PhysicsMath.hpp"

namespace engine::phys {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

float Clampf(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// Closest points between segments p1..q1 and p2..q2.
void ClosestSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2,
                           Vector3& c1, Vector3& c2) {
    constexpr float eps = 1e-12f;
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    if (a <= eps && e <= eps) {
        s = t = 0;
    } else if (a <= eps) {
        t = Clampf(f / e, 0, 1);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= eps) {
            s = Clampf(-c / a, 0, 1);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denom = a * e - b * b;
            s = denom > eps * a * e ? Clampf((b * f - c * e) / denom, 0, 1) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = Clampf(-c / a, 0, 1);
            } else if (t > 1) {
                t = 1;
                s = Clampf((b - c) / a, 0, 1);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 ab = b - a;
    const float l2 = ab.SqrMagnitude();
    if (l2 < 1e-12f) return a;
    return a + ab * Clampf(Vector3::Dot(p - a, ab) / l2, 0, 1);
}

// Closest point on triangle abc to p.
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vector3 bp = p - b;
    const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Ray against triangle; t along the ray, hits from either side.
bool RayTriangle(const Vector3& o, const Vector3& d, const Vector3& v0, const Vector3& v1, const Vector3& v2,
                 float& t) {
    constexpr float tol = 1e-6f;
    const Vector3 e1 = v1 - v0, e2 = v2 - v0;
    const Vector3 p = Vector3::Cross(d, e2);
    const float det = Vector3::Dot(e1, p);
    if (std::fabs(det) < 1e-12f) return false;
    const float inv = 1 / det;
    const Vector3 s = o - v0;
    const float u = Vector3::Dot(s, p) * inv;
    if (u < -tol || u > 1 + tol) return false;
    const Vector3 q = Vector3::Cross(s, e1);
    const float v = Vector3::Dot(d, q) * inv;
    if (v < -tol || u + v > 1 + tol) return false;
    t = Vector3::Dot(e2, q) * inv;
    return true;
}

bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t) {
    const Vector3 m = o - c;
    const float b = Vector3::Dot(m, d);
    const float cc = m.SqrMagnitude() - r * r;
    if (cc <= 0 || b > 0) return false;  // inside, or pointing away
    const float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return true;
}

void AddContact(std::vector<ShapeContact>& out, const Vector3& point, const Vector3& normal, float sep) {
    out.push_back({point, normal, sep});
}

// Four floats in one register: each lane takes the very operations the scalar code would, so the
// results keep their bits while a box's three axes go at once.
using Lanes = float __attribute__((vector_size(16)));
using LaneMask = int __attribute__((vector_size(16)));

Vector3 FromLanes(Lanes v) {
    return {v[0], v[1], v[2]};
}

// The Vector3 at byte offset `at` of a shape as lanes (the fourth 0): one wide read of the shape's
// own bytes (every Vector3 field is followed by more of the shape), its last float cleared.
Lanes ShapeLanes(const PhysicsShape& s, size_t at) {
    Lanes v;
    std::memcpy(&v, reinterpret_cast<const char*>(&s) + at, sizeof v);
    return Lanes(LaneMask(v) & LaneMask{-1, -1, -1, 0});
}

// A box's centre, axes and half extents held in lanes, so a chain of spheres or corners tested
// against one box reads it once and the common miss stays a few products and comparisons. The
// axes are held twice: as rows (one axis a register) and as columns (one world component of the
// three axes a register), so the three dot products of a point with the axes go at once.
struct BoxFrame {
    Lanes center, axis0, axis1, axis2, colX, colY, colZ, half, low;

    static_assert(offsetof(PhysicsShape, half) + sizeof(Lanes) <= sizeof(PhysicsShape));

    explicit BoxFrame(const PhysicsShape& box)
        : center(ShapeLanes(box, offsetof(PhysicsShape, center))),
          axis0(ShapeLanes(box, offsetof(PhysicsShape, axis))),
          axis1(ShapeLanes(box, offsetof(PhysicsShape, axis) + sizeof(Vector3))),
          axis2(ShapeLanes(box, offsetof(PhysicsShape, axis) + 2 * sizeof(Vector3))),
          half(ShapeLanes(box, offsetof(PhysicsShape, half))),
          low(-half) {
        // The axes' x, y and z components side by side.
        const Lanes xy01 = __builtin_shufflevector(axis0, axis1, 0, 4, 1, 5);
        const Lanes xy2 = __builtin_shufflevector(axis2, Lanes{}, 0, 4, 1, 5);
        const Lanes z01 = __builtin_shufflevector(axis0, axis1, 2, 6, 3, 7);
        const Lanes z2 = __builtin_shufflevector(axis2, Lanes{}, 2, 6, 3, 7);
        colX = __builtin_shufflevector(xy01, xy2, 0, 1, 4, 5);
        colY = __builtin_shufflevector(xy01, xy2, 2, 3, 6, 7);
        colZ = __builtin_shufflevector(z01, z2, 0, 1, 4, 5);
    }

    // A sphere (centre c, radius r; a point when r = 0) against the box; normal from the box to the
    // sphere. Turned: the contact as seen from the sphere (point on its surface, normal to it).
    template <bool Turned = false>
    [[gnu::always_inline]] void Sphere(const Vector3& c, float r, float margin,
                                       std::vector<ShapeContact>& out) const {
        Sphere<Turned>(Lanes{c.x, c.y, c.z, 0.0f}, r, margin, out);
    }

    // The same with the centre in lanes (the fourth lane unused).
    template <bool Turned = false>
    [[gnu::always_inline]] void Sphere(Lanes c, float r, float margin, std::vector<ShapeContact>& out) const {
        const Lanes rel = c - center;
        // q[i] = Dot(rel, axis i): (rel.x * a.x + rel.y * a.y) + rel.z * a.z in each lane.
        const Lanes q = colX * rel[0] + colY * rel[1] + colZ * rel[2];
        // Clampf lane by lane (a NaN stays NaN).
        const Lanes k = q < low ? low : (q > half ? half : q);
        if (__builtin_ia32_movmskps(Lanes(k != q)) & 7) {
            const Lanes d = q - k;
            const Lanes diff = axis0 * d[0] + axis1 * d[1] + axis2 * d[2];
            const Lanes sq = diff * diff;
            const float dist = std::sqrt(sq[0] + sq[1] + sq[2]);
            if (dist - r >= margin) return;
            Outside<Turned>(k, diff, dist, r, out);
            return;
        }
        Inside<Turned>(q[0], q[1], q[2], r, out);
    }

    template <bool Turned>
    static void Add(Lanes point, Lanes normal, float sep, std::vector<ShapeContact>& out) {
        if constexpr (Turned) {
            out.push_back({FromLanes(point + normal * sep), FromLanes(-normal), sep});
        } else {
            out.push_back({FromLanes(point), FromLanes(normal), sep});
        }
    }

    template <bool Turned>
    [[gnu::always_inline]] void Outside(Lanes k, Lanes diff, float dist, float r,
                                        std::vector<ShapeContact>& out) const {
        Add<Turned>(center + axis0 * k[0] + axis1 * k[1] + axis2 * k[2], diff / dist, dist - r, out);
    }

    // The centre inside: out through the nearest face.
    template <bool Turned>
    [[gnu::noinline]] void Inside(float q0, float q1, float q2, float r,
                                  std::vector<ShapeContact>& out) const {
        const float q[3] = {q0, q1, q2};
        const float h[3] = {half[0], half[1], half[2]};
        const Lanes axes[3] = {axis0, axis1, axis2};
        float k[3] = {q0, q1, q2};
        int best = 0;
        float bestDepth = kInf;
        for (int i = 0; i < 3; ++i) {
            const float depth = h[i] - std::fabs(q[i]);
            if (depth < bestDepth) {
                bestDepth = depth;
                best = i;
            }
        }
        const float s = q[best] >= 0 ? 1.0f : -1.0f;
        k[best] = s * h[best];
        Add<Turned>(center + axis0 * k[0] + axis1 * k[1] + axis2 * k[2], axes[best] * s, -bestDepth - r, out);
    }
};

// A sphere (centre c, radius r; a point when r = 0) against a box; normal from the box to the sphere.
void SphereBox(const Vector3& c, float r, const PhysicsShape& box, float margin,
               std::vector<ShapeContact>& out) {
    BoxFrame(box).Sphere(c, r, margin, out);
}

void SphereTerrainNearest(const Vector3& c, float r, const Heightfield& f, float margin,
                          std::vector<ShapeContact>& out);

// A sphere (or point) against a heightfield; normal from the surface to the sphere. Besides the
// nearest surface, a sphere that travels further than its radius and half a cell this step
// (sweep, metres) meets the first triangle its centre's path runs into, at the point of that
// triangle's plane nearest to it (a contact already found on that plane moves to that point).
void SphereTerrain(const Vector3& c, float r, const Heightfield& f, float margin, const Vector3& sweep,
                   std::vector<ShapeContact>& out) {
    if (!IsFinite(c)) return;
    const size_t from = out.size();
    SphereTerrainNearest(c, r, f, margin, out);
    const float travel = sweep.Magnitude();
    if (!(travel > std::max(r, 0.5f * std::min(f.CellX(), f.CellZ()))) || !std::isfinite(travel)) return;
    float t = 0;
    Vector3 n;
    if (!f.Raycast(c, sweep / travel, travel + r, t, n)) return;
    const Vector3 hit = c + sweep * (t / travel);
    const float height = Vector3::Dot(c - hit, n);  // centre above the triangle's plane
    const float sep = height - r;
    if (sep >= margin) return;
    for (size_t i = from; i < out.size(); ++i) {
        if (Vector3::Dot(out[i].normal, n) > 0.999f) {
            // The same surface, already met: its point moves to the one nearest the centre, so the
            // push goes through the centre rather than spinning a small body.
            out[i].point = c - out[i].normal * (out[i].separation + r);
            return;
        }
    }
    AddContact(out, c - n * height, n, sep);
}

// The nearest surface of the heightfield to a sphere (or point).
void SphereTerrainNearest(const Vector3& c, float r, const Heightfield& f, float margin,
                          std::vector<ShapeContact>& out) {
    const float reach = r + margin;
    if (c.x < f.origin.x - reach || c.x > f.origin.x + f.sizeX + reach || c.z < f.origin.z - reach ||
        c.z > f.origin.z + f.sizeZ + reach)
        return;
    if (c.y - reach > f.origin.y + f.maxHeight) return;
    Vector3 n;
    const float surface = f.origin.y + f.HeightAt(c.x, c.z, &n);
    const bool insideXZ =
        c.x >= f.origin.x && c.x <= f.origin.x + f.sizeX && c.z >= f.origin.z && c.z <= f.origin.z + f.sizeZ;
    const float cx = f.CellX(), cz = f.CellZ();
    const int x0 = std::max(0, int(std::floor((c.x - reach - f.origin.x) / cx)));
    const int x1 = std::min(f.n - 2, int(std::floor((c.x + reach - f.origin.x) / cx)));
    const int z0 = std::max(0, int(std::floor((c.z - reach - f.origin.z) / cz)));
    const int z1 = std::min(f.n - 2, int(std::floor((c.z + reach - f.origin.z) / cz)));
    const bool manyCells = (x1 - x0 + 1) * (z1 - z0 + 1) > 256;
    if (r == 0 || c.y <= surface || manyCells) {
        // Below the surface (or a point, or a sphere far larger than the cells): push out along the
        // surface normal under the centre.
        if (!insideXZ) return;
        const float sep = (c.y - surface) * n.y - r;
        if (sep < margin) AddContact(out, {c.x, surface, c.z}, n, sep);
        return;
    }
    float bestSqr = kInf;
    Vector3 bestPoint, tri[3], bestTriNormal;
    for (int iz = z0; iz <= z1; ++iz) {
        for (int ix = x0; ix <= x1; ++ix) {
            for (int t = 0; t < 2; ++t) {
                f.Triangle(ix, iz, t, tri);
                const Vector3 q = ClosestOnTriangle(c, tri[0], tri[1], tri[2]);
                const float d2 = (c - q).SqrMagnitude();
                if (d2 < bestSqr) {
                    bestSqr = d2;
                    bestPoint = q;
                    Vector3 tn = Vector3::Cross(tri[1] - tri[0], tri[2] - tri[0]).Normalized();
                    bestTriNormal = tn.y < 0 ? -tn : tn;
                }
            }
        }
    }
    if (bestSqr == kInf) return;
    const float d = std::sqrt(bestSqr);
    if (d - r >= margin) return;
    const Vector3 normal = d > 1e-6f ? (c - bestPoint) / d : bestTriNormal;
    AddContact(out, bestPoint, normal, d - r);
}

// Spheres standing in for a round shape against boxes and heightfields: a capsule is a chain of
// spheres spaced at most one radius apart (the surface between them dips by at most 0.14 radius).
template <class F>
void ForEachChainSphere(const PhysicsShape& s, F&& fn) {
    if (s.kind == ShapeKind::Sphere) {
        fn(s.center);
        return;
    }
    // The ends held apart from the shape, so the calls cannot make them be read again.
    const Vector3 p0 = s.p0, d = s.p1 - s.p0;
    const float len = d.Magnitude();
    const int m = std::clamp(int(std::ceil(len / std::max(s.radius, 1e-4f))), 1, 16);
    for (int i = 0; i <= m; ++i)
        fn(p0 + d * (float(i) / float(m)));  // Vector3::LerpUnclamped(p0, p1, i / m)
}

// The same chain, in the same order, while fn returns false: true when one returned true.
template <class F>
bool AnyChainSphere(const PhysicsShape& s, F&& fn) {
    if (s.kind == ShapeKind::Sphere) return fn(s.center);
    const float len = (s.p1 - s.p0).Magnitude();
    const int m = std::clamp(int(std::ceil(len / std::max(s.radius, 1e-4f))), 1, 16);
    for (int i = 0; i <= m; ++i)
        if (fn(Vector3::LerpUnclamped(s.p0, s.p1, float(i) / float(m)))) return true;
    return false;
}

// A round shape's chain of spheres against a box; normals from the box to the round shape (Turned:
// as seen from the round shape, points on its surface and normals towards it).
template <bool Turned = false>
void RoundBox(const PhysicsShape& round, const PhysicsShape& box, float margin,
              std::vector<ShapeContact>& out) {
    const BoxFrame frame(box);
    const float r = round.radius;
    if (round.kind == ShapeKind::Sphere) {
        frame.Sphere<Turned>(ShapeLanes(round, offsetof(PhysicsShape, center)), r, margin, out);
        return;
    }
    // ForEachChainSphere's chain, its points worked out in lanes: p0 + (p1 - p0) * (i / m).
    const Lanes p0 = ShapeLanes(round, offsetof(PhysicsShape, p0));
    const Lanes d = ShapeLanes(round, offsetof(PhysicsShape, p1)) - p0;
    const Lanes sq = d * d;
    const float len = std::sqrt(sq[0] + sq[1] + sq[2]);
    const int m = std::clamp(int(std::ceil(len / std::max(r, 1e-4f))), 1, 16);
    for (int i = 0; i <= m; ++i)
        frame.Sphere<Turned>(p0 + d * (float(i) / float(m)), r, margin, out);
}

void BoxCorners(const PhysicsShape& b, Vector3 out[8]) {
    for (int i = 0; i < 8; ++i) {
        const float sx = (i & 1) ? 1.0f : -1.0f, sy = (i & 2) ? 1.0f : -1.0f, sz = (i & 4) ? 1.0f : -1.0f;
        out[i] = b.center + b.axis[0] * (sx * b.half.x) + b.axis[1] * (sy * b.half.y) +
                 b.axis[2] * (sz * b.half.z);
    }
}

void RoundRound(const PhysicsShape& a, const PhysicsShape& b, float margin, std::vector<ShapeContact>& out) {
    auto one = [&](const Vector3& a0, const Vector3& a1) {
        Vector3 ca, cb;
        ClosestSegmentSegment(a0, a1, b.p0, b.p1, ca, cb);
        const Vector3 delta = ca - cb;
        const float d = delta.Magnitude();
        const float sep = d - a.radius - b.radius;
        if (sep >= margin) return;
        const Vector3 n = d > 1e-6f ? delta / d : Vector3::up();
        AddContact(out, cb + n * b.radius, n, sep);
    };
    one(a.p0, a.p1);
    // Two capsules lying side by side touch along a line: add contacts at a's ends so they rest.
    if (a.kind == ShapeKind::Capsule && b.kind == ShapeKind::Capsule && out.size() > 0) {
        const Vector3 da = (a.p1 - a.p0).Normalized(), db = (b.p1 - b.p0).Normalized();
        if (Vector3::Cross(da, db).Magnitude() < 0.1f) {
            one(a.p0, a.p0);
            one(a.p1, a.p1);
        }
    }
}

// Whether two boxes overlap (separating axis test over the 15 axes).
bool BoxesOverlap(const PhysicsShape& a, const PhysicsShape& b) {
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Vector3::Dot(a.axis[i], b.axis[j]);
            absR[i][j] = std::fabs(r[i][j]) + 1e-6f;
        }
    const Vector3 tw = b.center - a.center;
    const float t[3] = {Vector3::Dot(tw, a.axis[0]), Vector3::Dot(tw, a.axis[1]),
                        Vector3::Dot(tw, a.axis[2])};
    for (int i = 0; i < 3; ++i) {
        const float ra = a.half[i];
        const float rb = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
        if (std::fabs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
        const float rb = b.half[j];
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = a.half[i1] * absR[i2][j] + a.half[i2] * absR[i1][j];
            const float rb = b.half[j1] * absR[i][j2] + b.half[j2] * absR[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace

// ---- heightfield ----

float Heightfield::HeightAt(float x, float z, Vector3* normal) const {
    if (!std::isfinite(x) || !std::isfinite(z)) {
        if (normal) *normal = Vector3(0, 1, 0);
        return std::numeric_limits<float>::quiet_NaN();
    }
    const float cx = CellX(), cz = CellZ();
    const float fx = Clampf(x - origin.x, 0, sizeX) / cx;
    const float fz = Clampf(z - origin.z, 0, sizeZ) / cz;
    const int ix = std::min(int(fx), n - 2), iz = std::min(int(fz), n - 2);
    const float tx = fx - float(ix), tz = fz - float(iz);
    const float ha = Sample(ix, iz), hb = Sample(ix + 1, iz), hc = Sample(ix, iz + 1),
                hd = Sample(ix + 1, iz + 1);
    if (tx >= tz) {
        if (normal) *normal = Vector3(-(hb - ha) / cx, 1, -(hd - hb) / cz).Normalized();
        return ha + (hb - ha) * tx + (hd - hb) * tz;
    }
    if (normal) *normal = Vector3(-(hd - hc) / cx, 1, -(hc - ha) / cz).Normalized();
    return ha + (hc - ha) * tz + (hd - hc) * tx;
}

void Heightfield::Triangle(int ix, int iz, int t, Vector3 out[3]) const {
    const float cx = CellX(), cz = CellZ();
    const float x0 = origin.x + float(ix) * cx, x1 = origin.x + float(ix + 1) * cx;
    const float z0 = origin.z + float(iz) * cz, z1 = origin.z + float(iz + 1) * cz;
    const Vector3 a(x0, origin.y + Sample(ix, iz), z0), d(x1, origin.y + Sample(ix + 1, iz + 1), z1);
    out[0] = a;
    if (t == 0) {
        out[1] = Vector3(x1, origin.y + Sample(ix + 1, iz), z0);
        out[2] = d;
    } else {
        out[1] = d;
        out[2] = Vector3(x0, origin.y + Sample(ix, iz + 1), z1);
    }
}

bool Heightfield::Raycast(const Vector3& o, const Vector3& dir, float maxDistance, float& distance,
                          Vector3& normal) const {
    if (n < 2 || !IsFinite(o) || !IsFinite(dir) || std::isnan(maxDistance)) return false;
    // Clip the ray to the field's box.
    const Vector3 lo(origin.x, origin.y + minHeight, origin.z);
    const Vector3 hi(origin.x + sizeX, origin.y + maxHeight, origin.z + sizeZ);
    float t0 = 0, t1 = maxDistance;
    for (int i = 0; i < 3; ++i) {
        const float eps = 1e-4f;
        if (std::fabs(dir[i]) < 1e-12f) {
            if (o[i] < lo[i] - eps || o[i] > hi[i] + eps) return false;
            continue;
        }
        float ta = (lo[i] - eps - o[i]) / dir[i], tb = (hi[i] + eps - o[i]) / dir[i];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    // Walk the cells under the clipped ray.
    const float cx = CellX(), cz = CellZ();
    const Vector3 start = o + dir * t0;
    int ix = std::clamp(int(std::floor((start.x - origin.x) / cx)), 0, n - 2);
    int iz = std::clamp(int(std::floor((start.z - origin.z) / cz)), 0, n - 2);
    const int stepX = dir.x > 0 ? 1 : -1, stepZ = dir.z > 0 ? 1 : -1;
    const float dX = std::fabs(dir.x) > 1e-12f ? cx / std::fabs(dir.x) : kInf;
    const float dZ = std::fabs(dir.z) > 1e-12f ? cz / std::fabs(dir.z) : kInf;
    float tX =
        std::fabs(dir.x) > 1e-12f ? (origin.x + float(ix + (stepX > 0 ? 1 : 0)) * cx - o.x) / dir.x : kInf;
    float tZ =
        std::fabs(dir.z) > 1e-12f ? (origin.z + float(iz + (stepZ > 0 ? 1 : 0)) * cz - o.z) / dir.z : kInf;
    float tCur = t0;
    for (;;) {
        const float tNext = std::min(std::min(tX, tZ), t1);
        // Skip the cell when the ray passes wholly above or below its samples.
        const float ya = o.y + dir.y * tCur - origin.y, yb = o.y + dir.y * tNext - origin.y;
        const float s0 = Sample(ix, iz), s1 = Sample(ix + 1, iz), s2 = Sample(ix, iz + 1),
                    s3 = Sample(ix + 1, iz + 1);
        const float cellMax = std::max(std::max(s0, s1), std::max(s2, s3));
        const float cellMin = std::min(std::min(s0, s1), std::min(s2, s3));
        if (std::min(ya, yb) <= cellMax + 1e-4f && std::max(ya, yb) >= cellMin - 1e-4f) {
            float best = kInf;
            Vector3 bestN;
            // The cell's corners as Triangle gives them: a, b, d for triangle 0, a, d, c for 1.
            const float x0 = origin.x + float(ix) * cx, x1 = origin.x + float(ix + 1) * cx;
            const float z0 = origin.z + float(iz) * cz, z1 = origin.z + float(iz + 1) * cz;
            const Vector3 a(x0, origin.y + s0, z0), b(x1, origin.y + s1, z0), c(x0, origin.y + s2, z1),
                d(x1, origin.y + s3, z1);
            for (int t = 0; t < 2; ++t) {
                const Vector3 tri[3] = {a, t == 0 ? b : d, t == 0 ? d : c};
                float th = 0;
                if (!RayTriangle(o, dir, tri[0], tri[1], tri[2], th)) continue;
                if (th < 0 || th > maxDistance || th >= best) continue;
                Vector3 tn = Vector3::Cross(tri[1] - tri[0], tri[2] - tri[0]).Normalized();
                if (tn.y < 0) tn = -tn;
                if (Vector3::Dot(tn, dir) >= 0) continue;  // the underside does not stop rays
                best = th;
                bestN = tn;
            }
            if (best < kInf) {
                distance = best;
                normal = bestN;
                return true;
            }
        }
        if (tNext >= t1) return false;
        if (tX < tZ) {
            ix += stepX;
            tCur = tX;
            tX += dX;
        } else {
            iz += stepZ;
            tCur = tZ;
            tZ += dZ;
        }
        if (ix < 0 || ix > n - 2 || iz < 0 || iz > n - 2) return false;
    }
}

// ---- shapes ----

void PhysicsShape::ComputeBounds() {
    switch (kind) {
        case ShapeKind::Sphere:
        case ShapeKind::Capsule: {
            const Vector3 r(radius, radius, radius);
            bounds.SetMinMax(Vector3::Min(p0, p1) - r, Vector3::Max(p0, p1) + r);
            break;
        }
        case ShapeKind::Box: {
            Vector3 e;
            for (int i = 0; i < 3; ++i)
                e[i] = std::fabs(axis[0][i]) * half.x + std::fabs(axis[1][i]) * half.y +
                       std::fabs(axis[2][i]) * half.z;
            bounds.center = center;
            bounds.extents = e;
            break;
        }
        case ShapeKind::Terrain:
            bounds.SetMinMax(field.origin + Vector3(0, field.minHeight, 0),
                             field.origin + Vector3(field.sizeX, field.maxHeight, field.sizeZ));
            break;
    }
}

void PlaceShape(const PhysicsShape& local, const Vector3& p, const Quaternion& q, PhysicsShape& out) {
    out.kind = local.kind;
    // A centre at the frame's origin, (+0, +0, +0) to the bit, turns to +0 under a finite q (t =
    // 2 u x (+0) is zeros, and +0 plus a zero is +0): the world centre is p plus +0.
    const Vector3& c = local.center;
    const bool atOrigin =
        (std::bit_cast<uint32_t>(c.x) | std::bit_cast<uint32_t>(c.y) | std::bit_cast<uint32_t>(c.z)) == 0 &&
        std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
    out.center = p + (atOrigin ? Vector3() : q * c);
    out.radius = local.radius;
    if (local.kind == ShapeKind::Box) {
        for (int i = 0; i < 3; ++i)
            out.axis[i] = q * local.axis[i];
        out.half = local.half;
    } else if (local.kind == ShapeKind::Capsule) {
        const Vector3 h = q * (local.p1 - local.center);
        out.p0 = out.center - h;
        out.p1 = out.center + h;
    } else {
        out.p0 = out.p1 = out.center;
    }
    out.ComputeBounds();
}

PhysicsShape ShapeInFrame(const PhysicsShape& world, const Vector3& p, const Quaternion& q) {
    const Quaternion inv = Quaternion::Inverse(q);
    PhysicsShape local;
    local.kind = world.kind;
    local.center = inv * (world.center - p);
    local.radius = world.radius;
    local.half = world.half;
    for (int i = 0; i < 3; ++i)
        local.axis[i] = inv * world.axis[i];
    // The segment symmetric about the centre, as placing gives it back.
    const Vector3 h = inv * ((world.p1 - world.p0) * 0.5f);
    local.p0 = local.center - h;
    local.p1 = local.center + h;
    local.ComputeBounds();
    return local;
}

bool RaycastShape(const PhysicsShape& s, const Vector3& o, const Vector3& d, float maxDistance,
                  float& distance, Vector3& normal) {
    switch (s.kind) {
        case ShapeKind::Sphere: {
            float t = 0;
            if (!RaySphere(o, d, s.center, s.radius, t) || t > maxDistance) return false;
            distance = t;
            normal = (o + d * t - s.center).Normalized();
            return true;
        }
        case ShapeKind::Capsule: {
            if ((ClosestOnSegment(s.p0, s.p1, o) - o).SqrMagnitude() <= s.radius * s.radius) return false;
            float best = kInf;
            Vector3 bestN;
            const Vector3 ab = s.p1 - s.p0;
            const float l2 = ab.SqrMagnitude();
            if (l2 > 1e-12f) {
                const Vector3 m = o - s.p0;
                const Vector3 dp = d - ab * (Vector3::Dot(d, ab) / l2);
                const Vector3 mp = m - ab * (Vector3::Dot(m, ab) / l2);
                const float a = dp.SqrMagnitude(), b = Vector3::Dot(mp, dp),
                            c = mp.SqrMagnitude() - s.radius * s.radius;
                const float disc = b * b - a * c;
                if (a > 1e-12f && disc >= 0) {
                    const float t = (-b - std::sqrt(disc)) / a;
                    const float u = Vector3::Dot(m + d * t, ab) / l2;
                    if (t >= 0 && u >= 0 && u <= 1) {
                        best = t;
                        bestN = (mp + dp * t).Normalized();
                    }
                }
            }
            for (const Vector3& c : {s.p0, s.p1}) {
                float t = 0;
                if (RaySphere(o, d, c, s.radius, t) && t < best) {
                    best = t;
                    bestN = (o + d * t - c).Normalized();
                }
            }
            if (best > maxDistance) return false;
            distance = best;
            normal = bestN;
            return true;
        }
        case ShapeKind::Box: {
            const Vector3 rel = o - s.center;
            float tmin = -kInf, tmax = kInf;
            int axis = -1;
            float sign = 1;
            bool inside = true;
            for (int i = 0; i < 3; ++i) {
                const float lo = Vector3::Dot(rel, s.axis[i]), ld = Vector3::Dot(d, s.axis[i]);
                if (std::fabs(lo) > s.half[i]) inside = false;
                if (std::fabs(ld) < 1e-12f) {
                    if (std::fabs(lo) > s.half[i]) return false;
                    continue;
                }
                float ta = (-s.half[i] - lo) / ld, tb = (s.half[i] - lo) / ld;
                float sg = -1;  // entering through the -axis face
                if (ta > tb) {
                    std::swap(ta, tb);
                    sg = 1;
                }
                if (ta > tmin) {
                    tmin = ta;
                    axis = i;
                    sign = sg;
                }
                tmax = std::min(tmax, tb);
                if (tmin > tmax) return false;
            }
            if (inside || axis < 0 || tmin < 0 || tmin > maxDistance) return false;
            distance = tmin;
            normal = s.axis[axis] * sign;
            return true;
        }
        case ShapeKind::Terrain:
            return s.field.Raycast(o, d, maxDistance, distance, normal);
    }
    return false;
}

Vector3 ClosestPointOnShape(const PhysicsShape& s, const Vector3& p) {
    switch (s.kind) {
        case ShapeKind::Sphere:
        case ShapeKind::Capsule: {
            const Vector3 q = ClosestOnSegment(s.p0, s.p1, p);
            const Vector3 d = p - q;
            if (d.SqrMagnitude() <= s.radius * s.radius) return p;
            return q + d.Normalized() * s.radius;
        }
        case ShapeKind::Box: {
            const Vector3 rel = p - s.center;
            Vector3 out = s.center;
            for (int i = 0; i < 3; ++i)
                out += s.axis[i] * Clampf(Vector3::Dot(rel, s.axis[i]), -s.half[i], s.half[i]);
            return out;
        }
        case ShapeKind::Terrain: {
            if (!IsFinite(p)) return p;
            const float x = Clampf(p.x, s.field.origin.x, s.field.origin.x + s.field.sizeX);
            const float z = Clampf(p.z, s.field.origin.z, s.field.origin.z + s.field.sizeZ);
            return {x, s.field.origin.y + s.field.HeightAt(x, z), z};
        }
    }
    return p;
}

void CollideShapes(const PhysicsShape& a, const PhysicsShape& b, float margin, std::vector<ShapeContact>& out,
                   const Vector3& sweep) {
    // Shape pairs computed the other way round: flip the normal and move the point to b's surface.
    auto flipped = [&](const PhysicsShape& first, const PhysicsShape& second) {
        const size_t from = out.size();
        CollideShapes(first, second, margin, out, -sweep);
        for (size_t i = from; i < out.size(); ++i) {
            out[i].point += out[i].normal * out[i].separation;
            out[i].normal = -out[i].normal;
        }
    };
    if (a.IsRound()) {
        switch (b.kind) {
            case ShapeKind::Sphere:
            case ShapeKind::Capsule:
                RoundRound(a, b, margin, out);
                return;
            case ShapeKind::Box:
                RoundBox(a, b, margin, out);
                return;
            case ShapeKind::Terrain:
                ForEachChainSphere(
                    a, [&](const Vector3& c) { SphereTerrain(c, a.radius, b.field, margin, sweep, out); });
                return;
        }
    }
    if (a.kind == ShapeKind::Box) {
        if (b.IsRound()) {
            // The round shape against the box (its sweep plays no part), turned round.
            RoundBox<true>(b, a, margin, out);
            return;
        }
        Vector3 corners[8];
        BoxCorners(a, corners);
        if (b.kind == ShapeKind::Terrain) {
            for (const Vector3& c : corners)
                SphereTerrain(c, 0, b.field, margin, sweep, out);
            return;
        }
        // Box against box: a's corners in b, then b's corners in a.
        const BoxFrame frameB(b);
        for (const Vector3& c : corners)
            frameB.Sphere(c, 0, margin, out);
        BoxCorners(b, corners);
        const BoxFrame frameA(a);
        for (const Vector3& c : corners)
            frameA.Sphere<true>(c, 0, margin, out);
        return;
    }
    // a is a heightfield.
    if (b.kind != ShapeKind::Terrain) flipped(b, a);
}

bool ShapesOverlap(const PhysicsShape& a, const PhysicsShape& b) {
    if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) return BoxesOverlap(a, b);
    // The contacts CollideShapes would find, taken piece by piece (each chain sphere or box corner
    // on its own) so the answer comes with the first that touches. A contact's separation is
    // final once found, and the pair order only moves points and turns normals.
    constexpr float kMargin = 1e-6f;
    thread_local std::vector<ShapeContact> contacts;
    auto touches = [](const std::vector<ShapeContact>& found) {
        for (const ShapeContact& c : found)
            if (c.separation <= 0) return true;
        return false;
    };
    const PhysicsShape* p = &a;
    const PhysicsShape* q = &b;
    if ((!p->IsRound() && q->IsRound()) || (p->kind == ShapeKind::Terrain && q->kind == ShapeKind::Box))
        std::swap(p, q);
    contacts.clear();
    if (p->IsRound() && q->IsRound()) {
        RoundRound(*p, *q, kMargin, contacts);
        return touches(contacts);
    }
    if (p->IsRound()) {
        const float r = p->radius;
        return AnyChainSphere(*p, [&](const Vector3& c) {
            contacts.clear();
            if (q->kind == ShapeKind::Box) {
                SphereBox(c, r, *q, kMargin, contacts);
            } else {
                SphereTerrain(c, r, q->field, kMargin, Vector3(), contacts);
            }
            return touches(contacts);
        });
    }
    if (p->kind == ShapeKind::Box && q->kind == ShapeKind::Terrain) {
        Vector3 corners[8];
        BoxCorners(*p, corners);
        for (const Vector3& c : corners) {
            contacts.clear();
            SphereTerrain(c, 0, q->field, kMargin, Vector3(), contacts);
            if (touches(contacts)) return true;
        }
    }
    return false;  // two heightfields never touch
}

namespace {

// The shape moved by d.
PhysicsShape Translated(const PhysicsShape& s, const Vector3& d) {
    PhysicsShape out = s;
    out.center += d;
    out.p0 += d;
    out.p1 += d;
    out.field.origin += d;
    out.bounds.center += d;
    return out;
}

// Half the thinnest size of the shape, metres (a heightfield is a surface: none of its own).
float Thickness(const PhysicsShape& s) {
    switch (s.kind) {
        case ShapeKind::Sphere:
        case ShapeKind::Capsule:
            return s.radius;
        case ShapeKind::Box:
            return std::min(s.half.x, std::min(s.half.y, s.half.z));
        case ShapeKind::Terrain:
            return 0;
    }
    return 0;
}

}  // namespace

bool PassesThrough(const PhysicsShape& a, const Vector3& sweep, const PhysicsShape& b) {
    constexpr int kMaxSamples = 4096;
    const float travel = sweep.Magnitude();
    if (!(travel > 0) || !std::isfinite(travel)) return false;
    Bounds path = a.bounds;
    path.Encapsulate(Translated(a, sweep).bounds);
    if (!path.Intersects(b.bounds)) return false;
    if (ShapesOverlap(a, b) || ShapesOverlap(Translated(a, sweep), b)) return false;
    const float spacing = std::max(Thickness(a) + Thickness(b), travel / float(kMaxSamples));
    if (!(spacing > 0)) return false;
    const int samples = int(std::ceil(travel / spacing));
    for (int i = 1; i < samples; ++i)
        if (ShapesOverlap(Translated(a, sweep * (float(i) / float(samples))), b)) return true;
    return false;
}

}  // namespace engine::phys
