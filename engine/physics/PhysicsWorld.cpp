#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>
#include <type_traits>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "engine/base/Prefetch.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/WheelCollider.hpp"

namespace engine {
namespace {

constexpr float kContactOffset = 0.02f;     // metres: contacts are gathered while surfaces are this close
constexpr float kTouchDistance = 0.01f;     // metres: a contact this close counts as touching for callbacks
constexpr float kSlop = 0.005f;             // metres of overlap left uncorrected
constexpr float kBaumgarte = 0.2f;          // share of the overlap removed per step
constexpr float kMaxDepenetration = 10.0f;  // m/s: fastest push out of an overlap
constexpr float kSleepSpeed = 0.05f;        // m/s and rad/s below which a body counts as still
constexpr int kSleepSteps = 25;             // still steps before a body sleeps (0.5 s at 50 Hz)
constexpr int kLeafSize = 4;                // colliders per leaf of the static tree
constexpr size_t kMaxPending = 16;          // new static colliders kept out of the tree at most
constexpr float kMinSlipSpeed = 0.1f;       // m/s: slip ratios divide by at least this
constexpr float kNearMargin = 2.0f;  // metres a moving collider's static neighbourhood reaches past its box

using phys::Matrix3;

bool SameRotation(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

bool RayBox(const Vector3& o, const Vector3& invD, const Vector3& lo, const Vector3& hi, float maxDistance) {
    float t0 = 0, t1 = maxDistance;
    for (int i = 0; i < 3; ++i) {
        if (std::isinf(invD[i])) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float ta = (lo[i] - o[i]) * invD[i], tb = (hi[i] - o[i]) * invD[i];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

bool RayBox(const Vector3& o, const Vector3& invD, const Bounds& b, float maxDistance) {
    return RayBox(o, invD, b.min(), b.max(), maxDistance);
}

// RayBox's test along x alone: true when it already tells the ray misses b (most of the moving
// colliders a short ray passes by).
inline bool MissesAlongX(const Vector3& o, const Vector3& invD, const Bounds& b, float maxDistance) {
    const float lo = b.center.x - b.extents.x, hi = b.center.x + b.extents.x;
    if (std::isinf(invD.x)) return o.x < lo || o.x > hi;
    float ta = (lo - o.x) * invD.x, tb = (hi - o.x) * invD.x;
    if (ta > tb) std::swap(ta, tb);
    return std::max(0.0f, ta) > std::min(maxDistance, tb);
}

Vector3 InverseDirection(const Vector3& d) {
    auto inv = [](float v) { return v != 0 ? 1.0f / v : std::numeric_limits<float>::infinity(); };
    return {inv(d.x), inv(d.y), inv(d.z)};
}

// The box of b grown by amount on every side.
PhysicsWorld::Box Grown(const Bounds& b, float amount) {
    const Vector3 e = b.extents + Vector3(amount, amount, amount);
    return {b.center - e, b.center + e};
}

PhysicsWorld::Box BoxOf(const Bounds& b) {
    return {b.min(), b.max()};
}

// Box::Intersects without a branch per axis: the low corner against b's high one and the high
// corner against b's low one, three lanes at a time (a NaN corner meets nothing either way).
inline bool Meets(const PhysicsWorld::Box& a, const PhysicsWorld::Box& b) {
    static_assert(sizeof(PhysicsWorld::Box) == 6 * sizeof(float));
#if defined(__SSE2__)
    // Lanes lo.x lo.y lo.z hi.x and lo.z hi.x hi.y hi.z of each box.
    const __m128 aLow = _mm_loadu_ps(&a.lo.x), aHigh = _mm_loadu_ps(&a.lo.z);
    const __m128 bLow = _mm_loadu_ps(&b.lo.x), bHigh = _mm_loadu_ps(&b.lo.z);
    // a.lo <= b.hi in lanes 0..2 (b's high corner moved down a lane), a.hi >= b.lo in lanes 1..3.
    const __m128 bHighDown = _mm_shuffle_ps(bHigh, bHigh, _MM_SHUFFLE(3, 3, 2, 1));
    const __m128 bLowUp = _mm_shuffle_ps(bLow, bLow, _MM_SHUFFLE(2, 1, 0, 0));
    const int low = _mm_movemask_ps(_mm_cmple_ps(aLow, bHighDown)) | 8;
    const int high = _mm_movemask_ps(_mm_cmpge_ps(aHigh, bLowUp)) | 1;
    return (low & high) == 15;
#else
    return (a.lo.x <= b.hi.x) & (a.hi.x >= b.lo.x) & (a.lo.y <= b.hi.y) & (a.hi.y >= b.lo.y) &
           (a.lo.z <= b.hi.z) & (a.hi.z >= b.lo.z);
#endif
}

// Orders codes by their bits from shift up (width bits), least significant byte first: a byte all
// codes share takes no pass. scratch is the other half.
void RadixSort(std::vector<uint64_t>& codes, std::vector<uint64_t>& scratch, int shift, int width) {
    const size_t n = codes.size();
    if (n < 2) return;
    scratch.resize(n);
    uint64_t* src = codes.data();
    uint64_t* dst = scratch.data();
    for (int bit = shift; bit < shift + width; bit += 8) {
        uint32_t count[256] = {};
        for (size_t i = 0; i < n; ++i)
            ++count[(src[i] >> bit) & 255];
        if (count[(src[0] >> bit) & 255] == n) continue;
        uint32_t sum = 0;
        for (uint32_t& c : count) {
            const uint32_t here = c;
            c = sum;
            sum += here;
        }
        for (size_t i = 0; i < n; ++i)
            dst[count[(src[i] >> bit) & 255]++] = src[i];
        std::swap(src, dst);
    }
    if (src != codes.data()) codes.swap(scratch);
}

// Box b lies within lo..hi.
bool Inside(const PhysicsWorld::Box& b, const Vector3& lo, const Vector3& hi) {
    return b.lo.x >= lo.x && b.lo.y >= lo.y && b.lo.z >= lo.z && b.hi.x <= hi.x && b.hi.y <= hi.y &&
           b.hi.z <= hi.z;
}

constexpr float kInf = std::numeric_limits<float>::infinity();
const PhysicsWorld::Box kEmptyBox{{kInf, kInf, kInf}, {-kInf, -kInf, -kInf}};

uint32_t LayerBit(const Collider* c) {
    return 1u << unsigned(c->GetGameObject()->GetLayer());
}

bool IsDynamic(const Rigidbody* rb) {
    return rb && !rb->GetIsKinematic();
}

// Every live, awoken component of the object whose type has a contact or trigger hook of its own
// (the others' hooks do nothing).
void Receivers(GameObject* go, std::vector<Ref<Component>>& out) {
    if (!go) return;
    for (const auto& c : go->Components())
        if ((c->CallbackMask() & Component::CB_CONTACTS) && !c->IsDestroying() && c->HasAwoken())
            out.emplace_back(c.get());
}

Vector3 AnyPerpendicular(const Vector3& n) {
    const Vector3 a = std::fabs(n.x) < 0.57f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    return Vector3::Cross(n, a).Normalized();
}

// Four floats in one register, the fourth always 0: each lane takes the very operations the
// scalar code would, so the results keep their bits while a row's three axes go at once.
using Lanes = float __attribute__((vector_size(16)));

Lanes ToLanes(const Vector3& v) {
    return Lanes{v.x, v.y, v.z, 0.0f};
}

Vector3 FromLanes(Lanes v) {
    return {v[0], v[1], v[2]};
}

// Vector3::Cross lane by lane.
Lanes Cross(Lanes a, Lanes b) {
    const Lanes a1 = __builtin_shufflevector(a, a, 1, 2, 0, 3),
                b2 = __builtin_shufflevector(b, b, 2, 0, 1, 3);
    const Lanes a2 = __builtin_shufflevector(a, a, 2, 0, 1, 3),
                b1 = __builtin_shufflevector(b, b, 1, 2, 0, 3);
    return a1 * b2 - a2 * b1;
}

// Vector3::Dot's sum of the first three lanes.
float Sum3(Lanes p) {
    return p[0] + p[1] + p[2];
}

// Matrix3 times a vector, the matrix given by its columns.
Lanes Times(const Lanes m[3], Lanes v) {
    return m[0] * v[0] + m[1] * v[1] + m[2] * v[2];
}

// phys::RotatedDiagonal(q, d), R diag(d) R^T, with R's columns the rotated axes, in lanes.
Matrix3 RotatedDiagonal(const Quaternion& q, const Vector3& d) {
    const Lanes u{q.x, q.y, q.z, 0.0f};
    // q * v as Quaternion's operator* takes it: v + w t + u × t with t = 2 u × v.
    auto rotate = [&](Lanes v) {
        const Lanes t = Cross(u, v) * 2.0f;
        return v + t * q.w + Cross(u, t);
    };
    const Lanes r[3] = {rotate(Lanes{1, 0, 0, 0}), rotate(Lanes{0, 1, 0, 0}), rotate(Lanes{0, 0, 1, 0})};
    const Lanes rd[3] = {Times(r, Lanes{d.x, 0, 0, 0}), Times(r, Lanes{0, d.y, 0, 0}),
                         Times(r, Lanes{0, 0, d.z, 0})};
    auto column = [&](int j) { return FromLanes(Times(rd, Lanes{r[0][j], r[1][j], r[2][j], 0})); };
    return {column(0), column(1), column(2)};
}

// Whether each of the four lanes has a magnitude of at most limit (a NaN lane has none).
bool AllWithin(Lanes v, float limit) {
#if defined(__SSE2__)
    const __m128 magnitude = _mm_andnot_ps(_mm_set1_ps(-0.0f), __m128(v));
    return _mm_movemask_ps(_mm_cmple_ps(magnitude, _mm_set1_ps(limit))) == 15;
#else
    return std::fabs(v[0]) <= limit && std::fabs(v[1]) <= limit && std::fabs(v[2]) <= limit &&
           std::fabs(v[3]) <= limit;
#endif
}

Lanes QuaternionLanes(const Quaternion& q) {
    return Lanes{q.x, q.y, q.z, q.w};
}

bool IsFinite(const Quaternion& q) {
    return AllWithin(QuaternionLanes(q), std::numeric_limits<float>::max());
}

// Stores a pose as the transform's write loads it right after: x and y with one 8-byte store, z
// with another, the rotation with one 16-byte store (a load that spans several smaller stores
// cannot take their data from the store buffer, and waits for them to reach the cache).
void StorePose(const Vector3& p, const Quaternion& q, Vector3& position, Quaternion& rotation) {
    static_assert(sizeof(Vector3) == 3 * sizeof(float) && sizeof(Quaternion) == sizeof(Lanes));
    const Lanes pl = ToLanes(p);
    const Lanes ql = QuaternionLanes(q);
    std::memcpy(static_cast<void*>(&position), &pl, 2 * sizeof(float));
    std::memcpy(&position.z, &p.z, sizeof(float));
    std::memcpy(static_cast<void*>(&rotation), &ql, sizeof ql);
}

// The three components' bits all clear: (+0, +0, +0).
bool IsPositiveZero(const Vector3& v) {
    return (std::bit_cast<uint32_t>(v.x) | std::bit_cast<uint32_t>(v.y) | std::bit_cast<uint32_t>(v.z)) == 0;
}

// Whether the centre of mass c of a body with transform t read at pose pos, rot lies at
// Quaternion::Inverse(rot) * (t->TransformPoint(c) - pos) = (+0, +0, +0) to the bit, told without
// the world matrix: c is the origin (+0 or -0 each) of a root transform whose local position is
// pos, finite, and whose rotation and scale, and rot, are bounded. The world matrix is then the
// local pose's, its turn-and-scale entries are finite (rotation lanes at most 2, scale at most
// 1e30), so times c they give zeros and TransformPoint gives the translation, pos, of which pos
// leaves +0 (a zero plus pos is pos; any zero less itself is +0). The inverse of a bounded rot is
// finite (identity, or lanes at most 2 over a norm above 1e-20), and a finite rotation takes +0 to
// +0 (t = 2 u x (+0) is zeros, and +0 plus a zero is +0).
bool ComAtRootOrigin(const Transform* t, const Vector3& c, const Vector3& pos, const Quaternion& rot) {
    if (t->GetParent() || c.x != 0 || c.y != 0 || c.z != 0) return false;
    if (std::memcmp(&t->GetLocalPosition(), &pos, sizeof pos) != 0) return false;
    return AllWithin(ToLanes(pos), std::numeric_limits<float>::max()) && AllWithin(QuaternionLanes(rot), 2) &&
           AllWithin(QuaternionLanes(t->GetLocalRotation()), 2) &&
           AllWithin(ToLanes(t->GetLocalScale()), 1e30f);
}

// p + q - r, each summed over its first three lanes in Vector3::Dot's order: the three sums go
// side by side in the lanes of the columns.
float SumSumDiff(Lanes p, Lanes q, Lanes r) {
    const Lanes pq01 = __builtin_shufflevector(p, q, 0, 4, 1, 5);  // p0 q0 p1 q1
    const Lanes pq2 = __builtin_shufflevector(p, q, 2, 6, 3, 7);   // p2 q2 - -
    const Lanes x = __builtin_shufflevector(pq01, r, 0, 1, 4, 4);
    const Lanes y = __builtin_shufflevector(pq01, r, 2, 3, 5, 5);
    const Lanes z = __builtin_shufflevector(pq2, r, 0, 1, 6, 6);
    const Lanes sums = x + y + z;
    return sums[0] + sums[1] - sums[2];
}

// The rows placed in a pass's blocks of the row store.
template <class Row, class Block>
Row* RowsAt(Block* blocks) {
    return std::launder(reinterpret_cast<Row*>(blocks));
}

// Mathf::Clamp(v, lo, hi), that is v < lo ? lo : (v > hi ? hi : v), without a branch when lo > hi
// is false: minss gives u = hi < v ? hi : v (v > hi ? hi : v), maxss then lo > u ? lo : u. When v < lo,
// u is v (hi < v < lo cannot be), so lo; otherwise lo > u is false (u is v, not below lo, or hi,
// not below lo), so u. Every NaN case falls the same way, compares being false.
[[gnu::always_inline]] inline float ClampOrdered(float v, float lo, float hi) {
    return _mm_cvtss_f32(_mm_max_ss(_mm_set_ss(lo), _mm_min_ss(_mm_set_ss(hi), _mm_set_ss(v))));
}

// std::max(0.0f, v) without a branch: 0 < v ? v : 0, which is maxss's v > 0 ? v : 0.
[[gnu::always_inline]] inline float AtLeastZero(float v) {
    return _mm_cvtss_f32(_mm_max_ss(_mm_set_ss(v), _mm_setzero_ps()));
}

// One contact row in a pass: speed(r, d) is the speed along the row's direction d, push(r, d, l)
// applies an impulse l along it. (Branches, not minss/maxss: a row taken alone waits on each
// clamp's result either way, and the predicted branch costs less.)
template <class Row, class SpeedFn, class PushFn>
[[gnu::always_inline]] inline void SolveRow(Row& r, float friction, SpeedFn&& speed, PushFn&& push) {
    // Friction within the cone of the current normal impulse.
    const float limit = friction * r.ln;
    float old = r.lt1;
    r.lt1 = Mathf::Clamp(r.lt1 - speed(r, 1) * r.mass[1], -limit, limit);
    push(r, 1, r.lt1 - old);
    old = r.lt2;
    r.lt2 = Mathf::Clamp(r.lt2 - speed(r, 2) * r.mass[2], -limit, limit);
    push(r, 2, r.lt2 - old);
    // Normal: no approach beyond the target speed, never pulling.
    old = r.ln;
    r.ln = std::max(0.0f, r.ln + (r.target - speed(r, 0)) * r.mass[0]);
    push(r, 0, r.ln - old);
}

// One pass over the rows of a pair whose other side is still (its velocities +0 in every lane):
// the moving side's velocities in locals, its rows taken one at a time (kA: the moving side is a).
// The operations are the full rows' with the still side's terms being the signed zeros the rows
// keep, so the results keep their bits.
template <bool MovingA, class Row>
struct SideChain {
    static constexpr bool kA = MovingA;
    Lanes v, w;  // the moving side's velocities
    float im;    // its inverse mass

    // The speed along direction d of row r: the moving side's linear and angular terms summed
    // side by side.
    [[gnu::always_inline]] float Speed(const Row& r, int d) const {
        const Lanes lin = (kA ? v : Lanes{} - v) * r.dir[d], ang = w * r.cross[d];
        const Lanes low = __builtin_shufflevector(lin, ang, 0, 4, 1, 5);   // l0 a0 l1 a1
        const Lanes high = __builtin_shufflevector(lin, ang, 2, 6, 3, 7);  // l2 a2 - -
        const Lanes sums = low + __builtin_shufflevector(low, low, 2, 3, 2, 3) + high;
        return kA ? sums[0] + sums[1] - r.still[d] : sums[0] + r.still[d] - sums[1];
    }
    [[gnu::always_inline]] void Push(const Row& r, int d, float l) {
        if constexpr (kA) {
            v += r.dir[d] * (l * im);
            w += r.turn[d] * l;
        } else {
            v -= r.dir[d] * (l * im);
            w -= r.turn[d] * l;
        }
    }
    [[gnu::always_inline]] void Step(Row& r) {
        SolveRow(
            r, r.friction, [this](const Row& x, int d) { return Speed(x, d); },
            [this](const Row& x, int d, float l) { Push(x, d, l); });
    }
};

// One row each of N chains of distinct moving sides, as N Steps would take them: each chain goes
// through the very operations of its Step, in their order, but the chains' operations are
// interleaved in the code, so that the processor overlaps their dependent chains of operations.
// (A chain whose friction limit is below zero is clamped as Mathf::Clamp would with lo > hi:
// those rows take the Steps one after another.)
template <int N, class Chain, class Row>
[[gnu::always_inline]] inline void StepTogether(Chain (&c)[N], Row* const (&r)[N]) {
    float limit[N], speed[N], impulse[N];
    bool ordered = true;
#pragma GCC unroll 8
    for (int i = 0; i < N; ++i) {
        limit[i] = r[i]->friction * r[i]->ln;
        ordered = ordered & !(limit[i] < 0);
    }
    if (!ordered) [[unlikely]] {
        for (int i = 0; i < N; ++i)
            c[i].Step(*r[i]);
        return;
    }
    // Friction within the cone of the current normal impulse, along t1 and then t2.
    auto friction = [&](int d, float Row::*l) {
#pragma GCC unroll 8
        for (int i = 0; i < N; ++i)
            speed[i] = c[i].Speed(*r[i], d);
#pragma GCC unroll 8
        for (int i = 0; i < N; ++i) {
            const float old = r[i]->*l;
            r[i]->*l = ClampOrdered(old - speed[i] * r[i]->mass[d], -limit[i], limit[i]);
            impulse[i] = r[i]->*l - old;
        }
#pragma GCC unroll 8
        for (int i = 0; i < N; ++i)
            c[i].Push(*r[i], d, impulse[i]);
    };
    friction(1, &Row::lt1);
    friction(2, &Row::lt2);
    // Normal: no approach beyond the target speed, never pulling.
#pragma GCC unroll 8
    for (int i = 0; i < N; ++i)
        speed[i] = c[i].Speed(*r[i], 0);
#pragma GCC unroll 8
    for (int i = 0; i < N; ++i) {
        const float old = r[i]->ln;
        r[i]->ln = AtLeastZero(old + (r[i]->target - speed[i]) * r[i]->mass[0]);
        impulse[i] = r[i]->ln - old;
    }
#pragma GCC unroll 8
    for (int i = 0; i < N; ++i)
        c[i].Push(*r[i], 0, impulse[i]);
}

}  // namespace

// A solver body as the passes touch it.
struct PhysicsWorld::SolverBody {
    Lanes lv{}, lw{};   // linear and angular velocities in lanes (the passes change these)
    float invMass = 0;  // 1/kg (0: immovable)
};

// What only the set-up reads of a solver body: its state as the solve starts.
struct PhysicsWorld::SolverSetup {
    Rigidbody* rb = nullptr;  // none for the stand-in of every side without a body
    Lanes v{}, w{};           // linear velocity, m/s, and angular velocity, rad/s
    Lanes com{};              // world centre of mass
    Lanes invI[3] = {};       // inverse inertia's columns, world axes
    bool still = true;        // cannot move and has no velocity: invMass, v, w and invI all +0
};

// One contact as the solver passes read it. Per direction (normal, t1, t2): r × d for each side,
// and the inverse inertia times it, so a pass reads speeds along d and applies impulses along d
// with dot products and scaled adds.
struct PhysicsWorld::SolverRows {
    Lanes dir[3];                // the directions
    Lanes crossA[3], crossB[3];  // r × d
    Lanes turnA[3], turnB[3];    // inverse inertia times r × d
    float mass[3];               // effective masses, kg
    float target;                // wanted normal speed after the solve, m/s
    float ln, lt1, lt2;          // accumulated impulses, N·s (the contact's, while solving)
};

// One contact of a pair whose other side is still, with only the moving side's lanes: the still
// side's velocities are +0 in every lane, so its term of a speed is a signed zero, kept per
// direction so that the speeds keep the bits of the full rows'.
struct PhysicsWorld::SolverSideRows {
    Lanes dir[3];        // the directions
    Lanes cross[3];      // r × d, the moving side's
    Lanes turn[3];       // its inverse inertia times r × d
    float mass[3];       // effective masses, kg
    float target;        // wanted normal speed after the solve, m/s
    float ln, lt1, lt2;  // accumulated impulses, N·s
    float still[3];      // the still side's term of the speed along each direction (+0 or -0)
    float friction;      // the pair's combined friction
};

// Storage for the step's rows, both kinds, pass after pass.
struct alignas(16) PhysicsWorld::SolverRowBlock {
    float lanes[4];
};

// A solved pair as the passes take it: its sides, its rows and which sides move.
struct PhysicsWorld::SolverPass {
    enum Kind { Both, AFull, BFull, ASide, BSide };  // both move; a or b alone, full or side rows
    int a = 0, b = 0;                                // solver bodies
    SolverRowBlock* rows = nullptr;                  // its rows, SolverRows or SolverSideRows by kind
    size_t first = 0;                                // its first contact
    size_t count = 0;                                // its contacts
    float friction = 0;                              // combined friction
    int iterations = 1;                              // passes it takes part in
    Kind kind = Both;
    int island = 0;  // the group of pairs linked by their moving sides
};

struct PhysicsWorld::SolverContact {
    Vector3 point;                   // world contact point
    Vector3 normal;                  // from b towards a
    float separation = 0;            // metres
    Vector3 t1, t2;                  // friction directions
    float ln = 0, lt1 = 0, lt2 = 0;  // accumulated impulses, N·s
};

struct PhysicsWorld::Manifold {
    Collider* a = nullptr;       // lower registration id
    Collider* b = nullptr;       // higher registration id
    PairKey key;                 // their registration ids
    Rigidbody* bodyA = nullptr;  // their bodies, if any
    Rigidbody* bodyB = nullptr;
    int ia = -1, ib = -1;        // solver body indices, -1 when immovable without velocity
    size_t first = 0;            // first contact in the step's contact list
    size_t count = 0;            // number of contacts
    float friction = 0;          // combined dynamic friction
    float staticFriction = 0;    // combined static friction
    float restitution = 0;       // combined bounciness
    Vector3 va, vb;              // linear velocities of the bodies before the solve, m/s
    int iterations = 1;          // solver passes this pair takes part in
    bool solve = false;          // at least one side moves
    bool touching = false;       // reported to callbacks
    PairState* state = nullptr;  // the pair's state from earlier steps, if any
};

struct PhysicsWorld::Event {
    enum class Kind { Enter, Stay, Exit };
    PairKey key;                  // pair order
    Kind kind = Kind::Enter;      // which callback
    bool trigger = false;         // trigger or contact callback
    Ref<Collider> a, b;           // the pair
    bool toA = true, toB = true;  // sides that hear it
    Collision forA, forB;         // contact callbacks: what each side receives
    // A touching pair's contact lists are filled only for a side that hears the callback, from
    // the step's contacts first..first+count between colliders ca and cb (a and b as the step
    // found them); pendingA and pendingB say which lists still wait.
    bool pendingA = false, pendingB = false;
    size_t first = 0, count = 0;
    Collider *ca = nullptr, *cb = nullptr;
};

// ---- lifetime and registration ----

PhysicsWorld::PhysicsWorld(Runtime& runtime) : mRuntime(runtime) {
    mHookId = runtime.AddHook(Runtime::Hook::PhysicsStep, [this] { Step(Time::FixedDeltaTime()); });
}

PhysicsWorld::~PhysicsWorld() {
    mRuntime.RemoveHook(mHookId);
    for (Collider* c : mColliders)
        c->mWorld = nullptr;
    for (Rigidbody* rb : mBodies) {
        rb->mWorld = nullptr;
        rb->mOwnColliders.clear();
    }
    for (WheelCollider* w : mWheels)
        w->mWorld = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    Runtime* rt = Runtime::Current();
    return rt ? &rt->Service<PhysicsWorld>() : nullptr;
}

PhysicsWorld* PhysicsWorld::Existing() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->FindService<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::AttachCollider(Collider* c, const Rigidbody* removing) {
    Rigidbody* found = nullptr;
    for (GameObject* go = c->GetGameObject(); go && !found; go = go->GetParent()) {
        for (Rigidbody* rb : go->GetComponents<Rigidbody>()) {
            if (rb != removing && rb->mWorld == this) {
                found = rb;
                break;
            }
        }
    }
    if (found == c->mBody) return;
    if (c->mLocalBody) RebuildFromTransform(c);
    if (c->mBody) c->mBody->mMassDirty = true;
    if (found) found->mMassDirty = true;
    if (!c->mBody) LeaveStaticTree(c);
    if (c->mBody) std::erase(c->mBody->mOwnColliders, c);
    if (found) {
        // Registration order, as in mColliders.
        auto& own = found->mOwnColliders;
        const auto at = std::find_if(own.begin(), own.end(),
                                     [c](const Collider* o) { return o->mWorldId > c->mWorldId; });
        own.insert(at, c);
    }
    c->mBody = found;
    c->mWithMoving = found || c->mMovesAlone;
    if (c->mShapeValid && !c->mMovesAlone) {
        if (found) {
            AddMoving(c);
        } else {
            // Static now: it waits in the pending list (usually it is about to go altogether).
            std::erase(mMoving, c);
            mMovingBitsDirty = true;
            c->mPending = true;
            c->mPendingStep = mStepCount;
            mPendingStatics.push_back(c);
        }
    }
    mSyncDirty = true;
}

void PhysicsWorld::AddMoving(Collider* c) {
    auto at = std::lower_bound(mMoving.begin(), mMoving.end(), c, [](const Collider* a, const Collider* b) {
        return a->mWorldId < b->mWorldId;
    });
    if (at == mMoving.end() || *at != c) mMoving.insert(at, c);
    mMovingBitsDirty = true;
}

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->mWorld == this) return;
    c->mWorld = this;
    c->mWorldId = mNextId++;
    c->mBody = nullptr;
    c->mTransform = c->GetTransform();
    c->mShapeValid = false;
    c->mLocalBody = nullptr;
    c->mMovesAlone = false;
    c->mWithMoving = false;
    c->mLeaf = -1;
    c->mPending = false;
    c->mNearStamp = 0;
    c->mLayerBit = LayerBit(c);
    mColliders.push_back(c);
    mColliderTransforms.push_back(c->mTransform);
    mNewColliders.push_back(c);
    AttachCollider(c, nullptr);
    mSyncDirty = true;  // its shape is built before the next query
    if (c->mBody) RefreshMass(c->mBody);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    if (c->mWorld != this) return;
    ReportRemoval(c);
    const auto at = std::find(mColliders.begin(), mColliders.end(), c);
    if (at != mColliders.end()) {
        mColliderTransforms.erase(mColliderTransforms.begin() + (at - mColliders.begin()));
        mColliders.erase(at);
    }
    std::erase(mMoving, c);
    mMovingBitsDirty = true;
    std::erase(mNewColliders, c);
    LeaveStaticTree(c);
    Rigidbody* body = c->mBody;
    if (body) std::erase(body->mOwnColliders, c);
    c->mWorld = nullptr;
    c->mBody = nullptr;
    c->mWithMoving = c->mMovesAlone;
    if (body) RefreshMass(body);
    mSyncDirty = true;
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb->mWorld == this) return;
    rb->mWorld = this;
    rb->mWorldId = mNextId++;
    rb->mTransform = rb->GetTransform();
    rb->mWritten = false;
    rb->mMassDirty = true;
    rb->mFrameValid = false;
    rb->mOwnColliders.clear();
    mBodies.push_back(rb);
    mBodiesDirty = true;
    for (Collider* c : rb->GetGameObject()->GetComponentsInChildren<Collider>(true))
        if (c->mWorld == this) AttachCollider(c, nullptr);
    for (WheelCollider* w : mWheels) {
        Rigidbody* found = nullptr;
        for (GameObject* go = w->GetGameObject(); go && !found; go = go->GetParent())
            for (Rigidbody* b : go->GetComponents<Rigidbody>())
                if (b->mWorld == this) {
                    found = b;
                    break;
                }
        w->mBody = found;
    }
    RefreshMass(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    if (rb->mWorld != this) return;
    // What rests on the body's colliders may lose its support: it wakes.
    for (const auto& [key, state] : mPairs) {
        Collider* a = state.a.Get();
        Collider* b = state.b.Get();
        if (!a || !b || state.trigger) continue;
        if (a->mBody == rb) WakeTouching(b);
        if (b->mBody == rb) WakeTouching(a);
    }
    const std::vector<Collider*> own = rb->mOwnColliders;  // each leaves the list as it moves
    for (Collider* c : own)
        AttachCollider(c, rb);
    std::erase(mBodies, rb);
    mBodiesDirty = true;
    rb->mWorld = nullptr;
    for (WheelCollider* w : mWheels) {
        if (w->mBody != rb) continue;
        w->mBody = nullptr;
        for (GameObject* go = w->GetGameObject()->GetParent(); go && !w->mBody; go = go->GetParent())
            for (Rigidbody* b : go->GetComponents<Rigidbody>())
                if (b->mWorld == this) {
                    w->mBody = b;
                    break;
                }
    }
    for (Rigidbody* other : mBodies)
        if (other->mMassDirty) RefreshMass(other);
}

void PhysicsWorld::AddWheel(WheelCollider* w) {
    if (w->mWorld == this) return;
    w->mWorld = this;
    w->mBody = nullptr;
    for (GameObject* go = w->GetGameObject(); go && !w->mBody; go = go->GetParent())
        for (Rigidbody* b : go->GetComponents<Rigidbody>())
            if (b->mWorld == this) {
                w->mBody = b;
                break;
            }
    mWheels.push_back(w);
}

void PhysicsWorld::RemoveWheel(WheelCollider* w) {
    if (w->mWorld != this) return;
    std::erase(mWheels, w);
    w->mWorld = nullptr;
    w->mBody = nullptr;
    w->mGrounded = false;
}

// ---- mass properties ----

void PhysicsWorld::RefreshMass(Rigidbody* rb) {
    rb->mMassDirty = false;
    if (!rb->mAutoCenterOfMass && !rb->mAutoInertiaTensor) return;
    const Transform* t = rb->GetTransform();
    const Vector3 pos = t->GetPosition();
    const Quaternion rot = t->GetRotation();
    const Quaternion inv = Quaternion::Inverse(rot);
    struct Part {
        phys::PhysicsShape shape;
        float volume;
    };
    std::vector<Part> parts;
    float total = 0;
    for (Collider* c : rb->mOwnColliders) {
        if (c->mIsTrigger) continue;
        const float v = c->Volume();
        if (!(v > 0)) continue;
        Part p;
        c->BuildShape(p.shape);
        p.volume = v;
        total += v;
        parts.push_back(p);
    }
    if (parts.empty()) {
        if (rb->mAutoCenterOfMass) rb->mCenterOfMass = Vector3::zero();
        if (rb->mAutoInertiaTensor) {
            rb->mInertiaTensor = Vector3(1, 1, 1);
            rb->mInertiaTensorRotation = Quaternion::identity();
        }
        return;
    }
    Vector3 centroid;
    for (const Part& p : parts)
        centroid += p.shape.center * (p.volume / total);
    if (rb->mAutoCenterOfMass) rb->mCenterOfMass = t->InverseTransformPoint(centroid);
    if (!rb->mAutoInertiaTensor) return;
    const Vector3 com = t->TransformPoint(rb->mCenterOfMass);
    Matrix3 tensor = Matrix3::Zero();
    for (const Part& p : parts) {
        const float m = rb->mMass * p.volume / total;
        const phys::PhysicsShape& s = p.shape;
        Matrix3 own = Matrix3::Zero();
        if (s.kind == phys::ShapeKind::Sphere) {
            const float i = 0.4f * m * s.radius * s.radius;
            own = Matrix3::Diagonal({i, i, i});
        } else if (s.kind == phys::ShapeKind::Capsule) {
            const float r = s.radius, h = (s.p1 - s.p0).Magnitude();
            const float vc = Mathf::PI * r * r * h, vs = 4.0f / 3.0f * Mathf::PI * r * r * r;
            const float mc = m * vc / (vc + vs), ms = m - mc;
            const float axial = mc * r * r * 0.5f + ms * 0.4f * r * r;
            const float across =
                mc * (h * h / 12 + r * r / 4) + ms * (0.4f * r * r + h * h / 4 + 0.375f * h * r);
            const Vector3 u = h > 1e-6f ? (s.p1 - s.p0) / h : Vector3::up();
            own = Matrix3::Diagonal({across, across, across});
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    own.Set(i, j, own.At(i, j) + (axial - across) * u[i] * u[j]);
        } else if (s.kind == phys::ShapeKind::Box) {
            const Vector3 f = s.half * 2;
            const Vector3 d(m / 12 * (f.y * f.y + f.z * f.z), m / 12 * (f.x * f.x + f.z * f.z),
                            m / 12 * (f.x * f.x + f.y * f.y));
            for (int k = 0; k < 3; ++k)
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j)
                        own.Set(i, j, own.At(i, j) + d[k] * s.axis[k][i] * s.axis[k][j]);
        }
        tensor = tensor + own + phys::PointInertia(m, s.center - com);
    }
    // Into body axes, then principal axes.
    const Matrix3 r = Matrix3::FromRotation(inv);
    const Matrix3 body = r * tensor * r.Transposed();
    Vector3 values;
    Quaternion axes;
    phys::SymmetricEigen(body, values, axes);
    for (int i = 0; i < 3; ++i)
        values[i] = std::max(values[i], 1e-7f);
    rb->mInertiaTensor = values;
    rb->mInertiaTensorRotation = axes;
    (void)pos;
}

// ---- poses and the static tree ----

void PhysicsWorld::SyncTransforms() {
    RefreshLayers();
    SyncColliders();
    mSyncFrame = Time::FrameCount();
    mSyncStep = mStepCount;
    mSyncDirty = false;
}

void PhysicsWorld::RefreshLayers() {
    if (GameObject::LayerChanges() == mLayerChanges) return;
    mLayerChanges = GameObject::LayerChanges();
    for (Collider* c : mColliders)
        c->mLayerBit = LayerBit(c);
    mMovingBitsDirty = true;
    RefitStaticTree();
}

void PhysicsWorld::EnsureSynced() {
    SyncPoses();
    // Each step's pose read makes the moving list anew, mostly as it was: then so are the layers'.
    if (mMovingBitsDirty && mMoving == mMovingSorted && mLayerChanges == mMovingSortedLayers)
        mMovingBitsDirty = false;
    if (mMovingBitsDirty) {
        mMovingSorted = mMoving;
        mMovingSortedLayers = mLayerChanges;
        for (std::vector<Collider*>& layer : mMovingByLayer)
            layer.clear();
        mMovingLayers = 0;
        for (Collider* c : mMoving) {
            mMovingByLayer[size_t(std::countr_zero(c->mLayerBit))].push_back(c);
            mMovingLayers |= c->mLayerBit;
        }
        mMovingBitsDirty = false;
    }
}

void PhysicsWorld::SyncPoses() {
    RefreshLayers();
    if (mSyncDirty) {
        // Registrations changed: the new colliders get their shapes, the moving are re-read.
        for (Collider* c : mNewColliders) {
            SyncCollider(c);
            if (c->mBody || c->mMovesAlone) AddMoving(c);
        }
        mNewColliders.clear();
        SyncMoving();
        FinishSync();
        mSyncFrame = Time::FrameCount();
        mSyncStep = mStepCount;
        mSyncDirty = false;
    } else if (mSyncFrame != Time::FrameCount() || mSyncStep != mStepCount) {
        SyncMoving();
        mSyncFrame = Time::FrameCount();
        mSyncStep = mStepCount;
    }
}

// The collider's own shape fields are bit for bit as at the last read (a NaN one too).
bool PhysicsWorld::SameFields(const Collider* c) {
    return c->SameShapeFields();
}

bool PhysicsWorld::ShapeStale(Collider* c, bool& moved) {
    const Transform* t = c->mTransform;
    if (c->mShapeValid && t->GetPoseVersion() == c->SyncedPoseVersion() && !c->mHeightfield) {
        // Pose and scale are as at the last sync; only the collider's own size can have changed.
        moved = false;
        const Collider::ShapeFields fields = c->ReadShapeFields();
        // Bit for bit: a field that keeps its bits builds the same shape (a NaN one too).
        if (std::memcmp(fields.data(), c->mSyncedFields.data(), sizeof fields) == 0) return false;
        c->mSyncedFields = fields;
        return true;
    }
    c->mSyncedPoseVersion = t->GetPoseVersion();
    const GameObject* parent = c->GetGameObject()->GetParent();
    // A root's world pose is its local one.
    const Vector3 p = parent ? t->GetPosition() : t->GetLocalPosition();
    const Quaternion q = parent ? t->GetRotation() : t->GetLocalRotation();
    Vector3 scale = t->GetLocalScale();
    for (const GameObject* up = parent; up; up = up->GetParent())
        scale = Vector3::Scale(scale, up->GetTransform()->GetLocalScale());
    const Collider::ShapeFields fields = c->ReadShapeFields();
    moved = !c->mShapeValid || p != c->mSyncedPosition || !SameRotation(q, c->mSyncedRotation);
    const bool resized = scale != c->mSyncedScale || fields != c->mSyncedFields;
    if (!moved && !resized && !c->mHeightfield) return false;
    c->mSyncedPosition = p;
    c->mSyncedRotation = q;
    c->mSyncedScale = scale;
    c->mSyncedFields = fields;
    return true;
}

void PhysicsWorld::ReadFrame(Rigidbody* rb) {
    const Transform* t = rb->mTransform;
    const Transform* parent = t->GetParent();
    // A root's world pose is its local one.
    rb->mFramePosition = parent ? t->GetPosition() : t->GetLocalPosition();
    rb->mFrameRotation = parent ? t->GetRotation() : t->GetLocalRotation();
    Vector3 scale = t->GetLocalScale();
    bool uniform = true;
    for (const Transform* up = parent; up; up = up->GetParent()) {
        const Vector3& s = up->GetLocalScale();
        uniform = uniform && s.x == s.y && s.y == s.z;
        scale = Vector3::Scale(scale, s);
    }
    rb->mFrameScale = scale;
    rb->mFrameUniform = uniform;
    rb->mFrameVersion = t->GetPoseVersion();
    rb->mFrameValid = true;
}

bool PhysicsWorld::SyncBodyShape(Collider* c) {
    Rigidbody* rb = c->mBody;
    const Transform* t = c->mTransform;
    // A heightfield is read from its transform every time.
    if (c->mShapeValid && c->mShape.kind == phys::ShapeKind::Terrain) return false;
    // Bit for bit: a field that keeps its bits builds the same shape (a NaN one too).
    const bool sameFields = c->SameShapeFields();
    if (c->mShapeValid && sameFields && t->GetPoseVersion() == c->SyncedPoseVersion()) return true;
    const Transform* bt = rb->mTransform;
    // A root body's frame is its transform's local pose and scale, every ancestor's scale uniform
    // (there are none): ReadFrame's reading of it, read in place.
    const bool root = !bt->GetParent();
    if (!root && (!rb->mFrameValid || rb->mFrameVersion != bt->GetPoseVersion())) ReadFrame(rb);
    const Vector3& framePosition = root ? bt->GetLocalPosition() : rb->mFramePosition;
    const Quaternion& frameRotation = root ? bt->GetLocalRotation() : rb->mFrameRotation;
    const Vector3& frameScale = root ? bt->GetLocalScale() : rb->mFrameScale;
    // The transforms from the collider's up to the body's (each object has its own).
    const Transform* up = t;
    uint64_t stamp = 0;
    for (; up && up != bt; up = up->GetParent())
        stamp = std::max(stamp, up->GetLocalStamp());
    if (!up || !(root || rb->mFrameUniform)) {
        // Built from the transform from now on (at once: the kept shape says nothing of it).
        if (c->mLocalBody) {
            c->mLocalBody = nullptr;
            c->mShapeValid = false;
        }
        return false;
    }
    if (c->mLocalBody != rb || !c->mShapeValid || stamp > c->mLocalStamp || !sameFields ||
        std::memcmp(&frameScale, &c->mLocalScale, sizeof(Vector3)) != 0) {
        c->BuildShape(c->mShape);
        c->mShapeValid = true;
        c->mSyncedFields = c->ReadShapeFields();
        c->mLocalBody = nullptr;
        if (c->mShape.kind != phys::ShapeKind::Terrain) {
            c->mLocalShape = phys::ShapeInFrame(c->mShape, framePosition, frameRotation);
            c->mLocalBody = rb;
            c->mLocalStamp = stamp;
            c->mLocalScale = frameScale;
        }
    } else {
        phys::PlaceShape(c->mLocalShape, framePosition, frameRotation, c->mShape);
    }
    c->mSyncedPoseVersion = t->GetPoseVersion();
    return true;
}

void PhysicsWorld::RebuildFromTransform(Collider* c) {
    c->mLocalBody = nullptr;
    if (!c->mShapeValid) return;
    bool moved = false;
    c->mSyncedPoseVersion = ~Collider::kPoseWatched;  // never a transform's: the pose is read in full
    ShapeStale(c, moved);
    c->BuildShape(c->mShape);
}

void PhysicsWorld::SyncCollider(Collider* c) {
    if (!c->mBody || !SyncBodyShape(c)) SyncFromTransform(c);
}

void PhysicsWorld::SyncFromTransform(Collider* c) {
    bool moved = false;
    if (!ShapeStale(c, moved)) return;
    const bool wasValid = c->mShapeValid;
    const Bounds old = c->mShape.bounds;
    c->BuildShape(c->mShape);
    c->mShapeValid = true;
    if (c->mBody || c->mMovesAlone) return;
    if (c->mLeaf < 0 && !c->mPending) {
        // Waits outside the tree: most new colliders without a body move at once.
        c->mPending = true;
        c->mPendingStep = mStepCount;
        mPendingStatics.push_back(c);
    } else if (wasValid && moved) {
        // A collider without a body that moves: from now on it is one of the moving.
        LeaveStaticTree(c);
        c->mMovesAlone = true;
        c->mWithMoving = true;
    } else if (c->mLeaf >= 0 && old != c->mShape.bounds) {
        mLeafBoxes[size_t(c->mLeaf)] = BoxOf(c->mShape.bounds);
        mRefitDirty = true;
        ++mStaticStamp;
    }
}

// How many colliders ahead the scan asks for their lines and their transforms'.
constexpr size_t kScanAhead = 16;

void PhysicsWorld::SyncColliders() {
    mMoving.clear();
    mMovingBitsDirty = true;
    mNewColliders.clear();
    auto sync = [this](Collider* c, const Transform* t) {
        // Most colliders stand still: pose and fields as at the last read, nothing to do. A
        // watched static's pose version is the synced one until its transform says otherwise.
        const uint64_t synced = c->mSyncedPoseVersion;
        const bool watched = synced & Collider::kPoseWatched;
        const bool still =
            c->mShapeValid && (watched || t->GetPoseVersion() == synced) && !c->mHeightfield && SameFields(c);
        if (!still) {
            if (!c->mBody || !SyncBodyShape(c)) SyncFromTransform(c);
        } else if (!watched && !c->mWithMoving) {
            c->mSyncedPoseVersion = synced | Collider::kPoseWatched;
            t->WatchPose();
        }
        if (c->mWithMoving) mMoving.push_back(c);
    };
    // Few of the lines read stay cached from step to step: asked for ahead, they come together
    // (the collider's line of scanned fields with a subclass's shape fields in it). Most colliders
    // are watched statics, whose transforms are not read; the others' transforms are read as they
    // come (asking for them ahead would need the collider's line first).
    Collider* const* list = mColliders.data();
    const Transform* const* transforms = mColliderTransforms.data();
    const size_t count = mColliders.size();
    size_t i = 0;
    for (; i + kScanAhead < count; ++i) {
        __builtin_prefetch(&list[i + kScanAhead]->mSyncedPoseVersion);
        sync(list[i], transforms[i]);
    }
    for (; i < count; ++i)
        sync(list[i], transforms[i]);
    FinishSync();
}

void PhysicsWorld::FinishSync() {
    // Those still in place a step after they came join the tree, all at once; so do many at once.
    if (mPendingStatics.size() > kMaxPending) mStaticDirty = true;
    for (const Collider* c : mPendingStatics)
        if (c->mPendingStep < mStepCount) mStaticDirty = true;
    if (mStaticDirty) {
        RebuildStaticTree();
    } else if (mRefitDirty) {
        RefitStaticTree();
    }
}

void PhysicsWorld::SyncMoving() {
    // Most moving colliders' bodies moved: each is placed from its body's frame, reading the
    // collider's scanned fields, its transform's pose version, its kept shape and its body's frame
    // and writing its shape. Asked for ahead (the collider's lines first, then what is read
    // through it), their loads overlap.
    Collider* const* list = mMoving.data();
    const size_t count = mMoving.size();
    for (size_t i = 0; i < count; ++i) {
        Collider* c = list[i];
        if (i + kScanAhead < count) {
            const Collider* ahead = list[i + kScanAhead];
            PrefetchLines(&ahead->mBody, &ahead->mTransform + 1);
            __builtin_prefetch(&ahead->mSyncedPoseVersion);  // the scanned line, shape fields in it
            PrefetchLines(&ahead->mShape, &ahead->mShape + 1);
            PrefetchLines(&ahead->mLocalShape, &ahead->mLocalShape.field);
        }
        if (i + kScanAhead / 2 < count) {
            const Collider* ahead = list[i + kScanAhead / 2];
            ahead->mTransform->PrefetchPoseVersion();
            __builtin_prefetch(&ahead->mTransform->GetLocalPosition());
        }
        if (c->mBody && SyncBodyShape(c)) continue;
        bool moved = false;
        if (ShapeStale(c, moved)) {
            c->BuildShape(c->mShape);
            c->mShapeValid = true;
        }
    }
}

void PhysicsWorld::LeaveStaticTree(Collider* c) {
    if (c->mPending) {
        c->mPending = false;
        std::erase(mPendingStatics, c);
    }
    if (c->mLeaf < 0) return;
    ++mStaticStamp;
    mStaticLeaves[size_t(c->mLeaf)] = nullptr;
    mLeafBoxes[size_t(c->mLeaf)] = kEmptyBox;
    c->mLeaf = -1;
    mRefitDirty = true;
}

void PhysicsWorld::RebuildStaticTree() {
    ++mStaticStamp;
    mStaticDirty = false;
    mRefitDirty = false;
    mStaticLeaves.clear();
    mLeafBoxes.clear();
    mNodes.clear();
    mPendingStatics.clear();
    for (Collider* c : mColliders) {
        c->mLeaf = -1;
        c->mPending = false;
        if (!c->mBody && !c->mMovesAlone && c->mShapeValid) mStaticLeaves.push_back(c);
    }
    if (mStaticLeaves.empty()) return;
    mNodes.reserve(mStaticLeaves.size() / 2 + 8);
    BuildNode(0, int(mStaticLeaves.size()));
    mLeafBoxes.reserve(mStaticLeaves.size());
    for (size_t i = 0; i < mStaticLeaves.size(); ++i) {
        mStaticLeaves[i]->mLeaf = int(i);
        mLeafBoxes.push_back(BoxOf(mStaticLeaves[i]->mShape.bounds));
    }
    RefitStaticTree();
}

int PhysicsWorld::BuildNode(int first, int count) {
    const int index = int(mNodes.size());
    mNodes.push_back({});
    Bounds centres(mStaticLeaves[first]->mShape.bounds.center, Vector3::zero());
    for (int i = first; i < first + count; ++i)
        centres.Encapsulate(mStaticLeaves[i]->mShape.bounds.center);
    if (count <= kLeafSize) {
        mNodes[index].first = first;
        mNodes[index].count = count;
        return index;
    }
    const Vector3 size = centres.size();
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    const int half = count / 2;
    std::nth_element(mStaticLeaves.begin() + first, mStaticLeaves.begin() + first + half,
                     mStaticLeaves.begin() + first + count, [axis](const Collider* a, const Collider* b) {
                         const float ca = a->mShape.bounds.center[axis], cb = b->mShape.bounds.center[axis];
                         return ca != cb ? ca < cb : a->mWorldId < b->mWorldId;
                     });
    const int left = BuildNode(first, half);
    const int right = BuildNode(first + half, count - half);
    mNodes[index].left = left;
    mNodes[index].right = right;
    return index;
}

void PhysicsWorld::RefitStaticTree() {
    ++mStaticStamp;
    mRefitDirty = false;
    // Children always come after their parent: one backward pass sees them first.
    for (size_t n = mNodes.size(); n-- > 0;) {
        TreeNode& node = mNodes[n];
        Box box = kEmptyBox;
        uint32_t layers = 0;
        auto add = [&box](const Box& b) {
            box.lo = Vector3::Min(box.lo, b.lo);
            box.hi = Vector3::Max(box.hi, b.hi);
        };
        if (node.left < 0) {
            for (int i = node.first; i < node.first + node.count; ++i) {
                add(mLeafBoxes[size_t(i)]);
                if (const Collider* c = mStaticLeaves[size_t(i)]) layers |= c->mLayerBit;
            }
        } else {
            add(mNodes[size_t(node.left)].bounds);
            add(mNodes[size_t(node.right)].bounds);
            layers = mNodes[size_t(node.left)].layers | mNodes[size_t(node.right)].layers;
        }
        node.bounds = box;
        node.layers = layers;
    }
}

template <class F>
void PhysicsWorld::QueryTree(const Box& box, F&& fn) const {
    for (Collider* c : mPendingStatics)
        if (BoxOf(c->mShape.bounds).Intersects(box)) fn(c);
    QueryLeaves(box, fn);
}

template <class F>
void PhysicsWorld::QueryLeaves(const Box& box, F&& fn) const {
    if (mNodes.empty()) return;
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    // The boxes are tested without a branch per axis, and a node's children go on the stack
    // without a branch on whether its box meets: only the leaves that meet cost a branch.
    while (top > 0) {
        const TreeNode& node = mNodes[size_t(stack[--top])];
        const bool meets = Meets(node.bounds, box);
        if (node.left >= 0) {
            stack[top] = node.right;
            stack[top + 1] = node.left;
            top += meets ? 2 : 0;
            continue;
        }
        if (!meets) continue;
        int met[kLeafSize];
        int count = 0;
        for (int i = node.first; i < node.first + node.count; ++i) {
            met[count] = i;
            count += int(Meets(mLeafBoxes[size_t(i)], box)) & int(mStaticLeaves[size_t(i)] != nullptr);
        }
        for (int k = 0; k < count; ++k)
            fn(mStaticLeaves[size_t(met[k])]);
    }
}

template <class F>
void PhysicsWorld::RayTree(const Vector3& origin, const Vector3& dir, float maxDistance, uint32_t layers,
                           F&& fn) const {
    const Vector3 invD = InverseDirection(dir);
    for (Collider* c : mPendingStatics)
        if ((c->mLayerBit & layers) && RayBox(origin, invD, c->mShape.bounds, maxDistance))
            maxDistance = fn(c);
    if (mNodes.empty()) return;
    if (const std::vector<int>* few = FewLeaves(layers)) {
        // The leaves the walk below would reach, in its order: a ray that meets a leaf's box meets
        // those of the nodes above it too.
        // A ray along y (altitude rays) meets only boxes around its x and z, as RayBox finds too.
        const bool alongY = std::isinf(invD.x) && std::isinf(invD.z);
        for (int i : *few) {
            const Box& b = mLeafBoxes[size_t(i)];
            if (alongY && (origin.x < b.lo.x || origin.x > b.hi.x || origin.z < b.lo.z || origin.z > b.hi.z))
                continue;
            if (RayBox(origin, invD, b.lo, b.hi, maxDistance)) maxDistance = fn(mStaticLeaves[size_t(i)]);
        }
        return;
    }
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const TreeNode& node = mNodes[stack[--top]];
        if (!(node.layers & layers) || node.bounds.lo.x > node.bounds.hi.x ||
            !RayBox(origin, invD, node.bounds.lo, node.bounds.hi, maxDistance))
            continue;
        if (node.left < 0) {
            for (int i = node.first; i < node.first + node.count; ++i) {
                Collider* c = mStaticLeaves[size_t(i)];
                const Box& b = mLeafBoxes[size_t(i)];
                if (c && (c->mLayerBit & layers) && RayBox(origin, invD, b.lo, b.hi, maxDistance))
                    maxDistance = fn(c);
            }
            continue;
        }
        stack[top++] = node.right;
        stack[top++] = node.left;
    }
}

