// Projectiles and ordnance on the game clock: bullets (spread, fuse, gravity, pool return, hits),
// tracers, bombs, depth charges, rockets, torpedoes and supply crates, with their messages and
// blasts. The stores come from the shipped templates under Projectiles/.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "flight/damage/DamageDoer.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "flight/projectiles/BulletTrail2.hpp"
#include "flight/projectiles/ProjectileBomb.hpp"
#include "flight/projectiles/ProjectileBullet.hpp"
#include "flight/projectiles/ProjectileDepthCharge.hpp"
#include "flight/projectiles/ProjectileRocket.hpp"
#include "flight/projectiles/ProjectileSupplyDrop.hpp"
#include "flight/projectiles/ProjectileTorpedo.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/interact/InterActMaterial.hpp"
#include "framework/messages/Messages.hpp"
#include "framework/world/WorldManager.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60;  // frame length handed to the runtime, seconds

// What the projectile messages carried, in order.
struct Sent {
    std::string key;                     // message key
    // Stays at -1 unless the message is a MsgNewContext, so a check for a life of 0 or 5 also
    // fails when it lands on some other message.
    float life = -1;                     // "PLYR_NEW_CONTEXT" life, seconds
    Vector3 pos;                         // "PLYR_NEW_CONTEXT" position
    engine::Component* store = nullptr;  // the projectile of a released or destroyed message
    GameObject* context = nullptr;       // the object of a "PLYR_NEW_CONTEXT"
};
// Filled by Record in the order the messages are dispatched. The pointers in it are raw, so
// compare them while the projectile is still alive and don't follow them after its blast. Tests
// clear the list between release and impact to judge the two phases apart.
std::vector<Sent> gSent;

// Tries the payload types one after another; a type that doesn't match leaves the defaults of Sent
// in place. The key is copied into a string of its own, so an entry doesn't depend on the
// message's lifetime.
void Record(const engine::Message& m) {
    Sent s;
    s.key = std::string(m.key);
    if (const MsgNewContext* c = m.As<MsgNewContext>()) {
        s.life = c->mLife;
        s.pos = c->mPos;
        s.context = c->mTargetObj.Get();
    }
    if (const auto* b = m.As<MsgBombReleased>()) s.store = b->mBomb.Get();
    if (const auto* b = m.As<MsgBombDestroyed>()) s.store = b->mBomb.Get();
    if (const auto* t = m.As<MsgTorpedoReleased>()) s.store = t->mTorpedo.Get();
    if (const auto* t = m.As<MsgTorpedoDestroyed>()) s.store = t->mTorpedo.Get();
    if (const auto* d = m.As<MsgDepthChargeReleased>()) s.store = d->mDepthCharge.Get();
    if (const auto* d = m.As<MsgDepthChargeDestroyed>()) s.store = d->mDepthCharge.Get();
    gSent.push_back(s);
}

// Lets a test compare the whole sequence at once: an extra, missing or swapped message fails the
// check, not just a wrong one. Tests index gSent after this comparison, which tells them which
// entry is which.
std::vector<std::string> Keys() {
    std::vector<std::string> out;
    for (const Sent& s : gSent)
        out.push_back(s.key);
    return out;
}

class ProjectileTest : public FrameworkTest {
protected:
    void SetUp() override {
        // A fixed seed makes the random spread and muzzle speed repeat from run to run, so a
        // failure can be reproduced.
        engine::Random::InitState(11);
        // The list lives outside the fixture and would otherwise carry entries over from the test
        // before.
        gSent.clear();
        for (std::string_view key :
             {MsgNewContext::gMsg, MsgBombReleased::gMsg, MsgBombDestroyed::gMsg, MsgTorpedoReleased::gMsg,
              MsgTorpedoDestroyed::gMsg, MsgDepthChargeReleased::gMsg, MsgDepthChargeDestroyed::gMsg}) {
            engine::MessageDispatcher::Instance().AddListener(key, &Record);
        }
        AddClock();
        rt.Frame(kFrame);
    }

    // Steps whole frames, so the time is rounded to the nearest 1/60 s: 0.1 s gives 6 frames, 1.9
    // s gives 114. Rounding instead of truncating keeps a quotient such as 5.9999 from losing a
    // frame. Zero or negative time runs no frame.
    void Run(float seconds) {
        for (int n = static_cast<int>(std::lround(seconds / kFrame)); n > 0; --n)
            rt.Frame(kFrame);
    }

    // Returns the component on the template itself, not on a live copy, so callers spawn or
    // instantiate from it. It is null if the path or the component isn't found. ASSERT_* can't be
    // used in a function that returns a value, which is why callers assert on the result
    // themselves.
    template <class T>
    T* Load(const char* path) {
        GameObject* tmpl = engine::Resources::LoadTemplate(path);
        EXPECT_NE(tmpl, nullptr) << path;
        return tmpl ? tmpl->GetComponent<T>() : nullptr;
    }

    // A static box with an interaction material (a solid target), or without one.
    GameObject* Box(Vector3 pos, Vector3 size, bool interact = true, int layer = 0, const char* tag = nullptr,
                    bool trigger = false) {
        GameObject* go = GameObject::Create("Box");
        go->SetLayer(layer);
        if (tag) go->SetTag(tag);
        go->GetTransform()->SetPosition(pos);
        auto* box = go->AddComponent<engine::BoxCollider>();
        // The size is the full extent around the centre: a box at y = -1 with height 2 has its top
        // at 0.
        box->mSize = size;
        box->SetIsTrigger(trigger);
        // This is what makes the box count as a target: a bullet flies through a box that lacks
        // the component.
        if (interact) go->AddComponent<Zenn::InterActMaterial>();
        return go;
    }

