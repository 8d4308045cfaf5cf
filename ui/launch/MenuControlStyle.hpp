#pragma once
// MenuControlStyle: the first flight's question whether to steer by tilting the device or with the
// on-screen stick. The choice is saved and the loading screen replaces the question.
#include "ui/frame/MenuBaseGame.hpp"

class MenuControlStyle : public MenuBaseGame {
public:
    void OnTilt();
    void OnStick();

    // The menu base's step, then one more visit of the first-flight questions.
    void OpenComplete() override;

private:
    void Done();
};
