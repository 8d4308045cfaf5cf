#pragma once
// MenuFlightMode: the first flight's question how the aircraft should handle (casual: auto-aim and
// automatic gear; advanced: neither). The choice is saved and takes effect at once (the guns'
// auto-aim switch follows the profile), then the control-style question replaces it.
#include "ui/frame/MenuBaseGame.hpp"

class MenuFlightMode : public MenuBaseGame {
public:
    void OnCasual();
    void OnAdvanced();

    // The menu base's step, then one more visit of the first-flight questions.
    void OpenComplete() override;

private:
    void Done();
};