    // The sea: a thin surface trigger tagged "WaterZone" at height y.
    GameObject* Sea(float y) { return Box({0, y, 0}, {4000, 1, 4000}, false, 4, "WaterZone", true); }

    engine::Runtime rt;
};

// The blast of that name under the current world's dynamic-object root, or null.
GameObject* FindBlast(const char* name) {
    // Looks at direct children and skips those already being destroyed, so a blast on its way out
    // isn't taken for a live one. A null root skips the loop and gives null.
    engine::Transform* root = Zenn::WorldManager::Instance()->DynamicObjectRoot();
    for (size_t i = 0; root && i < root->ChildCount(); ++i) {
        GameObject* go = root->GetChild(i)->GetGameObject();
        if (go->GetName() == name && !go->IsDestroying()) return go;
    }
    return nullptr;
}

// ---- bullets ----

TEST_F(ProjectileTest, BulletSpreadSpeedAndGameClock) {
    auto* tmpl = Load<ProjectileBullet>("Projectiles/Bullet");
    ASSERT_NE(tmpl, nullptr);
    GameObject* gun = GameObject::Create("Gun");
    const Vector3 platformVel(0, 0, 100);
    // Spread and muzzle speed are random per shot, so the limits are checked over a series instead
    // of a single bullet.
    for (int i = 0; i < 20; ++i) {
        ProjectileBullet* b =
            ProjectileBullet::Spawn(tmpl, gun->GetTransform(), {0, 100, 0}, Quaternion(), platformVel);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetProjectileType(), ProjectileType::BULLET);
        EXPECT_TRUE(b->IsAlive());
        EXPECT_EQ(b->mPlatform.Get(), gun);
        EXPECT_EQ(b->mDamageDoer->mOwner.Get(), gun);
        // Taking the platform's velocity away leaves the muzzle velocity, which has to lie between
        // 400 and 440 m/s. Without this step the 100 m/s of the gun would push the result out of
        // that range.
        const Vector3 rel = b->mVelocity - platformVel;
        EXPECT_GE(rel.Magnitude(), 400 - 1e-3f);
        EXPECT_LE(rel.Magnitude(), 440 + 1e-3f);
        // The bullet is fired with no rotation, so its angles are the aiming error itself. Euler
        // angles may come back as 0 to 360, so 359.7 is folded to -0.3 before it is held against
        // the half degree.
        const Vector3 e = b->GetTransform()->GetRotation().EulerAngles();
        for (float a : {e.x, e.y})
            EXPECT_LE(std::fabs(a > 180 ? a - 360 : a), 0.5f + 1e-3f);
        // Starts mHalfLength ahead of the muzzle.
        EXPECT_NEAR((b->GetTransform()->GetPosition() - Vector3(0, 100, 0)).Magnitude(), 5, 1e-3f);
        b->Destroy();
    }

    // A fresh shot with no platform velocity; its position and velocity are noted before the clock
    // is paused.
    ProjectileBullet* b = ProjectileBullet::Spawn(tmpl, gun->GetTransform(), {0, 100, 0}, Quaternion(), {});
    const Vector3 p0 = b->GetTransform()->GetPosition();
    const Vector3 v0 = b->mVelocity;
    // The runtime keeps stepping frames while the game clock stands still, so a bullet that used
    // frame time instead of game time would move here.
    ZennTime::PauseGameTime();
    Run(0.5f);
    EXPECT_EQ(b->GetTransform()->GetPosition(), p0) << "paused: no motion, no ageing";
    // The timer counts down from the lifespan, so equality means no time has been used up.
    EXPECT_FLOAT_EQ(b->mTimer, b->mLifespan);
    ZennTime::ResumeGameTime();
    rt.Frame(kFrame);  // the new scale applies from this frame on
    const Vector3 p1 = b->GetTransform()->GetPosition();
    // The age is read from the bullet's own timer, not assumed to be kFrame, so the distance check
    // holds whatever step the game clock made after resuming.
    const float age = b->mLifespan - b->mTimer;
    // With an age of zero the distance check below would pass without any motion at all.
    ASSERT_GT(age, 0);
    // v(t) = v0 - g t (per frame, velocity first): the drop is g * dt² * n(n+1)/2.
    EXPECT_NEAR(p1.z - p0.z, v0.z * age, 1e-2f);
    EXPECT_LT(b->mVelocity.y, v0.y);
}

