// Rect layout against known values: anchors, pivots, offsets and nesting on a 1280 x 720 overlay
// canvas; the canvas scaler; moves of the Transform taken up as anchored positions; screen-point
// containment on overlay, rotated and world-space rects.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "tests/engine/support/MathTestUtil.hpp"
#include "tests/engine/support/UiTestSupport.hpp"

namespace engine::uitest {
namespace {

// Places rects by anchors, pivot, offset and size, and compares the resulting corners with known
// screen pixels. Tables of cases drive the basic layout and the canvas scale factor, while single
// tests cover nesting, edge setters, moved transforms and hit containment. Most tests change a
// field or the Transform and read the result straight away, so the getters must bring the layout
// up to date without a frame. The last test reaches a world-space rect through a camera instead of
// an overlay.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 worldMin, worldMax;  // expected bottom-left and top-right corners, screen pixels
};

class RectLayout : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayout, WorldCornersMatchKnownValues) {
    const LayoutCase& c = GetParam();
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* rt = MakeRect(canvas, "Node", c.anchoredPosition, c.sizeDelta, c.anchorMin, c.anchorMax);
    // The pivot is set after the rect is made, so the anchored position now places this new pivot
    // point and the corners shift around it.
    rt->pivot = c.pivot;
    const auto corners = rt->GetWorldCorners();
    // Corners come bottom-left, top-left, top-right, bottom-right, each built here from the two
    // expected extremes.
    EXPECT_TRUE(mathtest::Near(corners[0], Vector3(c.worldMin.x, c.worldMin.y, 0)));
    EXPECT_TRUE(mathtest::Near(corners[1], Vector3(c.worldMin.x, c.worldMax.y, 0)));
    EXPECT_TRUE(mathtest::Near(corners[2], Vector3(c.worldMax.x, c.worldMax.y, 0)));
    EXPECT_TRUE(mathtest::Near(corners[3], Vector3(c.worldMax.x, c.worldMin.y, 0)));
    const Rect r = rt->GetRect();
    EXPECT_FLOAT_EQ(r.width, c.worldMax.x - c.worldMin.x);
    EXPECT_FLOAT_EQ(r.height, c.worldMax.y - c.worldMin.y);
    // The rect is in local space with its origin at the pivot, so its left edge lies pivot.x of
    // the width to the left of zero.
    EXPECT_FLOAT_EQ(r.x, -r.width * c.pivot.x);
}

