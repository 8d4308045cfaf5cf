// Named object pools: spawning, despawning, reuse of free instances, instances destroyed behind
// the pool's back, and a null template.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "tests/engine/support/LifecycleProbe.hpp"
#include "tests/engine/support/MathTestUtil.hpp"

namespace engine::coretest {
namespace {

using mathtest::Near;

// World position of the last PoolProbe at its Awake.
Vector3 gAwakePosition;

// A registered probe so that Instantiate copies it onto every instance.
class PoolProbe : public Probe {
public:
    // Records the position before the base class writes the trace, so a test can tell whether the
    // spawn pose was set before Awake ran. There is one global, and a later Awake overwrites it.
    void Awake() override {
        gAwakePosition = GetTransform()->GetPosition();
        Probe::Awake();
    }
};

}  // namespace
}  // namespace engine::coretest

using engine::coretest::PoolProbe;
// Registering `id` lets the copy carry it: an instance of the template "Shell" traces as
// "Shell.Awake" because its id was copied.
ENGINE_REGISTER_COMPONENT(PoolProbe) {
    type.ENGINE_FIELD(id);
}

namespace engine::coretest {
namespace {

// The templates live inactive, as loaded templates do, so only instances write the trace.
class ObjectPoolTest : public ProbeTest {
protected:
    // The base fixture goes first because making objects needs its runtime. The closing Take()
    // empties the trace, so a test starts with its own events.
    void SetUp() override {
        ProbeTest::SetUp();
        pool = &ObjectPools::Get("Effects");
        shell = MakeTemplate("Shell");
        flare = MakeTemplate("Flare");
        Take();
    }
    // Switches the object off before adding the probe; in the other order the template itself
    // would wake and write to the trace. The name serves as the probe's id too.
    GameObject* MakeTemplate(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        AddProbe<PoolProbe>(go, name);
        return go;
    }
    ObjectPool* pool = nullptr;
    GameObject* shell = nullptr;
    GameObject* flare = nullptr;
};

TEST_F(ObjectPoolTest, SpawnGivesAnActiveInstanceAndDespawnTakesItBack) {
    EXPECT_EQ(&ObjectPools::Get("Effects"), pool);
    EXPECT_TRUE(ObjectPools::Exists("Effects"));
    EXPECT_FALSE(ObjectPools::Exists("Nope"));

    GameObject* a = pool->Spawn(shell, Vector3(1, 2, 3), Quaternion::identity());
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, shell);
    EXPECT_TRUE(a->ActiveInHierarchy());
    EXPECT_TRUE(Near(a->GetTransform()->GetPosition(), Vector3(1, 2, 3)));
    EXPECT_TRUE(pool->IsSpawned(a));
    EXPECT_EQ(a->GetScene(), runtime.PersistentScene());  // under the pool's root
    // One Awake and one OnEnable, both from the instance, as the inactive template stays silent.
    EXPECT_EQ(Take(), (Trace{"Shell.Awake", "Shell.OnEnable"}));

    EXPECT_TRUE(pool->Despawn(a));
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(pool->IsSpawned(a));
    EXPECT_EQ(pool->FreeCount(), 1u);
    EXPECT_EQ(pool->SpawnedCount(), 0u);
    // While free, the instance hangs under the pool's root; the pointer is kept to check that a
    // later despawn brings it back there from another parent.
    GameObject* root = a->GetParent();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetScene(), runtime.PersistentScene());
    EXPECT_EQ(Take(), (Trace{"Shell.OnDisable"}));
    EXPECT_FALSE(pool->Despawn(shell));  // not one of ours

    // Reuse: the same instance comes back, awoken once, enabled again, at the new pose.
    GameObject* host = GameObject::Create("Host");
    GameObject* again = pool->Spawn(shell, Vector3(0, 5, 0), Quaternion::identity(), host->GetTransform());
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->GetParent(), host);
    EXPECT_TRUE(Near(again->GetTransform()->GetPosition(), Vector3(0, 5, 0)));
    // No second Awake: a reused instance is switched on again, not rebuilt.
    EXPECT_EQ(Take(), (Trace{"Shell.OnEnable"}));
    pool->Despawn(again);
    EXPECT_EQ(again->GetParent(), root);
}

