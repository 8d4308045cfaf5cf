// Contacts and triggers: callbacks per pair to both sides, the sign convention, exits on disable
// and destroy, the collision matrix, materials.
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Collision.hpp"
#include "tests/engine/support/PhysicsTestUtil.hpp"

namespace {

using engine::Collider;
using engine::Collision;
using engine::Rigidbody;
using engine::Vector3;
using physics_test::ExpectNear;

// Records every physics callback its object receives, as "kind:other".
class Recorder : public engine::Component {
public:
    std::vector<std::string> log;
    std::vector<Collision> collisions;  // enter and stay, in order
    void OnTriggerEnter(Collider* c) override { log.push_back("TriggerEnter:" + Name(c)); }
    void OnTriggerStay(Collider* c) override { log.push_back("TriggerStay:" + Name(c)); }
    void OnTriggerExit(Collider* c) override { log.push_back("TriggerExit:" + Name(c)); }
    void OnCollisionEnter(const Collision& c) override {
        log.push_back("CollisionEnter:" + Name(c.collider));
        collisions.push_back(c);
    }
    void OnCollisionStay(const Collision& c) override {
        log.push_back("CollisionStay:" + Name(c.collider));
        collisions.push_back(c);
    }
    void OnCollisionExit(const Collision& c) override { log.push_back("CollisionExit:" + Name(c.collider)); }
    int Count(const std::string& entry) const { return int(std::count(log.begin(), log.end(), entry)); }

private:
    static std::string Name(Collider* c) { return c ? c->GetGameObject()->GetName() : "null"; }
};

class ContactTest : public physics_test::PhysicsFixture {};

TEST_F(ContactTest, TriggersReportEnterStayAndExitPerPairToBothSides) {
    struct Case {
        const char* name;
        int leaveHow;  // 0 moves out, 1 disables the collider, 2 destroys the object, 3 deactivates
    };
    const Case cases[] = {
        {"moving out", 0}, {"collider disabled", 1}, {"object destroyed", 2}, {"object inactive", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* zone = Make("Zone", {0, 0, 0});
        Box(zone, {4, 4, 4})->SetIsTrigger(true);
        auto* zoneLog = zone->AddComponent<Recorder>();
        Rigidbody* ball = Ball("Ball", {0, 0, 0});
        ball->SetUseGravity(false);
        auto* ballLog = ball->GetGameObject()->AddComponent<Recorder>();
        Rigidbody* other = Ball("Other", {1, 0, 0});
        other->SetUseGravity(false);
        Step(3);
        EXPECT_EQ(zoneLog->Count("TriggerEnter:Ball"), 1);
        EXPECT_EQ(zoneLog->Count("TriggerEnter:Other"), 1);
        EXPECT_EQ(zoneLog->Count("TriggerStay:Ball"), 2);
        EXPECT_EQ(ballLog->Count("TriggerEnter:Zone"), 1);
        EXPECT_EQ(ballLog->Count("TriggerStay:Zone"), 2);
        switch (c.leaveHow) {
            case 0:
                ball->GetTransform()->SetPosition({10, 0, 0});
                break;
            case 1:
                ball->GetComponent<engine::SphereCollider>()->SetEnabled(false);
                break;
            case 2:
                engine::DestroyImmediate(ball->GetGameObject());
                break;
            case 3:
                ball->GetGameObject()->SetActive(false);
                break;
        }
        Step(2);
        EXPECT_EQ(zoneLog->Count("TriggerExit:Ball"), 1);
        EXPECT_EQ(zoneLog->Count("TriggerStay:Ball"), 2);   // no stay after leaving
        EXPECT_EQ(zoneLog->Count("TriggerStay:Other"), 4);  // the other pair goes on
        EXPECT_EQ(zoneLog->Count("TriggerExit:Other"), 0);
        if (c.leaveHow == 0) {
            EXPECT_EQ(ballLog->Count("TriggerExit:Zone"), 1);
        }
        engine::DestroyImmediate(zone);
        if (c.leaveHow != 2) engine::DestroyImmediate(ball->GetGameObject());
        engine::DestroyImmediate(other->GetGameObject());
    }
}

TEST_F(ContactTest, AnApproachGivesAPositiveDotWithTheNormalFromBothSides) {
    Rigidbody* a = Ball("A", {-2, 5, 0});
    Rigidbody* b = Ball("B", {2, 5, 0});
    for (Rigidbody* rb : {a, b})
        rb->SetUseGravity(false);
    a->SetVelocity({5, 0, 0});
    b->SetVelocity({-3, 0, 0});
    auto* logA = a->GetGameObject()->AddComponent<Recorder>();
    auto* logB = b->GetGameObject()->AddComponent<Recorder>();
    for (int i = 0; i < 60 && logA->collisions.empty(); ++i)
        Step();
    ASSERT_FALSE(logA->collisions.empty());
    ASSERT_FALSE(logB->collisions.empty());
    const Collision& ca = logA->collisions.front();
    const Collision& cb = logB->collisions.front();
    EXPECT_EQ(ca.collider->GetGameObject(), b->GetGameObject());
    EXPECT_EQ(ca.rigidbody, b);
    EXPECT_EQ(ca.gameObject, b->GetGameObject());
    ASSERT_FALSE(ca.contacts.empty());
    ASSERT_FALSE(cb.contacts.empty());
    // Normals point from the other side towards the receiver.
    ExpectNear(ca.contacts[0].normal, {-1, 0, 0}, 1e-3f);
    ExpectNear(cb.contacts[0].normal, {1, 0, 0}, 1e-3f);
    ExpectNear(ca.relativeVelocity, {-8, 0, 0}, 1e-3f);
    ExpectNear(cb.relativeVelocity, {8, 0, 0}, 1e-3f);
    EXPECT_GT(Vector3::Dot(ca.relativeVelocity, ca.contacts[0].normal), 0);
    EXPECT_NEAR(Vector3::Dot(ca.relativeVelocity, ca.contacts[0].normal),
                Vector3::Dot(cb.relativeVelocity, cb.contacts[0].normal), 1e-4f);
    EXPECT_EQ(ca.contacts[0].thisCollider->GetGameObject(), a->GetGameObject());
    EXPECT_EQ(ca.contacts[0].otherCollider->GetGameObject(), b->GetGameObject());
    ExpectNear(ca.contacts[0].point, {-0.5f + a->GetPosition().x + 1.0f, 5, 0}, 0.3f);
    // Without bounce they move on together; pulled apart, the exit reaches both sides.
    Step(5);
    EXPECT_EQ(logA->Count("CollisionExit:B"), 0);
    a->SetVelocity({-5, 0, 0});
    Step(5);
    EXPECT_EQ(logA->Count("CollisionExit:B"), 1);
    EXPECT_EQ(logB->Count("CollisionExit:A"), 1);
}

TEST_F(ContactTest, RestingContactsStayAndReachTheBodyOfACompound) {
    engine::BoxCollider* floor = Floor();
    auto* floorLog = floor->GetGameObject()->AddComponent<Recorder>();
    engine::GameObject* cart = Make("Cart", {0, 1, 0});
    Rigidbody* rb = cart->AddComponent<Rigidbody>();
    auto* cartLog = cart->AddComponent<Recorder>();
    auto* wheelLog = Make("Left", {-1, -0.5f, 0}, cart)->AddComponent<Recorder>();
    Sphere(wheelLog->GetGameObject(), 0.5f);
    Sphere(Make("Right", {1, -0.5f, 0}, cart), 0.5f);
    Step(100);
    EXPECT_NEAR(rb->GetPosition().y, 1.0f, 0.02f);          // resting on both spheres
    EXPECT_EQ(cartLog->Count("CollisionEnter:Floor"), 2);   // one per collider pair
    EXPECT_EQ(wheelLog->Count("CollisionEnter:Floor"), 1);  // the child hears its own pair
    EXPECT_GT(cartLog->Count("CollisionStay:Floor"), 150);
    EXPECT_EQ(cartLog->Count("CollisionExit:Floor"), 0);
    // The floor hears each pair, naming the collider and the body's object.
    EXPECT_EQ(floorLog->Count("CollisionEnter:Left"), 1);
    EXPECT_EQ(floorLog->Count("CollisionEnter:Right"), 1);
    ASSERT_FALSE(floorLog->collisions.empty());
    EXPECT_EQ(floorLog->collisions.front().gameObject, cart);
    EXPECT_EQ(floorLog->collisions.front().rigidbody, rb);
    // Destroying one child ends its pair at once for the survivor.
    engine::DestroyImmediate(wheelLog->GetGameObject());
    EXPECT_EQ(floorLog->Count("CollisionExit:Left"), 1);
    EXPECT_EQ(floorLog->Count("CollisionExit:Right"), 0);
}

TEST_F(ContactTest, TheCollisionMatrixAndKinematicPairsDecideWhatTouches) {
    struct Case {
        const char* name;
        int ballLayer;        // layer of the falling ball
        bool ignoreLayers;    // ignore ball layer against the floor's layer 8
        bool floorKinematic;  // the floor is a kinematic body rather than static
        bool lands;           // expected: the ball rests on the floor
    };
    const Case cases[] = {
        {"default layers touch", 0, false, false, true},
        {"ignored pair falls through", 4, true, false, false},
        {"other pair still touches", 5, true, false, true},
        {"a kinematic floor holds a dynamic ball", 0, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Physics::ResetSettings();
        if (c.ignoreLayers) engine::Physics::IgnoreLayerCollision(4, 8);
        EXPECT_EQ(engine::Physics::GetIgnoreLayerCollision(8, 4), c.ignoreLayers);
        engine::BoxCollider* floor = Floor(0);
        floor->GetGameObject()->SetLayer(8);
        if (c.floorKinematic) floor->GetGameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
        Rigidbody* ball = Ball("Ball", {0, 2, 0});
        ball->GetGameObject()->SetLayer(c.ballLayer);
        Step(60);
        EXPECT_EQ(std::fabs(ball->GetPosition().y - 0.5f) < 0.05f, c.lands) << ball->GetPosition().y;
        engine::DestroyImmediate(floor->GetGameObject());
        engine::DestroyImmediate(ball->GetGameObject());
    }
}

TEST_F(ContactTest, MaterialsCombineAndShapeBouncesAndSlides) {
    using engine::PhysicsMaterialCombine;
    struct CombineCase {
        PhysicsMaterialCombine a, b;
        float expected;  // for values 0.2 and 0.6
    };
    const CombineCase combines[] = {
        {PhysicsMaterialCombine::Average, PhysicsMaterialCombine::Average, 0.4f},
        {PhysicsMaterialCombine::Average, PhysicsMaterialCombine::Minimum, 0.2f},
        {PhysicsMaterialCombine::Multiply, PhysicsMaterialCombine::Minimum, 0.12f},
        {PhysicsMaterialCombine::Maximum, PhysicsMaterialCombine::Multiply, 0.6f},
    };
    for (const CombineCase& c : combines)
        EXPECT_NEAR(engine::PhysicsMaterial::Combine(0.2f, 0.6f, c.a, c.b), c.expected, 1e-6f);

    // A bouncy ball dropped from 2.5 m comes back up; a dead one stays down.
    engine::BoxCollider* floor = Floor();
    engine::PhysicsMaterial bouncy;
    bouncy.bounciness = 1;
    bouncy.bounceCombine = PhysicsMaterialCombine::Maximum;
    Rigidbody* ball = Ball("Bouncy", {0, 3, 0});
    ball->GetComponent<engine::SphereCollider>()->SetMaterial(bouncy);
    Rigidbody* dead = Ball("Dead", {5, 3, 0});
    // Highest point of each ball after it first reached the floor.
    float highest = 0, deadHighest = 0;
    bool landed = false, deadLanded = false;
    for (int i = 0; i < 100; ++i) {
        Step();
        landed = landed || ball->GetPosition().y < 0.6f;
        deadLanded = deadLanded || dead->GetPosition().y < 0.6f;
        if (landed) highest = std::max(highest, ball->GetPosition().y);
        if (deadLanded) deadHighest = std::max(deadHighest, dead->GetPosition().y);
    }
    EXPECT_GT(highest, 2.0f);
    EXPECT_LT(deadHighest, 0.7f);
    // A sliding box on friction 0.6 stops; on ice it keeps going.
    engine::PhysicsMaterial ice;
    ice.dynamicFriction = ice.staticFriction = 0;
    ice.frictionCombine = PhysicsMaterialCombine::Minimum;
    Rigidbody* crate = Make("Crate", {0, 0.5f, 10})->AddComponent<Rigidbody>();
    Box(crate->GetGameObject(), {1, 1, 1});
    Rigidbody* puck = Make("Puck", {0, 0.5f, -10})->AddComponent<Rigidbody>();
    Box(puck->GetGameObject(), {1, 1, 1})->SetMaterial(ice);
    Step(5);
    crate->SetVelocity({4, 0, 0});
    puck->SetVelocity({4, 0, 0});
    Step(100);
    // Sliding friction 0.6 g stops 4 m/s in about 0.7 s and 1.4 m.
    EXPECT_NEAR(crate->GetPosition().x, 4 * 4 / (2 * 0.6f * 9.81f), 0.3f);
    EXPECT_NEAR(crate->GetVelocity().Magnitude(), 0, 0.05f);
    EXPECT_NEAR(puck->GetVelocity().x, 4, 0.05f);
    EXPECT_NEAR(crate->GetPosition().y, 0.5f, 0.02f);
    (void)floor;
}

// Flat ground 100 m square in 1 m cells with a ridge 10 m high from x = 50 to x = 52.
engine::TerrainCollider* RidgeTerrain(physics_test::PhysicsFixture& f, engine::GameObject* go) {
    (void)f;
    const int n = 101;
    std::vector<float> h(size_t(n) * size_t(n), 0.0f);
    for (int z = 0; z < n; ++z)
        for (int x = 50; x <= 52; ++x)
            h[size_t(z) * size_t(n) + size_t(x)] = 1;
    auto* t = go->AddComponent<engine::TerrainCollider>();
    t->mSize = {100, 10, 100};
    t->SetHeights(n, h);
    return t;
}

// Destroys or deactivates its object when its first contact begins.
class SelfDestroyer : public engine::Component {
public:
    bool deactivate = false;  // deactivate rather than destroy
    void OnCollisionEnter(const Collision&) override {
        if (deactivate) {
            GetGameObject()->SetActive(false);
        } else {
            engine::DestroyImmediate(GetGameObject());
        }
    }
};

TEST_F(ContactTest, FastSmallBodiesStopAtAHeightfieldRidgeInTheirPath) {
    struct Case {
        const char* name;
        int shape;  // 0 sphere, 1 box, 2 capsule
    };
    const Case cases[] = {{"1 cm sphere", 0}, {"2 cm box", 1}, {"capsule", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* ground = Make("Ground", {0, 0, 0});
        engine::TerrainCollider* terrain = RidgeTerrain(*this, ground);
        engine::GameObject* go = Make("Shot", {20, 1, 50});
        if (c.shape == 0) Sphere(go, 0.01f);
        if (c.shape == 1) Box(go, {0.02f, 0.02f, 0.02f});
        if (c.shape == 2) {
            auto* cap = go->AddComponent<engine::CapsuleCollider>();
            cap->mRadius = 0.01f;
            cap->mHeight = 0.05f;
        }
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(0.01f);
        rb->SetVelocity({800, 0, 0});  // 16 m per step
        for (int i = 0; i < 20; ++i) {
            Step();
            const Vector3 p = rb->GetPosition();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "step " << i;
            // Never inside the ground or the ridge by more than a few centimetres (it may be
            // deflected up the face), never carried past the ridge (its far side ends at x = 53).
            EXPECT_GT(p.y, terrain->SampleHeight(p - Vector3(0.05f, 0, 0)) - 0.05f) << "step " << i;
            EXPECT_LT(p.x, 53.0f) << "step " << i;
        }
        engine::DestroyImmediate(go);
        engine::DestroyImmediate(ground);
    }
}

TEST_F(ContactTest, FastBodiesCrossingThinTriggersGetEnterAndExit) {
    struct Case {
        const char* name;
        bool movingTrigger;  // the trigger sweeps over a still ball instead of the ball through it
        float speed;         // m/s along +x
        float startX;        // where the mover starts, metres
        int enterStep;       // the step (1 = first) whose callbacks hold the enter
    };
    const Case cases[] = {
        {"ball through a 10 cm slab", false, 400, -5.3f, 1},  // -5.3 -> 2.7 in one step
        {"slab swept over a ball", true, 400, -5.3f, 1},      // a kinematic trigger on the move
        {"slow ball into the slab", false, 2, -0.25f, 4},     // enters once its pose overlaps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* slab = Make("Slab", {c.movingTrigger ? c.startX : 0.0f, 0, 0});
        Box(slab, {0.1f, 4, 4})->SetIsTrigger(true);
        auto* slabLog = slab->AddComponent<Recorder>();
        engine::GameObject* ball = Make("Ball", {c.movingTrigger ? 0.0f : c.startX, 0, 0});
        Sphere(ball, 0.1f);
        auto* ballLog = ball->AddComponent<Recorder>();
        Rigidbody* mover = (c.movingTrigger ? slab : ball)->AddComponent<Rigidbody>();
        mover->SetUseGravity(false);
        mover->SetIsKinematic(c.movingTrigger);
        if (!c.movingTrigger) mover->SetVelocity({c.speed, 0, 0});
        int enteredAt = 0, exitedAt = 0;
        for (int step = 1; step <= 8; ++step) {
            if (c.movingTrigger) mover->MovePosition(Vector3(c.startX + c.speed * 0.02f * float(step), 0, 0));
            Step();
            if (!enteredAt && ballLog->Count("TriggerEnter:Slab") == 1) enteredAt = step;
            if (!exitedAt && ballLog->Count("TriggerExit:Slab") == 1) exitedAt = step;
        }
        EXPECT_EQ(enteredAt, c.enterStep);
        EXPECT_EQ(slabLog->Count("TriggerEnter:Ball"), 1);
        if (c.speed > 100) {
            EXPECT_EQ(exitedAt, c.enterStep + 1);
            EXPECT_EQ(slabLog->Count("TriggerExit:Ball"), 1);
            EXPECT_EQ(slabLog->Count("TriggerStay:Ball"), 0);
        }
        engine::DestroyImmediate(slab);
        engine::DestroyImmediate(ball);
    }
}

TEST_F(ContactTest, ABodyLeavingInItsOwnEnterStillLetsTheOtherSideHearEnterThenExit) {
    struct Case {
        const char* name;
        bool leaverFirst;  // the leaving body registers before the survivor
        bool deactivate;   // it deactivates its object rather than destroying it
    };
    const Case cases[] = {{"destroyed, registered first", true, false},
                          {"destroyed, registered second", false, false},
                          {"deactivated, registered first", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody* first = Ball(c.leaverFirst ? "Leaver" : "Survivor", {-0.6f, 5, 0});
        Rigidbody* second = Ball(c.leaverFirst ? "Survivor" : "Leaver", {0.6f, 5, 0});
        Rigidbody* leaver = c.leaverFirst ? first : second;
        Rigidbody* survivor = c.leaverFirst ? second : first;
        leaver->GetGameObject()->AddComponent<SelfDestroyer>()->deactivate = c.deactivate;
        auto* log = survivor->GetGameObject()->AddComponent<Recorder>();
        for (Rigidbody* rb : {first, second})
            rb->SetUseGravity(false);
        leaver->SetVelocity({leaver == first ? 2.0f : -2.0f, 0, 0});
        const Collider* leaverCollider = leaver->GetGameObject()->GetComponent<Collider>();
        const Collider* survivorCollider = survivor->GetGameObject()->GetComponent<Collider>();
        Step(10);
        EXPECT_EQ(log->log, (std::vector<std::string>{"CollisionEnter:Leaver", "CollisionExit:Leaver"}));
        // The enter the survivor hears after the leaver's own (or while it leaves) still carries
        // the pair's contacts, seen from the survivor: normals from the leaver towards it.
        ASSERT_EQ(log->collisions.size(), 1u);
        const Collision& enter = log->collisions[0];
        ASSERT_FALSE(enter.contacts.empty());
        for (const engine::ContactPoint& p : enter.contacts) {
            EXPECT_EQ(p.thisCollider, survivorCollider);
            EXPECT_EQ(p.otherCollider, leaverCollider);
            EXPECT_GT(p.normal.x * (leaver == first ? 1.0f : -1.0f), 0.9f);
        }
        if (c.deactivate) engine::DestroyImmediate(leaver->GetGameObject());
        engine::DestroyImmediate(survivor->GetGameObject());
    }
}

}  // namespace

namespace {

// Adds a Recorder to another object when its first trigger stay comes.
class RecorderAdder : public engine::Component {
public:
    engine::GameObject* to = nullptr;
    void OnTriggerStay(Collider*) override {
        if (to && !to->GetComponent<Recorder>()) to->AddComponent<Recorder>();
    }
};

TEST_F(ContactTest, ComponentsAddedOrRemovedInsideATriggerHearTheStaysFromThen) {
    struct Case {
        const char* name;
        int how;  // 0 added between steps, 1 added by the zone's own stay, 2 removed, 3 added on the body of
                  // a compound
        std::vector<std::string> heard;  // what the ball's recorder logs over the steps after the change
    };
    const std::vector<std::string> stays(3, "TriggerStay:Zone");
    const Case cases[] = {{"added between steps", 0, stays},
                          {"added by a callback of the same step", 1, stays},
                          {"removed", 2, {}},
                          {"added to the body's object", 3, stays}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* zone = Make("Zone", {0, 0, 0});
        Box(zone, {4, 4, 4})->SetIsTrigger(true);
        engine::GameObject* ball = Make("Ball", {0, 0, 0});
        ball->AddComponent<Rigidbody>()->SetUseGravity(false);
        engine::GameObject* part = c.how == 3 ? Make("Part", {0, 0, 0}, ball) : ball;
        Sphere(part, 0.5f);
        Recorder* early = c.how == 2 ? ball->AddComponent<Recorder>() : nullptr;
        Step(2);
        if (early) {
            EXPECT_EQ(early->Count("TriggerStay:Zone"), 1);
        }
        Recorder* log = nullptr;
        if (c.how == 0 || c.how == 3) log = ball->AddComponent<Recorder>();
        if (c.how == 1) zone->AddComponent<RecorderAdder>()->to = ball;
        if (c.how == 2) {
            ball->RemoveComponent(early);
            Step(1);  // a removal takes effect at the frame's end, after this step's callbacks
        }
        Step(3);
        if (c.how == 1) log = ball->GetComponent<Recorder>();
        std::vector<std::string> heard = log ? log->log : std::vector<std::string>{};
        if (c.how == 2) {
            EXPECT_EQ(ball->GetComponent<Recorder>(), nullptr);
        }
        EXPECT_EQ(heard, c.heard);
        engine::DestroyImmediate(zone);
        engine::DestroyImmediate(ball);
    }
}

TEST_F(ContactTest, APairThatChangesKindHearsTheNewKindsEnterWithoutTheOldKindsExit) {
    engine::BoxCollider* floor = Floor();
    Rigidbody* ball = Ball("Ball", {0, 0.5f, 0});
    auto* log = ball->GetGameObject()->AddComponent<Recorder>();
    Step(2);
    floor->SetIsTrigger(true);
    Step(2);
    floor->SetIsTrigger(false);
    Step(2);
    EXPECT_EQ(log->log,
              (std::vector<std::string>{"CollisionEnter:Floor", "CollisionStay:Floor", "TriggerEnter:Floor",
                                        "TriggerStay:Floor", "CollisionEnter:Floor", "CollisionStay:Floor"}));
    engine::DestroyImmediate(ball->GetGameObject());
    engine::DestroyImmediate(floor->GetGameObject());
}

}  // namespace

namespace {

// Adds "kind:own name" to a log shared by several objects, for the contact callbacks.
class SharedRecorder : public engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    void OnCollisionEnter(const Collision&) override { Add("Enter"); }
    void OnCollisionStay(const Collision&) override { Add("Stay"); }
    void OnCollisionExit(const Collision&) override { Add("Exit"); }

private:
    void Add(const char* kind) { log->push_back(std::string(kind) + ":" + GetGameObject()->GetName()); }
};

// In a step where one pair stops touching while the pairs registered before and after it stay,
// its exit comes in its place among the stays (pair order), whichever pair it is.
TEST_F(ContactTest, AContactExitComesInPairOrderAmongTheStays) {
    for (int leaving = 0; leaving < 3; ++leaving) {
        SCOPED_TRACE(leaving);
        std::vector<std::string> log;
        std::vector<engine::GameObject*> pads;
        for (int i = 0; i < 3; ++i) {
            pads.push_back(Make(("Pad" + std::to_string(i)).c_str(), {float(i) * 4, -0.5f, 0}));
            Box(pads.back(), {2, 1, 2});
            pads.back()->AddComponent<SharedRecorder>()->log = &log;
        }
        std::vector<Rigidbody*> balls;
        for (int i = 0; i < 3; ++i)
            balls.push_back(Ball("Ball", {float(i) * 4, 0.6f, 0}));
        Step(20);
        for (Rigidbody* rb : balls)
            rb->WakeUp();
        balls[size_t(leaving)]->GetTransform()->SetPosition({float(leaving) * 4, 10, 0});
        log.clear();
        Step();
        std::vector<std::string> expected = {"Stay:Pad0", "Stay:Pad1", "Stay:Pad2"};
        expected[size_t(leaving)] = "Exit:Pad" + std::to_string(leaving);
        EXPECT_EQ(log, expected);
        for (engine::GameObject* go : pads)
            engine::DestroyImmediate(go);
        for (Rigidbody* rb : balls)
            engine::DestroyImmediate(rb->GetGameObject());
    }
}

}  // namespace
