/*
 * Pins the geometry of boxes, rays, rectangles and planes with hand-worked numbers. The box test
 * mutates one object step by step, so its later expectations depend on the earlier growth calls
 * and their order. The ray queries return a hit flag and write a distance through an out
 * parameter, and both are checked on hits and on misses.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.hpp"
#include "engine/math/Plane.hpp"
#include "engine/math/Ray.hpp"
#include "engine/math/Rect.hpp"
#include "tests/engine/support/MathTestUtil.hpp"

using engine::Bounds;
using engine::Plane;
using engine::Ray;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using mathtest::Near;

namespace {

TEST(Bounds, ShapeContainsAndGrow) {
    // The arguments are centre and full size, so the extents are half of the second one and the
    // box spans 0..2, 0..4 and 0..6.
    Bounds b({1, 2, 3}, {2, 4, 6});
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    EXPECT_EQ(b.min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.max(), Vector3(2, 4, 6));
    EXPECT_TRUE(b.Contains({2, 4, 6}));  // surface counts
    EXPECT_FALSE(b.Contains({2.01f, 4, 6}));
    b.Encapsulate(Vector3(-1, 1, 1));
    EXPECT_EQ(b.min(), Vector3(-1, 0, 0));
    EXPECT_EQ(b.max(), Vector3(2, 4, 6));
    // The added box spans 4..6 on each axis, so max rises to 6 while min stays at (-1, 0, 0).
    b.Encapsulate(Bounds({5, 5, 5}, {2, 2, 2}));
    EXPECT_EQ(b.max(), Vector3(6, 6, 6));
    // The amount is added to the full size, so each face moves out by 1: min x goes from -1 to -2
    // and max from 6 to 7.
    b.Expand(2);
    EXPECT_EQ(b.min(), Vector3(-2, -1, -1));
    EXPECT_EQ(b.ClosestPoint({10, 0, 0}), Vector3(7, 0, 0));
    EXPECT_EQ(b.ClosestPoint({1, 1, 1}), Vector3(1, 1, 1));
    // The point lies 3 past the face at x = 7 and 4 past the face at y = 7, while z is inside and
    // adds nothing.
    EXPECT_FLOAT_EQ(b.SqrDistance({10, 11, 0}), 9 + 16);
    EXPECT_EQ(b.SqrDistance({0, 0, 0}), 0);
}

TEST(Bounds, IntersectsCountsTouching) {
    const Bounds a({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(a.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // faces touch
    EXPECT_FALSE(a.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
    EXPECT_TRUE(a.Intersects(Bounds({0, 0, 0}, {0.1f, 0.1f, 0.1f})));  // nested
}

TEST(Bounds, IntersectRayCases) {
    const Bounds box({0, 0, 0}, {2, 2, 2});
    const struct {
        const char* name;
        Vector3 origin, direction;
        bool hit;
        float distance;
    } cases[] = {
        {"head on", {0, 0, -5}, {0, 0, 1}, true, 4},
        {"diagonal", {-3, -3, 0}, {1, 1, 0}, true, 2.828427f},
        {"inside", {0.5f, 0, 0}, {1, 0, 0}, true, 0},
        {"pointing away", {0, 0, -5}, {0, 0, -1}, false, 0},
        {"parallel outside slab", {0, 2, -5}, {0, 0, 1}, false, 0},
        {"parallel along face", {0, 1, -5}, {0, 0, 1}, true, 4},
        {"miss", {0, 0, -5}, {1, 0, 1}, false, 0},
        {"zero direction", {0, 0, -5}, {0, 0, 0}, false, 0},
    };
    for (const auto& c : cases) {
        // Starting at -1 shows that a miss also writes the distance, because the table expects 0
        // there.
        float d = -1;
        EXPECT_EQ(box.IntersectRay(Ray(c.origin, c.direction), d), c.hit) << c.name;
        EXPECT_NEAR(d, c.distance, 1e-4f) << c.name;
    }
}

TEST(Rect, EdgesAndHalfOpenContains) {
    const Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.xMax(), 40);
    EXPECT_EQ(r.yMax(), 60);
    EXPECT_EQ(r.center(), Vector2(25, 40));
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_FALSE(r.Contains({40, 30}));  // the far edges are outside
    EXPECT_FALSE(r.Contains({15, 60}));
    EXPECT_TRUE(r.Contains({39.9f, 59.9f}));
    // The corners (1, 2) and (4, 6) become position (1, 2) with width 3 and height 4.
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
    EXPECT_TRUE(r.Overlaps(Rect(39, 59, 5, 5)));
    // Sharing only the edge x = 40 is no overlap, unlike Bounds, where touching faces intersect.
    EXPECT_FALSE(r.Overlaps(Rect(40, 20, 5, 5)));
}

TEST(Ray, DirectionIsNormalised) {
    // The length 5 is dropped, so GetPoint(2) advances 2 units to z = 3 and not 10.
    Ray ray({1, 1, 1}, {0, 0, 5});
    EXPECT_EQ(ray.direction(), Vector3::forward());
    EXPECT_EQ(ray.GetPoint(2), Vector3(1, 1, 3));
    ray.SetDirection({3, 0, 4});
    EXPECT_TRUE(Near(ray.direction(), {0.6f, 0, 0.8f}, 1e-6f));
    EXPECT_EQ(Ray({0, 0, 0}, {0, 0, 0}).direction(), Vector3::zero());
}

TEST(Plane, ConstructionDistanceAndRaycast) {
    const Plane floor(Vector3(0, 2, 0), Vector3(5, 1, 5));  // y = 1, normal up
    EXPECT_EQ(floor.normal, Vector3::up());
    // Points on the plane satisfy Dot(normal, p) + distance = 0, so y = 1 with normal up stores
    // -1, and a point at y = 4 measures 4 - 1 = 3.
    EXPECT_FLOAT_EQ(floor.distance, -1);
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({3, 4, 3}), 3);
    EXPECT_TRUE(floor.GetSide({0, 1.5f, 0}));
    EXPECT_FALSE(floor.GetSide({0, 0.5f, 0}));
    EXPECT_EQ(floor.ClosestPointOnPlane({3, 7, -2}), Vector3(3, 1, -2));
    EXPECT_EQ(floor.flipped().normal, Vector3::down());

    const Plane three({0, 0, 0}, {0, 0, 1}, {1, 0, 0});  // Cross(b - a, c - a) = up
    EXPECT_TRUE(Near(three.normal, Vector3::up()));

    float enter = -1;
    EXPECT_TRUE(floor.Raycast(Ray({0, 5, 0}, {0, -1, 0}), enter));
    EXPECT_FLOAT_EQ(enter, 4);
    // A false result still writes enter: the signed distance when the plane lies behind, and 0
    // when the ray is parallel.
    EXPECT_FALSE(floor.Raycast(Ray({0, 5, 0}, {0, 1, 0}), enter));  // hit behind the origin
    EXPECT_FLOAT_EQ(enter, -4);
    EXPECT_FALSE(floor.Raycast(Ray({0, 5, 0}, {1, 0, 0}), enter));  // parallel
    EXPECT_EQ(enter, 0);
}

}  // namespace
