#pragma once
// Canvas: the root of a UI tree (or a nested sub-canvas). It fixes how the tree meets the screen
// (render mode), where it sorts among the other canvases (sorting order) and how many pixels one
// canvas unit is (scale factor, from a CanvasScaler on the same object when there is one).
//
// Screen-space canvases (overlay and camera) cover the whole screen: their root rect is the
// screen size divided by the scale factor, and their world coordinates are screen pixels. A
// screen-space-camera canvas lies on a plane facing its camera and filling its view, so a screen
// point maps onto it exactly as onto an overlay; its camera only matters for sorting and drawing.
// A world-space canvas is placed by its Transform; screen points reach it through a camera ray
// (its worldCamera, else the main camera).
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Ray.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {

class Camera;
class RectTransform;

// How a canvas meets the screen.
enum class RenderMode {
    ScreenSpaceOverlay = 0,  // on top of everything, in screen pixels
    ScreenSpaceCamera = 1,   // on a plane in front of worldCamera, filling its view
    WorldSpace = 2,          // an object in the world, placed by its Transform
};

class Canvas final : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;  // how the tree meets the screen
    int sortingOrder = 0;          // higher sorts (draws and receives pointers) above lower
    bool overrideSorting = false;  // a nested canvas with this sorts by its own order, else by its root's
    Ref<Camera> worldCamera;       // camera of a camera-space or world-space canvas (none: the main camera)
    float scaleFactor = 1.0f;      // pixels per canvas unit when no CanvasScaler sets it

    // The scale factor in force: the CanvasScaler's on a root canvas that has one, else
    // scaleFactor (a nested canvas uses its root's).
    float GetScaleFactor() const;
    // No enabled Canvas above this one.
    bool IsRootCanvas() const;
    Canvas* GetRootCanvas() const;
    // The order it sorts by: its own for a root canvas or an overriding nested one, else its root's.
    int GetEffectiveSortingOrder() const;
    // The camera that casts screen points onto a world-space canvas: worldCamera, else the main
    // camera; null for a screen-space canvas.
    const Camera* GetEventCamera() const;
    RectTransform* GetRectTransform() const;
};

// Sets the scale factor of a root canvas from the screen size against a reference resolution.
class CanvasScaler final : public Component {
public:
    // How the scale factor is chosen.
    enum class ScaleMode {
        ConstantPixelSize = 0,    // scaleFactor as given
        ScaleWithScreenSize = 1,  // from the screen size against referenceResolution
    };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;  // how the factor is chosen
    Vector2 referenceResolution{1280.0f, 720.0f};            // the layout's design size, pixels
    // 0 matches the width, 1 the height, between blends them logarithmically.
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // the factor in ConstantPixelSize mode

    // The factor for the current screen: 2^lerp(log2(w / refW), log2(h / refH), match).
    float ComputeScaleFactor() const;
};

// The ray along which a screen point meets a rect transform's canvas: straight along +z from
// z = -10000 for screen-space canvases (and for rects outside any canvas), the given camera's (else
// the canvas's event camera's) ray for a world-space canvas. False when a world-space canvas has no
// camera at all.
bool ScreenPointRay(const RectTransform* rect, Vector2 screenPoint, const Camera* camera, Ray& ray);

}  // namespace engine
