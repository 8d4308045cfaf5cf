// Scripted movers of the mission scenes: the circling platform, the searchlight sweep, ships that
// steam, turn and sink, the submarine cycle, floating drift with camera culling, barrage balloons
// that crash when their target dies, air targets that vanish, the straight-flying mover and the
// scripted crasher. Everything but the platform and the crasher runs on the game clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "flight/movers/ShipFloating.hpp"
#include "flight/movers/ShipMove.hpp"
#include "flight/movers/SimpleAircraftMover.hpp"
#include "flight/movers/SubSubmerge.hpp"
#include "flight/movers/Submarine.hpp"
#include "flight/targets/AirTargetSimple.hpp"
#include "flight/targets/BarrageBaloon.hpp"
#include "flight/targets/PlatformTarget.hpp"
#include "flight/targets/Searchlight.hpp"
#include "flight/targets/TargetBase.hpp"
#include "flight/targets/UFOCrasher.hpp"
#include "tests/flight/support/TargetTestSupport.hpp"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

constexpr float kDt = 0.02f;  // frame length handed to the runtime, seconds

// Binds a content-style call (no argument) of `method` on `target` to a damage event.
template <class E>
void Bind(E& event, engine::Component* target, const char* method) {
    engine::EventCall call;
    call.target = target;
    call.method = method;
    event.mBound.mCalls.push_back(call);
}

class ShipsAndMoversTest : public targettest::TargetFixture {
protected:
    ShipsAndMoversTest() {
        engine::Random::InitState(5);
        engine::Physics::ResetSettings();
    }
    ~ShipsAndMoversTest() override { ZennTime::ResumeGameTime(); }

    void Run(float seconds) { Frames(static_cast<int>(std::lround(seconds / kDt)), kDt); }

    // A target with a taker wired to its TargetBase, as the shipped targets are.
    static GameObject* MakeTarget(const char* name, Vector3 pos = Vector3::zero()) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(pos);  // before the TargetBase records its initial pose
        go->AddComponent<engine::SphereCollider>()->mRadius = 2;
        auto* taker = go->AddComponent<DamageTaker>();
        auto* tb = go->AddComponent<TargetBase>();
        Bind(taker->mOnDamage3Event, tb, "OnDamage");
        return go;
    }
    static void Kill(GameObject* go, ProjectileType type = ProjectileType::BULLET) {
        go->GetComponent<DamageTaker>()->DoDamage(1e6f, nullptr, nullptr, type, true);
    }
};

// The game clock's pause freezes every mover (the platform follows the engine delta, which the
// clock pauses from the next frame on); resuming moves them again.
TEST_F(ShipsAndMoversTest, PausedGameClockFreezesEveryMover) {
    GameObject* platform = GameObject::Create("Platform");
    platform->AddComponent<PlatformTarget>();
    GameObject* ship = GameObject::Create("Ship");
    ship->AddComponent<ShipMove>()->mMoving = true;
    GameObject* sub = GameObject::Create("Sub");
    auto* s = sub->AddComponent<Submarine>();
    s->mDiveRate = 1;
    s->mSubmergeDepth = 50;
    GameObject* mover = GameObject::Create("Mover");
    mover->AddComponent<SimpleAircraftMover>()->mSpeed = FloatRange(30, 30);
    GameObject* balloon = GameObject::Create("Balloon");
    balloon->AddComponent<BarrageBaloon>()->Destroy();
    GameObject* lightGo = GameObject::Create("Searchlight");
    auto* light = lightGo->AddComponent<Searchlight>();
    light->mLightBase = GameObject::Create("Base", lightGo)->GetTransform();
    light->mRandomizeSweep = false;
    light->mSweepOffset = 0.1f;  // off the sine's zero, so a frozen clock shows as a fixed pose
    const std::vector<GameObject*> movers = {platform, ship,    sub,
                                             mover,    balloon, light->mLightBase->GetGameObject()};

    ZennTime::PauseGameTime();
    Frames(2, kDt);  // the engine's time scale follows from the second frame
    std::vector<Vector3> pos;
    std::vector<Quaternion> rot;
    for (GameObject* go : movers) {
        pos.push_back(go->GetTransform()->GetPosition());
        rot.push_back(go->GetTransform()->GetRotation());
    }
    Frames(50, kDt);
    for (size_t i = 0; i < movers.size(); ++i) {
        SCOPED_TRACE(movers[i]->GetName());
        EXPECT_EQ(movers[i]->GetTransform()->GetPosition(), pos[i]);
        EXPECT_EQ(movers[i]->GetTransform()->GetRotation(), rot[i]);
    }
    EXPECT_EQ(s->mState, Submarine::STATE::SURFACED);  // no dive before game time runs

    ZennTime::ResumeGameTime();
    Frames(37, kDt);  // not a whole sweep period, so the searchlight shows a new pose
    for (size_t i = 0; i < movers.size(); ++i) {
        SCOPED_TRACE(movers[i]->GetName());
        const bool moved = movers[i]->GetTransform()->GetPosition() != pos[i] ||
                           Quaternion::Angle(movers[i]->GetTransform()->GetRotation(), rot[i]) > 0.01f;
        EXPECT_TRUE(moved);
    }
}

