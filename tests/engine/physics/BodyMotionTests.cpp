// Bodies in motion: integration, drag, forces at points, centres of mass, kinematic moves, sleep,
// determinism.
#include <cmath>
#include <limits>
#include <vector>

#include "engine/base/Log.hpp"
#include "tests/engine/support/PhysicsTestUtil.hpp"

namespace {

using engine::ForceMode;
using engine::Quaternion;
using engine::Rigidbody;
using engine::Vector3;
using physics_test::ExpectNear;

// Adds nothing to the shared fixture, whose Make, Ball, Floor and Step the tests use; it gives
// them a suite name of their own.
class BodyMotionTest : public physics_test::PhysicsFixture {};

TEST_F(BodyMotionTest, FreeFallAndDragFollowTheSemiImplicitStep) {
    struct Case {
        const char* name;
        bool gravity;  // use gravity
        float drag;    // 1/s
        Vector3 v0;    // m/s
        int steps;     // fixed steps of 0.02 s
    };
    const Case cases[] = {
        {"free fall from rest", true, 0, {}, 50},
        {"thrown sideways while falling", true, 0, {3, 0, 0}, 25},
        {"drag decays a coasting body", false, 0.5f, {10, 0, 0}, 100},
        {"drag and gravity together", true, 1, {0, 5, 0}, 40},
    };
    // Has to equal the fixture's fixed step, or the reference loop and the engine would cover
    // different times.
    const float dt = 0.02f;
    const Vector3 g(0, -9.81f, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody* rb = Make("Body", {0, 100, 0})->AddComponent<Rigidbody>();
        rb->SetUseGravity(c.gravity);
        rb->SetDrag(c.drag);
        rb->SetVelocity(c.v0);
        // Reference: v += g dt, v *= (1 - drag dt), x += v dt.
        Vector3 v = c.v0, x(0, 100, 0);
        // The order of the three updates is what is being tested. After 50 steps from rest, moving
        // with the new velocity drops the body 9.81 * 0.0004 * 1275 = 5.003 m; moving with the old
        // one would give 4.807 m, far outside the 1e-3 tolerance.
        for (int i = 0; i < c.steps; ++i) {
            if (c.gravity) v += g * dt;
            // Drag also scales the gravity just added: with drag 1 the factor is 0.98, so a step
            // from rest ends at -0.1962 * 0.98 m/s.
            v *= 1 - c.drag * dt;
            x += v * dt;
        }
        Step(c.steps);
        ExpectNear(rb->GetVelocity(), v, 1e-3f);
        ExpectNear(rb->GetPosition(), x, 1e-3f);
        engine::DestroyImmediate(rb->GetGameObject());
    }
}

TEST_F(BodyMotionTest, AForceAtAPointPushesAndTurnsForOneStep) {
    Rigidbody* rb = Make("Plank", {0, 10, 0})->AddComponent<Rigidbody>();
    // Gravity and angular drag are switched off so that the velocities below come from the applied
    // force and torques alone.
    rb->SetUseGravity(false);
    rb->SetAngularDrag(0);
    rb->SetMass(2);
    rb->SetInertiaTensor({4, 4, 4});
    // 10 N along +z applied 1 m to the right of the centre: torque (1,0,0) x (0,0,10) = (0,-10,0).
    rb->AddForceAtPosition({0, 0, 10}, {1, 10, 0});
    Step();
    ExpectNear(rb->GetVelocity(), {0, 0, 10 / 2.0f * 0.02f});
    // Torque -10 over inertia 4 for 0.02 s gives -0.05 rad/s.
    ExpectNear(rb->GetAngularVelocity(), {0, -10 / 4.0f * 0.02f, 0});
    // Cleared after the step: the next step adds nothing.
    Step();
    // Still the 0.1 m/s of the first step; a force that was kept would have doubled it.
    ExpectNear(rb->GetVelocity(), {0, 0, 0.1f});
    EXPECT_EQ(rb->GetAccumulatedForce(), Vector3::zero());
    // Mass-free torque modes ignore the inertia: rad/s² over the step, or rad/s at once.
    rb->AddTorque({0, 0, 1}, ForceMode::Acceleration);
    rb->AddTorque({0, 0, 0.5f}, ForceMode::VelocityChange);
    Step();
    // The acceleration is scaled by the step and the velocity change is taken whole: 0.02 + 0.5 =
    // 0.52 rad/s. Dividing by the inertia of 4 would give 0.13.
    EXPECT_NEAR(rb->GetAngularVelocity().z, 1 * 0.02f + 0.5f, 1e-5f);
}

TEST_F(BodyMotionTest, ForcesAddedInUpdateApplyAtTheNextStep) {
    struct Pusher : engine::Component {
        Rigidbody* body = nullptr;
        // Update runs after the physics step of its frame, so this force waits in the body until
        // the next frame's step.
        void Update() override { body->AddForce({1, 0, 0}, ForceMode::Acceleration); }
    };
    Rigidbody* rb = Make("Body", {0, 0, 0})->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->GetGameObject()->AddComponent<Pusher>()->body = rb;
    Step(3);  // Update of frames 1 and 2 reach the steps of frames 2 and 3
    // Three steps give two pushes, 0.04 m/s; the force from the third Update is still waiting.
    ExpectNear(rb->GetVelocity(), {2 * 0.02f, 0, 0});
}

TEST_F(BodyMotionTest, TorqueTurnsTheBodyAboutAnOffsetCentreOfMass) {
    Rigidbody* rb = Make("Wing", {5, 0, 0})->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetAngularDrag(0);
    rb->SetCenterOfMass({0, 0, 2});  // two metres ahead of the origin
    rb->SetInertiaTensor({1, 1, 1});
    // The spin asked for is about 1.57 rad/s, so a limit of 100 keeps clamping out of the result.
    rb->SetMaxAngularVelocity(100);
    // 90°/s about up for one second: a quarter turn about the centre of mass.
    rb->AddTorque({0, 90 * engine::Mathf::Deg2Rad, 0}, ForceMode::VelocityChange);
    // 50 steps of 0.02 s make the one second that turns 90°/s into a quarter turn.
    Step(50);
    ExpectNear(rb->GetWorldCenterOfMass(), {5, 0, 2}, 1e-3f);  // the centre stays put
    EXPECT_NEAR(rb->GetRotation().EulerAngles().y, 90, 0.5f);
    // The origin, 2 m behind the centre, swings round to 2 m to its left.
    ExpectNear(rb->GetPosition(), {3, 0, 2}, 0.05f);
}

TEST_F(BodyMotionTest, DefaultMassPropertiesComeFromTheColliders) {
    engine::GameObject* go = Make("Dumbbell", {0, 0, 0});
    Rigidbody* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(10);
    // The spheres are added after the body and its mass, so the mass properties must follow
    // colliders that join later. Equal radii give each ball half of the 10 kg.
    Sphere(Make("A", {-1, 0, 0}, go), 0.5f);
    Sphere(Make("B", {3, 0, 0}, go), 0.5f);
    // With equal shares the centre is the midpoint of the balls: (-1 + 3) / 2 = 1.
    ExpectNear(rb->GetCenterOfMass(), {1, 0, 0});
    // Two 5 kg balls 2 m from the centre: about y and z 2·(5·4 + 0.4·5·0.25) = 41 kg·m²; about x 1.
    Vector3 moments = rb->GetInertiaTensor();
    std::vector<float> sorted = {moments.x, moments.y, moments.z};
    // Sorted so that the check doesn't depend on which component holds which principal moment.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_NEAR(sorted[0], 1.0f, 1e-3f);
    EXPECT_NEAR(sorted[1], 41.0f, 1e-2f);
    EXPECT_NEAR(sorted[2], 41.0f, 1e-2f);
    // A centre set by hand replaces the one derived from the colliders until ResetCenterOfMass
    // brings that one back.
    rb->SetCenterOfMass({0, 0, 0});
    ExpectNear(rb->GetCenterOfMass(), {0, 0, 0});
    rb->ResetCenterOfMass();
    ExpectNear(rb->GetCenterOfMass(), {1, 0, 0});
}

TEST_F(BodyMotionTest, KinematicMovesAndTeleports) {
    Floor();
    Rigidbody* pusher = Make("Pusher", {-3, 0.5f, 0})->AddComponent<Rigidbody>();
    // The box reaches from x = -3.5 to -2.5, and after the move below to -1.5, so it stays clear
    // of the ball around x = 0.
    Box(pusher->GetGameObject(), {1, 1, 1});
    pusher->SetIsKinematic(true);
    Rigidbody* ball = Ball("Ball", {0, 0.5f, 0});
    Step(10);  // settle
    // A kinematic body ignores gravity; MovePosition sweeps it with the velocity of the move.
    ExpectNear(pusher->GetPosition(), {-3, 0.5f, 0});
    pusher->MovePosition({-2, 0.5f, 0});
    Step();
    ExpectNear(pusher->GetPosition(), {-2, 0.5f, 0});
    // One metre within one 0.02 s step is 50 m/s.
    ExpectNear(pusher->GetVelocity(), {50, 0, 0}, 1e-2f);
    // Written transforms are followed before the next step as teleports, with no velocity.
    pusher->GetTransform()->SetPosition({-10, 0.5f, 5});
    Step();
    ExpectNear(pusher->GetPosition(), {-10, 0.5f, 5});
    // The 50 m/s of the earlier move must not linger, nor may the 7 m jump be turned into a speed.
    ExpectNear(pusher->GetVelocity(), {0, 0, 0});
    ball->GetTransform()->SetPosition({4, 3, 0});
    Step();
    EXPECT_NEAR(ball->GetPosition().x, 4, 1e-4f);
    // A single step of gravity is enough: it lowers the ball by 9.81 * 0.0004, about 4 mm.
    EXPECT_LT(ball->GetPosition().y, 3);  // and falls from there
}

TEST_F(BodyMotionTest, RestingBodiesSleepAndWakeOnAForce) {
    Floor();
    Rigidbody* ball = Ball("Ball", {0, 0.5f, 0});
    // Two seconds, long enough for the resting ball to fall asleep.
    Step(100);
    EXPECT_TRUE(ball->IsSleeping());
    EXPECT_NEAR(ball->GetPosition().y, 0.5f, 0.02f);
    ball->AddForce({0, 0, 5}, ForceMode::VelocityChange);
    // Checked before stepping: AddForce itself wakes the body.
    EXPECT_FALSE(ball->IsSleeping());
    Step();
    // 5 m/s for one step is 0.1 m; half of that is asked for, which leaves room for friction.
    EXPECT_GT(ball->GetPosition().z, 0.05f);
}

// Crates dropped on a floor and on each other, a ball rolling into them.
std::vector<Vector3> RunScene(physics_test::PhysicsFixture& f, engine::Runtime& rt) {
    (void)f;
    std::vector<Rigidbody*> bodies;
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->GetTransform()->SetPosition({0, -1, 0});
    // Two metres thick and centred at y = -1, so the top surface lies at y = 0.
    floor->AddComponent<engine::BoxCollider>()->mSize = {50, 2, 50};
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Crate");
        // Three columns by two rows: i % 3 picks the column and the integer division i / 3 the
        // row. Crate 4 starts at x = 1.1, y = 1.7, so its underside at 1.2 is 0.2 m above the top
        // of crate 1.
        go->GetTransform()->SetPosition({float(i % 3) * 1.1f, 0.5f + float(i / 3) * 1.2f, 0});
        // Each crate is turned 7° further than the one before, up to 35°, so the stacked contacts
        // aren't aligned face to face.
        go->GetTransform()->SetRotation(Quaternion::Euler(0, float(i) * 7, 0));
        go->AddComponent<engine::BoxCollider>()->mSize = {1, 1, 1};
        bodies.push_back(go->AddComponent<Rigidbody>());
    }
    engine::GameObject* ball = engine::GameObject::Create("Ball");
    ball->GetTransform()->SetPosition({-4, 0.5f, 0.2f});
    ball->AddComponent<engine::SphereCollider>()->mRadius = 0.5f;
    auto* rb = ball->AddComponent<Rigidbody>();
    rb->SetVelocity({6, 0, 0});
    bodies.push_back(rb);
    // 150 frames of 0.02 s are three simulated seconds.
    rt.RunFrames(150, 0.02f);
    std::vector<Vector3> poses;
    // Each body adds two entries, its position and then the x, y, z of its rotation. The caller's
    // loop in steps of two relies on this layout.
    for (Rigidbody* b : bodies) {
        poses.push_back(b->GetPosition());
        const Quaternion q = b->GetRotation();
        poses.push_back({q.x, q.y, q.z});
    }
    return poses;
}

