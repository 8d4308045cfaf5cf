#pragma once
// Stand-in until the screen frame lands.
#include "engine/core/Ref.hpp"
#include "framework/menu/MenuBase.hpp"
#include "game/GameLogic.hpp"

class MenuBaseGame : public MenuBase {
public:
    engine::Ref<GameLogic> game;
    void Awake() override {
        MenuBase::Awake();
        game = GameLogic::Instance();
    }
    void UpdateOrbitCamRadius() {}
};
