// The collision-effect manager: its table, the per-frame queue and where effects appear.
#include "framework/interact/InterActManager.hpp"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/base/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "framework/interact/InterActEffect.hpp"
#include "framework/interact/InterActMaterial.hpp"
#include "tests/framework/support/InterActTestSupport.hpp"

namespace {

using engine::Vector3;
using Zenn::InterActEffect;
using Zenn::InterActEffectInfo;
using Zenn::InterActManager;
using Zenn::InterActMaterial;

// Fixture for driving the manager by hand. Tests set a one-row table with OneRow, report contacts
// through AddInterAction, run a frame and look at what Spawned returns. Agents made here have no
// collider or body, so their contacts exist because a test queued them.
class InterActManagerTest : public InterActTestBase {
protected:
    InterActManagerTest() {
        mManager = Make("Effects", Vector3())->AddComponent<InterActManager>();
        // A plain effect template: an inactive object with an InterActEffect and nothing to wait for.
        mTemplate = Make("Puff", Vector3());
        mTemplate->SetActive(false);
        mTemplate->AddComponent<InterActEffect>();
        rt.Frame(kStep);  // the manager starts (and empties its queue) in its first frame
    }

    InterActMaterial* Agent(const char* name, int material, const Vector3& position, int layer) {
        auto* agent = Make(name, position, layer)->AddComponent<InterActMaterial>();
        agent->mMaterial = material;
        return agent;
    }
    // A table of one row for the pair, spawning mTemplate.
    void OneRow(int a, int b, int attachTo = 0, int clsnPos = 0) {
        InterActEffectInfo row;
        row.mMaterialA = a;
        row.mMaterialB = b;
        row.mPrefab.Reset(mTemplate);
        // For both fields 1 means side A (the agent of mMaterialA) and 2 means side B. Other
        // values, 0 included, give the manager's object as parent and the contact point as
        // position.
        row.mAttachTo = attachTo;
        row.mClsnPos = clsnPos;
        mManager->mInterActEffects = {row};
    }
    engine::ObjectPool& Pool() { return engine::ObjectPools::Get("InteractPool"); }
    std::vector<InterActEffect*> Spawned() {
        std::vector<InterActEffect*> out;
        // Effects can sit under the manager or under an agent, hence the walk from the scene
        // roots. mTemplate was not spawned by the pool and drops out. The result follows the
        // object tree, not the order of spawning.
        for (engine::Scene* scene : rt.GetScenes())
            for (engine::GameObject* root : scene->GetRootGameObjects())
                for (InterActEffect* e : root->GetComponentsInChildren<InterActEffect>())
                    if (Pool().IsSpawned(e->GetGameObject())) out.push_back(e);
        return out;
    }