const std::vector<int>* PhysicsWorld::FewLeaves(uint32_t layers) const {
    constexpr size_t kFew = 8;  // leaves tested one by one rather than walking the tree
    for (const LeafList& list : mLeafLists)
        if (list.stamp == mStaticStamp && list.layers == layers) return list.few ? &list.leaves : nullptr;
    LeafList& list = mLeafLists[mNextLeafList];
    mNextLeafList = (mNextLeafList + 1) % mLeafLists.size();
    list.layers = layers;
    list.stamp = mStaticStamp;
    list.few = true;
    list.leaves.clear();
    // lo <= hi on every axis (false for NaN).
    auto proper = [](const Box& b) { return b.lo.x <= b.hi.x && b.lo.y <= b.hi.y && b.lo.z <= b.hi.z; };
    auto inside = [](const Box& b, const Box& in) {
        return b.lo.x >= in.lo.x && b.lo.y >= in.lo.y && b.lo.z >= in.lo.z && b.hi.x <= in.hi.x &&
               b.hi.y <= in.hi.y && b.hi.z <= in.hi.z;
    };
    // The walk of RayTree without the ray, keeping the nodes above each node visited.
    struct Entry {
        int node;
        int depth;
    };
    Entry stack[64];
    int path[64];
    int top = 0;
    stack[top++] = {0, 0};
    while (top > 0 && list.few) {
        const Entry e = stack[--top];
        const TreeNode& node = mNodes[size_t(e.node)];
        if (!(node.layers & layers) || node.bounds.lo.x > node.bounds.hi.x) continue;
        if (!proper(node.bounds)) {
            list.few = false;
            break;
        }
        path[e.depth] = e.node;
        if (node.left >= 0) {
            stack[top++] = {node.right, e.depth + 1};
            stack[top++] = {node.left, e.depth + 1};
            continue;
        }
        for (int i = node.first; i < node.first + node.count && list.few; ++i) {
            const Collider* c = mStaticLeaves[size_t(i)];
            if (!c || !(c->mLayerBit & layers)) continue;
            const Box& b = mLeafBoxes[size_t(i)];
            bool ok = proper(b) && list.leaves.size() < kFew;
            for (int d = 0; d <= e.depth && ok; ++d)
                ok = inside(b, mNodes[size_t(path[d])].bounds);
            if (ok) {
                list.leaves.push_back(i);
            } else {
                list.few = false;
            }
        }
    }
    return list.few ? &list.leaves : nullptr;
}