TEST_F(ProjectileTest, BulletWithoutGravityFliesStraightAndReturnsToThePool) {
    auto* tmpl = Load<ProjectileBullet>("Projectiles/Bullet");
    ASSERT_NE(tmpl, nullptr);
    ProjectileBullet* b = ProjectileBullet::Spawn(tmpl);
    ASSERT_NE(b, nullptr);
    // Gravity is switched off before Setup and Fire, so no part of the flight is curved.
    b->EnableGravity(false);
    b->Setup(nullptr, {0, 50, 0}, Quaternion::Euler(0, 90, 0), {});
    b->Fire();
    const Vector3 p0 = b->GetTransform()->GetPosition();
    // The direction comes from the real velocity, not from the 90 degree heading, because the
    // aiming error still applies to this shot.
    const Vector3 dir = b->mVelocity.Normalized();
    engine::ObjectPool& pool = engine::ObjectPools::Get("ProjectileBullet");
    EXPECT_EQ(pool.SpawnedCount(), 1u);
    // The two runs bracket the end of the bullet's life: still flying after 1.9 s, gone after 2.1
    // s.
    Run(1.9f);
    const Vector3 d = b->GetTransform()->GetPosition() - p0;
    // The cross product of the path with a unit direction has the length of the sideways distance
    // from that line, so near zero means the bullet never left it.
    EXPECT_NEAR(Vector3::Cross(d, dir).Magnitude(), 0, 1e-2f) << "straight line";
    EXPECT_TRUE(b->IsAlive());
    Run(0.2f);
    EXPECT_FALSE(b->IsAlive());
    // The object is deactivated and kept, not deleted, so the raw pointer can still be read after
    // the bullet's end.
    EXPECT_FALSE(b->GetGameObject()->ActiveSelf());
    EXPECT_EQ(pool.SpawnedCount(), 0u);
    EXPECT_EQ(pool.FreeCount(), 1u);
    // The pool hands the same instance out again for the next shot.
    EXPECT_EQ(ProjectileBullet::Spawn(tmpl), b);
}

TEST_F(ProjectileTest, BulletFuseThenHitOnlyObjectsWithAnInteractionMaterial) {
    auto* tmpl = Load<ProjectileBullet>("Projectiles/Bullet");
    ASSERT_NE(tmpl, nullptr);
    // In the fuse window (~40 m at 400 m/s): a solid wall is passed through.
    Box({0, 0, 20}, {20, 20, 1});
    // Beyond it: a volume without an interaction material, then a solid wall.
    Box({0, 0, 120}, {20, 20, 1}, false);
    // Far enough out for the bullet to be checked alive at 250 m, after both earlier boxes and
    // before this one.
    GameObject* wall = Box({0, 0, 300}, {20, 20, 1});
    ProjectileBullet* b = ProjectileBullet::Spawn(tmpl, nullptr, {0, 0, -5}, Quaternion(), {});
    ASSERT_NE(b, nullptr);
    b->EnableGravity(false);
    // Takes effect through the second Setup below. With neither spread nor gravity the bullet runs
    // exactly along z; half a degree would already mean about 2.6 m sideways at 300 m.
    b->mErrorAngle = 0;
    b->Setup(nullptr, {0, 0, -5}, Quaternion(), {});
    b->Fire();
    float lastZ = 0;
    // Stops short of the last wall. A frame covers about 7 m at this speed, so the bullet can't
    // jump from below 250 m past the wall at 300 m within one pass.
    while (b->IsAlive() && b->GetTransform()->GetPosition().z < 250) {
        lastZ = b->GetTransform()->GetPosition().z;
        rt.Frame(kFrame);
    }
    EXPECT_TRUE(b->IsAlive()) << "passed the fused-off wall and the soft volume, z=" << lastZ;
    // At 400 m/s, 0.2 s is 80 m, enough to go from 250 m to beyond the wall if nothing stops the
    // bullet.
    Run(0.2f);
    EXPECT_FALSE(b->IsAlive()) << "stopped by the wall at 300 m";
    // The bullet's last position is still readable in the pool. Being less than 20 m past the wall
    // shows it was stopped there and didn't fly on until its time ran out.
    EXPECT_LT(b->GetTransform()->GetPosition().z, wall->GetTransform()->GetPosition().z + 20);
}

// ---- tracers ----

TEST_F(ProjectileTest, TracerTailLagsAndFadesWhenItsBulletGoesEarly) {
    auto* tmpl = Load<ProjectileBullet>("Projectiles/BulletTracer");
    ASSERT_NE(tmpl, nullptr);
    GameObject* plane = GameObject::Create("Plane");
    ProjectileBullet* b =
        ProjectileBullet::Spawn(tmpl, plane->GetTransform(), {0, 100, 0}, Quaternion(), {100, 0, 0});
    ASSERT_NE(b, nullptr);
    BulletTrail2* trail = b->mTrail.Get();
    ASSERT_NE(trail, nullptr);
    // Both the emit time and the running timer are raised well past the 0.1 s flown, so the fade
    // seen later can only come from the bullet's end.
    trail->mCurEmitTime = trail->mTimer = 10;  // keep it emitting for the test
    EXPECT_EQ(trail->mState, BulletTrail2::STATE::EMITTING);
    const Vector3 tail0 = trail->mTailPos;
    Run(0.1f);
    // 80 m/s for 0.1 s gives 8 m of drift along x.
    EXPECT_NEAR((trail->mTailPos - tail0).x, 80 * 0.1f, 0.2f) << "the tail drifts at 80 % of 100 m/s";
    // The head keeps up with the bullet at about 100 m/s while the tail makes 80, so the gap grows
    // by about 2 m in 0.1 s. The bullet's real x velocity is used because the aiming error can add
    // a few m/s sideways.
    EXPECT_NEAR(trail->mHeadPos.x - trail->mTailPos.x, (b->mVelocity.x - 80) * 0.1f, 1.0f)
        << "the tracer stretches";
    b->Destroy();
    EXPECT_EQ(trail->mState, BulletTrail2::STATE::FADING) << "fade starts at once";
    // Bullet and tracer are separate pooled objects. The bullet has to let go of its tracer here,
    // or it would still point at it when reused.
    EXPECT_EQ(b->mTrail.Get(), nullptr);
    // The fade time is read from the tracer, with three frames to spare.
    Run(trail->mCurFadeTime + 0.05f);
    EXPECT_EQ(trail->mState, BulletTrail2::STATE::DONE);
    EXPECT_FALSE(trail->GetGameObject()->ActiveSelf()) << "back in the pool";
}

