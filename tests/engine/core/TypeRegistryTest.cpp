// The short field form: ENGINE_FIELD registers a member under its own name, chains with Field, and
// reaches members declared in a base class through the registered type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TypeRegistry.hpp"

namespace {

struct ShortFormBase {
    int mShared = 0;  // declared on the base, registered through the derived type
};

struct ShortFormProbe : ShortFormBase {
    float mSpeed = 0;  // registered with the short form
    bool mOn = false;  // registered with the short form, in a chain
    int mRenamed = 0;  // stored under a key that differs from the member's name
};

}  // namespace

ENGINE_REGISTER_STRUCT(ShortFormProbe) {
    type.ENGINE_FIELD(mSpeed)
        .ENGINE_FIELD(mShared)
        .Field("legacyKey", &ShortFormProbe::mRenamed)
        .ENGINE_FIELD(mOn);
}

namespace {

std::vector<std::string> FieldNames(const engine::TypeInfo* info) {
    std::vector<std::string> names;
    for (const engine::FieldInfo* f : info->Fields())
        names.push_back(f->Name());
    return names;
}

TEST(TypeRegistryShortForm, KeysAreMemberNamesInOrderAndCopyTheRightMember) {
    const engine::TypeInfo* probe = engine::TypeRegistry::Of<ShortFormProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(FieldNames(probe), (std::vector<std::string>{"mSpeed", "mShared", "legacyKey", "mOn"}));

    ShortFormProbe src, dst;
    src.mSpeed = 2.5f;
    src.mShared = 7;
    src.mRenamed = 3;
    src.mOn = true;
    for (const engine::FieldInfo* f : probe->Fields())
        f->Copy(&src, &dst);
    EXPECT_EQ(dst.mSpeed, 2.5f);
    EXPECT_EQ(dst.mShared, 7);
    EXPECT_EQ(dst.mRenamed, 3);
    EXPECT_TRUE(dst.mOn);
}

}  // namespace