// ---- queries ----

bool PhysicsWorld::Accepts(const Collider* c, const Filter& filter) const {
    if (!(uint32_t(filter.layerMask) & c->mLayerBit)) return false;
    if (c->mIsTrigger && !filter.hitTriggers) return false;
    if (filter.ignoreBody && c->mBody == filter.ignoreBody) return false;
    return true;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, const Filter& filter,
                           RaycastHit& hit) {
    EnsureSynced();
    float best = maxDistance;
    Collider* found = nullptr;
    Vector3 foundNormal;
    auto test = [&](Collider* c) {
        if (!Accepts(c, filter)) return best;
        float d = 0;
        Vector3 n;
        if (phys::RaycastShape(c->mShape, origin, dir, best, d, n)) {
            if (!found || d < best || (d == best && c->mWorldId < found->mWorldId)) {
                best = d;
                found = c;
                foundNormal = n;
            }
        }
        return best;
    };
    RayTree(origin, dir, best, uint32_t(filter.layerMask), test);
    const Vector3 invD = InverseDirection(dir);
    // Only the layers of the mask: most rays pass over every moving collider at once.
    for (uint32_t layers = uint32_t(filter.layerMask) & mMovingLayers; layers != 0; layers &= layers - 1)
        for (Collider* c : mMovingByLayer[size_t(std::countr_zero(layers))])
            // The box first: most are far off the ray (every test here only rejects).
            if (!MissesAlongX(origin, invD, c->mShape.bounds, best) && Accepts(c, filter) &&
                RayBox(origin, invD, c->mShape.bounds, best))
                test(c);
    if (!found) return false;
    hit.point = origin + dir * best;
    hit.normal = foundNormal;
    hit.distance = best;
    hit.collider = found;
    hit.rigidbody = found->mBody;
    hit.transform = found->mBody ? found->mBody->GetTransform() : found->GetTransform();
    return true;
}

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance,
                              const Filter& filter, std::vector<RaycastHit>& hits) {
    EnsureSynced();
    std::vector<std::pair<uint64_t, RaycastHit>> found;
    auto test = [&](Collider* c) {
        float d = 0;
        Vector3 n;
        if (Accepts(c, filter) && phys::RaycastShape(c->mShape, origin, dir, maxDistance, d, n)) {
            RaycastHit h;
            h.point = origin + dir * d;
            h.normal = n;
            h.distance = d;
            h.collider = c;
            h.rigidbody = c->mBody;
            h.transform = c->mBody ? c->mBody->GetTransform() : c->GetTransform();
            found.emplace_back(c->mWorldId, h);
        }
        return maxDistance;
    };
    RayTree(origin, dir, maxDistance, uint32_t(filter.layerMask), test);
    const Vector3 invD = InverseDirection(dir);
    for (Collider* c : mMoving)
        if (RayBox(origin, invD, c->mShape.bounds, maxDistance)) test(c);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.second.distance != b.second.distance ? a.second.distance < b.second.distance
                                                      : a.first < b.first;
    });
    for (auto& f : found)
        hits.push_back(f.second);
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, const Filter& filter,
                                 std::vector<Collider*>& out) {
    EnsureSynced();
    phys::PhysicsShape sphere;
    sphere.kind = phys::ShapeKind::Sphere;
    sphere.center = sphere.p0 = sphere.p1 = center;
    sphere.radius = radius;
    sphere.ComputeBounds();
    std::vector<Collider*> found;
    auto test = [&](Collider* c) {
        if (Accepts(c, filter) && phys::ShapesOverlap(sphere, c->mShape)) found.push_back(c);
    };
    const Box box = BoxOf(sphere.bounds);
    QueryTree(box, test);
    for (Collider* c : mMoving)
        if (BoxOf(c->mShape.bounds).Intersects(box)) test(c);
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->mWorldId < b->mWorldId; });
    out.insert(out.end(), found.begin(), found.end());
}

