#pragma once
// ContentSizeFitter: sizes its own rect to its layout sizes (a label's preferred text size, a
// layout group's row), per axis. It applies in LateUpdate (early, before layout groups below
// place their children) and on a rebuild.
//
// LayoutRebuilder::ForceRebuildLayoutImmediate(rect) applies every fitter and layout group in the
// subtree, top-down (an object's fitter, then its group, then its children), first for widths over
// the whole subtree, then for heights. RebuildAll does it for
// every canvas of the loaded scenes; the UI driver runs it before each action.
#include "engine/core/Component.hpp"

namespace engine {

class RectTransform;

class ContentSizeFitter final : public Component {
public:
    static constexpr int ExecutionOrder = -1100;  // before layout groups

    // How an axis is sized.
    enum class FitMode {
        Unconstrained = 0,  // left alone
        MinSize = 1,        // the min size
        PreferredSize = 2,  // the preferred size
    };
    FitMode horizontalFit = FitMode::Unconstrained;  // width
    FitMode verticalFit = FitMode::Unconstrained;    // height

    // Sizes the rect now, both axes or one (0 = width, 1 = height).
    void SetLayout();
    void SetLayoutAxis(int axis);
    void LateUpdate() override { SetLayout(); }
};

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    static void RebuildAll();
};

}  // namespace engine