// Default data: one circle every 36 s, turning 10°/s about its up axis to face along the circle.
TEST_F(ShipsAndMoversTest, PlatformCirclesItsStartInThirtySixSeconds) {
    GameObject* go = GameObject::Create("Platform");
    go->GetTransform()->SetPosition({100, 5, 200});
    go->GetTransform()->SetLocalScale({1, 2, 1});
    go->AddComponent<PlatformTarget>();
    Frames(1, kDt);  // Start places it at the circle's start; the first Update already moves
    const Vector3 centre(100, 5, 200);
    struct Case {
        float seconds;   // time since start
        Vector3 offset;  // expected offset from the centre, metres
        float heading;   // expected yaw, degrees
    };
    const Case cases[] = {{9, {0, 2.2f, 10}, 270}, {18, {-10, 2.2f, 0}, 180}, {36, {10, 2.2f, 0}, 0}};
    float elapsed = kDt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        Run(c.seconds - elapsed);
        elapsed = c.seconds;
        const Vector3 p = go->GetTransform()->GetPosition() - centre;
        EXPECT_NEAR(p.x, c.offset.x, 0.05f);
        EXPECT_NEAR(p.y, c.offset.y, 1e-4f);
        EXPECT_NEAR(p.z, c.offset.z, 0.05f);
        EXPECT_LT(Quaternion::Angle(go->GetTransform()->GetRotation(), Quaternion::Euler(0, c.heading, 0)),
                  0.1f);
    }
}

// Default data: ±22.5° about the rest pitch, one full sweep per second of game time; the other
// rest angles stay. A random phase lies in 0..1.
TEST_F(ShipsAndMoversTest, SearchlightSweepsPlusMinusHalfItsArcOncePerSecond) {
    GameObject* go = GameObject::Create("Searchlight");
    GameObject* base = GameObject::Create("Base", go);
    base->GetTransform()->SetLocalRotation(Quaternion::Euler(10, 30, 0));
    auto* light = go->AddComponent<Searchlight>();
    light->mLightBase = base->GetTransform();
    light->mRandomizeSweep = false;
    Frames(1, kDt);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 50; ++i) {  // one second
        Frames(1, kDt);
        const float expect = 10 + 22.5f * std::sin(2 * engine::Mathf::PI * ZennTime::elapsedGameTime);
        ASSERT_LT(
            Quaternion::Angle(base->GetTransform()->GetLocalRotation(), Quaternion::Euler(expect, 30, 0)),
            0.01f);
        lo = std::min(lo, expect);
        hi = std::max(hi, expect);
    }
    EXPECT_NEAR(hi, 32.5f, 0.1f);
    EXPECT_NEAR(lo, -12.5f, 0.1f);

    auto* random = GameObject::Create("Random")->AddComponent<Searchlight>();
    random->mLightBase = GameObject::Create("Base2")->GetTransform();
    Frames(1, kDt);
    EXPECT_TRUE(random->mSweepOffset >= 0 && random->mSweepOffset <= 1);
}

