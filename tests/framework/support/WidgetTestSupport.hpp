#pragma once
// Set-up shared by the widget tests: a runtime with the game's clocks (ZennTime), a 1280 x 720
// screen, an overlay canvas and an event system without an input feed. Frames last kFrame
// seconds, which sums exactly in binary floating point.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/math/Random.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/core/ZennTime.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

class WidgetTest : public FrameworkTest {
protected:
    static constexpr float kFrame = 0.125f;  // seconds per test frame

    void SetUp() override {
        engine::Random::InitState(99);
        AddClock();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
    }

    void Frames(int count, float dt = kFrame) { rt.RunFrames(count, dt); }
    // Pauses the world and runs the two frames after which the engine's frame delta reads 0 (the
    // engine takes up a new time scale from the frame after the one that set it).
    void PauseWorld() {
        ZennTime::PauseGameTime();
        Frames(2);
    }
    void ResumeWorld() {
        ZennTime::ResumeGameTime();
        Frames(1);
    }

    // An inactive rect under the canvas, for components that must be linked before they wake.
    engine::GameObject* DormantNode(const std::string& name) {
        engine::GameObject* go = Node(name);
        go->SetActive(false);
        return go;
    }
    // A rect under the canvas (or under parent), centred.
    engine::GameObject* Node(const std::string& name, engine::GameObject* parent = nullptr,
                             engine::Vector2 size = {100, 100}, engine::Vector2 pos = {0, 0}) {
        engine::GameObject* go = engine::GameObject::Create(name, parent ? parent : canvas);
        auto* r = go->AddComponent<engine::RectTransform>();
        r->sizeDelta = size;
        r->anchoredPosition = pos;
        return go;
    }
    engine::Image* ImageNode(const std::string& name, engine::GameObject* parent = nullptr) {
        return Node(name, parent)->AddComponent<engine::Image>();
    }
    engine::TextLabel* LabelNode(const std::string& name, const std::string& text = "") {
        auto* label = Node(name, nullptr, {1000, 100})->AddComponent<engine::TextLabel>();
        label->text = text;
        return label;
    }
    engine::EventSystem* MakeEventSystem() {
        auto* es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        es->SetPointerFeed(nullptr);
        return es;
    }

    engine::Runtime rt;
    engine::GameObject* canvas = nullptr;
};