// ---- wheels ----

void PhysicsWorld::ComputeSprungMasses() {
    // Loads that balance each body about its centre of mass and stay as even as possible: minimise
    // the spread around mass / n subject to the total and the moments about the x and z axes.
    // Each body with wheels on its own (its loads depend on its wheels alone), its wheels in
    // registration order; the lists keep their memory between steps.
    std::vector<WheelCollider*>& wheels = mSprungWheels;
    for (size_t first = 0; first < mWheels.size(); ++first) {
        Rigidbody* rb = mWheels[first]->mBody;
        bool done = !rb;
        for (size_t j = 0; j < first && !done; ++j)
            done = mWheels[j]->mBody == rb;
        if (done) continue;
        wheels.clear();
        for (size_t j = first; j < mWheels.size(); ++j)
            if (mWheels[j]->mBody == rb) wheels.push_back(mWheels[j]);
        const size_t n = wheels.size();
        const float f0 = rb->mMass / float(n);
        const Vector3 com = rb->mPosition + rb->mRotation * rb->mComOffset;
        const Quaternion inv = Quaternion::Inverse(rb->mRotation);
        mSprungLoads.assign(3 * n, 0.0f);
        float* x = mSprungLoads.data();
        float* z = x + n;
        float* f = z + n;
        std::fill(f, f + n, f0);
        for (size_t i = 0; i < n; ++i) {
            const Vector3 local = inv * (wheels[i]->GetTransform()->TransformPoint(wheels[i]->mCenter) - com);
            x[i] = local.x;
            z[i] = local.z;
        }
        // G = A A^T with rows (1, x, z); rhs = b - A f0 with b = (mass, 0, 0).
        double g[3][3] = {}, rhs[3] = {0, 0, 0};
        for (size_t i = 0; i < n; ++i) {
            const double row[3] = {1.0, x[i], z[i]};
            for (int a = 0; a < 3; ++a) {
                for (int b = 0; b < 3; ++b)
                    g[a][b] += row[a] * row[b];
                rhs[a] -= row[a] * f0;
            }
        }
        rhs[0] += rb->mMass;
        const double det = g[0][0] * (g[1][1] * g[2][2] - g[1][2] * g[2][1]) -
                           g[0][1] * (g[1][0] * g[2][2] - g[1][2] * g[2][0]) +
                           g[0][2] * (g[1][0] * g[2][1] - g[1][1] * g[2][0]);
        if (std::fabs(det) > 1e-9) {
            double lam[3];
            for (int k = 0; k < 3; ++k) {
                double m[3][3];
                for (int a = 0; a < 3; ++a)
                    for (int b = 0; b < 3; ++b)
                        m[a][b] = b == k ? rhs[a] : g[a][b];
                lam[k] = (m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                          m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                          m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0])) /
                         det;
            }
            for (size_t i = 0; i < n; ++i)
                f[i] = float(f0 + lam[0] + lam[1] * x[i] + lam[2] * z[i]);
        }
        for (size_t i = 0; i < n; ++i)
            wheels[i]->mSprungMass = std::max(f[i], 0.05f * f0);
    }
}

