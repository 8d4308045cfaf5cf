#pragma once
// Set-up shared by the scene behaviour and development tool tests: a runtime with a running game
// clock (ZennTime), a seeded random source, an empty message dispatcher and the content root at
// tests/fixtures/behaviours. Frames last kFrame seconds, which sums exactly in binary floating point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Random.hpp"
#include "framework/core/ZennTime.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

class BehaviourTest : public FrameworkTest {
protected:
    static constexpr float kFrame = 0.125f;  // seconds per test frame

    void SetUp() override {
        engine::Resources::SetContentRoot(std::string(NIMBO_CONTENT_DIR) + "/../tests/fixtures/behaviours");
        engine::Random::InitState(1234);
        AddClock();
    }

    void Frames(int count) { rt.RunFrames(count, kFrame); }
    // Pauses or resumes the world from the next frame on, on both clocks: the game clock's scale
    // and the engine's (which ZennTime would otherwise copy over one frame late).
    static void SetPaused(bool paused) {
        if (paused) {
            ZennTime::PauseGameTime();
        } else {
            ZennTime::ResumeGameTime();
        }
        engine::Time::SetTimeScale(paused ? 0.0f : 1.0f);
    }

    // An object with `count` children named "C0", "C1", ...
    static engine::GameObject* WithChildren(const std::string& name, int count) {
        engine::GameObject* go = engine::GameObject::Create(name);
        for (int i = 0; i < count; ++i)
            engine::GameObject::Create("C" + std::to_string(i), go);
        return go;
    }
    static std::vector<bool> ActiveChildren(const engine::GameObject* go) {
        std::vector<bool> out;
        for (size_t i = 0; i < go->ChildCount(); ++i)
            out.push_back(go->GetChild(i)->ActiveSelf());
        return out;
    }
    static int ActiveCount(const engine::GameObject* go) {
        int n = 0;
        for (bool b : ActiveChildren(go))
            n += b ? 1 : 0;
        return n;
    }
    // A template root in the runtime's hidden template scene (never active itself).
    engine::GameObject* Template(const std::string& name, int children = 0) {
        engine::GameObject* go = engine::GameObject::CreateIn(rt.TemplateStore(), name);
        for (int i = 0; i < children; ++i)
            engine::GameObject::Create(name + "Part" + std::to_string(i), go);
        return go;
    }

    engine::Runtime rt;
};