// Cruising straight for mTime2Turn, then circling at mTurnRate for ever (a full circle in 36 s at
// 10°/s); without mMoving it stays put.
TEST_F(ShipsAndMoversTest, ShipCruisesThenCircles) {
    GameObject* go = GameObject::Create("Ship");
    auto* ship = go->AddComponent<ShipMove>();
    ship->mMoving = true;
    ship->mTurning = true;
    Run(15 - kDt);
    EXPECT_FALSE(ship->mIsTurning);
    EXPECT_NEAR(go->GetTransform()->GetPosition().z, 300 - 20 * kDt, 0.05f);
    EXPECT_NEAR(go->GetTransform()->GetPosition().x, 0, 1e-4f);
    Run(kDt);
    EXPECT_TRUE(ship->mIsTurning);
    const Vector3 turnStart = go->GetTransform()->GetPosition();
    Run(9);
    EXPECT_LT(Quaternion::Angle(go->GetTransform()->GetRotation(), Quaternion::Euler(0, 90, 0)), 0.3f);
    Run(27);
    EXPECT_LT(Vector3::Distance(go->GetTransform()->GetPosition(), turnStart), 1.0f);

    GameObject* moored = GameObject::Create("Moored");
    moored->AddComponent<ShipMove>()->mTurning = true;
    Run(20);
    EXPECT_EQ(moored->GetTransform()->GetPosition(), Vector3::zero());
    EXPECT_EQ(moored->GetTransform()->GetRotation(), Quaternion::identity());
}

