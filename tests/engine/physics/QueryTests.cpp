// Queries: raycasts against each shape, masks and triggers, all hits, linecasts, overlap spheres,
// collider bounds and closest points, and the heightfield's rays and height samples.
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Layers.hpp"
#include "engine/math/Random.hpp"
#include "tests/engine/support/PhysicsTestUtil.hpp"

namespace {

using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;
using physics_test::ExpectNear;

class QueryTest : public physics_test::PhysicsFixture {};

// The shapes' centres all lie at z = 10, far enough apart in x that a ray can meet at most one of
// them; a null name in the table marks a ray that must miss.
TEST_F(QueryTest, RaysMeetEachShapeAtItsSurface) {
    Sphere(Make("Sphere", {0, 0, 10}), 1);
    auto* capsule = Make("Capsule", {10, 0, 10})->AddComponent<engine::CapsuleCollider>();
    capsule->mRadius = 0.5f;
    capsule->mHeight = 4;  // along y: segment from y = -1.5 to 1.5
    engine::GameObject* boxObject = Make("Box", {-10, 0, 10});
    boxObject->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 45, 0));
    Box(boxObject, {2, 2, 2});
    struct Case {
        const char* name;
        Vector3 origin, direction;
        float maxDistance;
        const char* hitName;  // nullptr: no hit
        float distance;       // expected when hit
        Vector3 normal;       // expected when hit
    };
    // Distance from the box's axis to its upright edges, sqrt(1 + 1) for half sizes of 1. The 45
    // degree turn points one edge at the rays, at z = 10 - 1.414 = 8.586; 0.3 m to either side the
    // face lies 0.3 m further back, at 8.886.
    const float diag = std::sqrt(2.0f);
    const Case cases[] = {
        {"sphere head on", {0, 0, 0}, {0, 0, 1}, Physics::Infinity, "Sphere", 9, {0, 0, -1}},
        {"sphere out of reach", {0, 0, 0}, {0, 0, 1}, 8.5f, nullptr, 0, {}},
        {"sphere just in reach", {0, 0, 0}, {0, 0, 1}, 9.01f, "Sphere", 9, {0, 0, -1}},
        {"from inside the sphere", {0, 0, 10}, {0, 0, 1}, Physics::Infinity, nullptr, 0, {}},
        {"capsule side", {10, 1, 0}, {0, 0, 1}, Physics::Infinity, "Capsule", 9.5f, {0, 0, -1}},
        {"capsule cap from above", {10, 10, 10}, {0, -1, 0}, Physics::Infinity, "Capsule", 8, {0, 1, 0}},
        {"turned box, left front face",
         {-10.3f, 0, 0},
         {0, 0, 1},
         Physics::Infinity,
         "Box",
         10 - diag + 0.3f,
         {-0.7071f, 0, -0.7071f}},
        {"turned box, right front face",
         {-9.7f, 0, 0},
         {0, 0, 1},
         Physics::Infinity,
         "Box",
         10 - diag + 0.3f,
         {0.7071f, 0, -0.7071f}},
        {"between the shapes", {5, 0, 0}, {0, 0, 1}, Physics::Infinity, nullptr, 0, {}},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, Physics::Infinity, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool got = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance);
        ASSERT_EQ(got, c.hitName != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.collider->GetGameObject()->GetName(), c.hitName);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        ExpectNear(hit.normal, c.normal, 1e-3f);
        // The distance runs along the unit direction: the cap ray starts at y = 10 and travels 8
        // down to y = 2, half the capsule's height. The zero direction was skipped above, so it is
        // not normalised here.
        ExpectNear(hit.point, c.origin + c.direction.Normalized() * c.distance, 1e-3f);
        EXPECT_EQ(hit.rigidbody, nullptr);
        EXPECT_EQ(hit.transform, hit.collider->GetTransform());
    }
}

