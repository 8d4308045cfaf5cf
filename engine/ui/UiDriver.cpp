/*
 * Resolves object paths to nodes and plays pointer actions on them through the current
 * EventSystem, running a runtime frame after each pointer event. Node actions first pass through
 * Checked, which settles the layout, finds the node and raycasts at its centre. Tap is Press
 * followed by Release, Type starts with a Tap, and Drag hands its checked centre to DragPoints.
 * mHolding and mPosition carry a held pointer from Press to Release, and a new action lifts a held
 * pointer before its own pointer down. The queries only look a node up and read it, without
 * rebuilding layouts.
 */
#include "engine/ui/UiDriver.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/TextLabel.hpp"

namespace engine {

namespace {

// Empty segments are dropped, so "/Canvas//Panel/" gives Canvas and Panel, and "/" gives nothing.
// The pieces are views into the path, so the caller's characters must outlive them.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (end > start) out.push_back(path.substr(start, end - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return out;
}

// Takes the first child with a matching name at each level and never backtracks: of two siblings
// named Panel only the first is searched. When no parts are left, go itself is the answer.
GameObject* Below(GameObject* go, const std::vector<std::string_view>& parts, size_t from) {
    for (size_t i = from; go && i < parts.size(); ++i) {
        GameObject* next = nullptr;
        for (size_t c = 0; c < go->ChildCount() && !next; ++c)
            if (go->GetChild(c)->GetName() == parts[i]) next = go->GetChild(c);
        go = next;
    }
    return go;
}

// Without a current runtime the list is empty, so every path lookup fails.
std::vector<GameObject*> Roots() {
    std::vector<GameObject*> out;
    if (Runtime* runtime = Runtime::Current())
        for (Scene* scene : runtime->GetScenes())
            if (!scene->IsTemplateStore() && scene->IsLoaded())
                for (GameObject* root : scene->GetRootGameObjects())
                    out.push_back(root);
    return out;
}

std::string PathOf(const GameObject* go) {
    return go ? go->GetPath() : std::string("nothing");
}

UiResult Refuse(std::string reason) {
    return UiResult{false, std::move(reason)};
}

TextLabel* LabelOf(GameObject* node) {
    if (!node) return nullptr;
    if (auto* l = node->GetComponent<TextLabel>()) return l;
    return node->GetComponentInChildren<TextLabel>(true);
}

}  // namespace

GameObject* UiDriver::Find(std::string_view path) {
    const bool rootsOnly = !path.empty() && path.front() == '/';
    const auto parts = Split(path);
    if (parts.empty()) return nullptr;
    const auto roots = Roots();
    // Roots that share a name are tried in turn until the remaining segments resolve under one of
    // them.
    for (GameObject* root : roots)
        if (root->GetName() == parts[0])
            if (GameObject* found = Below(root, parts, 1)) return found;
    if (rootsOnly) return nullptr;
    GameObject* result = nullptr;
    for (GameObject* root : roots) {
        root->VisitHierarchy(
            [&](GameObject* go) {
                // Below gives null when the rest of the path does not resolve here, which leaves
                // result empty and lets a later object of the same name be tried.
                if (!result && go->GetName() == parts[0]) result = Below(go, parts, 1);
            },
            true);
        if (result) break;
    }
    return result;
}

Vector2 UiDriver::Centre(const GameObject* node) {
    const RectTransform* rt = node ? node->GetComponent<RectTransform>() : nullptr;
    if (!rt) return Vector2::zero();
    const auto c = rt->GetWorldCorners();
    // Corners 0 and 2 are diagonal, so their midpoint is the centre even when the rect is rotated.
    const Vector3 mid = (c[0] + c[2]) * 0.5f;
    return Vector2(mid.x, mid.y);
}

UiResult UiDriver::Checked(std::string_view path, GameObject*& node, Vector2& centre) const {
    // Must come before the centre is read and the raycast is made, since both depend on rects that
    // a pending layout change could still move.
    LayoutRebuilder::RebuildAll();
    node = Find(path);
    if (!node) return Refuse("no node '" + std::string(path) + "'");
    if (!EventSystem::current()) return Refuse("no event system");
    if (!node->ActiveInHierarchy()) return Refuse("'" + node->GetPath() + "' is inactive");
    if (!node->GetComponent<RectTransform>())
        return Refuse("'" + node->GetPath() + "' has no rect transform");
    // A node without a Selectable skips these two tests and can still be acted on.
    if (auto* s = node->GetComponent<Selectable>()) {
        if (!s->GetEnabled()) return Refuse("'" + node->GetPath() + "' has its control disabled");
        if (!s->IsInteractable()) return Refuse("'" + node->GetPath() + "' is not interactable");
    }
    centre = Centre(node);
    GameObject* hit = EventSystem::RaycastTop(centre);
    if (!hit) return Refuse("nothing at the centre of '" + node->GetPath() + "' receives pointers");
    // A hit inside the node counts as the node, for example a label lying on top of its button.
    if (hit != node && !hit->IsChildOf(node))
        return Refuse("'" + node->GetPath() + "' is covered by '" + PathOf(hit) + "'");
    return {};
}

UiResult UiDriver::CanTouch(std::string_view path) const {
    GameObject* node = nullptr;
    Vector2 centre;
    return Checked(path, node, centre);
}