TEST_F(ProjectileTest, TracerStopsFollowingABulletBackInThePool) {
    auto* tmpl = Load<ProjectileBullet>("Projectiles/BulletTracer");
    ASSERT_NE(tmpl, nullptr);
    ProjectileBullet* b = ProjectileBullet::Spawn(tmpl, nullptr, {0, 100, 0}, Quaternion(), {});
    BulletTrail2* trail = b->mTrail.Get();
    ASSERT_NE(trail, nullptr);
    trail->mCurEmitTime = trail->mTimer = 10;
    Run(0.1f);
    const Vector3 head = trail->mHeadPos;
    // At 400 m/s the head should be some 40 m out, which proves that the tracer was following
    // before the bullet is taken away.
    EXPECT_GT(head.z, 30);
    // The bullet goes back to its pool behind its tracer's back.
    ASSERT_TRUE(engine::ObjectPools::Get("ProjectileBullet").Despawn(b->GetGameObject()));
    // Nothing has told the tracer about the return to the pool; it finds out by itself in its next
    // frame.
    rt.Frame(kFrame);
    EXPECT_EQ(trail->mState, BulletTrail2::STATE::FADING);
    trail->mTimer = 10;  // keep it fading while the bullet is reused
    // The same bullet is fired again far away: the old tracer keeps its own shape.
    ProjectileBullet* again =
        ProjectileBullet::Spawn(tmpl, nullptr, {500, 0, 0}, Quaternion::Euler(0, 90, 0), {});
    // The test depends on getting the same instance back: a tracer that checked just for a live
    // bullet would now start to follow the new shot.
    ASSERT_EQ(again, b);
    Run(0.1f);
    // Compared exactly, since a head that has stopped following must not move at all.
    EXPECT_EQ(trail->mHeadPos, head);
    EXPECT_NE(again->mTrail.Get(), trail) << "the new shot has a tracer of its own";
    // A bullet destroyed later never shuts down a tracer it no longer owns.
    const float fading = trail->mTimer;
    // No frame runs between reading the timer and comparing it, so a change could come from this
    // call alone.
    again->Destroy();
    EXPECT_FLOAT_EQ(trail->mTimer, fading);
}

// ---- bombs ----

TEST_F(ProjectileTest, BombReleaseFallNoseDownAndBlastOnTheGround) {
    auto* tmpl = Load<ProjectileBomb>("Projectiles/Bomb");
    ASSERT_NE(tmpl, nullptr);
    Box({0, -1, 0}, {4000, 2, 4000}, true, 8);  // ground, top at 0
    GameObject* plane = GameObject::Create("Plane");
    plane->GetTransform()->SetPosition({0, 200, 0});
    // Parented to the aircraft and 2 m below it, as a bomb under its mount.
    ProjectileBomb* bomb = engine::Instantiate(tmpl, {0, 198, 0}, Quaternion(), plane->GetTransform());
    ASSERT_NE(bomb, nullptr);
    bomb->SetOwner(plane);
    ASSERT_NE(bomb->mBlastPrefab.Get(), nullptr) << "the blast template resolves";
    EXPECT_EQ(bomb->GetProjectileType(), ProjectileType::BOMB);
    EXPECT_TRUE(bomb->mRb->GetIsKinematic()) << "hangs under its mount";
    Run(0.1f);
    EXPECT_EQ(bomb->GetTransform()->GetPosition(), Vector3(0, 198, 0));

    const Vector3 v(0, 0, 80);
    bomb->Fire(plane, v, {0, 0, 0});
    EXPECT_EQ(Keys(), (std::vector<std::string>{"BOMB_RELEASED", "PLYR_NEW_CONTEXT"}));
    // A life of 0 marks the context sent on release; the one sent with the blast carries 5.
    EXPECT_FLOAT_EQ(gSent[1].life, 0);
    EXPECT_EQ(gSent[0].store, bomb);
    EXPECT_EQ(gSent[1].context, bomb->GetGameObject());
    EXPECT_NE(bomb->GetTransform()->GetParent(), plane->GetTransform()) << "left the aircraft";
    // The aim point is at height 0, and the bomb keeps a lower limit 1.1 m beneath it.
    EXPECT_FLOAT_EQ(bomb->mMinY, -1.1f);
    rt.Frame(kFrame);
    EXPECT_NEAR(bomb->mRb->GetVelocity().z, 80, 0.5f) << "keeps the aircraft's velocity";
    // Turns false once the bomb is destroyed. From here on the test goes through the reference,
    // because the raw pointer would dangle after the blast.
    engine::Ref<ProjectileBomb> ref = bomb;
    float pitch = 0;
    while (ref && ref->GetTransform()->GetPosition().y > 5) {
        const float p = ref->GetTransform()->GetEulerAngles().x;
        // Maps 0 to 360 onto -180 to 180, so 350 becomes -10. Positive values mean the nose points
        // down.
        pitch = p > 180 ? p - 360 : p;
        rt.Frame(kFrame);
    }
    ASSERT_TRUE(ref);
    EXPECT_TRUE(ref->mIsArmed);
    EXPECT_GT(pitch, 5) << "the nose turned down along the path";
    // Drops the release messages, leaving the comparison below with what the impact sends.
    gSent.clear();
    for (int i = 0; i < 60 && ref; ++i)
        rt.Frame(kFrame);
    EXPECT_FALSE(ref) << "went off on the ground";
    EXPECT_EQ(Keys(), (std::vector<std::string>{"PLYR_NEW_CONTEXT", "BOMB_DESTROYED"}));
    EXPECT_FLOAT_EQ(gSent[0].life, 5);
    GameObject* blastGo = FindBlast("BlastBomb(Clone)");
    ASSERT_NE(blastGo, nullptr);
    DamageDoer* blast = blastGo->GetComponent<DamageDoer>();
    ASSERT_NE(blast, nullptr);
    // The owner set on the bomb has to reach the blast, so that damage is credited to the
    // aircraft.
    EXPECT_EQ(blast->mOwner.Get(), plane);
    EXPECT_EQ(blast->mProjectileType, ProjectileType::BOMB);
}