// Along +z the ray meets Near at 4, Water at 9 and Far at 19. Near is a trigger, Water has a layer
// of its own and Far carries a body, so each row's first name and count show which of them its
// mask and trigger setting let through.
TEST_F(QueryTest, MasksTriggersAndAllHits) {
    engine::GameObject* near = Make("Near", {0, 0, 5});
    Sphere(near, 1)->SetIsTrigger(true);
    engine::GameObject* water = Make("Water", {0, 0, 10});
    water->SetLayer(4);
    Sphere(water, 1);
    engine::GameObject* far = Make("Far", {0, 0, 20});
    Sphere(far, 1);
    auto* body = far->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    const Vector3 o(0, 0, 0), d(0, 0, 1);
    struct Case {
        const char* name;
        int mask;
        QueryTriggerInteraction query;
        bool globalTriggers;  // Physics::SetQueriesHitTriggers
        const char* first;    // expected first hit
        int all;              // expected RaycastAll count
    };
    const int notWater = ~(1 << 4);
    const Case cases[] = {
        {"triggers ignored by default", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, false,
         "Water", 2},
        {"triggers asked for", Physics::AllLayers, QueryTriggerInteraction::Collide, false, "Near", 3},
        {"triggers on globally", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, true, "Near", 3},
        {"ignore beats the global flag", Physics::AllLayers, QueryTriggerInteraction::Ignore, true, "Water",
         2},
        {"mask skips water", notWater, QueryTriggerInteraction::UseGlobal, false, "Far", 1},
        {"mask of water only", engine::LayerMask::GetMask({"Water"}), QueryTriggerInteraction::Collide, false,
         "Water", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag is global and outlives the case, so every row sets it. It decides the UseGlobal
        // rows, while Collide and Ignore override it.
        Physics::SetQueriesHitTriggers(c.globalTriggers);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(o, d, hit, Physics::Infinity, c.mask, c.query));
        EXPECT_EQ(hit.collider->GetGameObject()->GetName(), c.first);
        const std::vector<RaycastHit> all = Physics::RaycastAll(o, d, Physics::Infinity, c.mask, c.query);
        ASSERT_EQ(int(all.size()), c.all);
        for (size_t i = 1; i < all.size(); ++i)
            EXPECT_LT(all[i - 1].distance, all[i].distance);
    }
    // The checks below rely on the flag being off: with it on, the linecasts would stop at Near's
    // surface at z = 4 and the default overlap would list Near too.
    Physics::SetQueriesHitTriggers(false);
    // The body of a hit collider and its transform.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(o, d, hit, Physics::Infinity, notWater));
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_EQ(hit.transform, far->GetTransform());
    // Linecasts stop at their end point.
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 8.9f}, hit));
    // Water's surface is at z = 9, so a line to 8.9 falls short and one to 9.1 reaches it, both
    // passing through the trigger Near.
    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 9.1f}, hit));
    EXPECT_EQ(hit.collider->GetGameObject(), water);
    // Overlap spheres, in registration order, triggers only when asked.
    auto names = [](const std::vector<engine::Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs)
            out.push_back(c->GetGameObject()->GetName());
        return out;
    };
    // A radius of 1.6 about z = 7.5 covers 5.9 to 9.1, reaching 0.1 m into both Near, which ends
    // at 6, and Water, which starts at 9. The radius of 1.4 further down covers 6.1 to 8.9 and
    // fits between them.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 7.5f}, 1.6f)), (std::vector<std::string>{"Water"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 7.5f}, 1.6f, Physics::AllLayers,
                                           QueryTriggerInteraction::Collide)),
              (std::vector<std::string>{"Near", "Water"}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 7.5f}, 1.4f).empty());
    // Moving a collider is seen once transforms are synced (the next step does it too).
    water->GetTransform()->SetPosition({0, 50, 10});
    Physics::SyncTransforms();
    // The mask leaves out Far, which still stands on the ray and would make this a hit.
    ASSERT_TRUE(Physics::Raycast(o, d, hit, Physics::Infinity, engine::LayerMask::GetMask({"Water"})) ==
                false);
}

TEST_F(QueryTest, BoundsAndClosestPointsFollowTheTransform) {
    engine::GameObject* go = Make("Box", {1, 2, 3});
    // The scale doubles the unit box along x, so in the world it spans x 0 to 2, y 1.5 to 2.5 and
    // z 2.5 to 3.5. The expected points below are clamped to these limits.
    go->GetTransform()->SetLocalScale({2, 1, 1});
    auto* box = Box(go, {1, 1, 1});
    const engine::Bounds b = box->GetBounds();
    ExpectNear(b.center, {1, 2, 3});
    ExpectNear(b.size(), {2, 1, 1});
    EXPECT_TRUE(b.Contains({1.9f, 2, 3}));
    EXPECT_FALSE(b.Contains({2.1f, 2, 3}));
    ExpectNear(box->ClosestPoint({10, 2, 3}), {2, 2, 3});
    ExpectNear(box->ClosestPoint({1.5f, 2.1f, 3}), {1.5f, 2.1f, 3});  // inside: itself
    ExpectNear(b.ClosestPoint({10, 10, 10}), {2, 2.5f, 3.5f});
    auto* ball = Sphere(Make("Ball", {0, 0, 0}), 1);
    ExpectNear(ball->ClosestPoint({0, 5, 0}), {0, 1, 0});
}

// A 33 x 33 heightfield of rolling hills, 64 m square, 20 m high, its corner at (-32, 5, -32).
engine::TerrainCollider* MakeHills(physics_test::PhysicsFixture* f, engine::GameObject* go) {
    (void)f;
    const int n = 33;
    // Rows run along x, so sample (x, z) is at z * n + x. The formula treats the axes differently,
    // so reading (2, 1) for (1, 2) gives another height. Sample (0, 0) is 0.5, which the size of
    // 20 turns into 10 m.
    std::vector<float> h(n * n);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
            h[z * n + x] =
                0.5f + 0.25f * std::sin(float(x) * 0.4f) * std::cos(float(z) * 0.3f) + 0.01f * float(x);
    auto* t = go->AddComponent<engine::TerrainCollider>();
    t->mSize = {64, 20, 64};
    t->SetHeights(n, h);
    return t;
}

