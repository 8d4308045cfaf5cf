#pragma once
// ChildCycler: shows one direct child of its object at a time and steps through them, wrapping
// at both ends (editor-bound buttons call NextChild and PrevChild).
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Transform;
}

class ChildCycler : public engine::Component {
public:
    int initiallyActive = 0;                               // index of the child shown when enabled
    std::vector<engine::Ref<engine::Transform>> children;  // kept in the scene data; nothing reads it
    engine::Ref<engine::Transform> cur;                    // the child shown now (none before enabling)

    // Hides the current child and shows the next sibling (the first after the last).
    void NextChild();
    // Hides the current child and shows the previous sibling (the last before the first).
    void PrevChild();

    // Hides every child and shows the one at initiallyActive (none, logged, for a bad index).
    void OnEnable() override;

private:
    void Step(int direction);
};
