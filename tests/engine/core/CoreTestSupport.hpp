#pragma once
// Shared pieces of the engine core tests: a fixture that gives each test its own runtime and a
// clean dispatcher and pool registry, and a trace that probe components write their hooks into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Runtime.hpp"

namespace engine::coretest {

using Trace = std::vector<std::string>;

// Every test runs on a fresh runtime (which also resets the clocks); the process-wide
// dispatcher and pools are emptied before and after.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        MessageDispatcher::Instance().Clear();
        ObjectPools::Clear();
    }
    void TearDown() override {
        ObjectPools::Clear();
        MessageDispatcher::Instance().Clear();
    }

    Runtime runtime;
};

}  // namespace engine::coretest