// Sunk through the taker's destroy event: a torpedo rolls it 35° over 40 s and no further; any
// other kill pitches it 20° nose down over 40 s and back over the next 40 s. It sinks along its own
// up axis meanwhile, and its body turns kinematic.
TEST_F(ShipsAndMoversTest, SinkingShipRollsWhenTorpedoedElsePitchesDownAndBack) {
    struct Case {
        const char* name;
        ProjectileType killer;  // type of the killing hit
        Quaternion at40, at80;  // expected rotation after 40 s and 80 s of sinking
    };
    const Case cases[] = {
        {"torpedo", ProjectileType::TORPEDO, Quaternion::Euler(0, 0, 35), Quaternion::Euler(0, 0, 35)},
        {"bomb", ProjectileType::BOMB, Quaternion::Euler(20, 0, 0), Quaternion::identity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = MakeTarget(c.name, {0, 100, 0});
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->SetUseGravity(false);
        auto* ship = go->AddComponent<ShipMove>();
        Bind(go->GetComponent<DamageTaker>()->mOnDestroy2Event, ship, "OnSinking");
        EXPECT_TRUE(rb->GetIsKinematic());
        Frames(1, kDt);
        Kill(go, c.killer);
        EXPECT_TRUE(ship->mIsSinking);
        EXPECT_EQ(ship->mTorpedoed, c.killer == ProjectileType::TORPEDO);
        Run(40);
        EXPECT_LT(Quaternion::Angle(go->GetTransform()->GetRotation(), c.at40), 0.05f);
        EXPECT_LT(go->GetTransform()->GetPosition().y, 100 - 0.5f * 40 * 0.9f);
        Run(40);
        EXPECT_LT(Quaternion::Angle(go->GetTransform()->GetRotation(), c.at80), 0.05f);
        EXPECT_FALSE(ship->mStuck);
        engine::DestroyImmediate(go);
    }
}

// It stops for good on the terrain found straight below when it was lost, or at height 0 when
// the ray found none.
TEST_F(ShipsAndMoversTest, SinkingShipSettlesOnTheSeabed) {
    struct Case {
        const char* name;
        bool terrain;     // a terrain-layer box below
        float start;      // start height, metres
        float expectBed;  // mSeabed after the loss
    };
    const Case cases[] = {{"terrain", true, 0, -20}, {"no terrain", false, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* ground = nullptr;
        if (c.terrain) {
            ground = GameObject::Create("Seabed");
            ground->SetLayer(8);
            ground->GetTransform()->SetPosition({0, -25, 0});
            ground->AddComponent<engine::BoxCollider>()->mSize = {500, 10, 500};
        }
        GameObject* go = GameObject::Create("Ship");
        go->GetTransform()->SetPosition({0, c.start, 0});
        auto* ship = go->AddComponent<ShipMove>();
        Frames(1, kDt);
        ship->ShipIsLost(static_cast<int>(ProjectileType::TORPEDO));
        EXPECT_NEAR(ship->mSeabed, c.expectBed, 1e-3f);
        Run(90);
        ASSERT_TRUE(ship->mStuck);
        const Vector3 rest = go->GetTransform()->GetPosition();
        EXPECT_NEAR(rest.y, c.expectBed, 0.02f);
        Run(5);
        EXPECT_EQ(go->GetTransform()->GetPosition(), rest);
        engine::DestroyImmediate(go);
        if (ground) engine::DestroyImmediate(ground);
    }
}

// Surfaced → diving in the first frame of running game time → submerged at depth → surfacing →
// surfaced, with the four events in order and the timers drawn from the ranges.
TEST_F(ShipsAndMoversTest, SubmarineRunsItsCycleWithEvents) {
    GameObject* go = GameObject::Create("Sub");
    go->GetTransform()->SetPosition({3, 2, 4});
    auto* sub = go->AddComponent<Submarine>();
    sub->mSurfaceTime = FloatRange(2, 2);
    sub->mSubmergeTime = FloatRange(3, 3);
    sub->mDiveRate = 2;
    sub->mSubmergeDepth = 10;
    std::vector<std::string> events;
    sub->mOnStartSubmerge.AddListener([&] { events.push_back("start submerge"); });
    sub->mOnSubmerge.AddListener([&] { events.push_back("submerge"); });
    sub->mOnStartSurface.AddListener([&] { events.push_back("start surface"); });
    sub->mOnSurface.AddListener([&] { events.push_back("surface"); });

    Frames(1, kDt);
    EXPECT_EQ(sub->mState, Submarine::STATE::DIVING);
    Run(5.1f);  // 10 m at 2 m/s
    EXPECT_EQ(sub->mState, Submarine::STATE::SUBMERGED);
    EXPECT_EQ(go->GetTransform()->GetPosition(), Vector3(3, -8, 4));
    Run(3);
    EXPECT_EQ(sub->mState, Submarine::STATE::SURFACING);
    Run(5.1f);
    EXPECT_EQ(sub->mState, Submarine::STATE::SURFACED);
    EXPECT_EQ(go->GetTransform()->GetPosition(), Vector3(3, 2, 4));
    EXPECT_NEAR(sub->mTimer, 2 - 0.1f, 0.05f);
    Run(2);
    EXPECT_EQ(sub->mState, Submarine::STATE::DIVING);
    const std::vector<std::string> expect = {"start submerge", "submerge", "start surface", "surface",
                                             "start submerge"};
    EXPECT_EQ(events, expect);
}

// With mStartSubmerged it starts at depth with a submerge timer, invoking only mOnSubmerge.
TEST_F(ShipsAndMoversTest, SubmarineStartingSubmergedSnapsToDepth) {
    GameObject* go = GameObject::Create("Sub");
    go->GetTransform()->SetPosition({0, 1, 0});
    auto* sub = go->AddComponent<Submarine>();
    sub->mStartSubmerged = true;
    sub->mSubmergeTime = FloatRange(4, 6);
    sub->mSurfaceTime = FloatRange(1, 1);
    sub->mSubmergeDepth = 15;
    sub->mDiveRate = 1;
    std::vector<std::string> events;
    sub->mOnSubmerge.AddListener([&] { events.push_back("submerge"); });
    sub->mOnStartSubmerge.AddListener([&] { events.push_back("start submerge"); });
    Frames(1, kDt);
    EXPECT_EQ(sub->mState, Submarine::STATE::SUBMERGED);
    EXPECT_FLOAT_EQ(go->GetTransform()->GetPosition().y, -14);
    EXPECT_TRUE(sub->mTimer >= 4 - kDt && sub->mTimer <= 6 - kDt);
    EXPECT_EQ(events, std::vector<std::string>{"submerge"});
}

// mSkipIfCulled: the drift runs only after an enabled camera that would render the object (its
// frustum and culling mask) was about to render it from within mCullDist.
TEST_F(ShipsAndMoversTest, FloatingShipDriftsOnlyWhenACameraNearbyRendersIt) {
    struct Case {
        const char* name;
        Vector3 camPos;      // camera position (the ship is at the origin)
        float camYaw;        // camera heading, degrees
        int cullingMask;     // camera culling mask
        bool cameraEnabled;  // the camera is on
        bool skipIfCulled;   // ShipFloating::mSkipIfCulled
        bool drifts;         // expected
    };
    const int shipLayerOff = ~(1 << 9);
    const Case cases[] = {
        {"seen from near", {0, 10, -500}, 0, -1, true, true, true},
        {"camera looks away", {0, 10, -500}, 180, -1, true, true, false},
        {"beyond cull distance", {0, 10, -2500}, 0, -1, true, true, false},
        {"layer not drawn", {0, 10, -500}, 0, shipLayerOff, true, true, false},
        {"camera off", {0, 10, -500}, 0, -1, false, true, false},
        {"culling off", {0, 10, -2500}, 180, -1, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* camGo = GameObject::Create("Cam");
        camGo->GetTransform()->SetPositionAndRotation(c.camPos, Quaternion::Euler(0, c.camYaw, 0));
        auto* cam = camGo->AddComponent<engine::Camera>();
        cam->SetFarClipPlane(5000);
        cam->SetCullingMask(c.cullingMask);
        cam->SetEnabled(c.cameraEnabled);

        GameObject* go = GameObject::Create("Hull");
        go->SetLayer(9);
        go->GetTransform()->SetLocalRotation(Quaternion::Euler(0, 45, 0));
        go->AddComponent<engine::MeshFilter>();
        go->AddComponent<engine::MeshRenderer>()->SetBounds(engine::Bounds(Vector3::zero(), {10, 8, 60}));
        auto* drift = go->AddComponent<ShipFloating>();
        drift->mDriftRetargetMin = 1;
        drift->mDriftRetargetMax = 2;
        drift->mYawDrift = drift->mPitchDrift = drift->mRollDrift = 10;
        drift->mSkipIfCulled = c.skipIfCulled;
        Run(2);
        const float moved =
            Quaternion::Angle(go->GetTransform()->GetLocalRotation(), Quaternion::Euler(0, 45, 0));
        EXPECT_EQ(moved > 0.05f, c.drifts) << moved;
        EXPECT_LT(moved, 10.0f);  // within the drift spans
        engine::DestroyImmediate(go);
        engine::DestroyImmediate(camGo);
    }
}

// The balloon crashes when its target dies (or on a direct Destroy, without a target): it pitches
// over toward mPitchCrash, rolls, falls at mSinkRate and is gone after mCrashDuration; a second
// Destroy restarts the crash time.
TEST_F(ShipsAndMoversTest, BarrageBalloonCrashesAndGoes) {
    struct Case {
        const char* name;
        bool viaTarget;  // killed through its TargetBase, else Destroy called directly
        bool restart;    // Destroy again 5 s into the crash
        float lifetime;  // expected seconds from the kill to its removal
    };
    const Case cases[] = {
        {"target killed", true, false, 10}, {"direct", false, false, 10}, {"restarted", false, true, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = c.viaTarget ? MakeTarget("Balloon", {0, 300, 0}) : GameObject::Create("Balloon");
        go->GetTransform()->SetPosition({0, 300, 0});
        go->SetActive(false);  // the target link is read when the balloon wakes
        auto* balloon = go->AddComponent<BarrageBaloon>();
        if (c.viaTarget) balloon->mTargetBase = go->GetComponent<TargetBase>();
        balloon->mDriftRetargetMin = 1;
        balloon->mDriftRetargetMax = 2;
        balloon->mYawDrift = 20;
        balloon->mCrashRollRate = FloatRange(30, 30);
        go->SetActive(true);
        engine::Ref<GameObject> ref(go);
        Run(3);
        EXPECT_FALSE(balloon->mCrashing);
        EXPECT_EQ(go->GetTransform()->GetPosition().y, 300);

        if (c.viaTarget)
            Kill(go);
        else
            balloon->Destroy();
        ASSERT_TRUE(balloon->mCrashing);
        Run(5);
        EXPECT_NEAR(go->GetTransform()->GetPosition().y, 300 - 5 * 5, 0.2f);
        EXPECT_NEAR(balloon->mRollCur, 150, 1);
        EXPECT_GT(balloon->mPitchCur, 40);
        EXPECT_LT(balloon->mPitchCur, 100);
        if (c.restart) balloon->Destroy();
        Run(c.lifetime - 5 - 0.1f);
        ASSERT_TRUE(ref);
        Run(0.2f);
        EXPECT_FALSE(ref);
    }
}

// Lifetime on the game clock; trigger enter and exit per flag, for any object with an empty tag
// or only for objects of that tag; the target's kill removes it too.
TEST_F(ShipsAndMoversTest, AirTargetSimpleGoesOnLifetimeTriggerOrKill) {
    {
        GameObject* go = GameObject::Create("Timed");
        auto* at = go->AddComponent<AirTargetSimple>();
        at->mDestroyAfterTime = true;
        at->mLifetime = 1;
        engine::Ref<GameObject> ref(go);
        ZennTime::PauseGameTime();
        Run(3);
        ZennTime::ResumeGameTime();
        Run(0.9f);
        EXPECT_TRUE(ref);
        Run(0.2f);
        EXPECT_FALSE(ref);
    }
    {
        GameObject* go = MakeTarget("Killed");
        go->AddComponent<AirTargetSimple>();
        engine::Ref<GameObject> ref(go);
        Frames(1, kDt);
        Kill(go);
        Frames(1, kDt);
        EXPECT_FALSE(ref);
    }
    struct Case {
        const char* name;
        const char* triggerTag;  // mTriggerTag
        const char* otherTag;    // the tag of the object passing through
        bool onEnter, onExit;    // the two flags
        bool goneInside;         // removed once the object is inside
        bool goneAfter;          // removed once it has left
    };
    const Case cases[] = {
        {"any object enters", "", "Untagged", true, false, true, true},
        {"tagged object enters", "Player", "Player", true, false, true, true},
        {"other tag enters", "Player", "Untagged", true, false, false, false},
        {"any object leaves", "", "Untagged", false, true, false, true},
        {"other tag leaves", "Player", "Enemy", false, true, false, false},
        {"no flag", "", "Untagged", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create("Zone");
        go->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        go->GetComponent<engine::SphereCollider>()->mRadius = 5;
        auto* at = go->AddComponent<AirTargetSimple>();
        at->mTriggerTag = c.triggerTag;
        at->mDestroyOnTriggerEnter = c.onEnter;
        at->mDestroyOnTriggerExit = c.onExit;
        engine::Ref<GameObject> ref(go);
        GameObject* other = GameObject::Create("Other");
        other->SetTag(c.otherTag);
        other->GetTransform()->SetPosition({0, 0, 50});
        other->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        other->AddComponent<engine::SphereCollider>()->mRadius = 1;
        Frames(3, kDt);
        other->GetTransform()->SetPosition({0, 0, 0});
        Frames(3, kDt);
        EXPECT_EQ(!ref, c.goneInside);
        other->GetTransform()->SetPosition({0, 0, 50});
        Frames(3, kDt);
        EXPECT_EQ(!ref, c.goneAfter);
        if (ref) engine::DestroyImmediate(go);
        engine::DestroyImmediate(other);
    }
}

// The mover flies straight at a speed drawn from its range; crashing, it still moves once per
// frame at that speed (and rolls about its forward axis from the crash's start rotation).
TEST_F(ShipsAndMoversTest, SimpleAircraftMoverMovesOncePerFrameEvenWhileCrashing) {
    for (bool crash : {false, true}) {
        SCOPED_TRACE(crash ? "crashing" : "flying");
        GameObject* go = GameObject::Create("Mover");
        go->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
        auto* mover = go->AddComponent<SimpleAircraftMover>();
        mover->mSpeed = FloatRange(50, 50);
        mover->mCrashRollRate = 90;
        Frames(1, kDt);
        if (crash) mover->TriggerCrash();
        const Vector3 start = go->GetTransform()->GetPosition();
        Run(1);
        EXPECT_NEAR(Vector3::Distance(go->GetTransform()->GetPosition(), start), 50, 0.5f);
        EXPECT_NEAR(mover->mVelocity.Magnitude(), 50, 1e-3f);
        EXPECT_EQ(mover->mCrashing, crash);
        engine::DestroyImmediate(go);
    }
}

// Crashing: it heads for its crash point at no more than 3000 m/s and reports "TRGT_DEST" once,
// after mTimer seconds, while spinning about the vertical.
TEST_F(ShipsAndMoversTest, UfoCrashIsReportedOnce) {
    GameObject* go = GameObject::Create("Ufo");
    auto* ufo = go->AddComponent<UFOCrasher>();
    ufo->mTarget = Vector3(0, 0, 100000);
    Run(1);
    EXPECT_EQ(go->GetTransform()->GetPosition(), Vector3::zero());
    EXPECT_NEAR(ufo->mCurYaw, 2, 0.05f);
    ufo->mCrashing = true;
    Run(2.4f);
    EXPECT_TRUE(mRec.Keys().empty());
    EXPECT_NEAR(go->GetTransform()->GetPosition().z, 3000 * 2.4f, 1);
    Run(3);
    ASSERT_EQ(mRec.Keys(), std::vector<std::string>{"TRGT_DEST"});
    EXPECT_EQ(mRec.sent[0].target, go);
    EXPECT_TRUE(ufo->mCrashed);
}

// The shipped templates are wired as a scene needs them: the cruising ship sinks (rolling, for a
// torpedo) when its taker dies and a later hit changes nothing, the balloon crashes under gunfire,
// the submarine dives at once and hides its hull at depth.
TEST_F(ShipsAndMoversTest, ShippedTemplatesSinkCrashAndDive) {
    engine::LogCapture log;
    GameObject* shipT = engine::Resources::LoadTemplate("Targets/CruisingShip");
    GameObject* balloonT = engine::Resources::LoadTemplate("Targets/BarrageBalloon");
    GameObject* subT = engine::Resources::LoadTemplate("Targets/Submarine");
    ASSERT_TRUE(shipT && balloonT && subT);

    GameObject* ship = engine::Instantiate(shipT, Vector3(0, 0, 0), Quaternion::identity(), nullptr);
    GameObject* balloon = engine::Instantiate(balloonT, Vector3(0, 400, 0), Quaternion::identity(), nullptr);
    GameObject* sub = engine::Instantiate(subT, Vector3(0, 0, 500), Quaternion::identity(), nullptr);
    Frames(2, kDt);
    auto* move = ship->GetComponent<ShipMove>();
    EXPECT_GT(ship->GetTransform()->GetPosition().z, 0);  // under way
    ship->GetComponent<DamageTaker>()->DoDamage(1e6f, nullptr, nullptr, ProjectileType::TORPEDO, true);
    EXPECT_TRUE(move->mIsSinking && move->mTorpedoed);
    EXPECT_TRUE(ship->GetComponent<TargetBase>()->mDestroyed);
    ship->GetComponent<DamageTaker>()->DoDamage(1e6f, nullptr, nullptr, ProjectileType::BOMB, true);
    EXPECT_TRUE(move->mTorpedoed);

    Kill(balloon, ProjectileType::BULLET);
    EXPECT_TRUE(balloon->GetComponent<BarrageBaloon>()->mCrashing);

    auto* s = sub->GetComponent<Submarine>();
    EXPECT_EQ(s->mState, Submarine::STATE::DIVING);
    Run(10);
    EXPECT_EQ(s->mState, Submarine::STATE::SUBMERGED);
    const GameObject* intact = sub->GetTransform()->GetChild(0)->GetGameObject();
    ASSERT_EQ(intact->GetName(), "Intact");
    EXPECT_FALSE(intact->ActiveSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// Once set diving it runs ahead at full speed for mDiveTime, then slows to a stop over mStopTime
// while it sinks to mDepthTarget; without a slowing time it only sinks (no division by zero).
TEST_F(ShipsAndMoversTest, SubSubmergeSlowsToAStopWhileItSinksToDepth) {
    struct Case {
        const char* name;
        float stopTime;  // mStopTime, seconds
        float travel;    // expected distance run ahead, metres
    };
    const Case cases[] = {{"slowing over 10 s", 10, 4 * 2 + 4 * 10 / 2.0f}, {"no slowing time", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create("Sub");
        auto* dive = go->AddComponent<SubSubmerge>();
        dive->mStopTime = c.stopTime;
        dive->mDiveTime = 2;
        dive->mDepthTarget = -1;
        go->SetActive(false);
        go->SetActive(true);  // enabling copies the times
        Run(1);
        EXPECT_EQ(go->GetTransform()->GetPosition(), Vector3::zero());  // not diving yet
        dive->mInDive = true;
        Run(20);
        const Vector3 p = go->GetTransform()->GetPosition();
        EXPECT_NEAR(p.z, c.travel, 0.2f);
        EXPECT_NEAR(p.y, -1, 0.01f);
        EXPECT_LE(p.y, -1);
        EXPECT_EQ(dive->mTime2Stop, 0);
        engine::DestroyImmediate(go);
    }
}

}  // namespace