TEST_F(QueryTest, HeightfieldRaysLandOnTheSampledSurface) {
    engine::GameObject* go = Make("Hills", {-32, 5, -32});
    go->SetLayer(8);
    engine::TerrainCollider* terrain = MakeHills(this, go);
    // Samples read back exactly at grid points (2 m apart) and are planar inside each triangle.
    EXPECT_NEAR(terrain->SampleHeight({-32, 0, -32}), terrain->GetHeight(0, 0) * 20, 1e-4f);
    // (-30 + 32) / 2 = 1 and (-28 + 32) / 2 = 2 give the grid point. The y of 99 plays no part,
    // and the result is measured from the object's origin.
    EXPECT_NEAR(terrain->SampleHeight({-30, 99, -28}), terrain->GetHeight(1, 2) * 20, 1e-4f);
    const float h00 = terrain->GetHeight(0, 0) * 20, h11 = terrain->GetHeight(1, 1) * 20;
    // This mean holds because the cell is split along the diagonal from (0, 0) to (1, 1); split
    // the other way, the midpoint would depend on the other two corners.
    EXPECT_NEAR(terrain->SampleHeight({-31, 0, -31}), (h00 + h11) / 2, 1e-4f);  // on the diagonal
    // Outside the field the nearest edge is read.
    EXPECT_NEAR(terrain->SampleHeight({-100, 0, -32}), h00, 1e-4f);

    // The fixed seed repeats the same rays on every run, which the hit count after the loop
    // depends on.
    engine::Random::InitState(7);
    int hits = 0;
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        const Vector3 origin(engine::Random::Range(-30.0f, 30.0f), 40, engine::Random::Range(-30.0f, 30.0f));
        Vector3 dir(engine::Random::Range(-1.0f, 1.0f), -1, engine::Random::Range(-1.0f, 1.0f));
        // Every fourth ray goes straight down, so its length can be checked against the height
        // sampled under its origin: a sample of 10 m puts the ground at 15 and the hit 25 m away.
        if (i % 4 == 0) dir = {0, -1, 0};
        RaycastHit hit;
        if (!Physics::Raycast(origin, dir, hit, Physics::Infinity, engine::LayerMask::GetMask({"Terrain"})))
            continue;
        ++hits;
        EXPECT_EQ(hit.collider, terrain);
        EXPECT_NEAR(hit.point.y, 5 + terrain->SampleHeight(hit.point), 1e-3f);
        EXPECT_GT(hit.normal.y, 0);
        EXPECT_LT(Vector3::Dot(hit.normal, dir), 0);
        if (i % 4 == 0) {
            EXPECT_NEAR(hit.distance, 40 - 5 - terrain->SampleHeight(origin), 1e-3f);
        }
    }
    // Slanted rays may leave over the edge and are skipped as misses, so without this count the
    // loop would pass even if no ray hit.
    EXPECT_GT(hits, 150);
    // From below the surface the underside does not stop rays; rays over it miss.
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, -5, 0}, {0, 1, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 40, 0}, {1, 0, 0}, hit));
    // A ball dropped on the hills comes to rest on the sampled surface.
    engine::Rigidbody* ball = Ball("Ball", {3, 40, -2}, 0.5f);
    ball->SetAngularDrag(5);
    Step(200);
    const Vector3 p = ball->GetPosition();
    // Height of the centre over the ground straight below: the radius, 0.5, on level ground and
    // 0.5 / cos(slope) on an even slope, about 0.58 at 30 degrees, hence the room up to 0.6.
    EXPECT_GT(p.y - (5 + terrain->SampleHeight(p)), 0.3f);
    EXPECT_LT(p.y - (5 + terrain->SampleHeight(p)), 0.6f);
}

TEST_F(QueryTest, NonFinitePointsGiveNoHeightfieldHit) {
    engine::GameObject* go = Make("Hills", {-32, 5, -32});
    engine::TerrainCollider* terrain = MakeHills(this, go);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Vector3 points[] = {{nan, 0, 0}, {0, 0, nan}, {inf, 0, 0}, {0, 0, -inf}, {nan, nan, nan}};
    for (const Vector3& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << " " << p.y << " " << p.z);
        // Infinity must give NaN as well, unlike a finite point outside the field, which reads the
        // nearest edge.
        EXPECT_TRUE(std::isnan(terrain->SampleHeight(p)));
        const Vector3 closest = terrain->ClosestPoint(p);
        EXPECT_FALSE(std::isfinite(closest.x) && std::isfinite(closest.y) && std::isfinite(closest.z));
        RaycastHit hit;
        EXPECT_FALSE(Physics::Raycast(p, {0, -1, 0}, hit));
        // The same ray also goes straight to the collider, so its own test must reject it without
        // help from the world's search.
        EXPECT_FALSE(terrain->Raycast(engine::Ray(p, {0, -1, 0}), hit, 100));
        EXPECT_FALSE(Physics::Raycast({0, 30, 0}, p, hit, 100));
    }
}

}  // namespace
