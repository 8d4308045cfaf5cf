// Layout groups and content size fitters: rows with padding and spacing, controlled and
// flexible child sizes, alignment of children the group does not size, and a label-sized rect.
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/TextLabel.hpp"
#include "tests/engine/support/MathTestUtil.hpp"
#include "tests/engine/support/UiTestSupport.hpp"

namespace engine::uitest {
namespace {

// Lays out children in rows and columns and compares their sizes and corners with sums worked out
// by hand. The fixture builds one padded row on a canvas, and the tests fill it with children,
// adjust the group's switches and then force a rebuild. Sizes come from layout elements, from the
// rects themselves or from a label's text. The last test leaves the row empty and stacks a column
// beside it, first rebuilding at once and then relying on frames.
class LayoutTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* canvas = MakeCanvas("Canvas");
        row = MakeRect(canvas, "Row", {0, 0}, {500, 100});  // x 390..890, y 310..410
        group = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
        // The order is left, right, top, bottom. The inner area is therefore x 400 to 870 and y
        // 315 to 405, which is 470 x 90.
        group->padding = RectOffset{10, 20, 5, 5};
        group->spacing = 10;
    }
    RectTransform* Child(const std::string& name, float prefWidth, float flexible = -1) {
        RectTransform* rt = MakeRect(row->GetGameObject(), name, {0, 0}, {30, 30});
        auto* e = rt->GetGameObject()->AddComponent<LayoutElement>();
        e->preferredWidth = prefWidth;
        // The minimum is half the preferred width, which leaves a range to shrink through when the
        // row is too narrow.
        e->minWidth = prefWidth / 2;
        e->flexibleWidth = flexible;
        return rt;
    }
    // Bottom-left and top-right corners, screen pixels.
    static std::pair<Vector2, Vector2> Box(RectTransform* rt) {
        // Corners run bottom-left, top-left, top-right, bottom-right, so 0 and 2 are the opposite
        // ends of the box.
        auto c = rt->GetWorldCorners();
        return {Vector2(c[0].x, c[0].y), Vector2(c[2].x, c[2].y)};
    }

    RectTransform* row = nullptr;
    HorizontalLayoutGroup* group = nullptr;
};

TEST_F(LayoutTest, RowSharesSpareWidthByFlexibleSize) {
    RectTransform* a = Child("A", 100, 1);
    RectTransform* b = Child("B", 100, 3);
    group->childForceExpandWidth = false;
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // Inner width 470 - one gap of 10 = 460; preferred 200, spare 260 shared 1 : 3.
    EXPECT_FLOAT_EQ(a->GetRect().width, 165);
    // A gets 100 + 260 / 4 = 165 and B gets 100 + 260 x 3 / 4 = 295.
    EXPECT_FLOAT_EQ(b->GetRect().width, 295);
    EXPECT_EQ(Box(a).first, Vector2(400, 315));
    // B starts after the left padding, A and one gap: 400 + 165 + 10 = 575. Both children also
    // fill the inner height of 90.
    EXPECT_EQ(Box(b).first, Vector2(575, 315));
    EXPECT_EQ(Box(b).second, Vector2(870, 405));
    // The preferred width counts padding, gap and preferred sizes, but none of the spare width
    // handed out above.
    EXPECT_FLOAT_EQ(group->GetPreferredWidth(), 10 + 100 + 10 + 100 + 20);
}

TEST_F(LayoutTest, TooLittleRoomLerpsFromMinToPreferred) {
    RectTransform* a = Child("A", 400);
    RectTransform* b = Child("B", 200);
    group->childForceExpandWidth = false;
    // Row 500: totals min 10+200+10+100+20 = 340, preferred 640; (500 - 340) / 300 = 0.5333.
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // About 306.67 for A and 153.33 for B, which together fill the 460 left after padding and the
    // gap.
    EXPECT_NEAR(a->GetRect().width, 200 + 200 * (160.0f / 300.0f), 1e-3f);
    EXPECT_NEAR(b->GetRect().width, 100 + 100 * (160.0f / 300.0f), 1e-3f);
}

TEST_F(LayoutTest, UncontrolledChildrenKeepTheirSizeAndFollowAlignment) {
    group->childControlWidth = false;
    group->childControlHeight = false;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    group->childAlignment = TextAnchor::MiddleRight;
    RectTransform* a = MakeRect(row->GetGameObject(), "A", {0, 0}, {40, 20});
    RectTransform* b = MakeRect(row->GetGameObject(), "B", {0, 0}, {60, 30});
    // An inactive child must add neither its 999 width nor a gap, or A and B would be pushed out
    // of place.
    MakeRect(row->GetGameObject(), "Hidden", {0, 0}, {999, 10})->GetGameObject()->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // 40 + 10 + 60 = 110 pushed against the right padding (890 - 20); centred in the inner height.
    EXPECT_EQ(Box(b).second, Vector2(870, 375));
    // B starts at 870 - 60 = 810, so A ends at 800 and starts at 760. Centred on y 360, its height
    // of 20 puts the bottom at 350.
    EXPECT_EQ(Box(a).first, Vector2(760, 350));
    EXPECT_FLOAT_EQ(a->GetRect().width, 40);
}

TEST_F(LayoutTest, FitterSizesAColumnToItsLabelAndElements) {
    // The column goes on the canvas beside the row, so the row's group does not arrange it.
    GameObject* canvas = row->GetParentRectTransform()->GetGameObject();
    RectTransform* column = MakeRect(canvas, "Column", {0, 0}, {200, 10});
    column->pivot = {0.5f, 1};
    auto* v = column->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    v->childForceExpandHeight = false;
    auto* fitter = column->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* text = MakeRect(column->GetGameObject(), "Text", {0, 0}, {10, 10})
                     ->GetGameObject()
                     ->AddComponent<TextLabel>();
    text->fontSize = 20;
    text->text = "one two three";  // 130 wide: one line in the 200-wide column, 25 tall
    RectTransform* bar = MakeRect(column->GetGameObject(), "Bar", {0, 0}, {10, 10});
    bar->GetGameObject()->AddComponent<LayoutElement>()->preferredHeight = 40;
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    // Label 25 + gap 10 + bar 40 = 75. The bar's top then lies 25 + 10 = 35 below the column's
    // top.
    EXPECT_FLOAT_EQ(column->GetRect().height, 75);
    EXPECT_FLOAT_EQ(text->GetRectTransform()->GetRect().width, 200);
    EXPECT_EQ(Box(bar).second.y, Box(column).second.y - 35);
    // Longer text wraps in the column's width on the next frame's layout pass.
    text->text = "one two three four five";
    // No rebuild is forced here: the changed text has to reach the layout through the frames. At
    // 230 wide it needs two lines in the 200-wide column.
    runtime.Frame(1.0f / 60);
    runtime.Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(column->GetRect().height, 25 * 2 + 10 + 40);
}

}  // namespace
}  // namespace engine::uitest
