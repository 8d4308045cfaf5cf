#pragma once
// Layout sizes. Anything that a layout group or a content size fitter can size answers the
// ILayoutElement questions (canvas units; a negative value means "no opinion"). Several answers
// on one object combine by priority: the highest priority that has an opinion wins, per value.
// LayoutElement is the component that sets them by hand (priority 1, above graphics' 0).
#include "engine/core/Component.hpp"

namespace engine {

class GameObject;
class RectTransform;

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float GetMinWidth() const { return -1; }
    virtual float GetPreferredWidth() const { return -1; }
    virtual float GetFlexibleWidth() const { return -1; }
    virtual float GetMinHeight() const { return -1; }
    virtual float GetPreferredHeight() const { return -1; }
    virtual float GetFlexibleHeight() const { return -1; }
    virtual int GetLayoutPriority() const { return 0; }
    // Whether layout groups skip this object entirely (LayoutElement::ignoreLayout).
    virtual bool IgnoreLayout() const { return false; }
};

class LayoutElement final : public Component, public ILayoutElement {
public:
    bool ignoreLayout = false;   // layout groups leave this object alone
    float minWidth = -1;         // canvas units; negative: no opinion
    float minHeight = -1;        // canvas units; negative: no opinion
    float preferredWidth = -1;   // canvas units; negative: no opinion
    float preferredHeight = -1;  // canvas units; negative: no opinion
    float flexibleWidth = -1;    // share of spare width (relative weight); negative: no opinion
    float flexibleHeight = -1;   // share of spare height (relative weight); negative: no opinion
    int layoutPriority = 1;      // wins over answers of a lower priority

    float GetMinWidth() const override { return minWidth; }
    float GetPreferredWidth() const override { return preferredWidth; }
    float GetFlexibleWidth() const override { return flexibleWidth; }
    float GetMinHeight() const override { return minHeight; }
    float GetPreferredHeight() const override { return preferredHeight; }
    float GetFlexibleHeight() const override { return flexibleHeight; }
    int GetLayoutPriority() const override { return layoutPriority; }
    bool IgnoreLayout() const override { return ignoreLayout; }
};

// Reads the combined layout sizes of an object (enabled components only; an object with no
// opinion reads 0). Preferred sizes are never below the min size.
class LayoutUtility {
public:
    // axis 0 = width, 1 = height.
    static float GetMinSize(const GameObject* go, int axis);
    static float GetPreferredSize(const GameObject* go, int axis);
    static float GetFlexibleSize(const GameObject* go, int axis);
    static bool IsIgnored(const GameObject* go);
};

}  // namespace engine
