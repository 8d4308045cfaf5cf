// How the world follows colliders that change: colliders without a body that move (a convoy's
// vehicles), static colliders that come or leave, colliders that lose their body or change layer,
// shapes whose size or scale changes, and a body's colliders that move with it or against it.
#include <string>
#include <vector>

#include "engine/core/Layers.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Ray.hpp"
#include "tests/engine/support/PhysicsTestUtil.hpp"

namespace {

using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;

class ShapeSyncTest : public physics_test::PhysicsFixture {
protected:
    // The name of what a ray straight down from (x, 50, z) hits first, "" for nothing.
    static std::string Below(float x, float z) {
        RaycastHit hit;
        if (!Physics::Raycast({x, 50, z}, {0, -1, 0}, hit)) return "";
        return hit.collider->GetGameObject()->GetName();
    }
    // A row of 40 static blocks along x at z = 0, 3 m apart, tops at y = 1.
    std::vector<engine::GameObject*> Blocks() {
        std::vector<engine::GameObject*> out;
        for (int i = 0; i < 40; ++i) {
            out.push_back(Make(("Block" + std::to_string(i)).c_str(), {float(i) * 3, 0.5f, 0}));
            Box(out.back(), {1, 1, 1});
        }
        return out;
    }
};

TEST_F(ShapeSyncTest, AColliderWithoutABodyThatMovesIsFoundWhereItIs) {
    Floor();
    std::vector<engine::GameObject*> blocks = Blocks();
    engine::GameObject* truck = Make("Truck", {0, 1, 10});
    Box(truck, {2, 2, 4});
    Step();
    ASSERT_EQ(Below(0, 10), "Truck");
    // Driving along the row: rays after each step find it at its new place only.
    for (int i = 1; i <= 10; ++i) {
        truck->GetTransform()->SetPosition({float(i) * 10, 1, 10});
        Step();
        EXPECT_EQ(Below(float(i) * 10, 10), "Truck") << i;
        EXPECT_EQ(Below(float(i - 1) * 10, 10), "Floor") << i;
    }
    // The blocks around keep answering, also once some of them are gone.
    blocks[5]->SetActive(false);
    engine::DestroyImmediate(blocks[20]);
    Step();
    EXPECT_EQ(Below(15, 0), "Floor");
    EXPECT_EQ(Below(60, 0), "Floor");
    for (int i : {0, 4, 6, 19, 21, 39})
        EXPECT_EQ(Below(float(i) * 3, 0), "Block" + std::to_string(i)) << i;
    blocks[5]->SetActive(true);
    Step();
    EXPECT_EQ(Below(15, 0), "Block5");
}

TEST_F(ShapeSyncTest, ABallFollowsThePlatformWithoutABodyThatCarriesIt) {
    Floor();
    Blocks();
    engine::GameObject* platform = Make("Platform", {0, 3, 10});
    Box(platform, {4, 1, 4});
    engine::Rigidbody* ball = Ball("Ball", {0, 4, 10});
    Step(50);
    EXPECT_NEAR(ball->GetTransform()->GetPosition().y, 4, 0.05f) << "rests on the platform";
    // The platform sinks 1 m and the ball settles on it again; then it leaves and the ball falls.
    // (Moving a collider without a body wakes nothing: the ball is woken here.)
    platform->GetTransform()->SetPosition({0, 2, 10});
    ball->WakeUp();
    Step(60);
    EXPECT_NEAR(ball->GetTransform()->GetPosition().y, 3, 0.05f);
    platform->GetTransform()->SetPosition({20, 2, 10});
    ball->WakeUp();
    Step(100);
    EXPECT_NEAR(ball->GetTransform()->GetPosition().y, 0.5f, 0.05f) << "on the floor";
}

TEST_F(ShapeSyncTest, SizeAndScaleChangesTakeEffectAtTheNextStep) {
    Floor();
    Blocks();
    // A static box grows taller, then its parent doubles its scale.
    engine::GameObject* base = Make("Base", {0, 0, 20});
    engine::GameObject* tower = Make("Tower", {0, 1, 0}, base);
    engine::BoxCollider* box = Box(tower, {1, 2, 1});
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 50, 20}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 2, 1e-4f);
    box->mSize = {1, 4, 1};
    Step();
    ASSERT_TRUE(Physics::Raycast({0, 50, 20}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 3, 1e-4f);
    base->GetTransform()->SetLocalScale({2, 2, 2});
    Step();
    ASSERT_TRUE(Physics::Raycast({0, 50, 20}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 6, 1e-4f);
    // A resting ball whose radius grows is lifted by the floor.
    engine::Rigidbody* ball = Ball("Ball", {0, 0.5f, -20});
    Step(30);
    ASSERT_NEAR(ball->GetTransform()->GetPosition().y, 0.5f, 0.02f);
    ball->GetComponent<engine::SphereCollider>()->mRadius = 1;
    ball->WakeUp();
    Step(60);
    EXPECT_NEAR(ball->GetTransform()->GetPosition().y, 1, 0.02f);
}

// Each of a static's own shape fields, written directly, is met by the world's rays after the
// next step: every value of a box, a sphere and a capsule in turn.
TEST_F(ShapeSyncTest, EachOwnShapeFieldOfAStaticTakesEffectAtTheNextStep) {
    engine::BoxCollider* box = Box(Make("Box", {0, 0, 0}), {2, 2, 2});
    engine::SphereCollider* sphere = Sphere(Make("Sphere", {100, 0, 0}), 1);
    auto* capsule = Make("Capsule", {200, 0, 0})->AddComponent<engine::CapsuleCollider>();
    capsule->mRadius = 0.5f;
    capsule->mHeight = 3;
    const engine::Collider* colliders[] = {box, sphere, capsule};
    const struct {
        const char* what;
        float* field;
        float value;
    } writes[] = {
        {"box centre x", &box->mCenter.x, 1},
        {"box centre y", &box->mCenter.y, 1},
        {"box centre z", &box->mCenter.z, 1},
        {"box size x", &box->mSize.x, 4},
        {"box size y", &box->mSize.y, 4},
        {"box size z", &box->mSize.z, 4},
        {"sphere centre x", &sphere->mCenter.x, 1},
        {"sphere centre y", &sphere->mCenter.y, 1},
        {"sphere centre z", &sphere->mCenter.z, 1},
        {"sphere radius", &sphere->mRadius, 2},
        {"capsule centre z", &capsule->mCenter.z, 1},
        {"capsule radius", &capsule->mRadius, 1},
        {"capsule height", &capsule->mHeight, 5},
    };
    auto check = [&] {
        for (const engine::Collider* c : colliders) {
            const Vector3 centre = c->GetBounds().center;  // built from its fields as they are now
            for (const Vector3& dir :
                 {Vector3(0, -1, 0), Vector3(1, 0, 0), Vector3(0, 0, -1), Vector3(-1, 1, 1).Normalized()}) {
                const Vector3 origin = centre - dir * 30;
                RaycastHit own, world;
                ASSERT_TRUE(c->Raycast(engine::Ray(origin, dir), own, 60));
                ASSERT_TRUE(Physics::Raycast(origin, dir, world, 60));
                EXPECT_EQ(world.collider, c);
                EXPECT_NEAR(world.distance, own.distance, 1e-3f);
            }
        }
    };
    Step();
    check();
    for (const auto& w : writes) {
        SCOPED_TRACE(w.what);
        *w.field = w.value;
        Step();
        check();
    }
    SCOPED_TRACE("capsule direction");
    capsule->mDirection = 2;
    Step();
    check();
}

// A rolling ball keeps the statics around it between steps: walls that come, grow into its way
// or go near it are met (or no longer met) in the next step all the same.
TEST_F(ShapeSyncTest, ARollingBallMeetsStaticsThatComeGrowOrGoNearIt) {
    Floor();
    engine::Rigidbody* ball = Ball("Ball", {0, 0.5f, 30});
    auto roll = [&](float speed, int steps) {
        ball->SetVelocity({speed, 0, 0});
        ball->WakeUp();
        Step(steps);
        return ball->GetTransform()->GetPosition().x;
    };
    roll(4, 10);
    // A wall comes 4 m ahead: the ball stops at it.
    const float x0 = ball->GetTransform()->GetPosition().x;
    engine::GameObject* wall = Make("Wall", {x0 + 4, 1, 30});
    Box(wall, {0.5f, 2, 4});
    EXPECT_LT(roll(4, 150), x0 + 4 - 0.7f);
    // It goes: the ball rolls on past its place.
    engine::DestroyImmediate(wall);
    EXPECT_GT(roll(4, 100), x0 + 5);
    // A post hanging above the way grows down into it: the ball stops at it too.
    const float x1 = ball->GetTransform()->GetPosition().x;
    engine::GameObject* post = Make("Post", {x1 + 5, 4, 30});
    engine::BoxCollider* postBox = Box(post, {0.5f, 0.5f, 4});
    EXPECT_GT(roll(1, 5), x1);  // the post joins the statics meanwhile
    postBox->mSize = {0.5f, 8, 4};
    EXPECT_LT(roll(4, 150), x1 + 5 - 0.7f);
}

TEST_F(ShapeSyncTest, CollidersThatComeOrChangeLayerBetweenStepsAnswerAtOnce) {
    Floor();
    Blocks();
    Step();
    // A static box added between steps is found before the next step and after it settles.
    engine::GameObject* crate = Make("Crate", {30, 1, 20});
    Box(crate, {2, 2, 2});
    EXPECT_EQ(Below(30, 20), "Crate");
    Step(2);
    EXPECT_EQ(Below(30, 20), "Crate");
    // One that moves from its first step on is found where it is.
    engine::GameObject* shell = Make("Shell", {0, 5, 30});
    Sphere(shell, 0.5f);
    EXPECT_EQ(Below(0, 30), "Shell");
    for (int i = 1; i <= 5; ++i) {
        shell->GetTransform()->SetPosition({float(i) * 4, 5, 30});
        Step();
        EXPECT_EQ(Below(float(i) * 4, 30), "Shell") << i;
        EXPECT_EQ(Below(float(i - 1) * 4, 30), "Floor") << i;
    }
    // A collider whose body goes stays where it is, static.
    engine::Rigidbody* ball = Ball("Ball", {60, 3, 20});
    ball->SetIsKinematic(true);
    Step();
    EXPECT_EQ(Below(60, 20), "Ball");
    engine::DestroyImmediate(ball);
    EXPECT_EQ(Below(60, 20), "Ball");
    Step(2);
    EXPECT_EQ(Below(60, 20), "Ball");
    // A layer change is seen by the very next query, within the frame.
    const int defaultOnly = 1 << engine::Layer::Default;
    RaycastHit hit;
    crate->SetLayer(engine::Layer::Water);
    ASSERT_TRUE(Physics::Raycast({30, 50, 20}, {0, -1, 0}, hit, Physics::Infinity, defaultOnly));
    EXPECT_EQ(hit.collider->GetGameObject()->GetName(), "Floor");
    ASSERT_TRUE(
        Physics::Raycast({30, 50, 20}, {0, -1, 0}, hit, Physics::Infinity, 1 << engine::Layer::Water));
    EXPECT_EQ(hit.collider->GetGameObject()->GetName(), "Crate");
    crate->SetLayer(engine::Layer::Default);
    ASSERT_TRUE(Physics::Raycast({30, 50, 20}, {0, -1, 0}, hit, Physics::Infinity, defaultOnly));
    EXPECT_EQ(hit.collider->GetGameObject()->GetName(), "Crate");
}

// A body's colliders follow the body's pose with the shapes they keep in its frame: whatever moved
// (the body, a part against the body, a parent's scale, a size), the world's rays meet them where
// their own transforms put them.
TEST_F(ShapeSyncTest, ABodysCollidersAreMetWhereTheirTransformsPutThem) {
    engine::GameObject* holder = Make("Holder", {0, 0, 0});
    engine::GameObject* plane = Make("Plane", {0, 10, 0}, holder);
    engine::Rigidbody* body = plane->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    engine::GameObject* wing = Make("Wing", {2, 0, 0}, plane);
    auto* spar = wing->AddComponent<engine::CapsuleCollider>();
    spar->mRadius = 0.5f;
    spar->mHeight = 4;
    spar->mDirection = 0;
    engine::GameObject* flap = Make("Flap", {0, 0, 1}, wing);
    flap->SetLayer(engine::Layer::Water);
    engine::BoxCollider* flapBox = Box(flap, {1, 0.2f, 0.5f});
    const engine::Collider* colliders[] = {spar, flapBox};
    const int layers[] = {1 << engine::Layer::Default, 1 << engine::Layer::Water};
    auto check = [&](const char* what) {
        SCOPED_TRACE(what);
        for (int k = 0; k < 2; ++k) {
            const engine::Collider* c = colliders[k];
            const Vector3 centre = c->GetBounds().center;  // built from its transform as it is now
            for (const Vector3& dir : {Vector3(0, -1, 0), Vector3(1, 0, 0), Vector3(0, 0, -1),
                                       Vector3(-1, 1, 1).Normalized(), Vector3(1, 0.2f, 0.3f).Normalized()}) {
                const Vector3 origin = centre - dir * 30;
                RaycastHit own, world;
                ASSERT_TRUE(c->Raycast(engine::Ray(origin, dir), own, 60));
                ASSERT_TRUE(Physics::Raycast(origin, dir, world, 60, layers[k]));
                EXPECT_EQ(world.collider, c);
                EXPECT_NEAR(world.distance, own.distance, 1e-3f);  // within a millimetre
            }
        }
    };
    Step();
    check("at the start");
    plane->GetTransform()->SetPositionAndRotation({5, 12, -3}, engine::Quaternion::Euler(20, 70, -35));
    Step();
    check("the body turned and moved");
    flap->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 30));
    Step();
    check("the flap turned on the wing");
    wing->GetTransform()->SetLocalPosition({3, 0.5f, 0});
    Step();
    check("the wing moved on the body");
    holder->GetTransform()->SetLocalScale({2, 2, 2});
    Step();
    check("the holder doubled its scale");
    holder->GetTransform()->SetLocalScale({1, 2, 1});
    Step();
    plane->GetTransform()->SetRotation(engine::Quaternion::Euler(-10, 40, 25));
    Step();
    check("the holder stretched and the body turned under it");
    holder->GetTransform()->SetLocalScale({1, 1, 1});
    Step();
    check("the holder back to its scale");
    spar->mHeight = 6;
    flapBox->mSize = {2, 0.2f, 0.5f};
    Step();
    check("the sizes changed");
    plane->GetTransform()->SetPosition({-8, 9, 4});
    engine::DestroyImmediate(body);
    check("the body went");
    Step(2);
    check("static since");
}

}  // namespace

