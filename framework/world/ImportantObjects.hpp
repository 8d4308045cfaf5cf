#pragma once
// ImportantObjects: a scene's holder of its dynamic-object parent, one per game. A second one
// destroys its whole object when created. Nothing in the game reads it; scenes may carry it.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Transform;
}

class ImportantObjects : public engine::Component {
public:
    // The first live one created; null when none (or it was destroyed).
    static ImportantObjects* Instance() { return gInstance.Get(); }
    engine::Transform* DynamicObjectRoot() const { return dynamicObjectRoot.Get(); }

    void Awake() override;
    void OnDestroy() override;

    engine::Ref<engine::Transform> dynamicObjectRoot;  // parent for spawned objects (editor)

private:
    static engine::Ref<ImportantObjects> gInstance;
};