TEST_F(BodyMotionTest, TheSameInputsGiveIdenticalPoses) {
    const std::vector<Vector3> first = RunScene(*this, mRuntime);
    std::vector<Vector3> second;
    {
        // The second run steps a Runtime of its own while the fixture's still exists, so the
        // result may not depend on what the first run left behind.
        engine::Runtime other;
        second = RunScene(*this, other);
    }
    // Fatal on a mismatch, since the loop below indexes both lists by the size of the first.
    ASSERT_EQ(first.size(), second.size());
    // Compared with exact equality, not a tolerance: the two runs must agree in every stored
    // component.
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], second[i]) << "pose " << i;
    // The crates came to rest on the floor or on each other, none fell through.
    for (size_t i = 0; i < first.size(); i += 2)
        EXPECT_GT(first[i].y, 0.3f) << "body " << i / 2;
}

TEST_F(BodyMotionTest, BodiesRestingOnWhatGoesAwayWakeUp) {
    struct Case {
        const char* name;
        int how;  // 0 collider disabled, 1 object destroyed, 2 object deactivated, 3 body disabled
    };
    const Case cases[] = {
        {"collider disabled", 0}, {"object destroyed", 1}, {"object deactivated", 2}, {"body disabled", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::BoxCollider* floor = Floor();
        engine::GameObject* crate = Make("Crate", {0, 0.5f, 0});
        Box(crate, {1, 1, 1});
        Rigidbody* crateBody = crate->AddComponent<Rigidbody>();
        // The crate's top is at y = 1, so a 0.5 m box rests on it with its centre at 1.25.
        engine::GameObject* top = Make("Top", {0, 1.25f, 0});
        Box(top, {0.5f, 0.5f, 0.5f});
        Rigidbody* topBody = top->AddComponent<Rigidbody>();
        Step(100);
        // Both must be asleep first, or the wake-up check after the change would prove nothing.
        ASSERT_TRUE(topBody->IsSleeping());
        ASSERT_TRUE(crateBody->IsSleeping());
        switch (c.how) {
            case 0:
                crate->GetComponent<engine::BoxCollider>()->SetEnabled(false);
                break;
            case 1:
                engine::DestroyImmediate(crate);
                break;
            case 2:
                crate->SetActive(false);
                break;
            case 3:
                // Disabling the body leaves the crate's collider in place, so this is the one case
                // where the upper box wakes but keeps its support.
                crateBody->SetEnabled(false);
                break;
        }
        // Checked before the next step: the change itself has to wake the sleeper.
        EXPECT_FALSE(topBody->IsSleeping());
        // Ten steps of free fall cover 9.81 * 0.0004 * 55, about 0.22 m, which takes the box from
        // 1.25 to about 1.03 and well below the 1.15 limit.
        Step(10);
        if (c.how == 3) {
            EXPECT_NEAR(top->GetTransform()->GetPosition().y, 1.25f, 0.02f);  // still held up
        } else {
            EXPECT_LT(top->GetTransform()->GetPosition().y, 1.15f);  // falls
        }
        engine::DestroyImmediate(top);
        // In case 1 the crate is already destroyed and its pointer must not be used again.
        if (c.how != 1) engine::DestroyImmediate(crate);
        engine::DestroyImmediate(floor->GetGameObject());
    }
}

TEST_F(BodyMotionTest, BadMassValuesAreRefusedAndTheBodyStaysFinite) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        float mass;            // content mass, kg
        Vector3 centerOfMass;  // content centre of mass (fixed), metres
        bool viaSetters;       // given through SetMass/SetCenterOfMass after joining instead
        float expectedMass;    // kg after refusal
    };
    const Case cases[] = {
        {"zero mass", 0, {0, 0, 0}, false, 1},
        {"negative mass", -3, {0, 0, 0}, false, 1},
        {"NaN mass", nan, {0, 0, 0}, false, 1},
        {"infinite mass", inf, {0, 0, 0}, false, 1},
        {"NaN centre of mass", 2, {nan, 0, 0}, false, 2},
        {"setters: NaN mass and centre", nan, {0, nan, 0}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        engine::GameObject* go = Make("Body", {0, 5, 0});
        // The object is inactive while the fields are written, so the body joins the simulation
        // with the bad content values already in it.
        go->SetActive(false);
        Sphere(go, 0.5f);
        auto* rb = go->AddComponent<Rigidbody>();
        if (!c.viaSetters) {
            rb->mMass = c.mass;
            rb->mCenterOfMass = c.centerOfMass;
            // Without this the centre would be taken from the sphere and the value in
            // mCenterOfMass wouldn't be used.
            rb->mAutoCenterOfMass = false;
        }
        // Activation is where bad content values are refused. In the setters case the body joins
        // with good defaults, and the refusal comes from the two calls below.
        go->SetActive(true);
        if (c.viaSetters) {
            rb->SetMass(c.mass);
            rb->SetCenterOfMass(c.centerOfMass);
        }
        EXPECT_TRUE(log.Contains("refused", engine::LogLevel::Error));
        // Refusal is per value: a bad mass leaves 1 kg, while the row with only a bad centre keeps
        // its mass of 2.
        EXPECT_EQ(rb->GetMass(), c.expectedMass);
        Step(5);
        go->GetTransform()->SetPosition({3, 5, 0});  // a teleport keeps it finite too
        Step(5);
        EXPECT_TRUE(std::isfinite(rb->GetPosition().x) && std::isfinite(rb->GetPosition().y));
        // Gravity acts along y alone, so x must stay where the teleport put it.
        EXPECT_NEAR(rb->GetPosition().x, 3, 1e-4f);
        EXPECT_TRUE(std::isfinite(rb->GetWorldCenterOfMass().x) &&
                    std::isfinite(rb->GetWorldCenterOfMass().y));
        EXPECT_TRUE(std::isfinite(rb->GetVelocity().y));
        engine::DestroyImmediate(go);
    }
}

