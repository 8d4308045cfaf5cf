// Object spawners with a seeded random source: how many objects a spawn makes, how fairly the
// weighted records are chosen, where the copies land, and when a spawner spawns again.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/Ref.hpp"
#include "framework/behaviours/ObjectSpawner.hpp"
#include "framework/behaviours/PrefabSpawner.hpp"
#include "tests/framework/support/BehaviourTestSupport.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;

class SpawnerTest : public BehaviourTest {
protected:
    // Builds a spawner whose records keep the order of the list, which the tests rely on when they
    // compare with mPrefabs2[0].
    ObjectSpawner* MakeSpawner(std::initializer_list<std::pair<GameObject*, int>> records) {
        GameObject* go = GameObject::Create("Spawner");
        // A place away from the world origin makes copies that land at the origin by mistake
        // visible.
        go->GetTransform()->SetPosition(Vector3(100, 50, -20));
        auto* spawner = go->AddComponent<ObjectSpawner>();
        // Copies then come only from the calls a test makes. The flag is not read before the first
        // frame: the respawn test turns it back on after this returns and still gets its spawn.
        spawner->mSpawnOnStart = false;
        for (auto& [prefab, weight] : records) {
            ObjectSpawner::ChildInfo info;
            info.mPrefab.Reset(prefab);
            info.mWeight = weight;
            spawner->mPrefabs2.push_back(info);
        }
        return spawner;
    }
};

struct CountCase {
    const char* name;
    int min, max;      // mMinToSpawn, mMaxToSpawn
    int fewest, most;  // counts seen over many spawns
};

class SpawnCountTest : public SpawnerTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(SpawnCountTest, SpawnMakesMinToMaxObjectsBothIncluded) {
    auto* spawner = MakeSpawner({{Template("Crate"), 1}});
    spawner->mMinToSpawn = GetParam().min;
    spawner->mMaxToSpawn = GetParam().max;
    // The map is sorted by count, so its first and last keys are the smallest and the largest
    // number seen.
    std::map<int, int> seen;  // count -> times
    // If three counts are equally likely, missing one of them in 300 rounds is practically
    // impossible, so the extremes can be checked exactly.
    for (int i = 0; i < 300; ++i) {
        spawner->ResetAndRespawn();
        // No frame runs between the rounds, so the old copies must have left the spawner within
        // the call itself; otherwise the counts would add up from round to round.
        ++seen[static_cast<int>(spawner->GetTransform()->ChildCount())];
    }
    EXPECT_EQ(seen.begin()->first, GetParam().fewest);
    EXPECT_EQ(seen.rbegin()->first, GetParam().most) << "the maximum is reachable";
    // With both ends fixed above, the number of different keys shows that there is no gap: counts
    // from 1 to 3 need 3 keys, and the case with no objects still has one key, 0.
    EXPECT_EQ(static_cast<int>(seen.size()), GetParam().most - GetParam().fewest + 1);
}

