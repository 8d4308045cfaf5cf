#pragma once
// MenuHangar: a hangar screen with a back button (to the campaign list) and a fly button (to the
// loading screen). No game flow opens it.
#include "ui/frame/MenuBaseGame.hpp"

class MenuHangar : public MenuBaseGame {
public:
    void OnBack();
    void OnFly();
};
