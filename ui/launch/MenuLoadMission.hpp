#pragma once
// MenuLoadMission: the loading screen. Its Worker throws the current worlds away, loads the chosen
// mission's scenes, prepares the mission (collision effects off meanwhile) and marks it ready; two
// frames later it hands over to the pre-mission card with the mission's title and description in
// the profile's language.
#include "ui/launch/MenuWorldLoading.hpp"

class MenuLoadMission : public MenuWorldLoading {
protected:
    engine::Routine Worker() override;
};