void PhysicsWorld::StepWheels(float dt) {
    if (mWheels.empty()) return;
    ComputeSprungMasses();
    const float g = Physics::GetGravity().Magnitude();
    for (WheelCollider* w : mWheels) {
        Rigidbody* rb = w->mBody;
        const Transform* t = w->GetTransform();
        const Vector3 up = t->Up(), down = -up;
        const Vector3 mount = t->TransformPoint(w->mCenter);
        const float r = std::max(w->mRadius, 1e-3f);
        const float travel = std::max(w->mSuspensionDistance, 0.0f);
        const float inertia = std::max(0.5f * w->mMass * r * r, 1e-4f);
        Filter filter;
        filter.layerMask = Physics::GetLayerCollisionMask(w->GetGameObject()->GetLayer());
        filter.ignoreBody = rb;
        RaycastHit hit;
        const bool grounded = Raycast(mount, down, travel + r, filter, hit);
        w->mGrounded = grounded;
        if (!grounded) {
            // In the air only the motor and the brake change the spin.
            w->mSpin += w->mMotorTorque / inertia * dt;
            const float brake = w->mBrakeTorque / inertia * dt;
            w->mSpin = std::fabs(w->mSpin) <= brake ? 0.0f : w->mSpin - std::copysign(brake, w->mSpin);
            w->mCompression = 0;
            w->mGroundCollider.Reset();
            w->mSpinAngle = std::fmod(w->mSpinAngle + w->mSpin * dt * Mathf::Rad2Deg, 360.0f);
            continue;
        }
        const float x = travel + r - hit.distance;  // compression from full extension
        w->mCompression = std::min(x, travel);
        w->mGroundCollider.Reset(hit.collider);
        w->mHit.point = hit.point;
        w->mHit.normal = hit.normal;
        if (!rb || rb->mIsKinematic || rb->mSleeping) {
            if (!rb || rb->mIsKinematic) w->mHit.force = 0;  // a sleeping body keeps its last load
            continue;
        }
        const Vector3 com = rb->mPosition + rb->mRotation * rb->mComOffset;
        Vector3 vRel = rb->mVelocity + Vector3::Cross(rb->mAngularVelocity, hit.point - com);
        Rigidbody* ground = hit.rigidbody;
        if (ground) {
            const Vector3 gcom = ground->mPosition + ground->mRotation * ground->mComOffset;
            vRel -= ground->mVelocity + Vector3::Cross(ground->mAngularVelocity, hit.point - gcom);
        }
        const float ms = std::max(w->mSprungMass, 1e-3f);
        const float xdot = Vector3::Dot(vRel, down);
        const JointSpring& s = w->mSuspensionSpring;
        float force = ms * g + s.spring * (x - s.targetPosition * travel) + s.damper * xdot;
        if (x > travel) {
            // Bottomed out: a stiff stop that also takes the compression speed away.
            const float stop = 10.0f * std::max(s.spring, ms * g / std::max(travel, 0.01f));
            force += stop * (x - travel) + ms * std::max(xdot, 0.0f) / dt;
        }
        force = std::max(force, 0.0f);
        // Tyre directions on the ground.
        const Vector3 n = hit.normal;
        const Vector3 heading = Quaternion::AngleAxis(w->mSteerAngle, up) * t->Forward();
        const Vector3 fwd = Vector3::ProjectOnPlane(heading, n).Normalized();
        const Vector3 side = Vector3::Cross(n, fwd);
        const float vf = Vector3::Dot(vRel, fwd), vs = Vector3::Dot(vRel, side);
        // The tyre grips (up to its peak coefficient) until the force it must pass exceeds that;
        // a tyre already slipping past the extremum passes what its curve gives at that slip.
        auto limit = [](const WheelFrictionCurve& c, float slip) {
            return std::fabs(slip) <= c.extremumSlip ? c.extremumValue * c.stiffness : c.Evaluate(slip);
        };
        const float forwardSlip = (w->mSpin * r - vf) / std::max(std::fabs(vf), kMinSlipSpeed);
        const float sidewaysSlip = vs / std::max(std::fabs(vf), kMinSlipSpeed);
        const float maxF = limit(w->mForwardFriction, forwardSlip) * force;
        const float maxS = limit(w->mSidewaysFriction, sidewaysSlip) * force;
        // Forward: the force that makes spin speed and ground speed agree after this step, with the
        // motor acting; if the brake can hold the wheel still the wheel locks and the force only
        // stops the contact sliding.
        const float k = dt * (1.0f / ms + r * r / inertia);
        const float motorTerm = w->mMotorTorque * r * dt / inertia;
        const float brakeStep = w->mBrakeTorque / inertia * dt;
        const float fFree = (w->mSpin * r - vf + motorTerm) / k;
        const float spinFree = w->mSpin + (w->mMotorTorque - fFree * r) / inertia * dt;
        float ff;
        if (brakeStep > 0 && std::fabs(spinFree) <= brakeStep) {
            ff = Mathf::Clamp(-vf * ms / dt, -maxF, maxF);
            const float spinLocked = w->mSpin + (w->mMotorTorque - ff * r) / inertia * dt;
            w->mSpin =
                std::fabs(spinLocked) <= brakeStep ? 0.0f : spinLocked - std::copysign(brakeStep, spinLocked);
        } else {
            const float sgn = spinFree >= 0 ? 1.0f : -1.0f;
            ff = Mathf::Clamp((w->mSpin * r - vf + motorTerm - sgn * brakeStep * r) / k, -maxF, maxF);
            const float spin = w->mSpin + (w->mMotorTorque - ff * r) / inertia * dt;
            w->mSpin = std::fabs(spin) <= brakeStep ? 0.0f : spin - std::copysign(brakeStep, spin);
        }
        // Sideways: the force that stops the sideways slide, within the limit.
        const float fs = Mathf::Clamp(-vs * ms / dt, -maxS, maxS);
        const Vector3 total = up * force + fwd * ff + side * fs;
        rb->mForce += total;
        rb->mTorque += Vector3::Cross(hit.point - com, total);
        if (IsDynamic(ground) && !ground->mSleeping) {
            const Vector3 gcom = ground->mPosition + ground->mRotation * ground->mComOffset;
            ground->mForce -= total;
            ground->mTorque -= Vector3::Cross(hit.point - gcom, total);
        }
        w->mSpinAngle = std::fmod(w->mSpinAngle + w->mSpin * dt * Mathf::Rad2Deg, 360.0f);
        w->mHit.force = force;
        w->mHit.forwardSlip = forwardSlip;
        w->mHit.sidewaysSlip = sidewaysSlip;
        w->mHit.forwardDir = fwd;
        w->mHit.sidewaysDir = side;
    }
}

// ---- the step ----

void PhysicsWorld::FindPairs(float dt, std::vector<std::pair<Collider*, Collider*>>& out) {
    // The layers each layer collides with, as the layer matrix stands for this step, read once
    // for each layer met (the last entry for a collider without a layer bit, which never happens
    // once registered).
    uint32_t collides[33];
    uint64_t read = 0;
    auto collidesOf = [&](uint32_t bit) {
        const int layer = std::countr_zero(bit);
        if (!((read >> layer) & 1u)) {
            collides[layer] = layer < 32 ? uint32_t(Physics::GetLayerCollisionMask(layer)) : ~0u;
            read |= uint64_t(1) << layer;
        }
        return collides[layer];
    };
    // Moving colliders' boxes grow by how far they may travel this step.
    // Those without a body keep their own boxes, as they would in the static tree.
    std::vector<MovingEntry>& moving = mMovingEntries;
    moving.clear();
    bool nan = false;
    for (Collider* c : mMoving) {
        MovingEntry e;
        Rigidbody* rb = c->mBody;
        e.c = c;
        e.body = rb;
        e.id = c->mWorldId;
        e.layerBit = c->mLayerBit;
        e.collides = collidesOf(c->mLayerBit);
        e.slot = uint32_t(moving.size());
        e.trigger = c->mIsTrigger;
        e.dynamic = IsDynamic(rb);
        if (!rb) {
            e.fat = BoxOf(c->mShape.bounds);
        } else {
            const float reach = c->mShape.bounds.extents.Magnitude();
            const float grow =
                (rb->mVelocity.Magnitude() + rb->mAngularVelocity.Magnitude() * reach) * dt + kContactOffset;
            e.fat = Grown(c->mShape.bounds, grow);
        }
        nan = nan || std::isnan(e.fat.lo.x);
        moving.push_back(e);
    }
    // Pairs carry both ids in one key, so ordering them reads no collider (ids past 32 bits
    // fall back to comparing the ids themselves).
    std::vector<KeyedPair>& keyed = mKeyedPairs;
    keyed.clear();
    bool wide = false;
    auto add = [&](uint64_t idA, uint64_t idB, Collider* a, Collider* b) {
        wide = wide || ((idA | idB) >> 32) != 0;
        keyed.push_back({(idA << 32) | idB, a, b});
    };
    // A pair is kept unless both sides share a body, the lower id's layer ignores the other's,
    // or it is a contact pair without a dynamic body.
    auto considerStatic = [&](const MovingEntry& m, Collider* s) {
        const Rigidbody* body = s->mBody;
        if (body && body == m.body) return;
        const uint64_t id = s->mWorldId;
        const uint32_t bit = s->mLayerBit;
        const bool lower = id < m.id;
        if (!((lower ? collidesOf(bit) : m.collides) & (lower ? m.layerBit : bit))) return;
        if (!m.dynamic && !m.trigger && !IsDynamic(body) && !s->mIsTrigger) return;
        if (lower)
            add(id, m.id, s, m.c);
        else
            add(m.id, id, m.c, s);
    };
    auto considerMoving = [&](const MovingEntry& x, const MovingEntry& y) {
        const MovingEntry& a = x.id < y.id ? x : y;
        const MovingEntry& b = x.id < y.id ? y : x;
        if (a.body && a.body == b.body) return;
        if (!(a.collides & b.layerBit)) return;
        if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return;
        add(a.id, b.id, a.c, b.c);
    };
    for (const MovingEntry& e : moving) {
        Collider* c = e.c;
        if (!e.body) continue;
        // What the tree would give: the pending statics one by one, then the leaves near the
        // collider, looked up in the tree again only once its box leaves the region they were
        // gathered for, or the tree changed.
        for (Collider* s : mPendingStatics)
            if (BoxOf(s->mShape.bounds).Intersects(e.fat)) considerStatic(e, s);
        if (c->mNearStamp != mStaticStamp || !Inside(e.fat, c->mNearLo, c->mNearHi)) {
            // Room for some ten steps of travel, so a fast body looks again every few steps only.
            // The travel per step is the body's speed, or what its box moved per step since the
            // last look if more (a kinematic body moved by its transform has no speed); that grows
            // by at most about twice the last look's, so one teleport leaves no huge region.
            float perStep = e.body->mVelocity.Magnitude() * dt;
            if (c->mNearStamp == mStaticStamp && mStepCount > c->mNearStep) {
                const Vector3 moved = (e.fat.lo + e.fat.hi - c->mNearLo - c->mNearHi) * 0.5f;
                float travel = moved.Magnitude() / float(mStepCount - c->mNearStep);
                const float most = 2 * c->mNearPerStep + 1;
                if (travel > most) travel = most;
                if (travel > perStep) perStep = travel;
            }
            c->mNearPerStep = perStep;
            const float reach = kNearMargin + 10 * perStep;
            const Vector3 margin(reach, reach, reach);
            c->mNearLo = e.fat.lo - margin;
            c->mNearHi = e.fat.hi + margin;
            c->mNearStamp = mStaticStamp;
            c->mNearStep = mStepCount;
            c->mNearLeaves.clear();
            QueryLeaves({c->mNearLo, c->mNearHi}, [c](Collider* s) { c->mNearLeaves.push_back(s->mLeaf); });
        }
        // Leaf indices hold while the stamp does, so only a leaf whose box meets is read. The
        // boxes are tested without a branch each: the leaves that meet are listed first, in order.
        const Box fat = e.fat;
        const Box* leafBoxes = mLeafBoxes.data();
        const int* near = c->mNearLeaves.data();
        const size_t nearCount = c->mNearLeaves.size();
        int met[64];
        for (size_t from = 0; from < nearCount; from += 64) {
            const size_t to = std::min(nearCount, from + 64);
            int count = 0;
            for (size_t i = from; i < to; ++i) {
                const int leaf = near[i];
                met[count] = leaf;
                count += int(Meets(leafBoxes[size_t(leaf)], fat));
            }
            for (int k = 0; k < count; ++k)
                considerStatic(e, mStaticLeaves[size_t(met[k])]);
        }
    }
    // Moving against moving: sweep along x (two without a body never pair).
    auto before = [](const MovingEntry& a, const MovingEntry& b) {
        return a.fat.lo.x != b.fat.lo.x ? a.fat.lo.x < b.fat.lo.x : a.id < b.id;
    };
    // Without a NaN the order is total (ids differ), so any sort gives the same sequence: the
    // entries start from the last step's order (when the moving list is the same), which they
    // keep but for a few swaps.
    if (!nan && mSweepMoving == mMoving && mSweepOrder.size() == moving.size()) {
        std::vector<MovingEntry>& sorted = mSweepScratch;
        sorted.resize(moving.size());
        for (size_t i = 0; i < moving.size(); ++i)
            sorted[i] = moving[mSweepOrder[i]];
        // Many swaps (a crowd teleported): the rest goes to the general sort.
        size_t budget = 4 * sorted.size() + 64;
        for (size_t i = 1; i < sorted.size(); ++i) {
            if (!before(sorted[i], sorted[i - 1])) continue;
            const MovingEntry e = sorted[i];
            size_t j = i;
            for (; j > 0 && budget > 0 && before(e, sorted[j - 1]); --j, --budget)
                sorted[j] = sorted[j - 1];
            sorted[j] = e;
            if (budget == 0) {
                std::sort(sorted.begin(), sorted.end(), before);
                break;
            }
        }
        moving.swap(sorted);
    } else {
        std::sort(moving.begin(), moving.end(), before);
        mSweepMoving = mMoving;
    }
    mSweepOrder.resize(moving.size());
    for (size_t i = 0; i < moving.size(); ++i)
        mSweepOrder[i] = moving[i].slot;
    for (size_t i = 0; i < moving.size(); ++i) {
        const MovingEntry& a = moving[i];
        const float maxX = a.fat.hi.x;
        for (size_t j = i + 1; j < moving.size(); ++j) {
            const MovingEntry& b = moving[j];
            if (b.fat.lo.x > maxX) break;
            if (((a.body != nullptr) | (b.body != nullptr)) & Meets(a.fat, b.fat)) considerMoving(a, b);
        }
    }
    // A key names its pair, so any sort gives the same sequence. Most often the two ids' halves
    // packed together and the pair's index fit one 64-bit code: those codes are radix sorted.
    const size_t from = out.size();
    auto byKey = [](const KeyedPair& p, const KeyedPair& q) { return p.key < q.key; };
    if (!wide && !std::is_sorted(keyed.begin(), keyed.end(), byKey)) {
        uint64_t high = 0, low = 0;
        for (const KeyedPair& k : keyed) {
            high |= k.key >> 32;
            low |= k.key & 0xffffffffu;
        }
        const int lowWidth = std::bit_width(low);
        const int width = lowWidth + std::bit_width(high);
        // (A few pairs are compared: the radix passes' fixed cost would exceed that.)
        if (keyed.size() > 64 && keyed.size() <= 0x10000 && width <= 48) {
            std::vector<uint64_t>& codes = mPairCodes;
            codes.resize(keyed.size());
            for (size_t i = 0; i < keyed.size(); ++i) {
                const uint64_t key = keyed[i].key;
                codes[i] = ((((key >> 32) << lowWidth) | (key & 0xffffffffu)) << 16) | i;
            }
            RadixSort(codes, mPairCodesScratch, 16, width);
            for (const uint64_t code : codes) {
                const KeyedPair& k = keyed[code & 0xffff];
                out.emplace_back(k.a, k.b);
            }
            return;
        }
        std::sort(keyed.begin(), keyed.end(), byKey);
    }
    for (const KeyedPair& k : keyed)
        out.emplace_back(k.a, k.b);
    if (wide)
        std::sort(out.begin() + std::ptrdiff_t(from), out.end(), [](const auto& p, const auto& q) {
            return p.first->mWorldId != q.first->mWorldId ? p.first->mWorldId < q.first->mWorldId
                                                          : p.second->mWorldId < q.second->mWorldId;
        });
}

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0)) return;
    // A step from a callback: the contact lists still waiting are filled before it finds its own.
    if (!mDelivering.empty()) FillWaitingContacts();
    ++mStepCount;
    PrepareStep();
    ReadBodyPoses(dt);    // 1
    SyncTransforms();     // 2: collider shapes (colliders of teleported bodies follow in 7)
    StepWheels(dt);       // 3
    IntegrateForces(dt);  // 4
    FindContacts(dt);     // 5
    SolveContacts(dt);    // 6
    WritePoses(dt);       // 7, 8: each body written back, then its sleep
    RaiseCallbacks();     // 9
}

// The per-body loops below ask for the memory of the body kAheadBody bodies on, of the transform
// kAheadTransform bodies on (read through its body, whose memory came in by then) and, for the
// pose write, of the object kAheadObject bodies on (read through its transform): bodies,
// transforms and objects lie spread over the heap, and their loads then overlap this body's work.
constexpr size_t kAheadBody = 8;
constexpr size_t kAheadTransform = 4;
constexpr size_t kAheadObject = 2;

// Mass properties and the write order, when registrations changed them.
void PhysicsWorld::PrepareStep() {
    for (Rigidbody* rb : mBodies)
        if (rb->mMassDirty) RefreshMass(rb);
    if (mBodiesDirty) {
        mWriteOrder = mBodies;
        for (Rigidbody* rb : mWriteOrder) {
            rb->mDepth = 0;
            for (const GameObject* go = rb->GetGameObject()->GetParent(); go; go = go->GetParent())
                ++rb->mDepth;
        }
        std::stable_sort(mWriteOrder.begin(), mWriteOrder.end(),
                         [](const Rigidbody* a, const Rigidbody* b) { return a->mDepth < b->mDepth; });
        mBodiesDirty = false;
    }
}