TEST_F(ProjectileTest, BombFusedOffPassesIntoTheGroundAndGoesOffBelowTheAimHeight) {
    auto* tmpl = Load<ProjectileBomb>("Projectiles/Bomb");
    ASSERT_NE(tmpl, nullptr);
    Box({0, -1, 0}, {4000, 2, 4000}, true, 8);
    // A target 4 m from the impact, inside the blast's 12 m.
    DamageTaker* target = Box({4, 1, 0}, {2, 2, 2})->AddComponent<DamageTaker>();
    ProjectileBomb* bomb = engine::Instantiate(tmpl, {0, 3, 0}, Quaternion(), nullptr);
    bomb->mFuseTime = 1.0f;  // still running when it reaches the ground (~0.8 s)
    bomb->Fire(nullptr, {0, -2, 0}, {0, 0, 0});
    engine::Ref<ProjectileBomb> ref = bomb;
    // The height is sampled before each frame because it can't be read once the bomb is gone. The
    // last sample therefore lies a little above the point of the blast, which the 0.5 m of slack
    // below allows for.
    float lowest = 3;
    while (ref) {
        lowest = std::min(lowest, ref->GetTransform()->GetPosition().y);
        rt.Frame(kFrame);
        // Ends the loop if the bomb never goes off, so the test fails at the next check instead of
        // hanging.
        if (engine::Time::FrameCount() > 1000) break;
    }
    EXPECT_FALSE(ref);
    EXPECT_LT(lowest, -1.1f + 0.5f) << "fell through the ground to the aim height less 1.1 m";
    rt.Frame(kFrame);  // the blast's trigger meets the target in the next physics step
    EXPECT_FLOAT_EQ(target->GetCurHitPoints(), 0) << "the blast destroyed the target beside it";
}

// ---- depth charges ----

TEST_F(ProjectileTest, DepthChargeSinkRuleConvergesOnOneFromEitherSide) {
    struct Case {
        float speed;  // entering speed along its axis, m/s
    };
    // Covers fast and slightly fast entry, the sink rate itself, a slow start, rest, and motion
    // backwards along the axis.
    for (Case c : {Case{60}, Case{1.5f}, Case{1}, Case{0.5f}, Case{0}, Case{-0.5f}}) {
        SCOPED_TRACE(c.speed);
        float s = c.speed;
        // The distance from 1 m/s may never grow from step to step, which rules out oscillation as
        // well as drifting away.
        float prevGap = std::fabs(s - 1);
        for (int i = 0; i < 600; ++i) {
            s = ProjectileDepthCharge::SinkSpeedStep(s, kFrame);
            const float gap = std::fabs(s - 1);
            EXPECT_LE(gap, prevGap + 1e-6f);
            // From below, the speed must close in without overshooting. Entries at or above the
            // sink rate are left out, since they start on the other side or on it.
            if (c.speed < 1) {
                EXPECT_LE(s, 1.0f) << "never passes the sink rate";
            }
            prevGap = gap;
        }
        EXPECT_NEAR(s, 1, 0.01f);
    }
    EXPECT_FLOAT_EQ(ProjectileDepthCharge::SinkSpeedStep(60, kFrame), 1) << "fast entry: 1 m/s at once";
}

