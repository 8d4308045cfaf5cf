// The second collision-effect system: interactions loaded from data assets, the fixed queue and
// the effects spawned from the pool.
#include "framework/interact/InterAct2Manager.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "framework/interact/InterAct2Agent.hpp"
#include "framework/interact/InterAct2ContactVisualizer.hpp"
#include "framework/interact/InterAct2Data.hpp"
#include "tests/framework/support/InterActTestSupport.hpp"

namespace {

using engine::Vector3;
using Zenn::InterAct2Agent;
using Zenn::InterAct2Interaction;
using Zenn::InterAct2Manager;
using Zenn::InterAct2Material;

// Hands contacts directly to the manager, without waiting for the physics to report any, and
// follows them to the spawned effects. Waking the manager loads the interaction assets and
// registers each with its two materials. AddInterAction then only queues a contact; the next frame
// empties the queue, looks up the interaction by the agents' materials, and takes the effects from
// the pool "InteractPool". A test that expects effects therefore steps a frame after adding its
// contacts.
class InterAct2Test : public InterActTestBase {
protected:
    InterAct2Test() {
        // The content root has to point at the fixtures before the manager wakes, because waking
        // is what loads everything under loadPath.
        engine::Resources::SetContentRoot(std::string(NIMBO_CONTENT_DIR) + "/../tests/fixtures/interact");
        engine::GameObject* go = Make("Effects2", Vector3());
        go->SetActive(false);
        mManager = go->AddComponent<InterAct2Manager>();
        mManager->loadPath = "InterAct2";
        // Covers only the activation. The capture ends with this constructor, so the counts are
        // copied into members for the tests to check.
        engine::LogCapture log;
        go->SetActive(true);
        mWarnings = log.Count(engine::LogLevel::Warning);
        mErrors = log.Count(engine::LogLevel::Error);
        // Loaded after the manager has registered its interactions. The tests look up and compare
        // by pointer, so this must return the very objects that the interactions refer to.
        mMetal = engine::Assets::Load<InterAct2Material>("InterAct2/Metal");
        mRock = engine::Assets::Load<InterAct2Material>("InterAct2/Rock");
    }
    // The collider is there before the agent is added, and the physics material of an interaction
    // is later written to it. The layer matters too: two agents on the same layer get no effects.
    InterAct2Agent* Agent(const char* name, InterAct2Material* material, const Vector3& at, int layer) {
        engine::GameObject* go = Make(name, at, layer);
        go->AddComponent<engine::SphereCollider>();
        auto* agent = go->AddComponent<InterAct2Agent>();
        agent->material.Reset(material);
        return agent;
    }