// In the centred case the pivot lands at (640 + 10, 360 + 20) = (650, 380), and half of 100 x 50
// on each side gives 600..700 by 355..405. In the stretched case sizeDelta adds to the anchored
// area: 1280 - 40 = 1240 wide and 720 - 60 = 660 tall, around (630, 350).
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    ::testing::Values(
        LayoutCase{"CentredOffset",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {10, 20},
                   {100, 50},
                   {600, 355},
                   {700, 405}},
        LayoutCase{"Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}, {10, 20}, {1250, 680}},
        LayoutCase{"TopLeftPivot", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {200, 100}, {5, 615}, {205, 715}},
        LayoutCase{"BottomBand", {0.25f, 0}, {0.75f, 0}, {0.5f, 0}, {0, 8}, {0, 40}, {320, 8}, {960, 48}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, NestedRectsFollowTheirParentAndItsChanges) {
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeRect(canvas, "Panel", {5, -5}, {200, 100}, {0, 1}, {0, 1});
    panel->pivot = {0, 1};
    // The panel spans x 5 to 205 and y 615 to 715. The badge hangs from its bottom-right corner
    // (205, 615), so the badge's own bottom-right pivot lands at (195, 625).
    RectTransform* badge = MakeRect(panel->GetGameObject(), "Badge", {-10, 10}, {50, 20}, {1, 0}, {1, 0});
    badge->pivot = {1, 0};
    auto c = badge->GetWorldCorners();
    EXPECT_TRUE(mathtest::Near(c[0], Vector3(145, 625, 0)));
    EXPECT_TRUE(mathtest::Near(c[2], Vector3(195, 645, 0)));
    // Growing the parent moves the badge with its bottom-right corner; the Transform follows too.
    panel->sizeDelta = {300, 100};
    c = badge->GetWorldCorners();
    EXPECT_TRUE(mathtest::Near(c[0], Vector3(245, 625, 0)));
    // The Transform sits at the pivot, here the badge's bottom-right corner: 305 - 10 = 295.
    EXPECT_TRUE(mathtest::Near(badge->GetTransform()->GetPosition(), Vector3(295, 625, 0)));
}

TEST_F(UiTest, OffsetsAndSizeSettersKeepTheOtherEdges) {
    GameObject* canvas = MakeCanvas("Canvas");
    // Anchors stretched over the whole canvas with zero sizeDelta: the rect starts out exactly as
    // large as its parent.
    RectTransform* rt = MakeRect(canvas, "Node", {0, 0}, {0, 0}, {0, 0}, {1, 1});
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    EXPECT_TRUE(mathtest::Near(rt->GetWorldCorners()[0], Vector3(10, 20, 0)));
    EXPECT_TRUE(mathtest::Near(rt->GetWorldCorners()[2], Vector3(1250, 680, 0)));
    // Setting the maximum must not have moved the minimum, although both are held in the same
    // position and size.
    EXPECT_EQ(rt->GetOffsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt->GetOffsetMax(), Vector2(-30, -40));
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(rt->GetRect().width, 100);
    // Between stretched anchors sizeDelta is the difference from the anchored width, so a width of
    // 100 is stored as -1180.
    EXPECT_FLOAT_EQ(rt->sizeDelta.x, 100 - 1280);
}

TEST_F(UiTest, MovingTheTransformBecomesAnAnchoredPosition) {
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* rt = MakeRect(canvas, "Node", {10, 20}, {100, 50});
    // Reading the corners first settles the layout and puts the Transform at (650, 380), so that
    // the next line counts as a move away from a known place.
    rt->GetWorldCorners();
    rt->GetTransform()->SetPosition(Vector3(700, 400, 0));
    // The minimum offset is the anchored position less sizeDelta x pivot, so adding that back
    // gives the position. The move of (50, 20) turns (10, 20) into (60, 40). This getter also runs
    // before the plain field is read below.
    EXPECT_EQ(rt->GetOffsetMin() + rt->sizeDelta * rt->pivot, Vector2(60, 40));
    EXPECT_EQ(rt->anchoredPosition, Vector2(60, 40));
    EXPECT_TRUE(mathtest::Near(rt->GetWorldCorners()[0], Vector3(650, 375, 0)));
}

// The match value blends the two ratios: 0 follows the width, 1 the height. At 1280 x 1024 these
// are 1 and 1024 / 720 = 1.4222, and halfway gives their geometric mean, 1.1926, not the average
// 1.2111.
struct ScaleCase {
    const char* name;
    int width, height;
    float match;
    float expected;
};

class ScalerCases : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScalerCases, ScaleFactorFromTheScreenAgainst1280x720) {
    const ScaleCase& c = GetParam();
    Screen::SetResolution(c.width, c.height);
    GameObject* canvas = MakeCanvas("Canvas");
    canvas->AddComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->GetScaleFactor(), c.expected, 1e-4f);
    const Rect root = canvas->GetComponent<RectTransform>()->GetRect();
    // The root is measured in canvas units, so its width is the screen's divided by the factor:
    // 1280 / 1.4222 = 900 when matching the height.
    EXPECT_NEAR(root.width, static_cast<float>(c.width) / c.expected, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScalerCases,
                         ::testing::Values(ScaleCase{"Double", 2560, 1440, 0, 2.0f},
                                           ScaleCase{"TallMatchWidth", 1280, 1024, 0, 1.0f},
                                           ScaleCase{"TallMatchHeight", 1280, 1024, 1, 1.4222222f},
                                           ScaleCase{"TallHalfway", 1280, 1024, 0.5f, 1.1925696f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, ScaledCanvasPlacesChildrenInPixels) {
    Screen::SetResolution(2560, 1440);
    GameObject* canvas = MakeCanvas("Canvas");
    canvas->AddComponent<CanvasScaler>();
    RectTransform* rt = MakeRect(canvas, "Node", {10, 20}, {100, 50});
    // At a factor of 2 the offset becomes (20, 40) and the size 200 x 100. The centre is then
    // (1300, 760), which gives corners (1200, 710) and (1400, 810).
    EXPECT_TRUE(mathtest::Near(rt->GetWorldCorners()[0], Vector3(1200, 710, 0)));
    EXPECT_TRUE(mathtest::Near(rt->GetWorldCorners()[2], Vector3(1400, 810, 0)));
    EXPECT_TRUE(rt->RectangleContainsScreenPoint({1399, 809}));
    EXPECT_FALSE(rt->RectangleContainsScreenPoint({1401, 800}));
}

TEST_F(UiTest, ContainmentIsHalfOpenAndFollowsRotation) {
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* rt = MakeRect(canvas, "Node", {10, 20}, {100, 50});
    // The bottom-left corner belongs to the rect, while the right and top edges do not, so two
    // rects that share an edge never both contain a point on it.
    EXPECT_TRUE(rt->RectangleContainsScreenPoint({600, 355}));
    EXPECT_TRUE(rt->RectangleContainsScreenPoint({699.9f, 404.9f}));
    EXPECT_FALSE(rt->RectangleContainsScreenPoint({700, 380}));
    EXPECT_FALSE(rt->RectangleContainsScreenPoint({650, 405}));
    // Turned a quarter, the 100 x 50 rect stands 50 wide and 100 tall around its pivot (650, 380).
    rt->GetTransform()->SetLocalEulerAngles(Vector3(0, 0, 90));
    // The turned rect covers x 625 to 675 and y 330 to 430. The first point was outside before the
    // turn and the second was inside, so both answers depend on the rotation.
    EXPECT_TRUE(rt->RectangleContainsScreenPoint({650, 420}));
    EXPECT_FALSE(rt->RectangleContainsScreenPoint({690, 380}));
}

TEST_F(UiTest, WorldSpaceCanvasIsReachedThroughItsCamera) {
    GameObject* camGo = GameObject::Create("Camera");
    camGo->GetTransform()->SetPosition(Vector3(0, 0, -10));
    auto* camera = camGo->AddComponent<Camera>();
    GameObject* canvas = GameObject::Create("World");
    auto* rt = canvas->AddComponent<RectTransform>();
    rt->sizeDelta = {4, 2};
    auto* c = canvas->AddComponent<Canvas>();
    c->renderMode = RenderMode::WorldSpace;
    // The screen point has to be turned into a ray by this camera, which stands 10 units in front
    // of the rect's plane.
    c->worldCamera.Reset(camera);
    EXPECT_TRUE(rt->RectangleContainsScreenPoint({640, 360}));
    EXPECT_FALSE(rt->RectangleContainsScreenPoint({10, 10}));
    // The Transform places a world-space root: moving it away leaves the screen centre empty.
    canvas->GetTransform()->SetPosition(Vector3(5, 0, 0));
    // Now 4 wide around x = 5, the rect covers 3 to 7 and no longer meets the line through the
    // screen centre.
    EXPECT_FALSE(rt->RectangleContainsScreenPoint({640, 360}));
}

}  // namespace
}  // namespace engine::uitest