// 1. Body poses from the transforms (a pose written by code since the last step is a teleport).
void PhysicsWorld::ReadBodyPoses(float dt) {
    const size_t count = mBodies.size();
    for (size_t i = 0; i < count; ++i) {
        Rigidbody* rb = mBodies[i];
        if (i + kAheadBody < count) {
            const Rigidbody* ahead = mBodies[i + kAheadBody];
            PrefetchLines(&ahead->mTransform, &ahead->mInvInertiaWorld + 1);
        }
        if (i + kAheadTransform < count) mBodies[i + kAheadTransform]->mTransform->PrefetchPose();
        const Transform* t = rb->mTransform;
        // Nothing changed the pose since the last write when its version is the same: it reads
        // back as written, bit for bit.
        const bool unchanged = rb->mWritten && t->GetPoseVersion() == rb->mWrittenVersion;
        Vector3 pos = unchanged ? rb->mWrittenPosition : t->GetPosition();
        Quaternion rot = unchanged ? rb->mWrittenRotation : t->GetRotation();
        if (rb->mWritten && (pos != rb->mWrittenPosition || !SameRotation(rot, rb->mWrittenRotation)))
            rb->WakeUp();
        rb->mComOffset = ComAtRootOrigin(t, rb->mCenterOfMass, pos, rot)
                             ? Vector3()
                             : Quaternion::Inverse(rot) * (t->TransformPoint(rb->mCenterOfMass) - pos);
        rb->mMoved = false;
        if (rb->mIsKinematic) {
            // The velocity that carries the body to its target within this step.
            Vector3 v, w;
            if (rb->mTargetPosition) {
                v = (*rb->mTargetPosition - pos) / dt;
            }
            if (rb->mTargetRotation) {
                float angle = 0;
                Vector3 axis;
                (*rb->mTargetRotation * Quaternion::Inverse(rot)).ToAngleAxis(angle, axis);
                if (angle > 180) angle -= 360;
                w = axis * (angle * Mathf::Deg2Rad / dt);
            }
            rb->mVelocity = v;
            rb->mAngularVelocity = w;
        } else {
            if (rb->mTargetPosition) {
                pos = *rb->mTargetPosition;
                rb->mMoved = true;
            }
            if (rb->mTargetRotation) {
                rot = *rb->mTargetRotation;
                rb->mMoved = true;
            }
        }
        rb->mPosition = pos;
        rb->mRotation = rot;
        const Vector3 invI(1 / rb->mInertiaTensor.x, 1 / rb->mInertiaTensor.y, 1 / rb->mInertiaTensor.z);
        rb->mInvInertiaWorld =
            rb->mIsKinematic ? Matrix3::Zero() : RotatedDiagonal(rot * rb->mInertiaTensorRotation, invI);
    }
}

// 4. Forces into velocities.
void PhysicsWorld::IntegrateForces(float dt) {
    const Vector3 gravity = Physics::GetGravity();
    const size_t count = mBodies.size();
    for (size_t i = 0; i < count; ++i) {
        Rigidbody* rb = mBodies[i];
        if (i + kAheadBody < count) {
            const Rigidbody* ahead = mBodies[i + kAheadBody];
            PrefetchLines(&ahead->mUseGravity, &ahead->mAngularVelocityStep + 1);
        }
        if (!rb->mIsKinematic && !rb->mSleeping) {
            const float invM = 1 / rb->mMass;
            Vector3 acc = rb->mForce * invM;
            if (rb->mUseGravity) acc += gravity;
            rb->mVelocity += acc * dt + rb->mImpulse * invM;
            rb->mAngularVelocity += rb->mInvInertiaWorld * (rb->mTorque * dt + rb->mAngularImpulse) +
                                    rb->mAngularAcceleration * dt + rb->mAngularVelocityStep;
            rb->mVelocity *= std::max(0.0f, 1 - rb->mDrag * dt);
            rb->mAngularVelocity *= std::max(0.0f, 1 - rb->mAngularDrag * dt);
            const float wmax = rb->mMaxAngularVelocity;
            if (rb->mAngularVelocity.SqrMagnitude() > wmax * wmax)
                rb->mAngularVelocity = rb->mAngularVelocity.Normalized() * wmax;
        }
        rb->ClearAccumulated();
    }
}

// 5. Contacts and trigger overlaps.
void PhysicsWorld::FindContacts(float dt) {
    std::vector<std::pair<Collider*, Collider*>>& candidates = mCandidates;
    std::vector<std::pair<Collider*, Collider*>>& overlaps = mOverlaps;
    std::vector<Manifold>& manifolds = mManifolds;
    std::vector<SolverContact>& contacts = mContacts;
    std::vector<phys::ShapeContact>& found = mFound;
    candidates.clear();
    overlaps.clear();
    manifolds.clear();
    contacts.clear();
    FindPairs(dt, candidates);
    PhysicsMaterial lastA, lastB;
    bool combined = false;
    float friction = 0, staticFriction = 0, restitution = 0;
    // (Compared as bytes: the material has no padding, so only its fields' bits count.)
    static_assert(sizeof(PhysicsMaterial) == 3 * sizeof(float) + 2 * sizeof(PhysicsMaterialCombine));
    // A moving body wakes the sleeping bodies it touches, pair after pair as their contacts are
    // found (a wake changes nothing the contact search reads).
    auto moves = [](const Rigidbody* rb) {
        return rb && !rb->mSleeping &&
               (rb->mVelocity.SqrMagnitude() > kSleepSpeed * kSleepSpeed ||
                rb->mAngularVelocity.SqrMagnitude() > kSleepSpeed * kSleepSpeed);
    };
    for (auto [a, b] : candidates) {
        const Vector3 va = a->mBody ? a->mBody->mVelocity : Vector3::zero();
        const Vector3 vb = b->mBody ? b->mBody->mVelocity : Vector3::zero();
        if (a->mIsTrigger || b->mIsTrigger) {
            // A shape with a point well inside an unturned box overlaps it (the shape test starts
            // from that point: a box's or sphere's centre, a capsule's first end), so the big area
            // triggers that hold most moving colliders at every step cost a few comparisons.
            auto inside = [](const phys::PhysicsShape& s, const phys::PhysicsShape& box) {
                if (box.kind != phys::ShapeKind::Box || s.kind == phys::ShapeKind::Terrain) return false;
                if (box.axis[0] != Vector3(1, 0, 0) || box.axis[1] != Vector3(0, 1, 0) ||
                    box.axis[2] != Vector3(0, 0, 1))
                    return false;
                // Clear of the faces by far more than the rounding of the shape test.
                auto clear = [](float p, float c, float h) {
                    return std::fabs(p - c) <= h - (1e-3f + 1e-5f * (std::fabs(c) + h));
                };
                const Vector3 p = s.kind == phys::ShapeKind::Capsule ? s.p0 : s.center;
                return clear(p.x, box.center.x, box.half.x) && clear(p.y, box.center.y, box.half.y) &&
                       clear(p.z, box.center.z, box.half.z);
            };
            // Overlapping at the step's start, or passing wholly through within the step.
            if (inside(a->mShape, b->mShape) || inside(b->mShape, a->mShape) ||
                phys::ShapesOverlap(a->mShape, b->mShape) ||
                phys::PassesThrough(a->mShape, (va - vb) * dt, b->mShape))
                overlaps.emplace_back(a, b);
            continue;
        }
        const float margin = kContactOffset + (va - vb).Magnitude() * dt;
        found.clear();
        phys::CollideShapes(a->mShape, b->mShape, margin, found, (va - vb) * dt);
        if (found.empty()) continue;
        Manifold& m = manifolds.emplace_back();  // made in its place
        m.a = a;
        m.b = b;
        // What the solver set-up and the callbacks read of the colliders, while they are at hand.
        m.key = PairKey(a->mWorldId, b->mWorldId);
        m.bodyA = a->mBody;
        m.bodyB = b->mBody;
        m.iterations =
            std::max(m.bodyA ? m.bodyA->mSolverIterations : 1, m.bodyB ? m.bodyB->mSolverIterations : 1);
        m.first = contacts.size();
        m.count = found.size();
        m.va = va;
        m.vb = vb;
        const PhysicsMaterial& ma = a->mMaterial;
        const PhysicsMaterial& mb = b->mMaterial;
        // Most pairs have the materials of the pair before, bit for bit: so have their combinations.
        if (!combined || std::memcmp(&ma, &lastA, sizeof ma) != 0 ||
            std::memcmp(&mb, &lastB, sizeof mb) != 0) {
            lastA = ma;
            lastB = mb;
            combined = true;
            friction = PhysicsMaterial::Combine(ma.dynamicFriction, mb.dynamicFriction, ma.frictionCombine,
                                                mb.frictionCombine);
            staticFriction = PhysicsMaterial::Combine(ma.staticFriction, mb.staticFriction,
                                                      ma.frictionCombine, mb.frictionCombine);
            restitution =
                PhysicsMaterial::Combine(ma.bounciness, mb.bounciness, ma.bounceCombine, mb.bounceCombine);
        }
        m.friction = friction;
        m.staticFriction = staticFriction;
        m.restitution = restitution;
        for (const phys::ShapeContact& sc : found) {
            SolverContact& c = contacts.emplace_back();
            c.point = sc.point;
            c.normal = sc.normal;
            c.separation = sc.separation;
        }
        Rigidbody* ra = a->mBody;
        Rigidbody* rb = b->mBody;
        if (IsDynamic(ra) && ra->mSleeping && moves(rb)) ra->WakeUp();
        if (IsDynamic(rb) && rb->mSleeping && moves(ra)) rb->WakeUp();
    }
}

// 6. Solve contacts: set up the solver, then run its passes.
void PhysicsWorld::SolveContacts(float dt) {
    PrepareSolver(dt);
    RunSolver();
}

// Solver bodies for the bodies of the contact pairs, as first met, and per contact, lever arms,
// effective masses, target speeds and warm-start impulses, which go straight onto the bodies (the
// set-up reads the velocities as the solve starts, kept apart).
void PhysicsWorld::PrepareSolver(float dt) {
    std::vector<Manifold>& manifolds = mManifolds;
    std::vector<SolverContact>& contacts = mContacts;
    std::vector<SolverBody>& bodies = mSolverBodies;
    std::vector<SolverSetup>& setup = mSolverSetup;
    std::vector<SolverPass>& passes = mSolverPasses;
    std::vector<SolverRowBlock>& store = mSolverRows;
    constexpr size_t kFullBlocks = sizeof(SolverRows) / sizeof(SolverRowBlock);
    constexpr size_t kSideBlocks = sizeof(SolverSideRows) / sizeof(SolverRowBlock);
    static_assert(kFullBlocks * sizeof(SolverRowBlock) == sizeof(SolverRows) &&
                  kSideBlocks * sizeof(SolverRowBlock) == sizeof(SolverSideRows));
    if (store.size() < contacts.size() * kFullBlocks) store.resize(contacts.size() * kFullBlocks);
    size_t used = 0;
    bodies.clear();
    setup.clear();
    passes.clear();
    // The first solver body stands for every side without a body: immovable, still.
    bodies.emplace_back();
    setup.emplace_back();
    auto zero = [](Lanes l) {
        uint64_t u[2];
        std::memcpy(u, &l, sizeof(u));
        return (u[0] | u[1]) == 0;
    };
    auto solverBody = [&](Rigidbody* rb) -> int {
        if (!rb) return 0;
        if (rb->mSolverIndex >= 0) return rb->mSolverIndex;
        rb->mSolverIndex = int(bodies.size());
        Vector3 v = rb->mVelocity, w = rb->mAngularVelocity;
        const Vector3 com = rb->mPosition + rb->mRotation * rb->mComOffset;
        float invMass = 0;
        Matrix3 invI = Matrix3::Zero();
        if (!rb->mIsKinematic && !rb->mSleeping) {
            invMass = 1 / rb->mMass;
            invI = rb->mInvInertiaWorld;
        } else if (rb->mSleeping) {
            v = w = Vector3::zero();
        }
        SolverSetup& s = setup.emplace_back();
        s.rb = rb;
        s.v = ToLanes(v);
        s.w = ToLanes(w);
        s.com = ToLanes(com);
        s.invI[0] = ToLanes(invI.c0);
        s.invI[1] = ToLanes(invI.c1);
        s.invI[2] = ToLanes(invI.c2);
        s.still = std::bit_cast<uint32_t>(invMass) == 0 && zero(s.v) && zero(s.w) && zero(s.invI[0]) &&
                  zero(s.invI[1]) && zero(s.invI[2]);
        SolverBody& sb = bodies.emplace_back();
        sb.lv = s.v;
        sb.lw = s.w;
        sb.invMass = invMass;
        return rb->mSolverIndex;
    };
    // The pairs' sides and states first: the state lookups of one pair after another overlap.
    for (Manifold& m : manifolds) {
        m.ia = solverBody(m.bodyA);
        m.ib = solverBody(m.bodyB);
        m.solve = bodies[size_t(m.ia)].invMass > 0 || bodies[size_t(m.ib)].invMass > 0;
        if (!m.solve) continue;
        auto it = mPairs.find(m.key);
        if (it == mPairs.end()) continue;
        m.state = &it->second;
        __builtin_prefetch(&m.state->kept);
    }
    for (Manifold& m : manifolds) {
        if (!m.solve) continue;
        const bool aMoves = bodies[size_t(m.ia)].invMass > 0;
        const bool bMoves = bodies[size_t(m.ib)].invMass > 0;
        SolverBody& A = bodies[size_t(m.ia)];
        SolverBody& B = bodies[size_t(m.ib)];
        const SolverSetup& SA = setup[size_t(m.ia)];
        const SolverSetup& SB = setup[size_t(m.ib)];
        SolverPass& p = passes.emplace_back();
        p.a = m.ia;
        p.b = m.ib;
        p.rows = store.data() + used;
        p.first = m.first;
        p.count = m.count;
        p.iterations = m.iterations;
        p.kind = aMoves && bMoves ? SolverPass::Both
                 : aMoves         ? (SB.still ? SolverPass::ASide : SolverPass::AFull)
                                  : (SA.still ? SolverPass::BSide : SolverPass::BFull);
        const bool side = p.kind == SolverPass::ASide || p.kind == SolverPass::BSide;
        const PairState* const state = m.state;
        const bool warm = state && !state->trigger && state->count == m.count;
        Vector3 rA0, rB0;  // the first contact's lever arms
        for (size_t k = 0; k < m.count; ++k) {
            SolverContact& c = contacts[m.first + k];
            const Lanes point = ToLanes(c.point), n = ToLanes(c.normal);
            const Lanes rA = point - SA.com, rB = point - SB.com;
            if (k == 0) {
                rA0 = FromLanes(rA);
                rB0 = FromLanes(rB);
            }
            const Lanes vrel = SA.v + Cross(SA.w, rA) - SB.v - Cross(SB.w, rB);
            const float vn = Sum3(vrel * n);
            const Lanes vt = vrel - n * vn;
            // Vector3::Normalized, or any direction across the normal when there is no slide.
            const float vt2 = Sum3(vt * vt);
            Lanes t1{};
            if (vt2 > 1e-8f) {
                const float len = std::sqrt(vt2);
                if (len > 1e-5f) t1 = vt / len;
            } else {
                t1 = ToLanes(AnyPerpendicular(c.normal));
            }
            const Lanes t2 = Cross(n, t1);
            c.t1 = FromLanes(t1);
            c.t2 = FromLanes(t2);
            float target;
            if (c.separation > 0) {
                target = -c.separation / dt;  // may close the gap, not more
            } else {
                target = -c.separation > kSlop
                             ? std::min(kBaumgarte * (-c.separation - kSlop) / dt, kMaxDepenetration)
                             : 0.0f;
            }
            if (m.restitution > 0 && vn < -Physics::GetBounceThreshold() && c.separation + vn * dt < 0)
                target = std::max(target, -m.restitution * vn);
            if (warm) {
                const KeptImpulse& kept = state->Kept(k);
                c.ln = kept.normal;
                const Vector3 ft = kept.friction;
                c.lt1 = Vector3::Dot(ft, c.t1);
                c.lt2 = Vector3::Dot(ft, c.t2);
            }
            // A row's effective masses along its three directions, its target and its impulses.
            auto fill = [&](auto& r, auto&& effMass) {
                r.mass[0] = effMass(n, 0);
                r.mass[1] = effMass(t1, 1);
                r.mass[2] = effMass(t2, 2);
                r.target = target;
                r.ln = c.ln;
                r.lt1 = c.lt1;
                r.lt2 = c.lt2;
            };
            // A side that cannot move has no inverse inertia: its turn is nothing (and the passes
            // never push it), so it adds nothing to the effective mass.
            if (!side) {
                SolverRows& r = *new (store.data() + used) SolverRows;
                used += kFullBlocks;
                auto effMass = [&](Lanes dir, int d) {
                    const Lanes ca = Cross(rA, dir), cb = Cross(rB, dir);
                    r.dir[d] = dir;
                    r.crossA[d] = ca;
                    r.crossB[d] = cb;
                    float k2 = A.invMass + B.invMass;
                    Lanes turnA{}, turnB{};
                    if (aMoves) {
                        turnA = Times(SA.invI, ca);
                        k2 += Sum3(ca * turnA);
                    }
                    if (bMoves) {
                        turnB = Times(SB.invI, cb);
                        k2 += Sum3(cb * turnB);
                    }
                    r.turnA[d] = turnA;
                    r.turnB[d] = turnB;
                    return k2 > 0 ? 1 / k2 : 0.0f;
                };
                fill(r, effMass);
            } else {
                SolverSideRows& r = *new (store.data() + used) SolverSideRows;
                used += kSideBlocks;
                // The still side's term is its +0 angular velocity times its r × d, summed.
                auto effMass = [&](Lanes dir, int d) {
                    const Lanes ca = Cross(rA, dir), cb = Cross(rB, dir);
                    r.dir[d] = dir;
                    float k2 = A.invMass + B.invMass;
                    const Lanes cross = aMoves ? ca : cb;
                    const Lanes turn = Times(aMoves ? SA.invI : SB.invI, cross);
                    k2 += Sum3(cross * turn);
                    const Lanes still = Lanes{} * (aMoves ? cb : ca);
                    r.cross[d] = cross;
                    r.turn[d] = turn;
                    r.still[d] = still[0] + still[1] + still[2];
                    return k2 > 0 ? 1 / k2 : 0.0f;
                };
                fill(r, effMass);
            }
            // Warm start. A still side keeps its +0 lanes whatever the impulse, so it is left out.
            const Lanes impulse = n * c.ln + t1 * c.lt1 + t2 * c.lt2;
            if (!SA.still) {
                A.lv += impulse * A.invMass;
                A.lw += Times(SA.invI, Cross(rA, impulse));
            }
            if (!SB.still) {
                B.lv -= impulse * B.invMass;
                B.lw -= Times(SB.invI, Cross(rB, impulse));
            }
        }
        if (m.count > 0) {
            // Sliding contacts use the dynamic coefficient, others the static one.
            const SolverContact& c0 = contacts[m.first];
            const Vector3 va = FromLanes(SA.v), vb = FromLanes(SB.v), wa = FromLanes(SA.w),
                          wb = FromLanes(SB.w);
            const Vector3 vrel = va - vb + Vector3::Cross(wa, rA0) - Vector3::Cross(wb, rB0);
            const float slide = (vrel - c0.normal * Vector3::Dot(vrel, c0.normal)).Magnitude();
            if (slide < 0.1f) m.friction = m.staticFriction;
        }
        p.friction = m.friction;
        if (side) {
            SolverSideRows* const rows = RowsAt<SolverSideRows>(p.rows);
            for (size_t k = 0; k < m.count; ++k)
                rows[k].friction = m.friction;
        }
    }
}

