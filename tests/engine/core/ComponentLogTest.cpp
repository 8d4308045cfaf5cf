// A component's log lines: the "Type 'object': " prefix from the registered name, and the latch
// that writes a persisting problem once until it is reset.
#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/core/ComponentLog.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "tests/engine/support/CoreTestSupport.hpp"

namespace {

struct LogPrefixProbe : engine::Component {};  // registered under its plain name
struct UnregisteredProbe : engine::Component {};

}  // namespace

ENGINE_REGISTER_COMPONENT(LogPrefixProbe) {}

namespace engine::coretest {
namespace {

TEST_F(CoreTest, LogPrefixNamesTheRegisteredTypeAndTheObject) {
    GameObject* go = GameObject::Create("Crate 7");
    EXPECT_EQ(LogPrefix(go->AddComponent<LogPrefixProbe>()), "LogPrefixProbe 'Crate 7': ");
    EXPECT_EQ(LogPrefix(go->AddComponent<UnregisteredProbe>()), "Component 'Crate 7': ");
    EXPECT_EQ(LogPrefix(nullptr), "Component '': ");
}

TEST_F(CoreTest, LogOnceWritesUntilReset) {
    LogCapture log;
    LogOnce once;
    EXPECT_TRUE(once.Warning("lost the target"));
    EXPECT_FALSE(once.Warning("lost the target"));
    EXPECT_FALSE(once.Error("lost the target")) << "one latch, whatever the level";
    EXPECT_TRUE(once.Written());
    once.Reset();
    EXPECT_TRUE(once.Error("lost the target again"));
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Entries()[1].level, LogLevel::Error);
}

}  // namespace
}  // namespace engine::coretest
