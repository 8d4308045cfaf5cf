/*
 * Computes the sizes a row or column of children needs and writes the children's anchors, sizes
 * and positions to match. Children picks who takes part, ChildSizes reads one child's sizes, and
 * Total adds them up, both for the group's own layout answers and for SetAlongAxis, which hands
 * out the space. Since a nested group answers through Total as well, a size query recurses down
 * through nested groups. SetLayoutAxis handles one axis and then syncs the subtree; SetLayout runs
 * x before y.
 */
#include "engine/ui/LayoutGroup.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/RectTransform.hpp"

ENGINE_REGISTER_TYPE_AS(engine::RectOffset, "RectOffset", __COUNTER__) {
    type.ENGINE_FIELD(left);
    type.ENGINE_FIELD(right);
    type.ENGINE_FIELD(top);
    type.ENGINE_FIELD(bottom);
}

ENGINE_REGISTER_TYPE_AS(engine::HorizontalOrVerticalLayoutGroup, "HorizontalOrVerticalLayoutGroup",
                        __COUNTER__) {
    type.ENGINE_FIELD(padding);
    type.ENGINE_FIELD(spacing);
    type.ENGINE_FIELD(childAlignment);
    type.ENGINE_FIELD(childControlWidth);
    type.ENGINE_FIELD(childControlHeight);
    type.ENGINE_FIELD(childForceExpandWidth);
    type.ENGINE_FIELD(childForceExpandHeight);
    type.ENGINE_FIELD(reverseArrangement);
}

ENGINE_REGISTER_TYPE_AS(engine::HorizontalLayoutGroup, "HorizontalLayoutGroup", __COUNTER__) {
    type.Base<engine::HorizontalOrVerticalLayoutGroup>();
}

ENGINE_REGISTER_TYPE_AS(engine::VerticalLayoutGroup, "VerticalLayoutGroup", __COUNTER__) {
    type.Base<engine::HorizontalOrVerticalLayoutGroup>();
}

namespace engine {

std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    GameObject* go = GetGameObject();
    if (!go) return out;
    for (size_t i = 0; i < go->ChildCount(); ++i) {
        GameObject* child = go->GetChild(i);
        // Skipped children take no cell and no spacing, and keep the rect values they have.
        if (!child->ActiveInHierarchy() || LayoutUtility::IsIgnored(child)) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
    }
    if (reverseArrangement) std::reverse(out.begin(), out.end());
    return out;
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (!control) {
        // A child the group does not size reports its current size as both min and preferred, so
        // its cell never shrinks below it.
        min = child->sizeDelta[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child->GetGameObject(), axis);
        preferred = LayoutUtility::GetPreferredSize(child->GetGameObject(), axis);
        flexible = LayoutUtility::GetFlexibleSize(child->GetGameObject(), axis);
    }
    // This applies to uncontrolled children too: their cell grows while they keep their own size
    // inside it.
    if (expand) flexible = std::max(flexible, 1.0f);
}

float HorizontalOrVerticalLayoutGroup::Total(int axis, int kind) const {
    const float pad = axis == 0 ? static_cast<float>(padding.left + padding.right)
                                : static_cast<float>(padding.top + padding.bottom);
    const bool alongMain = (axis == 1) == mVertical;
    float total = 0, flexible = 0;
    const auto children = Children();
    for (RectTransform* child : children) {
        float mn = 0, pref = 0, flex = 0;
        ChildSizes(child, axis, mn, pref, flex);
        pref = std::max(pref, mn);
        const float v = kind == 0 ? mn : pref;
        // Sizes add up along the main axis; across it the largest child decides. A row with mins
        // 50 and 30, spacing 10 and padding 5 + 5 has a min width of 50 + 30 + 10 + 10 = 100,
        // before any height is considered.
        if (alongMain) {
            total += v;
            flexible += flex;
        } else {
            total = std::max(total, v);
            flexible = std::max(flexible, flex);
        }
    }
    if (alongMain && children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
    // Flexible is a weight, not a length, so spacing and padding stay out of it.
    if (kind == 2) return flexible;
    return total + pad;
}

float HorizontalOrVerticalLayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    const RectTransform* rt = GetComponent<RectTransform>();
    const float available = rt ? rt->GetRect().size()[axis] : 0;
    const float pad = axis == 0 ? static_cast<float>(padding.left + padding.right)
                                : static_cast<float>(padding.top + padding.bottom);
    // Callers pass the size without padding because it is added here. With 200 available, padding
    // 10 + 10 and 100 required, the surplus is 80, and centring starts at 10 + 40 = 50.
    const float surplus = available - (requiredWithoutPadding + pad);
    const int a = static_cast<int>(childAlignment);
    // TextAnchor counts row by row in threes, so the remainder gives the column and the quotient
    // the row. MiddleRight is 5: 5 % 3 = 2 gives 1.0 across, 5 / 3 = 1 gives 0.5 down. Renumbering
    // the enum would break this.
    const float alignment = axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
    return (axis == 0 ? static_cast<float>(padding.left) : static_cast<float>(padding.top)) +
           surplus * alignment;
}