TEST_F(ProjectileTest, DepthChargeSinksAndGoesOffAtItsDepth) {
    auto* tmpl = Load<ProjectileDepthCharge>("Projectiles/DepthCharge");
    ASSERT_NE(tmpl, nullptr);
    Sea(0);
    ProjectileDepthCharge* dc = engine::Instantiate(tmpl, {0, 20, 0}, Quaternion(), nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->GetProjectileType(), ProjectileType::DEPTHCHARGE);
    dc->mFuseTime = 1;
    // The depth is measured down from the surface, so with the sea at 0 the charge should go off
    // at y = -6.
    dc->mFuseDepth = 6;
    dc->Fire(nullptr, {0, 0, 30}, {});  // 30 m/s along its axis
    EXPECT_EQ(Keys(), (std::vector<std::string>{"DEPTH_CHARGE_RELEASED", "PLYR_NEW_CONTEXT"}));
    EXPECT_EQ(gSent[0].store, dc);
    engine::Ref<ProjectileDepthCharge> ref = dc;
    while (ref && !ref->mIsUnderwater && engine::Time::FrameCount() < 2000)
        rt.Frame(kFrame);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(ref->mRb->GetIsKinematic()) << "the script moves it under water";
    // Leaves the frame after entry out of the measurement; the following one should show a single
    // step of 1/60 m, about 0.017 m.
    rt.Frame(kFrame);
    float y = ref->GetTransform()->GetPosition().y;
    rt.Frame(kFrame);
    EXPECT_NEAR(y - ref->GetTransform()->GetPosition().y, kFrame * 1.0f, 1e-4f) << "sinks at 1 m/s";
    // Noted after entry and compared with the blast position later: the 30 m/s of forward speed
    // must not carry on under water.
    const float z = ref->GetTransform()->GetPosition().z;
    gSent.clear();
    float lowest = 0;
    while (ref && engine::Time::FrameCount() < 3000) {
        // At 1 m/s the last sample before the blast is at most a frame's step off, well inside the
        // 0.05 m allowed.
        lowest = ref->GetTransform()->GetPosition().y;
        rt.Frame(kFrame);
    }
    EXPECT_FALSE(ref);
    EXPECT_NEAR(lowest, -6, 0.05f);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"PLYR_NEW_CONTEXT", "DEPTH_CHARGE_DESTROYED"}));
    EXPECT_FLOAT_EQ(gSent[0].life, 5);
    EXPECT_NEAR(gSent[0].pos.z, z, 1e-3f) << "sinks straight down";
}

// The sea level comes from the solid water where it lies within the surface band met; a band
// over no water of its own (a lake high above a deeper sea) is its own level.
TEST_F(ProjectileTest, DepthChargeTakesTheSeaLevelOfTheWaterItMeets) {
    auto* tmpl = Load<ProjectileDepthCharge>("Projectiles/DepthCharge");
    ASSERT_NE(tmpl, nullptr);
    struct Case {
        const char* name;
        float band;   // height of the "WaterZone" band, m
        float solid;  // top of the solid water under it, m
        float level;  // sea level read, m
    };
    for (const Case c :
         {Case{"band over its own water", 0.3f, 0, 0}, Case{"lake above a deeper sea", 50, -5, 50}}) {
        SCOPED_TRACE(c.name);
        // The band is 1 m thick around its height. At 0.3 it spans -0.2 to 0.8 and contains the
        // solid top at 0, which becomes the level. At 50 it spans 49.5 to 50.5, far from the solid
        // top at -5, so the band's own height is used.
        GameObject* band = Sea(c.band);
        // Ten metres high and centred 5 m below the wanted level, which puts its top exactly at
        // that level.
        GameObject* water = Box({0, c.solid - 5, 0}, {4000, 10, 4000}, false, 4);
        ProjectileDepthCharge* dc = engine::Instantiate(tmpl, {0, c.band + 20, 0}, Quaternion(), nullptr);
        dc->Fire(nullptr, {}, {});
        engine::Ref<ProjectileDepthCharge> ref = dc;
        for (int i = 0; i < 600 && ref && !ref->mIsUnderwater; ++i)
            rt.Frame(kFrame);
        ASSERT_TRUE(ref);
        EXPECT_TRUE(ref->mIsUnderwater);
        EXPECT_NEAR(ref->mSeaLevel, c.level, 1e-3f);
        // Removed at once, not at the end of a frame, so the next case can't meet the charge or
        // water of this one.
        engine::DestroyImmediate(ref->GetGameObject());
        engine::DestroyImmediate(band);
        engine::DestroyImmediate(water);
    }
}

// A charge hanging from an aircraft that sits in the surface band (a seaplane on the water)
// stays on its mount when the aircraft climbs out; released inside the band it still goes under.
TEST_F(ProjectileTest, DepthChargeHangingInTheSurfaceBandStaysOnItsMount) {
    auto* tmpl = Load<ProjectileDepthCharge>("Projectiles/DepthCharge");
    ASSERT_NE(tmpl, nullptr);
    Box({0, 1, 0}, {4000, 4, 4000}, false, 4, "WaterZone", true);  // the band, -1 to 3 m
    GameObject* plane = GameObject::Create("Seaplane");
    plane->GetTransform()->SetPosition({0, 1, 0});
    // Starts inside the band while still hanging from its mount, so being in contact with the
    // water must not count as entry yet.
    ProjectileDepthCharge* dc = engine::Instantiate(tmpl, {0, 1, 0}, Quaternion(), plane->GetTransform());
    engine::Ref<ProjectileDepthCharge> ref = dc;
    Run(0.5f);
    // Moving the parent lifts the charge out of the band's top without a release.
    plane->GetTransform()->SetPosition({0, 10, 0});  // takes off with the charge
    Run(0.5f);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(ref->mIsUnderwater);
    EXPECT_EQ(ref->GetTransform()->GetPosition(), Vector3(0, 10, 0)) << "still on its mount";

    plane->GetTransform()->SetPosition({0, 1, 0});
    Run(0.2f);
    // The charge already overlaps the band at this moment, so going under has to be recognised
    // without a fall into it from above.
    dc->Fire(plane, {}, {});
    for (int i = 0; i < 300 && ref && !ref->mIsUnderwater; ++i)
        rt.Frame(kFrame);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(ref->mIsUnderwater) << "dropped inside the band, out through its bottom";
    EXPECT_NEAR(ref->mSeaLevel, 1, 1e-3f) << "no solid water here: the band's height";
}

