// The paged carousel driven by scripted touches: slow swipes that flip or return by distance,
// flicks that coast and then pick a page, a tap after a flick that stays put, rubber-banding past
// the ends, the drag threshold on wide screens, touches outside the view, snapping and clamped
// paging from code, culling of the items between the spacers, and single-page and near-empty
// content that must not divide by zero.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/carousel/ZennScrollRect2.hpp"
#include "framework/core/ZennTime.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

class Carousel2Test : public FrameworkTest {
protected:
    static constexpr float kFrame = 1.0f / 64;  // seconds per frame: a 0.25 s snap is 16 frames
    static constexpr float kPage = 1280;        // page width, pixels (view scale 1)
    // An ease ends within this of its page: the step leaves moves of 0.01 or less undone.
    static constexpr float kLand = 0.01f;

    void SetUp() override {
        engine::Input::Install(rt);
        engine::Input::SetSource(&touch);
        AddClock();
    }

    // A full-width view (y 210..510) whose content holds a spacer, `items` pages of items, and a
    // spacer, each item with one child "Art". Pages 0..items-1.
    ZennScrollRect2* Build(int items, bool spacers = true) {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* viewGo = engine::GameObject::Create("View", canvas);
        viewGo->SetActive(false);
        auto* view = viewGo->AddComponent<engine::RectTransform>();
        view->anchorMin = {0, 0.5f};
        view->anchorMax = {1, 0.5f};
        view->sizeDelta = {0, 300};
        engine::GameObject* contentGo = engine::GameObject::Create("Content", viewGo);
        content = contentGo->AddComponent<engine::RectTransform>();
        content->anchorMin = content->anchorMax = {0, 0.5f};
        content->pivot = {0, 0.5f};
        content->sizeDelta = {kPage * static_cast<float>(items), 300};
        auto child = [&](const std::string& name, float x, float width) {
            engine::GameObject* go = engine::GameObject::Create(name, contentGo);
            auto* r = go->AddComponent<engine::RectTransform>();
            r->anchorMin = r->anchorMax = {0, 0.5f};
            r->pivot = {0, 0.5f};
            r->anchoredPosition = {x, 0};
            r->sizeDelta = {width, 300};
            engine::GameObject::Create("Art", go)->AddComponent<engine::RectTransform>();
        };
        if (spacers) child("SpacerStart", 0, 0);
        for (int i = 0; i < items; ++i)
            child("Item" + std::to_string(i + 1), kPage * static_cast<float>(i), kPage);
        if (spacers) child("SpacerEnd", kPage * static_cast<float>(items), 0);
        carousel = viewGo->AddComponent<ZennScrollRect2>();
        carousel->mContent.Reset(content);
        carousel->mPageWidth = static_cast<int>(kPage);
        carousel->mNumPages = std::max(items - 1, 0);
        carousel->mScale = 1;
        carousel->OnPageChanged.AddListener([this](int page) { pages.push_back(page); });
        carousel->OnItemVisible.AddListener([this](int index) { visible.push_back(index); });
        viewGo->SetActive(true);
        Frames(1);  // the fresh view reports page 0
        return carousel;
    }

    void Frames(int count) { rt.RunFrames(count, kFrame); }
    float X() const {
        content->Sync();
        return content->GetTransform()->GetPosition().x;
    }
    // One frame with the finger doing something.
    void Down(engine::Vector2 p) {
        touch.At(0).TouchDown(0, p);
        Frames(1);
        finger = p;
    }
    void MoveBy(float dx, int frames) {
        for (int i = 0; i < frames; ++i) {
            finger.x += dx;
            touch.At(0).TouchMove(0, finger);
            Frames(1);
        }
    }
    // Lifts the finger where it is, or dx further on (a flick still moving as it lifts).
    void Up(float dx = 0) {
        finger.x += dx;
        touch.At(0).TouchUp(0, finger);
        Frames(1);
    }
    // Down, moves of dx for `frames` frames, up (moving on by liftDx).
    void Swipe(engine::Vector2 from, float dx, int frames, float liftDx = 0) {
        Down(from);
        MoveBy(dx, frames);
        Up(liftDx);
    }
    // Frames until the content rests (no change for a frame), at most `limit`.
    void Settle(int limit = 600) {
        float last = X();
        for (int i = 0; i < limit; ++i) {
            Frames(1);
            if (X() == last && std::fabs(carousel->mAvgVel) <= carousel->mMinVelocity) return;
            last = X();
        }
    }
    bool ArtActive(int child) const {
        return content->GetGameObject()->GetChild(static_cast<size_t>(child))->GetChild(0)->ActiveSelf();
    }