namespace {
// Places a child along an axis at pos (from the left or the top edge), with a size when given.
void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, bool setSize) {
    // Both anchors go to the same point, so the anchor span is zero and sizeDelta is the child's
    // actual size.
    child->anchorMin[axis] = axis == 0 ? 0.0f : 1.0f;
    child->anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
    if (setSize) child->sizeDelta[axis] = size;
    const float s = child->sizeDelta[axis];
    // The position is that of the pivot, and y points up while pos counts down from the top. With
    // pos 10, size 40 and a centred pivot, x becomes 30 and y becomes -30.
    child->anchoredPosition[axis] = axis == 0 ? pos + s * child->pivot.x : -pos - s * (1 - child->pivot.y);
}
}  // namespace

void HorizontalOrVerticalLayoutGroup::SetAlongAxis(int axis) {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const float size = rt->GetRect().size()[axis];
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool alongMain = (axis == 1) == mVertical;
    const int a = static_cast<int>(childAlignment);
    const float alignment = axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
    const float pad = axis == 0 ? static_cast<float>(padding.left + padding.right)
                                : static_cast<float>(padding.top + padding.bottom);
    const auto children = Children();
    if (!alongMain) {
        const float inner = size - pad;
        for (RectTransform* child : children) {
            float mn = 0, pref = 0, flex = 0;
            ChildSizes(child, axis, mn, pref, flex);
            // With size 200 and padding 20 the inner size is 180. A child with min 50 and
            // preferred 120 gets 120, or 180 when it is flexible. A min above the inner size wins
            // and the child overflows.
            const float required = Mathf::Clamp(inner, mn, flex > 0 ? size : std::max(pref, mn));
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required, true);
            } else {
                const float inCell = (required - child->sizeDelta[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + inCell, 0, false);
            }
        }
        return;
    }
    // The min and preferred totals already contain padding and spacing, so they compare directly
    // with the group's full size.
    const float totalMin = Total(axis, 0), totalPref = Total(axis, 1), totalFlex = Total(axis, 2);
    float pos = axis == 0 ? static_cast<float>(padding.left) : static_cast<float>(padding.top);
    float flexMultiplier = 0;
    const float surplus = size - totalPref;
    if (surplus > 0) {
        if (totalFlex == 0) {
            // Only a row with nothing flexible is aligned as a block; otherwise the flexible
            // children use up the surplus and it starts at the padding.
            pos = StartOffset(axis, totalPref - pad);
        } else {
            flexMultiplier = surplus / totalFlex;
        }
    }
    float lerp = 0;
    // The test avoids dividing by zero. With a total min of 100, a total preferred of 200 and a
    // size of 150, lerp is 0.5, so a child with min 20 and preferred 60 gets 40. Below the total
    // min, lerp stays 0 and the children run over the edge.
    if (totalMin != totalPref) lerp = Mathf::Clamp01((size - totalMin) / (totalPref - totalMin));
    for (RectTransform* child : children) {
        float mn = 0, pref = 0, flex = 0;
        ChildSizes(child, axis, mn, pref, flex);
        float childSize = Mathf::Lerp(mn, std::max(pref, mn), lerp) + flex * flexMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize, true);
        } else {
            const float inCell = (childSize - child->sizeDelta[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + inCell, 0, false);
        }
        // Advances by the cell, not by the child's own size, so uncontrolled children stay in step
        // with the totals.
        pos += childSize + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    // Widths are written first so that heights that depend on them are asked for afterwards.
    SetLayoutAxis(0);
    SetLayoutAxis(1);
}

void HorizontalOrVerticalLayoutGroup::SetLayoutAxis(int axis) {
    if (!IsActiveAndEnabled()) return;
    SetAlongAxis(axis);
    // SetAlongAxis writes only rect values; this carries them into the Transforms below.
    if (auto* rt = GetComponent<RectTransform>()) rt->SyncSubtree();
}

}  // namespace engine