INSTANTIATE_TEST_SUITE_P(Counts, SpawnCountTest,
                         ::testing::Values(CountCase{"OneToThree", 1, 3, 1, 3},
                                           CountCase{"ExactlyTwo", 2, 2, 2, 2},
                                           CountCase{"None", 0, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WeightCase {
    const char* name;
    int weightA, weightB;  // the two records' weights
    // The share is the first weight over the sum of both, for example 3 / (3 + 1) = 0.75.
    double shareA;         // expected share of the first record
};

class SpawnWeightTest : public SpawnerTest, public ::testing::WithParamInterface<WeightCase> {};

TEST_P(SpawnWeightTest, RecordsAreChosenInProportionToTheirWeights) {
    auto* spawner = MakeSpawner({{Template("A"), GetParam().weightA}, {Template("B"), GetParam().weightB}});
    // With 6000 draws the standard deviation of an even share is about 0.0065, so the tolerance of
    // 0.02 is roughly three of them. Fewer draws would need a wider tolerance.
    constexpr int kDraws = 6000;
    int first = 0;
    // The choice is recognised by address, since ChooseChild returns a pointer into mPrefabs2.
    // Adding records while holding such a pointer could leave it dangling.
    for (int i = 0; i < kDraws; ++i)
        first += spawner->ChooseChild() == &spawner->mPrefabs2[0] ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(first) / kDraws, GetParam().shareA, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Weights, SpawnWeightTest,
                         ::testing::Values(WeightCase{"Even", 1, 1, 0.5},
                                           WeightCase{"ThreeToOne", 3, 1, 0.75},
                                           WeightCase{"ZeroIsNeverChosen", 0, 5, 0.0},
                                           WeightCase{"OnlyFirst", 4, 0, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpawnerTest, UnmatchedChoiceLogsAndFallsBackToTheFirstRecordAndNoRecordsSpawnNothing) {
    // The weights add up to -1, which is how the test brings about a choice that matches no
    // record.
    auto* spawner = MakeSpawner({{Template("A"), -2}, {Template("B"), 1}});
    engine::LogCapture log;
    EXPECT_EQ(spawner->ChooseChild(), &spawner->mPrefabs2[0]);
    EXPECT_TRUE(log.Contains("Serious error!", engine::LogLevel::Error));

    // Without records there is no first one to fall back to, so the choice is null and Spawn has
    // to cope with that.
    auto* empty = MakeSpawner({});
    EXPECT_EQ(empty->ChooseChild(), nullptr);
    empty->Spawn();
    EXPECT_EQ(empty->GetTransform()->ChildCount(), 0u);
}

TEST_F(SpawnerTest, CopiesLandAtTheSpawnerOrInsideItsWorldAlignedBox) {
    auto* spawner = MakeSpawner({{Template("Crate"), 1}});
    // The quarter turn is what tells world axes from the spawner's own: a box that turned with it
    // would reach 10 along world z and break the limit of 5 below.
    spawner->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    // The sizes are reaches to either side, not full widths: offsets may run from -10 to 10, -2 to
    // 2 and -5 to 5.
    spawner->mSize = Vector3(10, 2, 5);
    spawner->mYawBias = 30;
    // Equal limits fix the number of copies at 50, enough for the spread check further down.
    spawner->mMaxToSpawn = spawner->mMinToSpawn = 50;
    const Vector3 origin = spawner->GetTransform()->GetPosition();

    // These three shapes put the copies on the spawner itself and take no notice of mSize.
    for (auto shape :
         {ObjectSpawner::Shape::SPHERE, ObjectSpawner::Shape::POINT, ObjectSpawner::Shape::DISCXZ}) {
        spawner->mShape = shape;
        spawner->ResetAndRespawn();
        for (size_t i = 0; i < spawner->GetTransform()->ChildCount(); ++i)
            EXPECT_LT(Vector3::Distance(spawner->GetTransform()->GetChild(i)->GetPosition(), origin), 1e-3f);
    }

    spawner->mShape = ObjectSpawner::Shape::RECTANGLE;
    spawner->ResetAndRespawn();
    // The limits alone would also pass if the copies all sat at the centre, so the largest x
    // offset is kept as proof that they spread.
    float spreadX = 0;
    for (size_t i = 0; i < spawner->GetTransform()->ChildCount(); ++i) {
        const engine::Transform* t = spawner->GetTransform()->GetChild(i);
        const Vector3 d = t->GetPosition() - origin;
        EXPECT_LE(std::fabs(d.x), 10.001f);  // world axes: the spawner's turn does not swap x and z
        EXPECT_LE(std::fabs(d.y), 2.001f);
        EXPECT_LE(std::fabs(d.z), 5.001f);
        spreadX = std::max(spreadX, std::fabs(d.x));
        // Heading: the spawner's 90 degrees plus at most the yaw bias.
        float yaw = t->GetEulerAngles().y;
        // The heading stays between 60 and 120 degrees, far from the jump at 360, so a plain
        // difference is enough.
        EXPECT_LE(std::fabs(yaw - 90.0f), 30.01f);
        // A rotation rebuilt from the yaw alone equals the copy's rotation only if there is no
        // pitch or roll.
        EXPECT_LT(engine::Quaternion::Angle(t->GetRotation(), engine::Quaternion::Euler(0, yaw, 0)), 0.01f)
            << "no pitch or roll without their biases";
    }
    EXPECT_GT(spreadX, 5.0f) << "the copies spread over the box";

    spawner->ResetAndRespawnAtLowest();
    for (size_t i = 0; i < spawner->GetTransform()->ChildCount(); ++i)
        EXPECT_NEAR(spawner->GetTransform()->GetChild(i)->GetPosition().y, origin.y - 2.0f, 1e-3f);
    EXPECT_FALSE(spawner->mForceLowest) << "only for that spawn";
}

TEST_F(SpawnerTest, ReplaceParentMovesTheCopysChildrenUnderTheSpawner) {
    auto* spawner = MakeSpawner({{Template("Pack", 3), 1}});
    spawner->mPrefabs2[0].mReplaceParent = true;
    spawner->Spawn();
    // A copy that stayed would change the count to 1 or 4. The check is fatal because the loop
    // below indexes three children.
    ASSERT_EQ(spawner->GetTransform()->ChildCount(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(spawner->GetTransform()->GetChild(i)->GetGameObject()->GetName(),
                  "PackPart" + std::to_string(i));
}

TEST_F(SpawnerTest, NoChildrenModeRespawnsAfterTheDelayOfGameTime) {
    auto* spawner = MakeSpawner({{Template("Crate"), 1}});
    spawner->mSpawnOnStart = true;
    spawner->mRespawnMode = ObjectSpawner::RespawnMode::NO_CHILDREN;
    // One second is eight frames of 0.125 s, the count that the waits below are built on.
    spawner->mRespawnDelay = 1.0f;
    Frames(1);
    ASSERT_EQ(spawner->GetTransform()->ChildCount(), 1u);
    // Destroy takes effect at the end of the frame, so the spawner still has its child while the
    // next frame runs.
    engine::Destroy(spawner->GetTransform()->GetChild(0)->GetGameObject());
    Frames(2);  // the child goes at the end of the first; the timer is armed in the second
    EXPECT_EQ(spawner->GetTransform()->ChildCount(), 0u);
    SetPaused(true);
    Frames(40);
    EXPECT_EQ(spawner->GetTransform()->ChildCount(), 0u) << "the game clock holds the respawn";
    SetPaused(false);
    // Seven frames make 0.875 s, just short of the delay; the eighth reaches 1.0 s exactly, as
    // 0.125 has no rounding error.
    Frames(7);
    EXPECT_EQ(spawner->GetTransform()->ChildCount(), 0u);
    Frames(1);
    EXPECT_EQ(spawner->GetTransform()->ChildCount(), 1u);

    spawner->mRespawnMode = ObjectSpawner::RespawnMode::TIMED;  // no behaviour of its own
    // The child goes at once, so the 40 frames, 5 s, run with an empty spawner, far longer than
    // the delay that brought a copy back in the other mode.
    engine::DestroyImmediate(spawner->GetTransform()->GetChild(0)->GetGameObject());
    Frames(40);
    EXPECT_EQ(spawner->GetTransform()->ChildCount(), 0u);
}

TEST_F(SpawnerTest, PrefabSpawnerReplacesItselfWithTheTemplateAtItsPose) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* stand = GameObject::Create("Stand", parent);
    // The stand is inactive until its template and pose are set, because it replaces itself once
    // it is switched on.
    stand->SetActive(false);
    stand->GetTransform()->SetPosition(Vector3(5, 6, 7));
    stand->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 45, 0));
    stand->AddComponent<PrefabSpawner>()->mPrefab.Reset(Template("Tower"));
    // The reference turns false when the object is destroyed, which the raw pointer could not
    // show; stand must not be used after the frame below.
    engine::Ref<GameObject> standRef(stand);
    stand->SetActive(true);
    Frames(1);
    EXPECT_FALSE(standRef);
    // A single child means both that the stand has gone and that the copy took its place under the
    // same parent.
    ASSERT_EQ(parent->ChildCount(), 1u);
    const engine::Transform* tower = parent->GetChild(0)->GetTransform();
    EXPECT_EQ(tower->GetGameObject()->GetName(), "Tower(Clone)");
    EXPECT_LT(Vector3::Distance(tower->GetPosition(), Vector3(5, 6, 7)), 1e-4f);
    EXPECT_NEAR(tower->GetEulerAngles().y, 45.0f, 1e-3f);
}

}  // namespace