// The sequential impulse passes over the warm-started bodies; the impulses go back to the contacts
// and the velocities to the dynamic bodies.
void PhysicsWorld::RunSolver() {
    std::vector<SolverContact>& contacts = mContacts;
    std::vector<SolverBody>& bodies = mSolverBodies;
    // One pass over a pair. A side that cannot move (no mass to push: static, kinematic or asleep,
    // its inverse inertia zero too) keeps its velocities whatever the impulses, so its pushes are
    // left out: aMoves and bMoves say which sides take them.
    auto pass = [&](const SolverPass& m, auto aMoves, auto bMoves) {
        // The two sides' velocities in locals for the pair's rows (the sides are distinct).
        SolverBody& A = bodies[size_t(m.a)];
        SolverBody& B = bodies[size_t(m.b)];
        Lanes va = A.lv, wa = A.lw, vb = B.lv, wb = B.lw;
        const float ima = A.invMass, imb = B.invMass;
        // One row: the speed along row d of contact r, and an impulse along it.
        auto speed = [&](const SolverRows& r, int d) {
            return SumSumDiff((va - vb) * r.dir[d], wa * r.crossA[d], wb * r.crossB[d]);
        };
        auto push = [&](const SolverRows& r, int d, float l) {
            if constexpr (decltype(aMoves)::value) {
                va += r.dir[d] * (l * ima);
                wa += r.turnA[d] * l;
            }
            if constexpr (decltype(bMoves)::value) {
                vb -= r.dir[d] * (l * imb);
                wb -= r.turnB[d] * l;
            }
        };
        SolverRows* const first = RowsAt<SolverRows>(m.rows);
        for (SolverRows* row = first; row != first + m.count; ++row)
            SolveRow(*row, m.friction, speed, push);
        if constexpr (decltype(aMoves)::value) {
            A.lv = va;
            A.lw = wa;
        }
        if constexpr (decltype(bMoves)::value) {
            B.lv = vb;
            B.lw = wb;
        }
    };
    // One pass over a pair whose other side is still.
    auto sidePass = [&](const SolverPass& m, auto aMoves) {
        constexpr bool kA = decltype(aMoves)::value;
        SolverBody& M = bodies[size_t(kA ? m.a : m.b)];
        SideChain<kA, SolverSideRows> c{M.lv, M.lw, M.invMass};
        SolverSideRows* const rows = RowsAt<SolverSideRows>(m.rows);
        for (size_t k = 0; k < m.count; ++k)
            c.Step(rows[k]);
        M.lv = c.v;
        M.lw = c.w;
    };
    auto onePass = [&](const SolverPass& p) {
        switch (p.kind) {
            case SolverPass::Both:
                pass(p, std::true_type(), std::true_type());
                break;
            case SolverPass::AFull:
                pass(p, std::true_type(), std::false_type());
                break;
            case SolverPass::BFull:
                pass(p, std::false_type(), std::true_type());
                break;
            case SolverPass::ASide:
                sidePass(p, std::true_type());
                break;
            case SolverPass::BSide:
                sidePass(p, std::false_type());
                break;
        }
    };
    // The impulses of a pair's rows back to its contacts, after its last pass.
    auto keep = [&](const SolverPass& p) {
        auto copy = [&](const auto* rows) {
            for (size_t k = 0; k < p.count; ++k) {
                SolverContact& c = contacts[p.first + k];
                c.ln = rows[k].ln;
                c.lt1 = rows[k].lt1;
                c.lt2 = rows[k].lt2;
            }
        };
        if (p.kind == SolverPass::ASide || p.kind == SolverPass::BSide) {
            copy(RowsAt<const SolverSideRows>(p.rows));
        } else {
            copy(RowsAt<const SolverRows>(p.rows));
        }
    };
    const std::vector<SolverPass>& passes = mSolverPasses;
    // Pairs that share no moving side never read what the others change (a side that cannot move
    // keeps its velocities throughout), so each group of pairs linked by their moving sides (an
    // island) may take all its passes apart from the others, in pair order within it: every body
    // then goes through the very impulses, in the very order, of pass after pass over all the pairs.
    std::vector<int>& parent = mSolverIslands;
    parent.resize(bodies.size());
    for (size_t i = 0; i < parent.size(); ++i)
        parent[i] = int(i);
    auto root = [&](int i) {
        while (parent[size_t(i)] != i) {
            parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
            i = parent[size_t(i)];
        }
        return i;
    };
    for (const SolverPass& p : passes) {
        if (p.kind != SolverPass::Both) continue;
        const int ra = root(p.a), rb = root(p.b);
        if (ra != rb) parent[size_t(std::max(ra, rb))] = std::min(ra, rb);
    }
    // The passes by island (a counting sort, pair order within each).
    std::vector<uint32_t>& order = mSolverOrder;
    std::vector<uint32_t>& next = mSolverIslandNext;
    next.assign(bodies.size() + 1, 0);
    for (SolverPass& p : mSolverPasses) {
        p.island = root(p.kind == SolverPass::ASide || p.kind == SolverPass::AFull ? p.a : p.b);
        ++next[size_t(p.island) + 1];
    }
    for (size_t i = 1; i < next.size(); ++i)
        next[i] += next[i - 1];
    order.resize(passes.size());
    for (size_t i = 0; i < passes.size(); ++i)
        order[next[size_t(passes[i].island)]++] = uint32_t(i);
    // An island of pairs with a still side each has one moving side: its passes are one chain of
    // rows, pass after pass. Such chains with as many rows and passes wait in groups and run by
    // turns, their chains of operations overlapping.
    std::vector<SolverSideRows*>& chainRows = mSolverChainRows;
    chainRows.clear();
    struct Chain {
        SolverBody* body;  // the moving side
        size_t rows;       // its rows in chainRows
        size_t from, to;   // its passes in order
    };
    constexpr int kGroup = 8;
    constexpr size_t kGroupRows = 8;
    struct Group {
        Chain chains[kGroup];
        int size = 0;
        int iterations = 0;
    };
    Group groups[2][kGroupRows];
    auto run = [&](const Chain* chains, int iterations, size_t count, auto aMoves, auto size) {
        constexpr bool kA = decltype(aMoves)::value;
        constexpr int kSize = decltype(size)::value;
        SideChain<kA, SolverSideRows> c[kSize];
        SolverSideRows* const* rows[kSize];
        for (int i = 0; i < kSize; ++i) {
            c[i] = {chains[i].body->lv, chains[i].body->lw, chains[i].body->invMass};
            rows[i] = chainRows.data() + chains[i].rows;
        }
        for (int iter = 0; iter < iterations; ++iter) {
            for (size_t k = 0; k < count; ++k) {
                SolverSideRows* row[kSize];
                for (int i = 0; i < kSize; ++i)
                    row[i] = rows[i][k];
                StepTogether(c, row);
            }
        }
        for (int i = 0; i < kSize; ++i) {
            chains[i].body->lv = c[i].v;
            chains[i].body->lw = c[i].w;
            for (size_t t = chains[i].from; t < chains[i].to; ++t)
                keep(passes[order[t]]);
        }
    };
    // A group runs whole when full, else by halves while it can, the rest chain by chain.
    auto flush = [&](Group& g, bool a, size_t count) {
        auto runAs = [&](int from, auto size) {
            if (a) {
                run(g.chains + from, g.iterations, count, std::true_type(), size);
            } else {
                run(g.chains + from, g.iterations, count, std::false_type(), size);
            }
        };
        int done = 0;
        if (g.size == kGroup) {
            runAs(0, std::integral_constant<int, kGroup>());
            done = kGroup;
        } else if (g.size >= kGroup / 2) {
            runAs(0, std::integral_constant<int, kGroup / 2>());
            done = kGroup / 2;
        }
        for (; done < g.size; ++done)
            runAs(done, std::integral_constant<int, 1>());
        g.size = 0;
    };
    for (size_t j = 0; j < order.size();) {
        const SolverPass& p = passes[order[j]];
        size_t end = j + 1;
        while (end < order.size() && passes[order[end]].island == p.island)
            ++end;
        bool chain = p.kind == SolverPass::ASide || p.kind == SolverPass::BSide;
        size_t count = 0;
        int most = 0;
        for (size_t t = j; t < end; ++t) {
            const SolverPass& q = passes[order[t]];
            chain = chain && q.kind == p.kind && q.iterations == p.iterations;
            count += q.count;
            most = std::max(most, q.iterations);
        }
        if (chain && count >= 1 && count <= kGroupRows) {
            const bool a = p.kind == SolverPass::ASide;
            Group& g = groups[a ? 0 : 1][count - 1];
            if (g.size > 0 && g.iterations != p.iterations) flush(g, a, count);
            Chain& c = g.chains[g.size++];
            c.body = &bodies[size_t(a ? p.a : p.b)];
            c.rows = chainRows.size();
            c.from = j;
            c.to = end;
            for (size_t t = j; t < end; ++t) {
                const SolverPass& q = passes[order[t]];
                SolverSideRows* const rows = RowsAt<SolverSideRows>(q.rows);
                for (size_t k = 0; k < q.count; ++k)
                    chainRows.push_back(rows + k);
            }
            g.iterations = p.iterations;
            if (g.size == kGroup) flush(g, a, count);
        } else {
            for (int iter = 0; iter < most; ++iter) {
                for (size_t t = j; t < end; ++t) {
                    const SolverPass& q = passes[order[t]];
                    if (iter >= q.iterations) continue;
                    onePass(q);
                    if (iter + 1 == q.iterations) keep(q);
                }
            }
        }
        j = end;
    }
    for (int a = 0; a < 2; ++a) {
        for (size_t count = 1; count <= kGroupRows; ++count)
            flush(groups[a][count - 1], a == 0, count);
    }
    // The velocities back to the bodies that can move, their spin within its limit (the bodies of
    // no solved pair too).
    auto limitSpin = [](Rigidbody* rb) {
        const float wmax = rb->mMaxAngularVelocity;
        if (rb->mAngularVelocity.SqrMagnitude() > wmax * wmax)
            rb->mAngularVelocity = rb->mAngularVelocity.Normalized() * wmax;
    };
    for (Rigidbody* rb : mBodies) {
        if (rb->mSolverIndex >= 0 || rb->mIsKinematic || rb->mSleeping || !(1 / rb->mMass > 0)) continue;
        limitSpin(rb);
    }
    for (size_t i = 1; i < bodies.size(); ++i) {
        Rigidbody* rb = mSolverSetup[i].rb;
        rb->mSolverIndex = -1;
        if (bodies[i].invMass <= 0) continue;
        rb->mVelocity = FromLanes(bodies[i].lv);
        rb->mAngularVelocity = FromLanes(bodies[i].lw);
        limitSpin(rb);
    }
}

// 7. Poses: integrate and write back, parents first; then 8 for the body (the sleep of one body
// reads nothing of the others, nor of their transforms).
void PhysicsWorld::WritePoses(float dt) {
    const size_t count = mWriteOrder.size();
    for (size_t i = 0; i < count; ++i) {
        Rigidbody* rb = mWriteOrder[i];
        if (i + kAheadBody < count) {
            const Rigidbody* ahead = mWriteOrder[i + kAheadBody];
            PrefetchLines(&ahead->mTransform, &ahead->mAngularVelocity + 1);
            PrefetchLines(&ahead->mStillSteps, &ahead->mStillSteps + 1);
        }
        if (i + kAheadTransform < count) mWriteOrder[i + kAheadTransform]->mTransform->PrefetchPose();
        // The write reaches the object's children through it (its transform's memory came in).
        if (i + kAheadObject < count)
            mWriteOrder[i + kAheadObject]->mTransform->GetGameObject()->PrefetchHierarchy();
        if (rb->mIsKinematic) {
            if (rb->mTargetPosition) rb->mPosition = *rb->mTargetPosition;
            if (rb->mTargetRotation) rb->mRotation = *rb->mTargetRotation;
            rb->mMoved = rb->mTargetPosition || rb->mTargetRotation;
        } else if (!rb->mSleeping) {
            // A body turning about its origin (the offset +0 to the bit, the rotations finite):
            // both rotated offsets are +0, so the centre is the position plus +0, and the
            // position the centre (less +0).
            const bool aboutOrigin = IsPositiveZero(rb->mComOffset) && IsFinite(rb->mRotation);
            const Vector3 com = rb->mPosition + (aboutOrigin ? Vector3() : rb->mRotation * rb->mComOffset) +
                                rb->mVelocity * dt;
            const Vector3 w = rb->mAngularVelocity;
            Quaternion q = rb->mRotation;
            const Quaternion spin = Quaternion(w.x, w.y, w.z, 0) * q;
            const float h = 0.5f * dt;
            q = Quaternion::Normalize(
                Quaternion(q.x + spin.x * h, q.y + spin.y * h, q.z + spin.z * h, q.w + spin.w * h));
            StorePose(aboutOrigin && IsFinite(q) ? com : com - q * rb->mComOffset, q, rb->mPosition,
                      rb->mRotation);
            rb->mMoved = true;
        }
        rb->mTargetPosition.reset();
        rb->mTargetRotation.reset();
        Transform* t = rb->mTransform;
        // A transform with children is written fresh, so that the write marks them (a root left
        // stale by the last write may have had children added since), and refreshed after, ready
        // for the next write.
        const bool hasChildren = t->GetGameObject()->ChildCount() != 0;
        if (hasChildren) (void)t->GetRotation();
        if (rb->mMoved) t->SetPositionAndRotation(rb->mPosition, rb->mRotation);
        rb->mWrittenPosition = t->GetPosition();
        // A root's world rotation is its local one; without children its world matrix is left to
        // whoever reads it.
        rb->mWrittenRotation = t->GetParent() || hasChildren ? t->GetRotation() : t->GetLocalRotation();
        rb->mWrittenVersion = t->GetPoseVersion();
        rb->mWritten = true;
        UpdateSleep(rb);
    }
}

