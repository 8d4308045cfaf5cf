#pragma once
// PrefabSpawner: a stand-in that replaces itself by a copy of an object template when created: the
// copy takes its world position and rotation and its parent, and the spawner's object is destroyed
// at the end of the frame.
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class PrefabSpawner : public engine::Component {
public:
    engine::Ref<engine::GameObject> mPrefab;  // the template copied ("@Path"); none copies nothing

    void Awake() override;
};