TEST_F(ObjectPoolTest, AnActiveSceneObjectAsTemplateWakesItsInstanceOnceAtTheSpawnPose) {
    GameObject* live = GameObject::Create("Live");
    AddProbe<PoolProbe>(live, "Live");
    // Drops the events of `live` itself, which woke when its probe was added; what follows can
    // come from the instance alone.
    Take();
    GameObject* a = pool->Spawn(live, Vector3(4, 0, 0), Quaternion::identity());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Take(), (Trace{"Live.Awake", "Live.OnEnable"}));
    // Fails if the copy woke at the template's pose and was moved afterwards.
    EXPECT_TRUE(Near(gAwakePosition, Vector3(4, 0, 0)));
    EXPECT_TRUE(Near(a->GetTransform()->GetPosition(), Vector3(4, 0, 0)));
    EXPECT_EQ(a->GetName(), "Live");
    // Whatever the pool does to hold back the copy's Awake, the template must end up active as
    // before.
    EXPECT_TRUE(live->ActiveSelf());
}

TEST_F(ObjectPoolTest, FreeInstancesAreKeptPerTemplate) {
    GameObject* s1 = pool->Spawn(shell);
    GameObject* f1 = pool->Spawn(flare);
    pool->Despawn(s1);
    GameObject* f2 = pool->Spawn(flare);  // the free shell is not a flare
    EXPECT_NE(f2, s1);
    EXPECT_NE(f2, f1);
    // The two spawned are f1 and f2, while s1 is still free; the next line takes s1 back out.
    EXPECT_EQ(pool->SpawnedCount(), 2u);
    EXPECT_EQ(pool->Spawn(shell), s1);

    // No flare is free at this point, so both preloaded instances are new and the count goes from
    // 0 to 2. The spawn below uses one of them, leaving 1.
    pool->Preload(flare, 2);
    EXPECT_EQ(pool->FreeCount(), 2u);
    Take();
    GameObject* f3 = pool->Spawn(flare);
    EXPECT_NE(f3, f1);
    EXPECT_NE(f3, f2);
    EXPECT_EQ(pool->FreeCount(), 1u);
}

TEST_F(ObjectPoolTest, InstancesDestroyedBehindThePoolsBackAreSkipped) {
    GameObject* a = pool->Spawn(shell);
    GameObject* b = pool->Spawn(shell);
    pool->Despawn(a);
    pool->Despawn(b);
    runtime.DestroyImmediate(b);  // free and gone
    runtime.DestroyImmediate(a);
    // The pool still had both as free instances, so the count must leave out destroyed objects.
    EXPECT_EQ(pool->FreeCount(), 0u);
    GameObject* c = pool->Spawn(shell);
    // Checks for a live instance without comparing pointers, since a new object may get the
    // address of a destroyed one.
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->ActiveInHierarchy());
    EXPECT_EQ(pool->SpawnedCount(), 1u);

    runtime.Destroy(c);  // spawned and gone at the frame end
    // Destroy waits for the end of the frame; a frame of zero length is enough to carry it out.
    runtime.Frame(0);
    EXPECT_EQ(pool->SpawnedCount(), 0u);
    EXPECT_NE(pool->Spawn(shell), nullptr);
}

TEST_F(ObjectPoolTest, ANullTemplateGivesNone) {
    EXPECT_EQ(pool->Spawn(nullptr), nullptr);
    EXPECT_EQ(pool->Spawn(nullptr, Vector3(1, 0, 0), Quaternion::identity()), nullptr);
    EXPECT_FALSE(pool->Despawn(nullptr));
    // Both counts are unsigned, so a sum of zero means that each is zero.
    EXPECT_EQ(pool->SpawnedCount() + pool->FreeCount(), 0u);
}

TEST_F(ObjectPoolTest, APoolOutlivesTheLossOfItsRoot) {
    GameObject* a = pool->Spawn(shell);
    GameObject* root = a->GetParent();
    // Takes the child `a` along with the root. The next Spawn has to find itself a new root, and
    // the old pointer is not compared because it dangles.
    runtime.DestroyImmediate(root);
    GameObject* b = pool->Spawn(shell);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->ActiveInHierarchy());
    ASSERT_NE(b->GetParent(), nullptr);
    EXPECT_EQ(b->GetParent()->GetScene(), runtime.PersistentScene());
}

}  // namespace
}  // namespace engine::coretest
