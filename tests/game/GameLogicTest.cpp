/*
 * Adds the controller to a plain object in a bare runtime and checks that the static instance,
 * null beforehand, is that very component at once, before any frame runs.
 */
#include "game/GameLogic.hpp"

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

class GameLogicTest : public FrameworkTest {
protected:
    engine::Runtime rt;
};

TEST_F(GameLogicTest, TheControllerIsFoundOnceItIsAwake) {
    EXPECT_EQ(GameLogic::Instance(), nullptr);
    engine::GameObject* go = engine::GameObject::Create("GameLogic");
    auto* logic = go->AddComponent<GameLogic>();
    EXPECT_EQ(GameLogic::Instance(), logic);
    EXPECT_FALSE(logic->NeedsProfileSync());
}
