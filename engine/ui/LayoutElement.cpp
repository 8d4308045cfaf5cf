/*
 * Answers layout size queries for a game object by asking its enabled components that implement
 * ILayoutElement and merging what they say. The size getters pick one value by axis and hand it to
 * Combined, which does the merging; IsIgnored walks the same components without looking at
 * priorities. Nothing is stored, so a query always walks the component list again.
 */
#include "engine/ui/LayoutElement.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_TYPE_AS(engine::LayoutElement, "LayoutElement", __COUNTER__) {
    type.ENGINE_FIELD(ignoreLayout);
    type.ENGINE_FIELD(minWidth);
    type.ENGINE_FIELD(minHeight);
    type.ENGINE_FIELD(preferredWidth);
    type.ENGINE_FIELD(preferredHeight);
    type.ENGINE_FIELD(flexibleWidth);
    type.ENGINE_FIELD(flexibleHeight);
    type.ENGINE_FIELD(layoutPriority);
}

namespace engine {

namespace {
// The answer of the highest priority that has one (>= 0), or 0.
template <class F>
float Combined(const GameObject* go, F&& get) {
    if (!go) return 0;
    float best = -1;
    int bestPriority = -1000000;
    for (auto& c : go->Components()) {
        auto* e = detail::ComponentAs<const ILayoutElement>(c.get());
        if (!e || !c->GetEnabled() || c->IsDestroying()) continue;
        const float v = get(*e);
        // A negative answer is dropped before its priority is read, so it cannot mask a lower one:
        // -1 at priority 1 and 80 at priority 0 give 80.
        if (v < 0) continue;
        const int p = e->GetLayoutPriority();
        if (p > bestPriority) {
            best = v;
            bestPriority = p;
        } else if (p == bestPriority) {
            // Equal priorities keep the larger answer, so component order does not matter.
            best = std::max(best, v);
        }
    }
    return best < 0 ? 0 : best;
}
}  // namespace

float LayoutUtility::GetMinSize(const GameObject* go, int axis) {
    return axis == 0 ? Combined(go, [](const ILayoutElement& e) { return e.GetMinWidth(); })
                     : Combined(go, [](const ILayoutElement& e) { return e.GetMinHeight(); });
}

float LayoutUtility::GetPreferredSize(const GameObject* go, int axis) {
    const float pref = axis == 0
                           ? Combined(go, [](const ILayoutElement& e) { return e.GetPreferredWidth(); })
                           : Combined(go, [](const ILayoutElement& e) { return e.GetPreferredHeight(); });
    // Min and preferred are combined separately and may come from different components: a min of
    // 120 with a preferred of 80 reads as 120.
    return std::max(pref, GetMinSize(go, axis));
}

float LayoutUtility::GetFlexibleSize(const GameObject* go, int axis) {
    return axis == 0 ? Combined(go, [](const ILayoutElement& e) { return e.GetFlexibleWidth(); })
                     : Combined(go, [](const ILayoutElement& e) { return e.GetFlexibleHeight(); });
}

bool LayoutUtility::IsIgnored(const GameObject* go) {
    if (!go) return true;
    for (auto& c : go->Components()) {
        auto* e = detail::ComponentAs<const ILayoutElement>(c.get());
        // One enabled component asking for it is enough, whatever its priority.
        if (e && c->GetEnabled() && e->IgnoreLayout()) return true;
    }
    return false;
}

}  // namespace engine
