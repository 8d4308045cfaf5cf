/*
 * Pins down how category bits are tested, both on a Classify component and through
 * GameObjectExtensions, whose functions also accept a null object or one without the component. Is
 * wants every bit of the mask to be set, IsExactly wants equal values, and Cats returns the raw
 * bits, or 0 when there is no component. A missing component fails Is and IsExactly even for mask
 * 0, which sets it apart from a component with empty categories. The remaining tests fix the bit
 * position of each named category and the order in which two component types register their
 * fields.
 */
#include "framework/core/Classify.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

class ClassifyTest : public FrameworkTest {
protected:
    engine::Runtime rt;
};

struct IsCase {
    const char* name;
    std::optional<int32_t> cats;  // the object's mCats, or no Classify at all
    int32_t mask;                 // mask tested
    bool is;                      // expected Is
    bool exactly;                 // expected IsExactly
};

TEST_F(ClassifyTest, IsIsExactlyAndCatsOnObjects) {
    using C = Classify;
    // The plain numbers are sums of named bits: 8202 is 8192 + 8 + 2, or AIRCRAFT, AIR and ENEMY,
    // and 4097 is 4096 + 1, or RUNWAY and FRIENDLY. In the row for AIR against AIR and ENEMY, 8 &
    // 10 gives 8, not 10, so one shared bit is not enough. INT32_MIN has only the sign bit set, so
    // a test written as "result greater than 0" would fail that row.
    const IsCase cases[] = {
        {"no Classify is not even the empty mask", std::nullopt, 0, false, false},
        {"no Classify is not AIR", std::nullopt, C::AIR, false, false},
        {"any Classify is the empty mask", C::AIR, 0, true, false},
        {"empty categories are exactly 0", 0, 0, true, true},
        {"all bits of the mask needed", C::AIR, C::AIR | C::ENEMY, false, false},
        {"enemy aircraft among more bits", C::AIRCRAFT | C::AIR | C::ENEMY, C::AIRCRAFT | C::ENEMY, true,
         false},
        {"exact match", 8202, 8202, true, true},
        {"friendly runway", C::RUNWAY | C::FRIENDLY | C::LAND, 4097, true, false},
        {"objective group", C::GROUP7 | C::GROUP1 | C::SHIP, C::GROUP1, true, false},
        {"other group", C::GROUP2 | C::SHIP, C::GROUP1, false, false},
        {"bit 31 counts like any bit", INT32_MIN | C::AIR, INT32_MIN, true, false},
    };
    for (const IsCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* go = engine::GameObject::Create("Object");
        // Rows without categories get no component, so only the extension functions below can be
        // checked for them.
        if (c.cats) {
            auto* cls = go->AddComponent<Classify>();
            cls->mCats = *c.cats;
            EXPECT_EQ(cls->Is(c.mask), c.is);
            EXPECT_EQ(cls->IsExactly(c.mask), c.exactly);
        }
        EXPECT_EQ(GameObjectExtensions::Is(go, c.mask), c.is);
        EXPECT_EQ(GameObjectExtensions::IsExactly(go, c.mask), c.exactly);
        // Cats gives 0 both for a missing component and for empty categories; only Is and
        // IsExactly tell the two apart.
        EXPECT_EQ(GameObjectExtensions::Cats(go), c.cats.value_or(0));
    }
}

TEST_F(ClassifyTest, NullObjectAndDestroyedClassifyCountAsNone) {
    EXPECT_FALSE(GameObjectExtensions::Is(nullptr, 0));
    EXPECT_FALSE(GameObjectExtensions::IsExactly(nullptr, 0));
    EXPECT_EQ(GameObjectExtensions::Cats(nullptr), 0);

    engine::GameObject* go = engine::GameObject::Create("Target");
    auto* cls = go->AddComponent<Classify>();
    cls->mCats = Classify::ENEMY | Classify::SHIP;
    // Shows that the component was found before it is destroyed, so the later failures are due to
    // the destruction.
    ASSERT_TRUE(GameObjectExtensions::Is(go, Classify::SHIP));
    engine::Destroy(cls);
    // Destroy is deferred, so a frame has to pass before the component is gone. Afterwards even
    // mask 0 fails, which a live component would pass.
    rt.Frame(1.0f / 60.0f);
    EXPECT_FALSE(GameObjectExtensions::Is(go, 0));
    EXPECT_EQ(GameObjectExtensions::Cats(go), 0);
}

TEST(ClassifyBits, NamedMembersAreDistinctBitsZeroTo30) {
    const int32_t members[] = {
        Classify::FRIENDLY,  Classify::ENEMY,     Classify::NEUTRAL,    Classify::AIR,
        Classify::LAND,      Classify::SEA,       Classify::PRACTICE,   Classify::COMBAT,
        Classify::X00000100, Classify::X00000200, Classify::X00000400,  Classify::X00000800,
        Classify::RUNWAY,    Classify::AIRCRAFT,  Classify::GEN_TARGET, Classify::BALLOON,
        Classify::SHIP,      Classify::BUILDING,  Classify::CHECKPOINT, Classify::ENDPOINT,
        Classify::ZONE,      Classify::WEAPON,    Classify::UNDERWATER, Classify::ANIMAL,
        Classify::GROUP1,    Classify::GROUP2,    Classify::GROUP3,     Classify::GROUP4,
        Classify::GROUP5,    Classify::GROUP6,    Classify::GROUP7};
    // Unsigned, so that shifting and combining the bits never touches a sign bit.
    uint32_t all = 0;
    for (size_t i = 0; i < std::size(members); ++i) {
        // Listed in bit order: member i is bit i.
        EXPECT_EQ(static_cast<uint32_t>(members[i]), 1u << i) << "member " << i;
        all |= static_cast<uint32_t>(members[i]);
    }
    // The loop alone would accept a list cut short at its end. Requiring bits 0 to 30 all set
    // means 31 members, with bit 31 left without a name.
    EXPECT_EQ(all, 0x7FFFFFFFu);
}

TEST(ClassifyRegistry, ComponentsRegisterTheirFieldsInOrder) {
    struct Row {
        const char* type;
        std::vector<std::string> fields;
    };
    // The names are compared as whole vectors, so a field that is added, renamed or moved makes
    // its row fail.
    const Row rows[] = {
        {"Classify", {"mDisplayName", "mTeam", "mCats", "mPlayerStat"}},
        {"ZennTime", {"mUseOverrides", "mDbgTimeScaleGame", "mDbgTimeScaleUi"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        const engine::TypeInfo* info = engine::TypeRegistry::Find(r.type);
        // Fatal, because info is dereferenced from here on.
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->IsComponent());
        std::vector<std::string> names;
        for (const engine::FieldInfo* f : info->Fields())
            names.push_back(f->Name());
        EXPECT_EQ(names, r.fields);
    }
}

}  // namespace