    InterActManager* mManager = nullptr;
    engine::GameObject* mTemplate = nullptr;
};

TEST_F(InterActManagerTest, ShippedTableLoadsAndEveryRowHasItsTemplate) {
    engine::LogCapture log;
    ASSERT_TRUE(mManager->LoadFromResource("Databases/InterAct"));
    mManager->PreloadPrefabs();
    ASSERT_GT(mManager->mInterActEffects.size(), 40u);
    // std::minmax puts the smaller id first, so rows (1, 3) and (3, 1) clash in this set just as
    // they do in FindRow, which matches in either order.
    std::set<std::pair<int, int>> pairs;
    for (const InterActEffectInfo& row : mManager->mInterActEffects) {
        SCOPED_TRACE(row.mMaterialAName + " / " + row.mMaterialBName);
        EXPECT_TRUE(row.mPrefab) << row.mPrefabName;
        // The first operand guards the second: a row without a template fails the check instead of
        // dereferencing null.
        EXPECT_TRUE(row.mPrefab && row.mPrefab->GetComponent<InterActEffect>());
        // A row without colour keys gets the clear colour with alpha 0, so this also catches a
        // forgotten colour.
        EXPECT_GT(row.mColor.a, 0.0f);
        // A second row of the same pair would never be reached.
        EXPECT_TRUE(pairs.insert(std::minmax(row.mMaterialA, row.mMaterialB)).second);
    }
    // These pairs are looked up swapped, b before a, to cover the order-independent match; the
    // last one has the same material on both sides.
    for (auto [a, b] : {std::pair{InterActMaterial::GENERIC_BULLET, InterActMaterial::GENERIC_TERRAIN},
                        {InterActMaterial::METAL_AIRCRAFT, InterActMaterial::GENERIC_WATER},
                        {InterActMaterial::TORPEDO, InterActMaterial::GENERIC_METAL},
                        {InterActMaterial::GENERIC_WHEEL, InterActMaterial::GENERIC_CONCRETE},
                        {InterActMaterial::METAL_AIRCRAFT, InterActMaterial::FLAK},
                        {InterActMaterial::METAL_AIRCRAFT, InterActMaterial::LIGHTNING},
                        {InterActMaterial::METAL_AIRCRAFT, InterActMaterial::METAL_AIRCRAFT}})
        EXPECT_NE(mManager->FindRow(b, a), nullptr) << a << " " << b;
    EXPECT_EQ(mManager->FindRow(0, InterActMaterial::GENERIC_TERRAIN), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(InterActManagerTest, TableReadsKeysAndABadTextKeepsThePreviousTable) {
    // The first row carries both spellings of the colour keys with different values, so a 9 in the
    // result would show that the upper-case ones were used. The second row has a single key and
    // shows the defaults.
    ASSERT_TRUE(mManager->LoadFromString(
        R"([{"materiala": 3, "materialaname": "Terrain", "materialb": 1, "prefabname": "Effects/BulletDirt",
             "color.r": 0.5, "color.g": 0.25, "color.b": 1, "color.a": 1, "color.R": 9, "color.G": 9, "color.B": 9, "color.A": 9,
             "attachto": 2, "clsnpos": 1},
            {"materiala": 6}])"));
    ASSERT_EQ(mManager->mInterActEffects.size(), 2u);
    // Refers into the table's vector, so it is valid until a load replaces the table.
    const InterActEffectInfo& row = mManager->mInterActEffects[0];
    EXPECT_EQ(row.mMaterialA, 3);
    EXPECT_EQ(row.mMaterialAName, "Terrain");
    EXPECT_EQ(row.mMaterialB, 1);
    EXPECT_EQ(row.mPrefabName, "Effects/BulletDirt");
    EXPECT_EQ(row.mColor, engine::Color(0.5f, 0.25f, 1, 1)) << "lower-case keys win";
    EXPECT_EQ(row.mAttachTo, 2);
    EXPECT_EQ(row.mClsnPos, 1);
    const InterActEffectInfo& defaults = mManager->mInterActEffects[1];
    EXPECT_EQ(defaults.mMaterialB, 0);
    EXPECT_EQ(defaults.mAttachTo, 0);
    EXPECT_EQ(defaults.mColor, engine::Color::clear());
    EXPECT_EQ(&row, mManager->FindRow(1, 3)) << "matched in either order";
    // The second row has ids 6 and 0, since materialb was left out; a plain comparison of ids
    // would match it here.
    EXPECT_EQ(mManager->FindRow(6, 0), nullptr) << "a 0 id never matches";

    // Covers broken syntax, an empty array, a non-array, and wrong types for an id, a colour and a
    // name. In the text ending in 7 the first row is fine and the second is not an object: the
    // load has to refuse the whole text and leave the table as it was, not keep the rows read so
    // far.
    for (const char* bad : {"not json", "[]", "{}", R"([{"materiala": "3"}])", R"([{"materiala": 1}, 7])",
                            R"([{"materiala": 1, "color.r": "red"}])", R"([{"prefabname": 4}])"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(mManager->LoadFromString(bad));
        EXPECT_EQ(mManager->mInterActEffects.size(), 2u);
    }
    EXPECT_FALSE(mManager->LoadFromResource("Databases/NoSuchTable"));
}

TEST_F(InterActManagerTest, QueueTakesEachPairOnceAndAtMostTenContactsAFrame) {
    OneRow(InterActMaterial::GENERIC_BULLET, InterActMaterial::GENERIC_TERRAIN);
    // Layer 8 against the bullets' 0 keeps the same-layer rule from interfering with the counts.
    InterActMaterial* ground = Agent("Ground", InterActMaterial::GENERIC_TERRAIN, Vector3(), 8);
    std::vector<InterActMaterial*> bullets;
    for (int i = 0; i < 12; ++i)
        bullets.push_back(
            Agent("Bullet", InterActMaterial::GENERIC_BULLET, Vector3(static_cast<float>(i), 0, 0), 0));

    EXPECT_TRUE(mManager->AddInterAction(bullets[0], ground, Vector3(), Vector3(), Vector3(), Vector3()));
    EXPECT_FALSE(mManager->AddInterAction(ground, bullets[0], Vector3(), Vector3(), Vector3(), Vector3()))
        << "the other side's report of the same contact";
    EXPECT_FALSE(mManager->AddInterAction(bullets[0], ground, Vector3(), Vector3(), Vector3(), Vector3()));
    // Nine more after bullets[0] make ten. The two refused repeats above took no place in the
    // queue, or the last of these would fail.
    for (int i = 1; i < 10; ++i)
        EXPECT_TRUE(mManager->AddInterAction(bullets[i], ground, Vector3(), Vector3(), Vector3(), Vector3()))
            << i;
    EXPECT_TRUE(mManager->FullThisFrame());
    EXPECT_FALSE(mManager->AddInterAction(bullets[10], ground, Vector3(), Vector3(), Vector3(), Vector3()))
        << "the eleventh contact of a frame";

    rt.Frame(kStep);
    EXPECT_EQ(Pool().SpawnedCount(), 10u);
    EXPECT_TRUE(mManager->frameInterActions.empty());
    EXPECT_TRUE(mManager->AddInterAction(bullets[10], ground, Vector3(), Vector3(), Vector3(), Vector3()))
        << "accepted again in the next frame";
}

TEST_F(InterActManagerTest, SameLayerAndDisabledSystemRefuseContacts) {
    OneRow(InterActMaterial::GENERIC_BULLET, InterActMaterial::GENERIC_METAL);
    InterActMaterial* a = Agent("A", InterActMaterial::GENERIC_BULLET, Vector3(), 3);
    InterActMaterial* b = Agent("B", InterActMaterial::GENERIC_METAL, Vector3(), 3);
    EXPECT_FALSE(mManager->AddInterAction(a, b, Vector3(), Vector3(), Vector3(), Vector3()));
    mManager->mIgnoreSameLayers = false;
    // The same pair as before: a refused report leaves nothing behind that would make the pair
    // count as already queued.
    EXPECT_TRUE(mManager->AddInterAction(a, b, Vector3(), Vector3(), Vector3(), Vector3()));

    // A disabled system refuses new contacts and neither spawns nor drops what it holds.
    mManager->DisableInterActions();
    // The pair of c and b is new and the agents' layers differ, so the disabled state is the one
    // reason left to refuse it.
    InterActMaterial* c = Agent("C", InterActMaterial::GENERIC_BULLET, Vector3(), 4);
    EXPECT_FALSE(mManager->AddInterAction(c, b, Vector3(), Vector3(), Vector3(), Vector3()));
    rt.Frame(kStep);
    EXPECT_EQ(Pool().SpawnedCount(), 0u);
    // The held contact is the one between a and b; it spawns in the first frame after the system
    // is enabled again.
    EXPECT_EQ(mManager->frameInterActions.size(), 1u);
    mManager->EnableInterActions();
    rt.Frame(kStep);
    EXPECT_EQ(Pool().SpawnedCount(), 1u);
}

TEST_F(InterActManagerTest, RowSaysWhereTheEffectSitsAndWhatItFollows) {
    InterActMaterial* bullet = Agent("Bullet", InterActMaterial::GENERIC_BULLET, Vector3(0, 5, 0), 0);
    InterActMaterial* hull = Agent("Hull", InterActMaterial::GENERIC_METAL, Vector3(10, 0, 0), 8);
    struct Case {
        const char* name;
        int attachTo, clsnPos;
        InterActMaterial* parent;  // null: the manager's object
        Vector3 position;
    };
    // Three different points, and the side positions also differ from the agents' own, (0, 5, 0)
    // and (10, 0, 0). An effect placed at an agent's transform instead of at its reported position
    // would fail.
    const Vector3 contact(2, 2, 2), bulletAt(0, 4, 0), hullAt(10, 1, 0);
    // Side A is the metal, side B the bullet that reports the contact: sides follow the materials,
    // not the order of the report.
    OneRow(InterActMaterial::GENERIC_METAL, InterActMaterial::GENERIC_BULLET);
    for (const Case& c : {Case{"defaults", 0, 0, nullptr, contact}, Case{"side B", 2, 2, bullet, bulletAt},
                          Case{"side A", 1, 1, hull, hullAt}, Case{"other values", 7, 9, nullptr, contact}}) {
        SCOPED_TRACE(c.name);
        mManager->mInterActEffects[0].mAttachTo = c.attachTo;
        mManager->mInterActEffects[0].mClsnPos = c.clsnPos;
        ASSERT_TRUE(mManager->AddInterAction(bullet, hull, bulletAt, hullAt, contact, Vector3(0, -30, 0)));
        rt.Frame(kStep);
        std::vector<InterActEffect*> spawned = Spawned();
        ASSERT_EQ(spawned.size(), 1u);
        InterActEffect* effect = spawned[0];
        engine::Transform* expectedParent = c.parent ? c.parent->GetTransform() : mManager->GetTransform();
        EXPECT_EQ(effect->GetTransform()->GetParent(), expectedParent);
        // This is the world position, whatever the parent: for side B the effect hangs under the
        // bullet at (0, 5, 0) yet stands at (0, 4, 0).
        EXPECT_EQ(effect->GetTransform()->GetPosition(), c.position);
        EXPECT_EQ(effect->mRelativeVelocity, Vector3(0, -30, 0));
        EXPECT_TRUE(effect->mHasEffectInfo);
        // Returned by hand, so that the next pass again finds exactly one spawned effect.
        Zenn::ReleaseEffectObject(effect->GetGameObject());
    }
    // Attached to side B, the effect moves with that agent.
    OneRow(InterActMaterial::GENERIC_BULLET, InterActMaterial::GENERIC_METAL, 2, 2);
    // The row's materials are now the other way round, which makes the hull side B.
    ASSERT_TRUE(mManager->AddInterAction(bullet, hull, bulletAt, hullAt, contact, Vector3()));
    rt.Frame(kStep);
    InterActEffect* effect = Spawned().at(0);
    hull->GetTransform()->SetPosition(Vector3(10, 0, 50));
    // No frame runs between the move and this check: the effect follows as a child of the hull,
    // from (10, 1, 0) to (10, 1, 50).
    EXPECT_EQ(effect->GetTransform()->GetPosition(), Vector3(10, 1, 50));
}

TEST_F(InterActManagerTest, SameMaterialsResolveBothSidesToTheReportingAgent) {
    // With equal ids the materials cannot tell the sides apart, so asking for side B still gives
    // the first argument of AddInterAction: parent `first` and position (1, 0, 0), not (2, 0, 0).
    OneRow(InterActMaterial::METAL_AIRCRAFT, InterActMaterial::METAL_AIRCRAFT, 2, 2);
    InterActMaterial* first = Agent("First", InterActMaterial::METAL_AIRCRAFT, Vector3(1, 0, 0), 0);
    InterActMaterial* second = Agent("Second", InterActMaterial::METAL_AIRCRAFT, Vector3(2, 0, 0), 9);
    ASSERT_TRUE(
        mManager->AddInterAction(first, second, Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(), Vector3()));
    rt.Frame(kStep);
    InterActEffect* effect = Spawned().at(0);
    EXPECT_EQ(effect->GetTransform()->GetParent(), first->GetTransform());
    EXPECT_EQ(effect->GetTransform()->GetPosition(), Vector3(1, 0, 0));
}

TEST_F(InterActManagerTest, MissingRowTemplateOrPoolInstanceSpawnsNothing) {
    InterActMaterial* a = Agent("A", InterActMaterial::GENERIC_WOOD, Vector3(), 0);
    InterActMaterial* b = Agent("B", InterActMaterial::GENERIC_WATER, Vector3(), 8);
    InterActMaterial* nothing = Agent("Null", InterActMaterial::NULL_ID, Vector3(), 5);
    OneRow(InterActMaterial::GENERIC_WOOD, InterActMaterial::GENERIC_WATER);
    mManager->mInterActEffects[0].mPrefab.Reset();
    mManager->mInterActEffects[0].mPrefabName = "Effects/NoSuchEffect";
    mManager->PreloadPrefabs();
    // Capture starts after PreloadPrefabs, so messages from preloading are not counted, just those
    // from queueing and spawning.
    engine::LogCapture log;
    // AddInterAction accepts a contact even when no usable row exists for it. The lack of a row or
    // template takes effect when the frame works through the queue and spawns nothing.
    EXPECT_TRUE(mManager->AddInterAction(a, b, Vector3(), Vector3(), Vector3(), Vector3()));
    EXPECT_TRUE(mManager->AddInterAction(nothing, b, Vector3(), Vector3(), Vector3(), Vector3()));
    rt.Frame(kStep);
    EXPECT_EQ(Pool().SpawnedCount(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "no message for a missing effect";
}

// Contacts reported by the physics step.
class InterActContactTest : public InterActManagerTest {
protected:
    InterActContactTest() {
        // Without gravity a bullet keeps the speed given to it and meets the ground at that same
        // approach speed.
        engine::Physics::SetGravity(Vector3());
        OneRow(InterActMaterial::GENERIC_TERRAIN, InterActMaterial::GENERIC_BULLET);
        mGround = Make("Ground", Vector3(0, -1, 0), 8);
        // The box is 2 m high around y = -1, which puts its top surface at y = 0; the position
        // checks in the tests rely on that.
        mGround->AddComponent<engine::BoxCollider>()->mSize = Vector3(50, 2, 50);
        mGroundAgent = mGround->AddComponent<InterActMaterial>();
        mGroundAgent->mMaterial = InterActMaterial::GENERIC_TERRAIN;
    }
    // A bullet 1 m above the ground, flying down at `speed` m/s.
    InterActMaterial* Bullet(float speed, bool destroyOnContact) {
        engine::GameObject* go = Make("Bullet", Vector3(0, 1, 0));
        // From height 1 with radius 0.1 the sphere has 0.9 m to go before it touches the ground:
        // 0.03 s at 30 m/s, 0.06 s at 15 m/s.
        go->AddComponent<engine::SphereCollider>()->mRadius = 0.1f;
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->SetVelocity(Vector3(0, -speed, 0));
        auto* agent = go->AddComponent<InterActMaterial>();
        agent->mMaterial = InterActMaterial::GENERIC_BULLET;
        agent->mDestroyOnContact = destroyOnContact;
        return agent;
    }

    engine::GameObject* mGround = nullptr;
    InterActMaterial* mGroundAgent = nullptr;
};

TEST_F(InterActContactTest, FastImpactMakesOneEffectFromBothReports) {
    engine::Ref<InterActMaterial> bullet(Bullet(30, true));
    rt.RunFrames(5, kStep);
    EXPECT_EQ(Pool().SpawnedCount(), 1u) << "the ground's report of the same contact is dropped";
    EXPECT_FALSE(bullet) << "destroyed on contact";
    // The row leaves the effect under the manager, so it outlives the bullet that was destroyed by
    // the same contact.
    std::vector<InterActEffect*> spawned = Spawned();
    ASSERT_EQ(spawned.size(), 1u);
    // At the contact point: on the surface of whichever side reported first (within a step's travel).
    const Vector3 at = spawned[0]->GetTransform()->GetPosition();
    EXPECT_NEAR(at.x, 0, 1e-3f);
    EXPECT_GT(at.y, -0.05f);
    EXPECT_LT(at.y, 0.7f);
    // The length is compared rather than the vector, because the direction depends on which side's
    // report was taken.
    EXPECT_NEAR(spawned[0]->mRelativeVelocity.Magnitude(), 30, 0.5f);
}

TEST_F(InterActContactTest, SlowApproachMakesNothingAndDestroysNothing) {
    // The default mVelTreshold has to lie between these 15 m/s, which must not qualify, and the 30
    // m/s of the fast impact, which must.
    engine::Ref<InterActMaterial> bullet(Bullet(15, true));
    rt.RunFrames(10, kStep);
    EXPECT_EQ(Pool().SpawnedCount(), 0u);
    EXPECT_TRUE(bullet) << "below the approach threshold the agent survives";
    // With the threshold lowered on both sides the same approach qualifies.
    mGroundAgent->mVelTreshold = 5;
    engine::Ref<InterActMaterial> second(Bullet(15, false));
    second->mVelTreshold = 5;
    // Moved 5 m aside, away from the first bullet, which still exists.
    second->GetTransform()->SetPosition(Vector3(5, 1, 0));
    rt.RunFrames(10, kStep);
    EXPECT_EQ(Pool().SpawnedCount(), 1u);
}

TEST_F(InterActContactTest, FullQueueSparesADestroyOnContactAgent) {
    InterActMaterial* filler = Agent("Filler", InterActMaterial::GENERIC_BULLET, Vector3(), 3);
    for (int i = 0; i < 10; ++i) {
        // A new agent per contact, since the queue takes a pair once; layer 4 against the filler's
        // 3 satisfies the same-layer rule. Without colliders these agents play no part in the
        // physics step.
        InterActMaterial* other = Agent("Other", InterActMaterial::GENERIC_TERRAIN, Vector3(), 4);
        ASSERT_TRUE(mManager->AddInterAction(filler, other, Vector3(), Vector3(), Vector3(), Vector3()));
    }
    // The queue stays full while the manager is off, so the impact arrives at a full queue.
    mManager->DisableInterActions();
    engine::Ref<InterActMaterial> bullet(Bullet(30, true));
    rt.RunFrames(5, kStep);
    // The same shot destroys the bullet in FastImpactMakesOneEffectFromBothReports. Here its
    // contact is refused, and destruction on contact depends on the contact being accepted.
    EXPECT_TRUE(bullet);
}

TEST_F(InterActContactTest, TriggerEntryQueuesWithoutASpeedTest) {
    auto* zone = mGround->GetComponent<engine::BoxCollider>();
    // A trigger reports the overlap without stopping the bullet. The entry is queued even at 1
    // m/s, far below the approach threshold, and the effect gets a relative velocity of zero.
    zone->SetIsTrigger(true);
    InterActMaterial* bullet = Bullet(1, false);
    // At 1 m/s the 0.9 m to the surface take 0.9 s, so 60 steps are enough as long as kStep is
    // more than 0.015 s.
    rt.RunFrames(60, kStep);
    ASSERT_EQ(Pool().SpawnedCount(), 1u);
    InterActEffect* effect = Spawned().at(0);
    EXPECT_EQ(effect->mRelativeVelocity, Vector3());
    EXPECT_NEAR(effect->GetTransform()->GetPosition().y, 0, 0.15f) << "a box point nearest the other agent";
    EXPECT_TRUE(bullet->GetGameObject());
}

}  // namespace
