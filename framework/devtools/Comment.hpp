#pragma once
// Zenn::Comment: a note left in a scene for the people building it, shown in the scene view at its
// object's position plus flagOffset.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"
#include "framework/devtools/EditorGizmos.hpp"

namespace Zenn {

class Comment : public engine::Component, public IGizmoDrawer {
public:
    std::string comment;                         // the note
    int sceneViewStyle = 0;                      // how the scene view frames it
    engine::Color textClr{0.5f, 0.7f, 0.3f, 1};  // text colour
    int fontSize = 0;                            // text size, points (0: the view's default)
    engine::Vector3 flagOffset{0, 500, 0};       // from the object to the note, world metres

    void DrawGizmos(bool selected) override;
};

}  // namespace Zenn
