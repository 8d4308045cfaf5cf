/*
 * Collects gizmo shapes in one process-wide list that tools read back through Shapes. DrawScene
 * empties the list, walks the loaded scenes and calls DrawGizmos on each eligible component; those
 * calls come back through the Draw functions, which append to the list. The Draw functions also
 * work outside DrawScene, and their shapes then stay until the next clear.
 */
#include "framework/devtools/EditorGizmos.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"

namespace Zenn {

namespace {
// The function-local static is built on first use, so drawing doesn't depend on the initialisation
// order of other files.
std::vector<GizmoShape>& Record() {
    static std::vector<GizmoShape> shapes;  // drawn since the last clear
    return shapes;
}
void Add(GizmoShape::Kind kind, const engine::Vector3& center, const engine::Vector3& size, float radius,
         const engine::Color& color, std::string text = {}) {
    Record().push_back({kind, center, size, radius, color, std::move(text)});
}
}  // namespace

void EditorGizmos::DrawRay(const engine::Vector3& from, const engine::Vector3& direction,
                           const engine::Color& color) {
    // The direction travels in the size field and its length is the ray's length, so it must not
    // be normalised here.
    Add(GizmoShape::Kind::Ray, from, direction, 0, color);
}
void EditorGizmos::DrawSphere(const engine::Vector3& center, float radius, const engine::Color& color) {
    Add(GizmoShape::Kind::Sphere, center, {}, radius, color);
}
void EditorGizmos::DrawWireSphere(const engine::Vector3& center, float radius, const engine::Color& color) {
    Add(GizmoShape::Kind::WireSphere, center, {}, radius, color);
}
void EditorGizmos::DrawCube(const engine::Vector3& center, const engine::Vector3& size,
                            const engine::Color& color) {
    Add(GizmoShape::Kind::Cube, center, size, 0, color);
}
void EditorGizmos::DrawWireCube(const engine::Vector3& center, const engine::Vector3& size,
                                const engine::Color& color) {
    Add(GizmoShape::Kind::WireCube, center, size, 0, color);
}
void EditorGizmos::DrawLabel(const engine::Vector3& at, std::string text, const engine::Color& color) {
    Add(GizmoShape::Kind::Label, at, {}, 0, color, std::move(text));
}

void EditorGizmos::DrawScene(const engine::GameObject* selected) {
    // Clearing comes before the runtime check, so without a runtime the record ends up empty
    // instead of keeping old shapes.
    Clear();
    engine::Runtime* rt = engine::Runtime::Current();
    if (!rt) return;
    for (engine::Scene* scene : rt->GetScenes()) {
        // Template stores hold objects that are not part of the live scene, so their gizmos are
        // left out.
        if (!scene->IsLoaded() || scene->IsTemplateStore()) continue;
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            root->VisitHierarchy(
                [selected](engine::GameObject* go) {
                    for (const auto& c : go->Components()) {
                        if (c->IsDestroying() || !c->GetEnabled()) continue;
                        // IGizmoDrawer is not a Component, so the drawing interface has to be
                        // queried on each one; components without it are skipped.
                        if (auto* drawer = engine::detail::ComponentAs<IGizmoDrawer>(c.get()))
                            drawer->DrawGizmos(go == selected);
                    }
                },
                false);
        }
    }
}

// The reference is to the live list: the next draw or clear changes it, so copy it to keep a
// snapshot.
const std::vector<GizmoShape>& EditorGizmos::Shapes() {
    return Record();
}

void EditorGizmos::Clear() {
    Record().clear();
}

}  // namespace Zenn
