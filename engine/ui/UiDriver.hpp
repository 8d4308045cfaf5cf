#pragma once
// UiDriver: works the UI as a person would, for tests and headless runs. Nodes are found by path
// of object names ("Canvas/Panel/Button": from a scene root, else from the first object anywhere
// whose name is the first segment and under which the rest resolves; a leading "/" allows roots
// only). Inactive objects are found too, so that they can be refused by name.
//
// Actions on a node aim at the centre of its rect and go through the event system as pointer
// events, with a frame of the runtime (frameSeconds, unscaled) after each pointer event, so
// per-frame work (scroll inertia, transitions) runs between them. Before each action the layouts
// of every canvas are rebuilt. An action is refused (false, with the reason) when:
//   - there is no such node, no event system, or the node has no rect transform;
//   - the node is inactive in the hierarchy;
//   - the node's control (a Selectable on it) is disabled or not interactable (its own flag or a
//     canvas group above);
//   - the topmost raycast target at its centre is neither the node nor inside it: covered by
//     another target, or nothing there takes pointers (raycastTarget off, a group that lets
//     raycasts through, outside the screen).
// Point actions (TapAt, DragPoints) send pointer events to screen points with no checks.
#include <string>
#include <string_view>

#include "engine/math/Vector2.hpp"

namespace engine {

class GameObject;
class Runtime;

// The outcome of a driver action.
struct UiResult {
    bool ok = true;      // the action was carried out
    std::string reason;  // why it was refused (empty when ok)
    explicit operator bool() const { return ok; }
};

class UiDriver {
public:
    // With a null runtime no frames run between pointer events.
    explicit UiDriver(Runtime* runtime, float frameSeconds = 1.0f / 60.0f)
        : mRuntime(runtime), mFrame(frameSeconds) {}

    int pointerId = 0;  // finger id the driver's pointer uses

    // The node at a path, active or not; null when there is none.
    static GameObject* Find(std::string_view path);
    // The screen point at the centre of a node's rect (zero when it has none).
    static Vector2 Centre(const GameObject* node);

    // Whether an action on the node would be carried out (the refusal rules above).
    UiResult CanTouch(std::string_view path) const;
    // Down and up at the centre (a click).
    UiResult Tap(std::string_view path);
    // Down at the centre and held; Release lifts it (where it is now, or moved to a node's centre).
    UiResult Press(std::string_view path);
    UiResult Release();
    // Down at the centre, `steps` moves to centre + delta (pixels), up there.
    UiResult Drag(std::string_view path, Vector2 delta, int steps = 10);
    // A quick drag (three moves), which leaves a scroll view its velocity.
    UiResult Swipe(std::string_view path, Vector2 delta) { return Drag(path, delta, 3); }
    // Taps the node (an input field starts editing), then types the text ("\b" a backspace); with
    // submit a "\n" ends the editing.
    UiResult Type(std::string_view path, const std::string& text, bool submit = false);
    // Unchecked pointer work at screen points.
    UiResult TapAt(Vector2 point);
    UiResult DragPoints(Vector2 from, Vector2 to, int steps = 10);
    // Runs frames of the runtime.
    void Wait(int frames = 1);

    // Queries (empty, 0 or false when the node is missing).
    // The text of the node's TextLabel (or its input field's text), else of the first label below.
    static std::string GetText(std::string_view path);
    // The same without tags.
    static std::string GetParsedText(std::string_view path);
    // Active in the hierarchy, canvas-group alpha above 0, and the node's graphic (if any) drawn
    // with an alpha above 0 and enabled.
    static bool IsVisible(std::string_view path);
    static bool IsActive(std::string_view path);
    static bool IsInteractable(std::string_view path);
    static float GetFillAmount(std::string_view path);
    static std::string GetSpriteName(std::string_view path);

private:
    UiResult Checked(std::string_view path, GameObject*& node, Vector2& centre) const;
    void Frame();

    Runtime* mRuntime;      // stepped between pointer events; may be null
    float mFrame;           // seconds per frame
    bool mHolding = false;  // the driver's pointer is down
    Vector2 mPosition;      // the driver's pointer, screen pixels
};

}  // namespace engine