void UiDriver::Frame() {
    if (mRuntime) mRuntime->Frame(mFrame);
}

void UiDriver::Wait(int frames) {
    for (int i = 0; i < frames; ++i)
        Frame();
}

UiResult UiDriver::Press(std::string_view path) {
    GameObject* node = nullptr;
    Vector2 centre;
    UiResult r = Checked(path, node, centre);
    if (!r) return r;
    // One pointer id serves all actions, so the earlier press has to end before the same pointer
    // goes down again.
    if (mHolding) Release();
    // Kept for Release, which lifts the pointer at this point even if the node has moved since.
    mPosition = centre;
    mHolding = true;
    EventSystem::current()->PointerDown(pointerId, centre);
    Frame();
    return {};
}

UiResult UiDriver::Release() {
    if (!mHolding) return Refuse("the pointer is not down");
    // The hold ends even when the event system has gone since the press and no pointer up can be
    // sent.
    mHolding = false;
    if (EventSystem* es = EventSystem::current()) es->PointerUp(pointerId, mPosition);
    Frame();
    return {};
}

UiResult UiDriver::Tap(std::string_view path) {
    UiResult r = Press(path);
    // A refused press sent nothing, so there is nothing to release.
    if (!r) return r;
    return Release();
}

UiResult UiDriver::Drag(std::string_view path, Vector2 delta, int steps) {
    GameObject* node = nullptr;
    Vector2 centre;
    UiResult r = Checked(path, node, centre);
    if (!r) return r;
    return DragPoints(centre, centre + delta, steps);
}

UiResult UiDriver::DragPoints(Vector2 from, Vector2 to, int steps) {
    EventSystem* es = EventSystem::current();
    if (!es) return Refuse("no event system");
    LayoutRebuilder::RebuildAll();
    if (mHolding) Release();
    // At least one move is sent, which also keeps the division below away from zero.
    steps = std::max(steps, 1);
    es->PointerDown(pointerId, from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
        // Counting from 1 skips the starting point and lands the last move on the target: 4 steps
        // from x 0 to 100 move to 25, 50, 75 and 100.
        mPosition = Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps));
        // Looked up again each time because the frame just run may have removed or replaced the
        // event system.
        if (EventSystem* cur = EventSystem::current()) cur->PointerMove(pointerId, mPosition);
        Frame();
    }
    if (EventSystem* cur = EventSystem::current()) cur->PointerUp(pointerId, to);
    Frame();
    return {};
}

UiResult UiDriver::TapAt(Vector2 point) {
    EventSystem* es = EventSystem::current();
    if (!es) return Refuse("no event system");
    LayoutRebuilder::RebuildAll();
    if (mHolding) Release();
    es->PointerDown(pointerId, point);
    Frame();
    if (EventSystem* cur = EventSystem::current()) cur->PointerUp(pointerId, point);
    Frame();
    return {};
}

UiResult UiDriver::Type(std::string_view path, const std::string& text, bool submit) {
    UiResult r = Tap(path);
    if (!r) return r;
    EventSystem* es = EventSystem::current();
    // The tap has already been played when this refusal is returned, so its effects on the UI
    // remain.
    if (!es || !es->SendText(text)) return Refuse("'" + std::string(path) + "' takes no typing");
    if (submit) es->SendText("\n");
    Frame();
    return {};
}

// An input field on the node itself wins over any label, and a label on the node wins over those
// below it.
std::string UiDriver::GetText(std::string_view path) {
    GameObject* node = Find(path);
    if (!node) return {};
    if (auto* field = node->GetComponent<InputField>()) return field->GetText();
    TextLabel* label = LabelOf(node);
    return label ? label->text : std::string();
}

std::string UiDriver::GetParsedText(std::string_view path) {
    TextLabel* label = LabelOf(Find(path));
    return label ? label->GetParsedText() : std::string();
}

bool UiDriver::IsActive(std::string_view path) {
    GameObject* node = Find(path);
    return node && node->ActiveInHierarchy();
}

// Looks at the node's own graphic only: a node without one counts as visible on activity and group
// alpha alone, and being covered or off screen is not considered.
bool UiDriver::IsVisible(std::string_view path) {
    GameObject* node = Find(path);
    if (!node || !node->ActiveInHierarchy()) return false;
    if (CanvasGroup::EffectOn(node).alpha <= 0) return false;
    if (auto* g = node->GetComponent<Graphic>()) return g->GetEnabled() && g->GetDrawColor().a > 0;
    return true;
}

bool UiDriver::IsInteractable(std::string_view path) {
    GameObject* node = Find(path);
    auto* s = node ? node->GetComponent<Selectable>() : nullptr;
    // A found control implies a found node, so testing s first also guards the use of node.
    return s && node->ActiveInHierarchy() && s->GetEnabled() && s->IsInteractable();
}

// A result of 0 can mean an empty fill as well as a missing node or image.
float UiDriver::GetFillAmount(std::string_view path) {
    GameObject* node = Find(path);
    auto* image = node ? node->GetComponent<Image>() : nullptr;
    return image ? image->fillAmount : 0.0f;
}

std::string UiDriver::GetSpriteName(std::string_view path) {
    GameObject* node = Find(path);
    auto* image = node ? node->GetComponent<Image>() : nullptr;
    return image ? image->GetSpriteName() : std::string();
}

}  // namespace engine
