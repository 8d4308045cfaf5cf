#pragma once
// EditorGizmos: the record of what components draw for the people building scenes (shapes and
// notes in the scene view). There is no editor window here: DrawScene asks every drawing component
// of the live scenes to draw, and the shapes are kept for a tool or a test to read.
#include <string>
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class GameObject;
}

namespace Zenn {

// One recorded shape, in world space.
struct GizmoShape {
    enum class Kind {
        Ray = 0,         // a line from `center` along `size` (its full length)
        Sphere = 1,      // a filled sphere of `radius` around `center`
        WireSphere = 2,  // an outlined sphere of `radius` around `center`
        Cube = 3,        // a filled box of extents `size` (full widths) around `center`
        WireCube = 4,    // an outlined box of extents `size` around `center`
        Label = 5,       // the note `text` at `center`
    };
    Kind kind = Kind::Ray;   // what is drawn
    engine::Vector3 center;  // origin of a ray, centre of a sphere or box, place of a note (metres)
    engine::Vector3 size;    // ray direction and length, or box extents (metres)
    float radius = 0;        // sphere radius, metres
    engine::Color color;     // colour with alpha
    std::string text;        // note text (Label only)
};

// A component that draws in the scene view; `selected` is true for the object picked there.
class IGizmoDrawer {
public:
    virtual ~IGizmoDrawer() = default;
    virtual void DrawGizmos(bool selected) = 0;
};

class EditorGizmos {
public:
    static void DrawRay(const engine::Vector3& from, const engine::Vector3& direction,
                        const engine::Color& color);
    static void DrawSphere(const engine::Vector3& center, float radius, const engine::Color& color);
    static void DrawWireSphere(const engine::Vector3& center, float radius, const engine::Color& color);
    static void DrawCube(const engine::Vector3& center, const engine::Vector3& size,
                         const engine::Color& color);
    static void DrawWireCube(const engine::Vector3& center, const engine::Vector3& size,
                             const engine::Color& color);
    static void DrawLabel(const engine::Vector3& at, std::string text, const engine::Color& color);

    // Clears the record, then lets every enabled drawing component on an active object of the live
    // scenes draw (scene query order); those on `selected` draw as selected.
    static void DrawScene(const engine::GameObject* selected = nullptr);
    // What was drawn since the last DrawScene or Clear.
    static const std::vector<GizmoShape>& Shapes();
    static void Clear();
};

}  // namespace Zenn
