// The hit test: canvas sorting orders, sibling and child order inside a canvas, nested canvases
// with and without their own sorting, canvas groups that let raycasts through (and groups that
// ignore their parents), raycast targets switched off, inactive objects and rect masks.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "tests/engine/support/UiTestSupport.hpp"

namespace engine::uitest {
namespace {

// Finds which graphic a screen point reaches by building small canvases and asking the event
// system's static queries, without sending any pointer events. The tests overlap named images,
// compare the name of the topmost one, and often change an order, a group or a component and ask
// again. A null hit becomes the name "none", so a miss can be compared in the same way as a hit.
std::string TopAt(Vector2 p) {
    GameObject* hit = EventSystem::RaycastTop(p);
    return hit ? hit->GetName() : std::string("none");
}

// The middle of the 1280 x 720 screen. An image placed at offset {0, 0} under centred parents
// covers this point, so the images stacked there compete for it.
const Vector2 kCentre{640, 360};

TEST_F(UiTest, HigherSortingOrderWinsWhateverTheSceneOrder) {
    GameObject* front = MakeCanvas("Front", 5);
    GameObject* back = MakeCanvas("Back", 1);
    MakeImage(front, "FrontImage", {0, 0}, {100, 100});
    MakeImage(back, "BackImage", {0, 0}, {100, 100});
    EXPECT_EQ(TopAt(kCentre), "FrontImage");
    // The new order must count at the very next query, since no frame runs in between.
    back->GetComponent<Canvas>()->sortingOrder = 9;
    EXPECT_EQ(TopAt(kCentre), "BackImage");
    // Equal orders: the canvas later in the scene lies above.
    front->GetComponent<Canvas>()->sortingOrder = 9;
    EXPECT_EQ(TopAt(kCentre), "BackImage");
    auto all = EventSystem::RaycastAll(kCentre);
    ASSERT_EQ(all.size(), 2u);
    // The full list runs from front to back, so the loser of the tie comes second.
    EXPECT_EQ(all[1].gameObject->GetName(), "FrontImage");
}

TEST_F(UiTest, LaterSiblingsAndChildrenLieAbove) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* a = MakeImage(canvas, "A", {0, 0}, {200, 200});
    MakeImage(a->GetGameObject(), "AChild", {0, 0}, {50, 50});
    // B covers x 650 to 750 and A covers 540 to 740. They share 700, while 560 belongs to A alone
    // and the centre misses B.
    MakeImage(canvas, "B", {60, 0}, {100, 100});
    EXPECT_EQ(TopAt(kCentre), "AChild");
    EXPECT_EQ(TopAt({700, 360}), "B");
    EXPECT_EQ(TopAt({560, 360}), "A");
    EXPECT_EQ(TopAt({100, 100}), "none");
    // Moving A after B puts A's whole subtree on top.
    a->GetTransform()->SetAsLastSibling();
    EXPECT_EQ(TopAt({700, 360}), "A");
}

TEST_F(UiTest, NestedCanvasSortsByItsOwnOrderOnlyWhenOverriding) {
    GameObject* low = MakeCanvas("Low", 0);
    GameObject* high = MakeCanvas("High", 3);
    MakeImage(high, "HighImage", {0, 0}, {100, 100});
    RectTransform* popup = MakeRect(low, "Popup", {0, 0}, {100, 100});
    auto* nested = popup->GetGameObject()->AddComponent<Canvas>();
    // Order 10 would beat High's 3, but it has no effect until overrideSorting is set.
    nested->sortingOrder = 10;
    MakeImage(popup->GetGameObject(), "PopupImage", {0, 0}, {100, 100});
    EXPECT_EQ(TopAt(kCentre), "HighImage");  // inherits order 0 from its root
    nested->overrideSorting = true;
    EXPECT_EQ(TopAt(kCentre), "PopupImage");
    nested->SetEnabled(false);  // a disabled canvas takes no part: its graphics fall to the root's order
    EXPECT_EQ(TopAt(kCentre), "HighImage");
}

TEST_F(UiTest, CanvasGroupsAndTargetsDecideWhatReceivesRaycasts) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* back = MakeImage(canvas, "Back", {0, 0}, {300, 300});
    RectTransform* panel = MakeRect(canvas, "Panel", {0, 0}, {200, 200});
    auto* group = panel->GetGameObject()->AddComponent<CanvasGroup>();
    Image* inner = MakeImage(panel->GetGameObject(), "Inner", {0, 0}, {100, 100});
    (void)back;
    struct Step {
        const char* what;
        std::function<void()> apply;
        const char* top;
    };
    // The steps build on one another: each keeps the state left by those before it, so reordering
    // or removing one changes what the later ones test.
    std::vector<Step> steps = {
        {"plain", [] {}, "Inner"},
        {"alpha 0 still blocks", [&] { group->alpha = 0; }, "Inner"},
        {"group lets raycasts through", [&] { group->blocksRaycasts = false; }, "Back"},
        {"a child group cannot undo it", [&] { inner->GetGameObject()->AddComponent<CanvasGroup>(); },
         "Back"},
        {"unless it ignores its parents",
         [&] { inner->GetGameObject()->GetComponent<CanvasGroup>()->ignoreParentGroups = true; }, "Inner"},
        {"raycast target off", [&] { inner->raycastTarget = false; }, "Back"},
        {"target on, object inactive",
         [&] {
             // The target is switched back on so that inactivity alone explains the miss.
             inner->raycastTarget = true;
             inner->GetGameObject()->SetActive(false);
         },
         "Back"},
        {"graphic disabled",
         [&] {
             inner->GetGameObject()->SetActive(true);
             inner->SetEnabled(false);
         },
         "Back"},
        {"disabled group counts for nothing",
         [&] {
             inner->SetEnabled(true);
             // With the child group following its parents again, Inner can be hit only if the
             // disabled parent group is skipped, as that group still has blocksRaycasts false.
             inner->GetGameObject()->GetComponent<CanvasGroup>()->ignoreParentGroups = false;
             group->SetEnabled(false);
         },
         "Inner"},
    };
    for (auto& s : steps) {
        s.apply();
        // The step's text is added to a failure, because every step shares this one assertion.
        EXPECT_EQ(TopAt(kCentre), s.top) << s.what;
    }
}

TEST_F(UiTest, RectMaskClipsHitsOutsideIt) {
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* view = MakeRect(canvas, "View", {0, 0}, {100, 100});
    view->GetGameObject()->AddComponent<RectMask2D>();
    MakeImage(view->GetGameObject(), "Item", {100, 0}, {200, 50});  // spans 590..790 in x
    // The view spans x 590 to 690. Both points lie on the item, but 680 is inside the mask and 720
    // is outside it.
    EXPECT_EQ(TopAt({680, 360}), "Item");
    EXPECT_EQ(TopAt({720, 360}), "none");
}

}  // namespace
}  // namespace engine::uitest