// 8. Sleep.
void PhysicsWorld::UpdateSleep(Rigidbody* rb) {
    if (rb->mIsKinematic || rb->mSleeping) return;
    const bool still = rb->mVelocity.SqrMagnitude() < kSleepSpeed * kSleepSpeed &&
                       rb->mAngularVelocity.SqrMagnitude() < kSleepSpeed * kSleepSpeed;
    rb->mStillSteps = still ? rb->mStillSteps + 1 : 0;
    if (rb->mStillSteps >= kSleepSteps) rb->Sleep();
}

// 9. Callbacks: pair states against this step's overlaps and touching contacts.
void PhysicsWorld::RaiseCallbacks() {
    std::vector<Manifold>& manifolds = mManifolds;
    const std::vector<SolverContact>& contacts = mContacts;
    // The events reuse the last step's, so their contact lists keep their memory.
    std::vector<Event> events = std::move(mEventPool);
    size_t used = 0;
    // Reset in place, as a new event but with the contact lists' memory (trigger callbacks never
    // read the contact sides, so those are left as they are).
    auto next = [&](bool trigger) -> Event& {
        if (used == events.size()) events.emplace_back();
        Event& e = events[used++];
        e.kind = Event::Kind::Enter;
        e.trigger = trigger;
        e.toA = e.toB = true;
        e.pendingA = e.pendingB = false;
        if (!trigger) {
            for (Collision* c : {&e.forA, &e.forB}) {
                c->collider = nullptr;
                c->rigidbody = nullptr;
                c->gameObject = nullptr;
                c->relativeVelocity = Vector3();
                c->contacts.clear();
            }
        }
        return e;
    };
    // The touching contact pairs in pair order, each with its state (made further on for the new
    // ones, in pair order) and whether it enters; an existing pair's state is kept at once, while
    // its contacts are at hand, with the impulses for the next step's warm start.
    std::vector<TouchingPair>& touching = mTouchingScratch;
    touching.clear();
    auto keep = [&](TouchingPair& p) {
        PairState& state = *p.state;
        const Manifold& m = *p.manifold;
        p.enters = state.seenStep == 0 || state.trigger;
        // A state kept before names these very colliders already: ids are never reused, and a
        // collider's pairs end when it leaves the world.
        if (p.enters) {
            state.a = m.a;
            state.b = m.b;
        }
        state.trigger = false;
        state.seenStep = mStepCount;
        state.Resize(m.count);
        for (size_t k = 0; k < m.count; ++k) {
            const SolverContact& c = contacts[m.first + k];
            KeptImpulse& kept = state.Kept(k);
            kept.normal = c.ln;
            kept.friction = c.t1 * c.lt1 + c.t2 * c.lt2;
        }
    };
    for (Manifold& m : manifolds) {
        for (size_t k = 0; k < m.count && !m.touching; ++k) {
            const SolverContact& c = contacts[m.first + k];
            m.touching = c.ln > 0 || c.separation <= kTouchDistance;
        }
        if (!m.touching) continue;
        touching.push_back({&m, m.state, false});
        if (m.state) keep(touching.back());
    }
    // Trigger pairs: this step's overlaps against the last step's, both in pair order, so the
    // events come out in pair order too. A pair that touches as a contact pair now has changed
    // kind: its contact Enter stands for its trigger Exit.
    std::vector<TriggerPair>& now = mTriggerScratch;
    now.clear();
    const std::vector<TriggerPair>& before = mTriggerPairs;
    size_t old = 0, contact = 0;
    auto ended = [&](const TriggerPair& p) {
        while (contact < manifolds.size() && manifolds[contact].key < p.key)
            ++contact;
        if (contact < manifolds.size() && manifolds[contact].touching && manifolds[contact].key == p.key)
            return;
        Event& e = next(true);
        e.key = p.key;
        e.kind = Event::Kind::Exit;
        e.a = p.a;
        e.b = p.b;
    };
    for (auto [a, b] : mOverlaps) {
        const PairKey key(a->mWorldId, b->mWorldId);
        while (old < before.size() && before[old].key < key)
            ended(before[old++]);
        Event& e = next(true);
        e.key = key;
        e.a = a;
        e.b = b;
        if (old < before.size() && before[old].key == key) {
            e.kind = Event::Kind::Stay;
            ++old;
        } else if (!mPairs.empty()) {
            mPairs.erase(key);  // a contact pair that became a trigger pair: its Enter stands for its Exit
        }
        now.push_back({key, e.a, e.b});
    }
    while (old < before.size())
        ended(before[old++]);
    mTriggerPairs.swap(now);
    // Contact pairs: the new pairs' states, then the pairs that no longer touch, so that each
    // exit is raised in its place in pair order among the touching pairs' events.
    for (TouchingPair& p : touching) {
        if (p.state) continue;
        p.state = &mPairs[p.manifold->key];
        keep(p);
    }
    std::vector<TriggerPair>& exits = mExitScratch;
    exits.clear();
    // Each touching pair has its own state: when they are all there are, none has ended.
    const bool anyEnded = touching.size() != mPairs.size();
    for (auto it = anyEnded ? mPairs.begin() : mPairs.end(); it != mPairs.end();) {
        if (it->second.seenStep == mStepCount) {
            ++it;
            continue;
        }
        exits.push_back({it->first, it->second.a, it->second.b});
        it = mPairs.erase(it);
    }
    std::sort(exits.begin(), exits.end(),
              [](const TriggerPair& x, const TriggerPair& y) { return x.key < y.key; });
    size_t exit = 0;
    auto exitsBefore = [&](const PairKey* key) {
        for (; exit < exits.size() && (!key || exits[exit].key < *key); ++exit) {
            const TriggerPair& p = exits[exit];
            Event& e = next(false);
            e.key = p.key;
            e.kind = Event::Kind::Exit;
            e.a = p.a;
            e.b = p.b;
            if (Collider* a = e.a.Get()) NameSide(e.forB, a);
            if (Collider* b = e.b.Get()) NameSide(e.forA, b);
        }
    };
    const size_t firstContact = used;
    for (const TouchingPair& p : touching) {
        const Manifold& m = *p.manifold;
        const PairKey key = m.key;
        exitsBefore(&key);
        Event& ev = next(false);
        ev.key = key;
        ev.kind = p.enters ? Event::Kind::Enter : Event::Kind::Stay;
        ev.a = m.a;
        ev.b = m.b;
        Collision& ca = ev.forA;
        Collision& cb = ev.forB;
        NameSide(ca, m.b);
        ca.relativeVelocity = m.vb - m.va;
        NameSide(cb, m.a);
        cb.relativeVelocity = m.va - m.vb;
        ev.pendingA = ev.pendingB = true;
        ev.first = m.first;
        ev.count = m.count;
        ev.ca = m.a;
        ev.cb = m.b;
    }
    exitsBefore(nullptr);
    events.resize(used);
    // Trigger callbacks first, each kind in pair order: the contacts come in pair order already
    // (the exits put in their places).
    auto byKey = [](const Event& x, const Event& y) { return x.key < y.key; };
    const auto contactsBegin = events.begin() + static_cast<std::ptrdiff_t>(firstContact);
    if (!std::is_sorted(contactsBegin, events.end(), byKey)) std::sort(contactsBegin, events.end(), byKey);
    Deliver(events);
    mEventPool = std::move(events);
}

// The side a contact callback names: its collider, its body and the object that stands for them
// (the body's, or the collider's own without one).
void PhysicsWorld::NameSide(Collision& side, Collider* c) {
    side.collider = c;
    side.rigidbody = c->mBody;
    side.gameObject = c->mBody ? c->mBody->GetGameObject() : c->GetGameObject();
}

void PhysicsWorld::WakeTouching(Collider* other) {
    Rigidbody* rb = other->mBody;
    if (IsDynamic(rb) && rb->mSleeping) rb->WakeUp();
}

void PhysicsWorld::ReportRemoval(Collider* c) {
    // The other side of a pair still waiting in the step's callbacks hears them first, while c is
    // still there to name; c itself hears nothing more.
    for (std::vector<Event>* pending : mDelivering) {
        for (Event& e : *pending) {
            if (e.key.first != c->mWorldId && e.key.second != c->mWorldId) continue;
            const bool cIsA = e.key.first == c->mWorldId;
            bool& cSide = cIsA ? e.toA : e.toB;
            bool& otherSide = cIsA ? e.toB : e.toA;
            cSide = false;
            if (otherSide) {
                otherSide = false;
                DeliverSide(e, !cIsA);
            }
        }
    }
    std::vector<Event> events;
    for (auto it = mPairs.begin(); it != mPairs.end();) {
        if (it->first.first != c->mWorldId && it->first.second != c->mWorldId) {
            ++it;
            continue;
        }
        const bool touching = !it->second.trigger;
        Event e;
        e.key = it->first;
        e.kind = Event::Kind::Exit;
        e.trigger = it->second.trigger;
        e.a = it->second.a;
        e.b = it->second.b;
        const bool cIsA = it->first.first == c->mWorldId;
        e.toA = !cIsA;
        e.toB = cIsA;
        NameSide(cIsA ? e.forB : e.forA, c);
        // What rested on c may lose its support: it wakes.
        if (Collider* other = (cIsA ? e.b : e.a).Get(); other && touching) WakeTouching(other);
        events.push_back(std::move(e));
        it = mPairs.erase(it);
    }
    for (const TriggerPair& p : mTriggerPairs) {
        if (p.key.first != c->mWorldId && p.key.second != c->mWorldId) continue;
        Event e;
        e.key = p.key;
        e.kind = Event::Kind::Exit;
        e.trigger = true;
        e.a = p.a;
        e.b = p.b;
        const bool cIsA = p.key.first == c->mWorldId;
        e.toA = !cIsA;
        e.toB = cIsA;
        events.push_back(std::move(e));
    }
    std::erase_if(mTriggerPairs, [c](const TriggerPair& p) {
        return p.key.first == c->mWorldId || p.key.second == c->mWorldId;
    });
    std::sort(events.begin(), events.end(), [](const Event& x, const Event& y) { return x.key < y.key; });
    Deliver(events);
}

void PhysicsWorld::Deliver(std::vector<Event>& events) {
    mDelivering.push_back(&events);
    for (Event& e : events) {
        if (e.toA) {
            e.toA = false;
            DeliverSide(e, true);
        }
        if (e.toB) {
            e.toB = false;
            DeliverSide(e, false);
        }
    }
    mDelivering.pop_back();
}

const std::vector<Ref<Component>>& PhysicsWorld::ReceiversOf(Collider* c) {
    const uint64_t changes = GameObject::HierarchyChanges();
    if (c->mReceiversChanges == changes && c->mReceiversBody == c->mBody && c->mReceiversStamp != 0)
        return c->mReceivers;
    GameObject* own = c->GetGameObject();
    const GameObject* body = c->mBody ? c->mBody->GetGameObject() : nullptr;
    if (body == own) body = nullptr;
    const uint64_t ownStamp = own ? own->ComponentStamp() : 0;
    const uint64_t bodyStamp = body ? body->ComponentStamp() : 0;
    if (c->mReceiversStamp != ownStamp || c->mReceiversBodyStamp != bodyStamp || ownStamp == 0) {
        c->mReceivers.clear();
        Receivers(own, c->mReceivers);
        if (body) Receivers(const_cast<GameObject*>(body), c->mReceivers);
        c->mReceiverHooks = 0;
        for (const Ref<Component>& r : c->mReceivers)
            c->mReceiverHooks |= r->CallbackMask();
        c->mReceiversStamp = ownStamp;
        c->mReceiversBodyStamp = bodyStamp;
    }
    c->mReceiversChanges = changes;
    c->mReceiversBody = c->mBody;
    return c->mReceivers;
}

void PhysicsWorld::FillContacts(Event& e, bool toA) const {
    bool& pending = toA ? e.pendingA : e.pendingB;
    if (!pending) return;
    pending = false;
    std::vector<ContactPoint>& out = (toA ? e.forA : e.forB).contacts;
    for (size_t k = 0; k < e.count; ++k) {
        const SolverContact& c = mContacts[e.first + k];
        if (toA) {
            out.push_back({c.point, c.normal, e.ca, e.cb, c.separation});
        } else {
            out.push_back({c.point, -c.normal, e.cb, e.ca, c.separation});
        }
    }
}

void PhysicsWorld::FillWaitingContacts() {
    for (std::vector<Event>* pending : mDelivering) {
        for (Event& e : *pending) {
            FillContacts(e, true);
            FillContacts(e, false);
        }
    }
}

void PhysicsWorld::DeliverSide(Event& e, bool toA) {
    Collider* self = (toA ? e.a : e.b).Get();
    if (!self) return;
    const std::vector<Ref<Component>>& cached = ReceiversOf(self);
    if (cached.empty()) return;
    // A stay reaches only the components that hook it (the others' hooks do nothing).
    const bool stay = e.kind == Event::Kind::Stay;
    const uint32_t hook = !stay ? 0u : e.trigger ? Component::CB_TRIGGER_STAY : Component::CB_COLLISION_STAY;
    if (hook && !(self->mReceiverHooks & hook)) return;
    Collider* other = (toA ? e.b : e.a).Get();
    if (!other) return;
    FillContacts(e, toA);
    const Collision& col = toA ? e.forA : e.forB;
    const Ref<Collider> otherRef(other);
    bool called = false;
    auto hear = [&](const Ref<Component>& r) {
        Component* comp = r.Get();
        if (!comp) return;
        if (hook && !(comp->CallbackMask() & hook)) return;
        // Gone only if a callback of this call took it.
        Collider* o = called ? otherRef.Get() : other;
        if (!o) return;
        called = true;
        if (e.trigger) {
            switch (e.kind) {
                case Event::Kind::Enter:
                    comp->OnTriggerEnter(o);
                    break;
                case Event::Kind::Stay:
                    comp->OnTriggerStay(o);
                    break;
                case Event::Kind::Exit:
                    comp->OnTriggerExit(o);
                    break;
            }
        } else {
            switch (e.kind) {
                case Event::Kind::Enter:
                    comp->OnCollisionEnter(col);
                    break;
                case Event::Kind::Stay:
                    comp->OnCollisionStay(col);
                    break;
                case Event::Kind::Exit:
                    comp->OnCollisionExit(col);
                    break;
            }
        }
    };
    // The receivers are those of the call's start, whatever the callbacks change: a lone one is
    // held on its own, more in a list whose memory is reused between calls (a nested call, from
    // a callback ending a pair, takes its own).
    if (cached.size() == 1) {
        const Ref<Component> only = cached.front();
        hear(only);
        return;
    }
    std::vector<Ref<Component>> receivers = std::move(mReceivers);
    receivers.assign(cached.begin(), cached.end());
    for (const Ref<Component>& r : receivers)
        hear(r);
    mReceivers = std::move(receivers);
}

}  // namespace engine
