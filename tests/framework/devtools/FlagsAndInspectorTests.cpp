// The flags sample asset's validation line and the inspector attributes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/Asset.hpp"
#include "framework/behaviours/ObjectSpawner.hpp"
#include "framework/devtools/FieldAttributes.hpp"
#include "framework/devtools/ObjectWithEnumFlags.hpp"
#include "tests/framework/support/BehaviourTestSupport.hpp"

namespace {

// One test loads a flags asset and compares its validation text, both as returned and as logged;
// the other registers attributes for fields by class and field name and reads them back through
// the inspector's text lines. The attributes have to be registered before Inspector::Lines runs,
// since the lines are built from what is known at that moment.
class FlagsTest : public BehaviourTest {
protected:
    // Loaded assets are dropped while the base fixture is still up, so the next test loads its
    // own.
    void TearDown() override {
        engine::Assets::Clear();
        BehaviourTest::TearDown();
    }
};

TEST_F(FlagsTest, ValidationLogsEachSetAsSixBinaryDigitsAndNames) {
    auto* scout = engine::Assets::Load<ObjectWithEnumFlags>("Behaviours/Scout");
    ASSERT_TRUE(scout);
    EXPECT_EQ(scout->health, 80);
    EXPECT_EQ(scout->boosterPower, 120);
    engine::LogCapture log;
    // The digits are the set's value in binary, padded to six: 000101 is 5, two bits and so two
    // names; 100001 is 33, again two names; an empty set reads None.
    const std::string line = scout->Validate();
    EXPECT_EQ(
        line,
        "[ObjectWithEnumFlags] Scout set to\nFruits: 000101 = Apple, Cherry\t\tProficiencies: 000000 = None"
        "\t\tFactions: 100001 = Knights, Thieves");
    EXPECT_TRUE(log.Contains(line));

    ObjectWithEnumFlags blank;
    EXPECT_EQ(blank.displayName, "Unnamed");
    EXPECT_EQ(blank.health, 100);
    // 64 is 2 to the 6th and needs seven digits, so six is a minimum width and must not cut off
    // the top bit.
    EXPECT_EQ(ObjectWithEnumFlags::Bits(64), "1000000") << "more than six digits when needed";
    EXPECT_EQ(ObjectWithEnumFlags::FruitsText(64), "64") << "an unnamed bit shows the number";
}

TEST_F(FlagsTest, InspectorLinesCarryTheFieldAttributes) {
    EnumFlagsAttribute plain;
    EXPECT_EQ(plain.numBtnsPerRow, -1);
    EXPECT_TRUE(FieldAttributes::EnumFlags("ObjectWithEnumFlags", "fruits"));
    EXPECT_FALSE(FieldAttributes::EnumFlags("ObjectWithEnumFlags", "health"));

    FieldAttributes::Set("ObjectSpawner", "mRespawnTimer", DisplayOnlyAttribute{});
    FieldAttributes::Set("ObjectSpawner", "mShape", EnumFlagsAttribute(3));
    auto* spawner = engine::GameObject::Create("S")->AddComponent<ObjectSpawner>();
    spawner->mRespawnTimer = 1.5f;
    const std::vector<std::string> lines = Inspector::Lines(*spawner);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "mRespawnTimer = 1.5 (read-only)"), lines.end());
    // An enum field prints as its number, and the 3 comes from the attribute set above in place of
    // the default of -1.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "mShape = 1 (flags, 3 per row)"), lines.end());
    // A field without an attribute gets no suffix.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "mMinToSpawn = 1"), lines.end());
}

}  // namespace
