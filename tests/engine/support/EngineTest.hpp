#pragma once
// EngineTest: the base fixture of every test that touches the engine's process-wide state. Before
// the fixture's own members are built, and again at tear-down (while they still stand), it empties
// the message dispatcher and the object pools, puts the screen size, the physics settings, the
// time scale, the input state, the console log level and the content root back to their defaults
// and seeds the random source with its start-up seed. A fixture that needs other values sets them
// in its SetUp; one that overrides TearDown calls EngineTest::TearDown() last.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/base/Log.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Screen.hpp"

class EngineTest : public ::testing::Test {
public:
    // The random source's seed at process start, so a test that seeds nothing draws the same
    // numbers whether it runs alone or after others.
    static constexpr uint64_t kStartSeed = 0x9E3779B97F4A7C15ull;

    static void ResetEngineState() {
        engine::MessageDispatcher::Instance().Clear();
        engine::ObjectPools::Clear();
        engine::Screen::Reset();
        engine::Physics::ResetSettings();
        engine::Time::SetTimeScale(1);
        engine::Input::Reset();
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
        engine::Resources::SetContentRoot(NIMBO_CONTENT_DIR);
        engine::Random::InitState(kStartSeed);
    }

protected:
    EngineTest() { ResetEngineState(); }
    void TearDown() override { ResetEngineState(); }
};
