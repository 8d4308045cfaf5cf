#pragma once
// Shared pieces of the engine core tests: a fixture that gives each test its own runtime on top of
// the engine state EngineTest resets, and a trace that probe components write their hooks into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Runtime.hpp"
#include "tests/engine/support/EngineTest.hpp"

namespace engine::coretest {

using Trace = std::vector<std::string>;

// Every test runs on a fresh runtime (which also resets the clocks); EngineTest empties the
// process-wide dispatcher and pools before and after.
class CoreTest : public EngineTest {
protected:
    Runtime runtime;
};

}  // namespace engine::coretest