TEST_F(ProjectileTest, DepthChargeOnTerrainBeforeArmingIsRemovedWithoutABlast) {
    auto* tmpl = Load<ProjectileDepthCharge>("Projectiles/DepthCharge");
    ASSERT_NE(tmpl, nullptr);
    Box({0, -1, 0}, {400, 2, 400}, true, 8);
    ProjectileDepthCharge* dc = engine::Instantiate(tmpl, {0, 10, 0}, Quaternion(), nullptr);
    dc->Fire(nullptr, {}, {});
    engine::Ref<ProjectileDepthCharge> ref = dc;
    // Cleared after Fire, so the release messages don't hide what the test is about: that the
    // impact sends nothing.
    gSent.clear();
    // A fall of 10 m takes about 1.4 s, so the charge reaches the ground well within this run. The
    // fuse stays at the template's value and has to outlast that fall.
    Run(3);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(gSent.empty()) << "no context, no destroyed message";
}

// ---- rockets ----

TEST_F(ProjectileTest, RocketAcceleratesCoastsSinksAndGoesOffAtTenSeconds) {
    auto* tmpl = Load<ProjectileRocket>("Projectiles/Rocket");
    ASSERT_NE(tmpl, nullptr);
    ProjectileRocket* r = engine::Instantiate(tmpl, {0, 1000, 0}, Quaternion(), nullptr);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->mMode, ProjectileRocket::Mode::INACTIVE);
    // No random turn, so the flight is straight and the speeds and heights below can be predicted.
    r->mRotErrorMag = 0;
    const Vector3 platform(0, 0, 100);
    r->Fire(nullptr, platform);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"PLYR_NEW_CONTEXT"}));
    EXPECT_TRUE(r->mExhaustFlame->ActiveSelf());
    // The limit is the sum of the squares of the rocket's own top speed and the platform's speed,
    // kept squared so that it compares directly with SqrMagnitude.
    EXPECT_FLOAT_EQ(r->mMaxTotalVelSq, r->mMaxVel * r->mMaxVel + 100 * 100);
    engine::Ref<ProjectileRocket> ref = r;
    // While accelerating, the speed is within the limit at the start of each frame. The frame that
    // exceeds it switches to coasting, which is why the speed checked after the loop lies above
    // the limit.
    while (ref->mMode == ProjectileRocket::Mode::ACCEL) {
        const float sq = ref->mVelocity.SqrMagnitude();
        EXPECT_LE(sq, ref->mMaxTotalVelSq);
        rt.Frame(kFrame);
    }
    EXPECT_EQ(ref->mMode, ProjectileRocket::Mode::COAST);
    EXPECT_GT(ref->mVelocity.SqrMagnitude(), ref->mMaxTotalVelSq);
    // Runs on to 4.1 s of flight, however long the acceleration took, just past the point where
    // sinking sets in.
    Run(4.1f - ref->mTime);
    const float y0 = ref->GetTransform()->GetPosition().y;
    Run(1);
    // 4.9 m in one second at a steady rate; the tight tolerance would catch a fall that keeps
    // gathering speed.
    EXPECT_NEAR(y0 - ref->GetTransform()->GetPosition().y, 4.9f, 0.1f) << "sinks 4.9 m/s after 4 s";
    gSent.clear();
    Run(10.2f - ref->mTime);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"PLYR_NEW_CONTEXT"}));
    EXPECT_FLOAT_EQ(gSent[0].life, 5);
}

TEST_F(ProjectileTest, RocketPassesThroughForItsFirstSecondThenHits) {
    auto* tmpl = Load<ProjectileRocket>("Projectiles/Rocket");
    ASSERT_NE(tmpl, nullptr);
    ProjectileRocket* r = engine::Instantiate(tmpl, {0, 0, 0}, Quaternion(), nullptr);
    r->mRotErrorMag = 0;
    // Without thrust the speed stays at 100 m/s, so distance and time match: 50 m is 0.5 s and 150
    // m is 1.5 s.
    r->mAccel = 0;
    r->Fire(nullptr, {0, 0, 100});  // 100 m/s straight on
    Box({0, 0, 50}, {20, 20, 2});   // reached at 0.5 s: passed through
    Box({0, 0, 150}, {20, 20, 2});  // reached at 1.5 s: goes off
    engine::Ref<ProjectileRocket> ref = r;
    // Leaves the rocket near 120 m, behind the first box and short of the second.
    Run(1.2f);
    ASSERT_TRUE(ref);
    EXPECT_GT(ref->GetTransform()->GetPosition().z, 100);
    // Up to half a second more, enough to reach about 170 m if the second box didn't stop it.
    for (int i = 0; i < 30 && ref; ++i)
        rt.Frame(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_NE(FindBlast("BlastRocket(Clone)"), nullptr);
}

// ---- torpedoes ----

TEST_F(ProjectileTest, TorpedoSettlesAtRunningDepthAndSpeed) {
    auto* tmpl = Load<ProjectileTorpedo>("Projectiles/Torpedo");
    ASSERT_NE(tmpl, nullptr);
    Sea(0);
    GameObject* plane = GameObject::Create("Plane");
    // Carried by the aircraft until Fire; the half second below checks that it doesn't fall on its
    // own.
    ProjectileTorpedo* t = engine::Instantiate(tmpl, {0, 15, 0}, Quaternion(), plane->GetTransform());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetProjectileType(), ProjectileType::TORPEDO);
    Run(0.5f);
    EXPECT_EQ(t->GetTransform()->GetPosition(), Vector3(0, 15, 0)) << "hangs until released";
    t->Fire(plane, {0, 0, 60}, {});
    EXPECT_EQ(Keys(), (std::vector<std::string>{"TORPEDO_RELEASED", "PLYR_NEW_CONTEXT"}));
    EXPECT_EQ(gSent[0].store, t);
    engine::Ref<ProjectileTorpedo> ref = t;
    while (ref && !ref->mIsUnderwater && engine::Time::FrameCount() < 2000)
        rt.Frame(kFrame);
    ASSERT_TRUE(ref);
    // Most of the release speed survives the entry, so the running speed checked later is reached
    // under water and not set at the surface.
    EXPECT_GT(ref->mCurSpeed, 50);
    // Long enough for speed, depth and pitch to settle together before they are measured.
    Run(15);
    ASSERT_TRUE(ref);
    EXPECT_NEAR(ref->mCurSpeed, 34.4f, 0.1f);
    EXPECT_NEAR(-ref->GetTransform()->GetPosition().y, 2.5f, 0.05f);
    const Vector3 fwd = ref->GetTransform()->Forward();
    EXPECT_NEAR(fwd.y, 0, 1e-3f) << "nose levelled";
    EXPECT_TRUE(ref->mIsArmed);
}