TEST_F(BodyMotionTest, NonFiniteMotionIsRefusedAndDoesNotSpreadToNeighbours) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*give)(Rigidbody*, float bad);
    };
    const Case cases[] = {
        {"velocity",
         [](Rigidbody* rb, float bad) {
             rb->SetVelocity({0, bad, 0});
         }},
        {"angular velocity",
         [](Rigidbody* rb, float bad) {
             rb->SetAngularVelocity({bad, 0, 0});
         }},
        {"force",
         [](Rigidbody* rb, float bad) {
             rb->AddForce({0, bad, 0}, ForceMode::VelocityChange);
         }},
        {"torque",
         [](Rigidbody* rb, float bad) {
             rb->AddTorque({0, 0, bad}, ForceMode::Impulse);
         }},
        {"force at a point",
         [](Rigidbody* rb, float bad) {
             // Here the force is finite and the point is not, so the bad value would enter through
             // the torque arm.
             rb->AddForceAtPosition({0, -1, 0}, {bad, 0, 0}, ForceMode::Impulse);
         }},
        {"move",
         [](Rigidbody* rb, float bad) {
             rb->MovePosition({0, bad, 0});
         }},
        {"turn", [](Rigidbody* rb, float bad) { rb->MoveRotation(Quaternion(bad, 0, 0, 1)); }},
    };
    Floor();
    for (const Case& c : cases) {
        // Infinity is tried as well as NaN because a check for NaN alone would let it through.
        for (float bad : {-inf, nan}) {
            SCOPED_TRACE(testing::Message() << c.name << " " << bad);
            Rigidbody* hit = Ball("Hit", {0, 0.5f, 0});
            // The centres are 1.01 m apart, which leaves 1 cm between balls of 0.5 m radius, close
            // enough for a bad pose in the middle one to affect its neighbours.
            Rigidbody* left = Ball("Left", {-1.01f, 0.5f, 0});
            Rigidbody* right = Ball("Right", {1.01f, 0.5f, 0});
            Step(20);  // resting side by side
            const Vector3 before = hit->GetVelocity();
            // Created after settling, so the count below covers the two bad calls and nothing
            // earlier.
            engine::LogCapture log;
            c.give(hit, bad);
            // The second identical call must be refused without another message. The bodies are
            // new in each pass, so each pass expects its own single error.
            c.give(hit, bad);
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);  // once a body
            EXPECT_TRUE(log.Contains("refused", engine::LogLevel::Error));
            // Exact equality: a refused value leaves the velocity untouched instead of resetting
            // it.
            EXPECT_EQ(hit->GetVelocity(), before);
            EXPECT_TRUE(hit->GetAccumulatedForce().IsFinite() && hit->GetAccumulatedImpulse().IsFinite() &&
                        hit->GetAccumulatedAngularImpulse().IsFinite());
            // Stepping on would bring out a bad value stored for later, such as a move target, in
            // the poses checked below.
            Step(20);
            for (Rigidbody* rb : {hit, left, right}) {
                EXPECT_TRUE(rb->GetPosition().IsFinite()) << rb->GetGameObject()->GetName();
                EXPECT_NEAR(rb->GetPosition().y, 0.5f, 0.05f) << rb->GetGameObject()->GetName();
            }
            for (Rigidbody* rb : {hit, left, right})
                engine::DestroyImmediate(rb->GetGameObject());
        }
    }
}

}  // namespace
