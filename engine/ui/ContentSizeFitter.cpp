/*
 * Sizes rects to their content and drives layout over whole subtrees. A fitter asks LayoutUtility
 * for its object's min or preferred size and writes it to the RectTransform, one axis at a time.
 * LayoutRebuilder calls the same per-axis methods on fitters and layout groups, so an immediate
 * rebuild and the LateUpdate pass share their code.
 */
#include "engine/ui/ContentSizeFitter.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"

ENGINE_REGISTER_TYPE_AS(engine::ContentSizeFitter, "ContentSizeFitter", __COUNTER__) {
    type.ENGINE_FIELD(horizontalFit);
    type.ENGINE_FIELD(verticalFit);
}

namespace engine {

void ContentSizeFitter::SetLayout() {
    // Width goes first, so that a height which depends on it, as with wrapped text, is measured
    // against the new width.
    SetLayoutAxis(0);
    SetLayoutAxis(1);
}

void ContentSizeFitter::SetLayoutAxis(int axis) {
    // RebuildNode calls this without looking at the enabled switch, so the test has to be here.
    if (!IsActiveAndEnabled()) return;
    RectTransform* rt = GetComponent<RectTransform>();
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (!rt || mode == FitMode::Unconstrained) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(GetGameObject(), axis)
                                                : LayoutUtility::GetPreferredSize(GetGameObject(), axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  size);
}

namespace {
void RebuildNode(GameObject* go, int axis) {
    if (!go->ActiveInHierarchy()) return;
    // The object's own size must be settled before its groups divide it among the children, and
    // the children are visited only after that. An inactive object ends the descent for its whole
    // subtree.
    if (auto* fitter = go->GetComponent<ContentSizeFitter>()) fitter->SetLayoutAxis(axis);
    for (auto* group : go->GetComponents<HorizontalOrVerticalLayoutGroup>())
        group->SetLayoutAxis(axis);
    for (size_t i = 0; i < go->ChildCount(); ++i)
        RebuildNode(go->GetChild(i), axis);
}

void Rebuild(GameObject* go) {
    // Widths are finished for the entire subtree before the first height is computed.
    RebuildNode(go, 0);
    RebuildNode(go, 1);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (rect && rect->GetGameObject()) Rebuild(rect->GetGameObject());
}

void LayoutRebuilder::RebuildAll() {
    Runtime* runtime = Runtime::Current();
    if (!runtime) return;
    for (Scene* scene : runtime->GetScenes()) {
        if (scene->IsTemplateStore() || !scene->IsLoaded()) continue;
        for (GameObject* root : scene->GetRootGameObjects()) {
            for (Canvas* canvas : root->GetComponentsInChildren<Canvas>()) {
                // A nested canvas is reached through its root's rebuild; taking it here as well
                // would lay out its subtree twice.
                if (!canvas->IsRootCanvas()) continue;
                Rebuild(canvas->GetGameObject());
            }
        }
    }
}

}  // namespace engine