// A torpedo that goes in nose straight down has no heading to level towards: it keeps its
// pose (finite, still pointing down) instead of swinging to an arbitrary one.
TEST_F(ProjectileTest, TorpedoGoingInStraightDownKeepsItsPose) {
    auto* tmpl = Load<ProjectileTorpedo>("Projectiles/Torpedo");
    ASSERT_NE(tmpl, nullptr);
    Sea(0);
    // A pitch of 90 degrees points the nose at -y, so the forward direction has no horizontal
    // part.
    const Quaternion noseDown = Quaternion::Euler(90, 0, 0);
    ProjectileTorpedo* t = engine::Instantiate(tmpl, {0, 10, 0}, noseDown, nullptr);
    t->Fire(nullptr, {0, -20, 0}, {});
    engine::Ref<ProjectileTorpedo> ref = t;
    while (ref && !ref->mIsUnderwater && engine::Time::FrameCount() < 2000)
        rt.Frame(kFrame);
    ASSERT_TRUE(ref);
    Run(2);
    ASSERT_TRUE(ref);
    const Vector3 fwd = ref->GetTransform()->Forward();
    const Vector3 p = ref->GetTransform()->GetPosition();
    // Normalising a horizontal heading of zero length would give NaN, which would then spread into
    // the position.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_NEAR(fwd.y, -1, 1e-3f) << "no level heading to turn to";
    EXPECT_NEAR(p.x, 0, 1e-3f);
    EXPECT_NEAR(p.z, 0, 1e-3f);
}

TEST_F(ProjectileTest, TorpedoThatMeetsAShipBeforeItsFuseIsRemovedWithoutABlast) {
    auto* tmpl = Load<ProjectileTorpedo>("Projectiles/Torpedo");
    ASSERT_NE(tmpl, nullptr);
    Sea(0);
    // The hull reaches from y = -6 to 2 with its near face at z = 88, so it stands across the
    // torpedo's path below the surface.
    Box({0, -2, 90}, {40, 8, 4}, true, 0, "NavalTarget");  // hull reached under water, inside the fuse
    ProjectileTorpedo* t = engine::Instantiate(tmpl, {0, 5, 0}, Quaternion(), nullptr);
    // Longer than the 3 s run below, so the torpedo can't arm before it meets the hull.
    t->mFuseTime = 10;
    t->Fire(nullptr, {0, 0, 60}, {});
    engine::Ref<ProjectileTorpedo> ref = t;
    // The release messages are dropped here; after this point neither a context nor a destroyed
    // message may arrive.
    gSent.clear();
    Run(3);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(gSent.empty());
    EXPECT_EQ(FindBlast("BlastTorpedo(Clone)"), nullptr);
}

// ---- supply crates and blasts ----

TEST_F(ProjectileTest, SupplyCrateAndMissingBlastTemplate) {
    auto* tmpl = Load<ProjectileSupplyDrop>("Projectiles/SupplyCrate");
    ASSERT_NE(tmpl, nullptr);
    ProjectileSupplyDrop* crate = engine::Instantiate(tmpl, {0, 50, 0}, Quaternion(), nullptr);
    EXPECT_EQ(crate->GetProjectileType(), ProjectileType::SUPPLY);
    // The crate has no blast to make, and asking for one must give null without failing.
    EXPECT_EQ(crate->CreateBlast(nullptr), nullptr);
    // The crate is let go by handing its body to the physics, without a Fire call.
    crate->GetComponent<engine::Rigidbody>()->SetIsKinematic(false);
    Run(1);
    // A free fall of one second covers about 4.9 m; asking for 3 leaves room for the stepping of
    // the physics.
    EXPECT_LT(crate->GetTransform()->GetPosition().y, 50 - 3) << "falls from rest";
}

}  // namespace
