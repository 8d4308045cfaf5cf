#pragma once
// Horizontal and vertical layout groups: place the object's active children (those not ignoring
// layout) in a row or a column inside the padding, spacing apart, in sibling order.
//
// Along the row, each child gets a size between its min and preferred sizes (lerped by how much
// of the difference fits), plus a share of any space left over by its flexible size; with
// childForceExpand every child counts as at least 1 flexible. When nothing is flexible the row is
// placed by childAlignment. Across the row, each child takes the inner size clamped to its min and
// (unless flexible) preferred size, placed by childAlignment. With childControl off on an axis, the
// child keeps its own size on it (and is aligned inside its cell). Children are anchored to the
// top-left corner. The group reports the row's sizes as its own layout sizes.
//
// Layouts apply in the group's LateUpdate (early in that phase) and whenever
// LayoutRebuilder::ForceRebuildLayoutImmediate runs over them. A rebuild settles every width of the
// subtree before any height (wrapped text needs its width to know its height); the per-frame pass
// goes group by group and may take a second frame to settle such nesting.
#include "engine/ui/LayoutElement.hpp"

namespace engine {

class RectTransform;

// Padding of a layout group, canvas units.
struct RectOffset {
    int left = 0;    // inside the left edge
    int right = 0;   // inside the right edge
    int top = 0;     // inside the top edge
    int bottom = 0;  // inside the bottom edge
};

// Where content sits inside a larger space.
enum class TextAnchor {
    UpperLeft = 0,     // top, left
    UpperCenter = 1,   // top, centred
    UpperRight = 2,    // top, right
    MiddleLeft = 3,    // centred vertically, left
    MiddleCenter = 4,  // centred both ways
    MiddleRight = 5,   // centred vertically, right
    LowerLeft = 6,     // bottom, left
    LowerCenter = 7,   // bottom, centred
    LowerRight = 8,    // bottom, right
};

class HorizontalOrVerticalLayoutGroup : public Component, public ILayoutElement {
public:
    static constexpr int ExecutionOrder = -1000;  // lays out before other LateUpdate work

    RectOffset padding;                                 // inner margins
    float spacing = 0;                                  // gap between children, canvas units
    TextAnchor childAlignment = TextAnchor::UpperLeft;  // placement of the children
    bool childControlWidth = true;                      // the group sets the children's widths
    bool childControlHeight = true;                     // the group sets the children's heights
    bool childForceExpandWidth = true;                  // children share spare width
    bool childForceExpandHeight = true;                 // children share spare height
    bool reverseArrangement = false;                    // last child first

    // Places the children now, along x then y; or along one axis (0 = x, 1 = y).
    void SetLayout();
    void SetLayoutAxis(int axis);

    float GetMinWidth() const override { return Total(0, 0); }
    float GetPreferredWidth() const override { return Total(0, 1); }
    float GetFlexibleWidth() const override { return Total(0, 2); }
    float GetMinHeight() const override { return Total(1, 0); }
    float GetPreferredHeight() const override { return Total(1, 1); }
    float GetFlexibleHeight() const override { return Total(1, 2); }

    void LateUpdate() override { SetLayout(); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : mVertical(vertical) {}

private:
    std::vector<RectTransform*> Children() const;
    void ChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;
    // kind 0 min, 1 preferred, 2 flexible, of the whole group along axis.
    float Total(int axis, int kind) const;
    float StartOffset(int axis, float requiredWithoutPadding) const;
    void SetAlongAxis(int axis);

    bool mVertical;  // children in a column (else a row)
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