    engine::Runtime rt;
    engine::ScriptedInput touch;
    engine::Vector2 finger;
    engine::RectTransform* content = nullptr;
    ZennScrollRect2* carousel = nullptr;
    std::vector<int> pages;
    std::vector<int> visible;
};

TEST_F(Carousel2Test, FreshViewReportsPageZeroOnce) {
    Build(5);
    Frames(3);
    EXPECT_EQ(pages, (std::vector<int>{0}));
}

TEST_F(Carousel2Test, SlowSwipesFlipByDistance) {
    struct Case {
        const char* name;
        int startPage;
        float dx;  // finger movement per frame, 40 frames; slow (below 15 a frame)
        int page;  // page reported and rested on
    };
    const Case cases[] = {
        {"600 left flips forward", 1, -15, 2},
        {"400 left returns", 1, -10, 1},
        {"600 right flips back", 1, 15, 0},
        {"400 right returns", 1, 10, 1},
        {"600 left on the last page stays", 4, -15, 4},
    };
    Build(5);
    for (const Case& c : cases) {
        carousel->SnapToPage(c.startPage);
        Frames(1);
        ASSERT_NEAR(X(), -kPage * static_cast<float>(c.startPage), kLand) << c.name;
        pages.clear();
        Swipe({640, 360}, c.dx, 40);
        Settle();
        EXPECT_EQ(pages, (std::vector<int>{c.page})) << c.name;
        EXPECT_NEAR(X(), -kPage * static_cast<float>(c.page), kLand) << c.name;
    }
}

TEST_F(Carousel2Test, FlickCoastsThenTakesTheNeighbouringPage) {
    Build(5);
    carousel->mScale = 0.1f;  // coasting moves a tenth of the speed: it stays within half a page
    pages.clear();
    Swipe({900, 360}, -60, 4, -60);
    EXPECT_GT(std::fabs(carousel->mAvgVel), carousel->mMinVelocity) << "coasting";
    const float before = X();
    Frames(10);
    EXPECT_LT(X(), before) << "coasting keeps the content moving left";
    EXPECT_NEAR(std::fabs(carousel->mAvgVel), 30 - 10 * 10 * kFrame, 1e-3f)
        << "clamped to 30 px a frame, then 10 px a frame less per second";
    Settle();
    EXPECT_EQ(pages, (std::vector<int>{1}))
        << "the nearest page was the start page: one on, in the flick's way";
    EXPECT_NEAR(X(), -kPage, kLand);
}

TEST_F(Carousel2Test, TapAfterAFlickStaysOnItsPage) {
    Build(5);
    carousel->mScale = 0.1f;
    Swipe({900, 360}, -60, 4, -60);  // every sample kept is -60
    Settle();
    ASSERT_NEAR(X(), -kPage, kLand);
    pages.clear();
    // A tap: down in one frame, up in the next. Two fresh samples of 0 and one left from the
    // flick would average 20 px a frame and coast on to page 2.
    Swipe({640, 360}, 0, 0);
    Settle();
    EXPECT_EQ(pages, (std::vector<int>{1}));
    EXPECT_NEAR(X(), -kPage, kLand) << "the flick's speed samples were cleared at touch-down";
}

TEST_F(Carousel2Test, DraggingPastTheEndsGivesHalfTheMovement) {
    Build(5);
    // Right of page 0 the content counts as past from 1% of the span (51.2 px) on.
    Down({300, 360});
    MoveBy(10, 20);
    EXPECT_FLOAT_EQ(X(), 60 + 14 * 5);
    Up();
    Settle();
    EXPECT_NEAR(X(), 0, kLand);
    // Resting on the last page counts as past already.
    carousel->SnapToPage(4);
    Frames(1);
    Down({900, 360});
    MoveBy(-10, 20);
    EXPECT_FLOAT_EQ(X(), -4 * kPage - 100);
    Up();
    Settle();
    EXPECT_NEAR(X(), -4 * kPage, kLand);
}

TEST_F(Carousel2Test, DragThresholdScalesWithTheScreenWidth) {
    struct Case {
        int width;
        float moved;
        bool dragging;
    };
    const Case cases[] = {{1024, 25, false}, {1024, 26, true}, {2048, 50, false}, {2048, 52, true}};
    for (const Case& c : cases) {
        engine::Screen::SetResolution(c.width, 720);
        Build(5);
        Down({500, 360});
        MoveBy(c.moved, 1);
        EXPECT_EQ(carousel->IsDragging(), c.dragging) << c.width << " " << c.moved;
        Up();
        Settle();
        EXPECT_FALSE(carousel->IsDragging()) << "cleared by the snapping frame";
        carousel->GetGameObject()->GetParent()->SetActive(false);
    }
}

