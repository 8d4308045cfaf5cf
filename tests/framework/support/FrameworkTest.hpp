#pragma once
// FrameworkTest: the base fixture of the framework and flight tests. On top of the engine state
// (EngineTest) it stops the game's two clocks (ZennTime's values read 0 until a clock object is
// made, as at process start) and makes the clock object on request.
#include "engine/core/GameObject.hpp"
#include "framework/core/ZennTime.hpp"
#include "tests/engine/support/EngineTest.hpp"

class FrameworkTest : public EngineTest {
public:
    static void ResetFrameworkState() {
        ZennTime::deltaGameTime = 0;
        ZennTime::deltaUiTime = 0;
        ZennTime::timeScaleGame = 0;
        ZennTime::timeScaleUi = 0;
        ZennTime::elapsedGameTime = 0;
        ZennTime::elapsedUiTime = 0;
    }

protected:
    FrameworkTest() { ResetFrameworkState(); }
    void TearDown() override {
        ResetFrameworkState();
        EngineTest::TearDown();
    }

    // The clock object of the scene (runs the clocks from the next frame on); needs a runtime.
    static ZennTime* AddClock() { return engine::GameObject::Create("Clock")->AddComponent<ZennTime>(); }
};
