#pragma once
// Shared pieces of the UI tests: a fixture with its own runtime and a 1280 x 720 screen, and
// builders for canvases, rects, images, buttons and an event system.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "tests/engine/support/EngineTest.hpp"

namespace engine::uitest {

class UiTest : public EngineTest {
protected:
    // A root screen-space-overlay canvas.
    GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return go;
    }
    // A rect under parent, centred anchors unless given.
    RectTransform* MakeRect(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size,
                            Vector2 anchorMin = {0.5f, 0.5f}, Vector2 anchorMax = {0.5f, 0.5f}) {
        GameObject* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }
    Image* MakeImage(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
        return MakeRect(parent, name, pos, size)->GetGameObject()->AddComponent<Image>();
    }
    // An image with a button whose target graphic is the image.
    Button* MakeButton(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
        Image* image = MakeImage(parent, name, pos, size);
        auto* b = image->GetGameObject()->AddComponent<Button>();
        b->targetGraphic.Reset(image);
        return b;
    }
    EventSystem* MakeEventSystem() {
        GameObject* go = GameObject::Create("EventSystem");
        auto* es = go->AddComponent<EventSystem>();
        es->SetPointerFeed(nullptr);
        return es;
    }

    Runtime runtime;
};

}  // namespace engine::uitest