// A static that stood still over steps (the world stops reading its transform) is met where its
// transform puts it after each way of moving it: its own pose, an ancestor's pose or scale, a
// new parent, twice between steps, or while its object was inactive.
TEST_F(ShapeSyncTest, AStaticThatStoodStillIsMetWhereEachWayOfMovingItPutsIt) {
    struct Chain {
        engine::GameObject* top;
        engine::GameObject* mid;
        engine::GameObject* leaf;
        engine::BoxCollider* boxes[2];
    };
    const struct {
        const char* what;
        void (*move)(Chain&, engine::GameObject* elsewhere);
    } moves[] = {
        {"its own position",
         [](Chain& c, engine::GameObject*) {
             c.leaf->GetTransform()->SetPosition(c.leaf->GetTransform()->GetPosition() + Vector3(1, 0, 2));
         }},
        {"its own rotation",
         [](Chain& c, engine::GameObject*) {
             c.leaf->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0, 50, 10));
         }},
        {"its parent's position",
         [](Chain& c, engine::GameObject*) {
             c.mid->GetTransform()->SetLocalPosition({0, 3, -2});
         }},
        {"its grandparent's rotation",
         [](Chain& c, engine::GameObject*) {
             c.top->GetTransform()->SetRotation(engine::Quaternion::Euler(10, 30, 0));
         }},
        {"its grandparent's scale",
         [](Chain& c, engine::GameObject*) {
             c.top->GetTransform()->SetLocalScale({2, 1.5f, 2});
         }},
        {"a new parent, local pose kept",
         [](Chain& c, engine::GameObject* elsewhere) {
             c.leaf->GetTransform()->SetParent(elsewhere->GetTransform(), false);
         }},
        {"to the root, local pose kept",
         [](Chain& c, engine::GameObject*) { c.leaf->GetTransform()->SetParent(nullptr, false); }},
        {"its parent twice, then its grandparent",
         [](Chain& c, engine::GameObject*) {
             c.mid->GetTransform()->SetLocalPosition({1, 0, 0});
             c.mid->GetTransform()->SetLocalPosition({2, 0, 1});
             c.top->GetTransform()->Translate({0, 0, 3});
         }},
        {"its parent while it was inactive",
         [](Chain& c, engine::GameObject*) {
             c.leaf->SetActive(false);
             c.mid->GetTransform()->SetLocalPosition({-2, 1, 0});
             c.leaf->SetActive(true);
         }},
    };
    engine::GameObject* elsewhere = Make("Elsewhere", {0, 2, -40});
    std::vector<Chain> chains;
    for (size_t i = 0; i < std::size(moves); ++i) {
        Chain c{};
        c.top = Make("Top", {float(i + 1) * 40, 0, 0});
        c.mid = Make("Mid", {0, 1, 0}, c.top);
        c.leaf = Make(("Leaf" + std::to_string(i)).c_str(), {0, 1, 0}, c.mid);
        c.boxes[0] = Box(c.leaf, {3, 2, 6});
        c.boxes[1] = Box(c.leaf, {2, 1, 2});
        c.boxes[1]->mCenter = {0, 0, 10};  // apart: each box's rays meet it first
        chains.push_back(c);
    }
    auto check = [&] {
        for (const Chain& c : chains)
            for (const engine::BoxCollider* box : c.boxes) {
                const Vector3 centre = box->GetBounds().center;  // built from its transform as it is now
                for (const Vector3& dir : {Vector3(0, -1, 0), Vector3(1, 0, 0)}) {
                    const Vector3 origin = centre - dir * 15;
                    RaycastHit own, world;
                    ASSERT_TRUE(box->Raycast(engine::Ray(origin, dir), own, 30));
                    ASSERT_TRUE(Physics::Raycast(origin, dir, world, 30));
                    EXPECT_EQ(world.collider, box) << c.leaf->GetName();
                    EXPECT_NEAR(world.distance, own.distance, 1e-3f) << c.leaf->GetName();
                }
            }
    };
    Step(3);
    check();
    for (size_t i = 0; i < std::size(moves); ++i) {
        SCOPED_TRACE(moves[i].what);
        moves[i].move(chains[i], elsewhere);
        Step();
        check();
        Step(2);  // still again
        check();
    }
}