    InterAct2Manager* mManager = nullptr;
    InterAct2Material* mMetal = nullptr;
    InterAct2Material* mRock = nullptr;
    size_t mWarnings = 0, mErrors = 0;
};

TEST_F(InterAct2Test, InteractionsRegisterWithBothMaterialsAndTheFirstOfAPairWins) {
    EXPECT_EQ(mErrors, 0u);
    EXPECT_EQ(mWarnings, 1u) << "Broken lacks a material";
    ASSERT_NE(mMetal, nullptr);
    InterAct2Interaction* first = engine::Assets::Load<InterAct2Interaction>("InterAct2/MetalOnRock");
    ASSERT_NE(first, nullptr);
    // Two interactions are kept in the list, yet the metal and rock pair resolves to MetalOnRock
    // from either side.
    EXPECT_EQ(mManager->interactions.size(), 2u);
    EXPECT_EQ(mMetal->GetInteraction(mRock), first);
    EXPECT_EQ(mRock->GetInteraction(mMetal), first);
    EXPECT_EQ(mMetal->GetInteraction(mMetal), nullptr);
    EXPECT_TRUE(first->hasPhysicsMaterial);
    EXPECT_FLOAT_EQ(first->physicsMatarial.bounciness, 0.5f);
    ASSERT_EQ(first->effectPrefabs.size(), 1u);
    // With a single prefab in the list there is only one possible pick.
    EXPECT_EQ(first->GetPrefab(), first->effectPrefabs[0].Get());
    // Drops what waking registered with this material, so the lookup that worked above now gives
    // null.
    mMetal->ClearSupportedEffects();
    EXPECT_EQ(mMetal->GetInteraction(mRock), nullptr);
}

TEST_F(InterAct2Test, AttachAgentFollowsTheMaterialsOfTheInteraction) {
    // Built by hand and never registered: the choice depends only on attachTo and the two
    // materials.
    InterAct2Interaction i;
    i.materialA.Reset(mMetal);
    i.materialB.Reset(mRock);
    InterAct2Agent* metal = Agent("Metal", mMetal, Vector3(), 0);
    InterAct2Agent* rock = Agent("Rock", mRock, Vector3(), 1);
    struct Case {
        InterAct2Interaction::AttachTo attach;
        InterAct2Agent *one, *two, *expected;
    };
    using A = InterAct2Interaction::AttachTo;
    // Each side is asked with the agents in both orders, because contacts may arrive either way
    // round. AGENT_A with (rock, metal) still gives metal, since materialA is metal. The other
    // modes yield null here.
    for (const Case& c : {Case{A::AGENT_A, metal, rock, metal}, Case{A::AGENT_A, rock, metal, metal},
                          Case{A::AGENT_B, metal, rock, rock}, Case{A::AGENT_B, rock, metal, rock},
                          Case{A::NONE, metal, rock, nullptr}, Case{A::FASTER, metal, rock, nullptr},
                          Case{A::SLOWER, metal, rock, nullptr}}) {
        i.attachTo = c.attach;
        EXPECT_EQ(i.GetAttachTo(c.one, c.two), c.expected) << static_cast<int>(c.attach);
    }
}

TEST_F(InterAct2Test, ContactSpawnsBothTemplatesAndSetsThePhysicsMaterial) {
    InterAct2Agent* metal = Agent("Metal", mMetal, Vector3(0, 3, 0), 0);
    InterAct2Agent* rock = Agent("Rock", mRock, Vector3(0, 0, 0), 8);
    rt.Frame(kStep);
    ASSERT_TRUE(mManager->AddInterAction(metal, rock, Vector3(1, 1, 1), Vector3(0, -5, 0)));
    // The same pair in the other order counts as the same contact within a frame, so it is refused
    // even though the velocity is reversed.
    EXPECT_FALSE(mManager->AddInterAction(rock, metal, Vector3(1, 1, 1), Vector3(0, 5, 0)));
    rt.Frame(kStep);
    engine::ObjectPool& pool = engine::ObjectPools::Get("InteractPool");
    // One contact gives two objects, one per template: the spark and the dust.
    EXPECT_EQ(pool.SpawnedCount(), 2u);
    engine::GameObject* spark = rock->GetGameObject()->FindChild("Spark");
    ASSERT_NE(spark, nullptr) << "parented to the side-B agent";
    EXPECT_EQ(spark->GetTransform()->GetPosition(), Vector3(1, 1, 1));
    EXPECT_NE(rock->GetGameObject()->FindChild("Dust"), nullptr);
    // The interaction's physics material goes to both colliders; one value is checked on each.
    EXPECT_FLOAT_EQ(metal->GetComponent<engine::SphereCollider>()->GetMaterial().bounciness, 0.5f);
    EXPECT_FLOAT_EQ(rock->GetComponent<engine::SphereCollider>()->GetMaterial().dynamicFriction, 0.2f);

    // The sphere grows from its start size; both effects go back to the pool when done.
    auto* v = spark->GetComponent<Zenn::InterAct2ContactVisualizer>();
    rt.Frame(kStep);
    EXPECT_GT(v->sphere->GetLocalScale().x, 1.0f);
    rt.RunFrames(15, kStep);
    EXPECT_EQ(pool.SpawnedCount(), 0u);
    // Returned for reuse and not destroyed, so the free count equals the number spawned.
    EXPECT_EQ(pool.FreeCount(), 2u);
}

TEST_F(InterAct2Test, QueueHoldsListSizeContactsAndRefusesSameLayers) {
    InterAct2Agent* rock = Agent("Rock", mRock, Vector3(), 8);
    InterAct2Agent* sameLayer = Agent("Same", mMetal, Vector3(), 8);
    rt.Frame(kStep);
    // Refused before it takes a slot: ten more contacts still fit below.
    EXPECT_FALSE(mManager->AddInterAction(sameLayer, rock, Vector3(), Vector3()));
    // Each contact needs a new agent, as a repeated pair would be refused as a duplicate and the
    // queue would never fill.
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(mManager->AddInterAction(Agent("M", mMetal, Vector3(), 0), rock, Vector3(), Vector3()))
            << i;
    EXPECT_TRUE(mManager->FullThisFrame());
    // A new pair on different layers, so the full queue is the only reason left to refuse it.
    EXPECT_FALSE(mManager->AddInterAction(Agent("M", mMetal, Vector3(), 0), rock, Vector3(), Vector3()));
    rt.Frame(kStep);
    EXPECT_EQ(mManager->frameCur, 0);
    // Ten queued contacts with two effects each make 20; the refused ones leave no trace.
    EXPECT_EQ(engine::ObjectPools::Get("InteractPool").SpawnedCount(), 20u);
}

}  // namespace