TEST_F(Carousel2Test, TouchOutsideTheViewNeitherMovesNorDrags) {
    Build(5);
    pages.clear();
    Down({640, 100});
    MoveBy(-40, 10);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_FALSE(carousel->IsDragging());
    Up();
    Settle();
    EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(Carousel2Test, PagingFromCode) {
    Build(7);  // pages 0..6
    pages.clear();
    carousel->SnapToPage(3);
    Frames(1);
    EXPECT_FLOAT_EQ(X(), -3 * kPage) << "exactly on the page after one frame";
    carousel->GoToPage(9);
    EXPECT_EQ(carousel->mTargetPageId, 6);
    Frames(8);
    EXPECT_LT(X(), -3 * kPage);
    EXPECT_GT(X(), -6 * kPage) << "gliding";
    Frames(8);
    EXPECT_NEAR(X(), -6 * kPage, kLand) << "lands when the snap time is up";
    EXPECT_TRUE(pages.empty()) << "paging from code reports nothing";
    // SnapToPage does not clamp; the next touch's decision does.
    carousel->SnapToPage(9);
    Frames(1);
    EXPECT_FLOAT_EQ(X(), -9 * kPage);
    Swipe({640, 360}, -1, 2);
    Settle();
    EXPECT_EQ(pages, (std::vector<int>{6}));
    EXPECT_NEAR(X(), -6 * kPage, kLand);
}

TEST_F(Carousel2Test, CullsItemsBetweenTheSpacers) {
    Build(5);
    carousel->CacheChildObjects();
    Frames(1);
    // Children: 0 spacer, 1..5 items, 6 spacer (at x 6400, off screen, but never tested).
    std::vector<bool> art;
    for (int i = 0; i < 7; ++i)
        art.push_back(ArtActive(i));
    EXPECT_EQ(art, (std::vector<bool>{true, true, false, false, false, false, true}));
    EXPECT_TRUE(visible.empty());
    carousel->SnapToPage(2);
    Frames(1);
    // Item 3 fills the screen; item 2 ends at x 0, its right corners on the screen's left edge.
    art.clear();
    for (int i = 0; i < 7; ++i)
        art.push_back(ArtActive(i));
    EXPECT_EQ(art, (std::vector<bool>{true, false, true, true, false, false, true}));
    EXPECT_EQ(visible, (std::vector<int>{2, 3}));
    carousel->ClearCacheObjects();
    Frames(1);
    EXPECT_EQ(visible, (std::vector<int>{2, 3, 1, 4, 5})) << "without a cache every item counts as visible";
}

TEST_F(Carousel2Test, DisabledViewReportsNothingUntilTouched) {
    Build(5);
    pages.clear();
    carousel->SetEnabled(false);
    carousel->SetEnabled(true);
    Frames(5);
    EXPECT_TRUE(pages.empty());
    Swipe({640, 360}, -1, 2);
    Settle();
    EXPECT_EQ(pages, (std::vector<int>{0}));
}

TEST_F(Carousel2Test, SinglePageAndNearEmptyContentStayFinite) {
    struct Case {
        const char* name;
        int items;
        bool spacers;
        int pageWidth;
    };
    const Case cases[] = {
        {"one page", 1, true, 1280},
        {"one child", 1, false, 1280},
        {"no children", 0, false, 1280},
        {"zero page width", 3, true, 0},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        Build(c.items, c.spacers);
        carousel->mPageWidth = c.pageWidth;
        pages.clear();
        Down({640, 360});
        MoveBy(-20, 5);
        EXPECT_TRUE(std::isfinite(X())) << c.name;
        EXPECT_LT(X(), 0) << c.name;
        if (c.items == 1) {
            EXPECT_TRUE(carousel->IsPosPastExtents()) << c.name << ": any displacement is past";
        }
        Up();
        Settle();
        EXPECT_EQ(pages, (std::vector<int>{0})) << c.name;
        EXPECT_NEAR(X(), 0, kLand) << c.name;
        EXPECT_FALSE(carousel->IsPosPastExtents()) << c.name;
        carousel->GetGameObject()->GetParent()->SetActive(false);
    }
}

}  // namespace
