#pragma once
// MissionTestHarness: a developer component for trying a mission scene on its own, without the
// game controller. A frame after it starts it spawns the scene's spawner aircraft, gives the first
// aircraft found player input and the tag "Player", and shows it through the chase camera. On an
// object that also carries the game controller it removes itself with its object at once.
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

class MissionTestHarness : public engine::Component {
public:
    engine::Ref<engine::GameObject> test;  // a scene object; read by no operation

    void Awake() override;
    void Start() override;

private:
    engine::Routine StartMission();

    bool mRemoved = false;  // it goes with its object, beside the game controller
};
