// The controller's backend hooks.
#include "game/GameLogic.hpp"

void GameLogic::PushProfile() {}
