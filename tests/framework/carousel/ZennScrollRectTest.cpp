// The older carousel beside the engine's scroll view, driven through the UI driver: paging from
// code, the page decided after a drag, the speed cap while dragged, culling of off-screen items,
// and page geometry with too few items or no items per page, which must not divide by zero.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UiDriver.hpp"
#include "framework/carousel/ZennScrollRect.hpp"
#include "framework/core/ZennTime.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

// Drives the carousel and the engine's scroll view together on one list object, and checks where
// they come to rest. Make builds the event system, canvas and inactive list; a test may then set
// carousel fields before Fill adds the children, activates the list and waits once. Listeners
// added in Make append to pages and visible, so a test clears pages when earlier reports must not
// count. Input comes through the driver or straight from the event system, and positions are read
// back as the scroll view's normalized value.
class CarouselTest : public FrameworkTest {
protected:
    static constexpr float kItem = 200;  // item width
    static constexpr float kGap = 10;    // padding

    void SetUp() override {
        AddClock();
        Make();
    }
    // An event system and a canvas with the list view (inactive until Fill).
    void Make(const std::string& canvasName = "Canvas") {
        // es, list, content, scroll and carousel are overwritten on each call, so whatever has to
        // be done to the previous canvas must be done before calling again.
        es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        es->SetPointerFeed(nullptr);
        engine::GameObject* canvas = engine::GameObject::Create(canvasName);
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        list = engine::GameObject::Create("List", canvas);
        // Inactive before the components are added, so the item width, padding and listeners are
        // in place when Fill activates the list.
        list->SetActive(false);
        auto* view = list->AddComponent<engine::RectTransform>();
        view->anchorMin = {0, 0.5f};
        view->anchorMax = {1, 0.5f};
        view->sizeDelta = {0, 300};
        list->AddComponent<engine::Image>();
        content = engine::GameObject::Create("Content", list)->AddComponent<engine::RectTransform>();
        content->anchorMin = content->anchorMax = {0, 0.5f};
        content->pivot = {0, 0.5f};
        scroll = list->AddComponent<engine::ScrollRect>();
        scroll->content.Reset(content);
        scroll->vertical = false;
        carousel = list->AddComponent<ZennScrollRect>();
        carousel->mWidthPerItem = static_cast<int>(kItem);
        carousel->mPadding = static_cast<int>(kGap);
        carousel->OnPageChanged.AddListener([this](int p) { pages.push_back(p); });
        carousel->OnItemVisible.AddListener([this](int i) { visible.push_back(i); });
    }

    // A spacer and `items` items of kItem with kGap between, each with one child "Art"; then wakes.
    void Fill(int items) {
        auto add = [&](const std::string& name, float x, float w) {
            engine::GameObject* go = engine::GameObject::Create(name, content->GetGameObject());
            auto* r = go->AddComponent<engine::RectTransform>();
            r->anchorMin = r->anchorMax = {0, 0.5f};
            r->pivot = {0, 0.5f};
            r->anchoredPosition = {x, 0};
            r->sizeDelta = {w, 200};
            engine::GameObject::Create("Art", go)->AddComponent<engine::RectTransform>();
        };
        add("Spacer", 0, kItem);
        for (int i = 1; i <= items; ++i)
            add("Item" + std::to_string(i), static_cast<float>(i) * (kItem + kGap), kItem);
        // The last child has no gap after it: 12 items give 13 x 210 - 10 = 2720.
        content->sizeDelta = {static_cast<float>(items + 1) * (kItem + kGap) - kGap, 200};
        list->SetActive(true);
        driver.Wait();
    }
    // 0 is the left end and 1 the right end of the hidden width; with 1440 hidden, 0.5 means the
    // content has moved 720 pixels left.
    float Norm() const { return scroll->GetHorizontalNormalizedPosition(); }
    // Reads the Art child's own flag, not the item's, so child 0 here is the spacer's Art.
    bool ArtActive(int child) const {
        return content->GetGameObject()->GetChild(static_cast<size_t>(child))->GetChild(0)->ActiveSelf();
    }

    // Declared before driver, which takes its address and so must be destroyed first.
    engine::Runtime rt;
    engine::UiDriver driver{&rt};
    engine::EventSystem* es = nullptr;
    engine::GameObject* list = nullptr;
    engine::RectTransform* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    ZennScrollRect* carousel = nullptr;
    std::vector<int> pages;
    std::vector<int> visible;
};

TEST_F(CarouselTest, GoToPageSettlesOnThePagesPosition) {
    Fill(12);  // 13 children, 2720 wide: 1440 hidden
    carousel->GoToPage(1);
    // 1 x 210 x 5 / (210 x (13 - 1 - 5) - 10)
    EXPECT_FLOAT_EQ(carousel->mTargetHorzNormPos, 1050.0f / 1460.0f);
    driver.Wait(180);
    EXPECT_NEAR(Norm(), 1050.0f / 1460.0f, 1e-3f);
    // Moving by GoToPage raises no page event; in these tests a report follows a drag.
    EXPECT_TRUE(pages.empty());
}

TEST_F(CarouselTest, DragEndDecidesThePageOnceSlow) {
    struct Case {
        const char* name;
        float dx;  // drag along x, pixels, over 30 frames
        int page;  // decided page
    };
    const Case cases[] = {
        {"a short drag returns to page 0", -150, 0},
        {"a long drag goes to page 1", -600, 1},
    };
    Fill(12);
    for (const Case& c : cases) {
        // Brings the content back to page 0, since the case before may have left it on another
        // page.
        carousel->GoToPage(0);
        driver.Wait(180);
        // Drops the previous case's report, so the comparison below sees exactly one decision.
        pages.clear();
        ASSERT_TRUE(driver.Drag("Canvas/List", {c.dx, 0}, 30).ok) << c.name;
        driver.Wait(240);
        EXPECT_EQ(pages, (std::vector<int>{c.page})) << c.name;
        // a x page x items a page / (a x 12 - 10 - 1280)
        const float target = 210.0f * static_cast<float>(c.page) * 5 / 1230.0f;
        // Page 1 gives 1050 / 1230, not the 1050 / 1460 that GoToPage(1) sets for the same 12
        // items.
        EXPECT_FLOAT_EQ(carousel->mTargetHorzNormPos, target) << c.name;
        EXPECT_NEAR(Norm(), target, 2e-3f) << c.name;
    }
}

TEST_F(CarouselTest, DragCapsTheHorizontalSpeed) {
    Fill(30);
    carousel->mMaxVelocity = 2000;
    es->PointerDown(0, {1200, 360});
    driver.Wait();
    float x = 1200;
    // Shows that the limit was really reached; speeds that stayed low throughout would pass the
    // upper bound too.
    bool capped = false;
    for (int i = 0; i < 5; ++i) {
        x -= 120;  // 7200 px/s at 60 frames a second
        es->PointerMove(0, {x, 360});
        // Checked before the next wait, so the cap must already hold when PointerMove returns.
        EXPECT_LE(std::fabs(scroll->GetVelocity().x), 2000.0f) << i;
        capped = capped || std::fabs(scroll->GetVelocity().x) == 2000.0f;
        driver.Wait();
    }
    EXPECT_TRUE(capped);
    es->PointerUp(0, {x, 360});
}

TEST_F(CarouselTest, CullsItemsOffTheScreen) {
    Fill(12);
    // Items 1..5 lie within 0..1280 (item 6 starts at 1260); the rest are off the screen.
    std::vector<bool> art;
    for (int i = 0; i < 13; ++i)
        art.push_back(ArtActive(i));
    EXPECT_EQ(art, (std::vector<bool>{true, true, true, true, true, true, true, false, false, false, false,
                                      false, false}));
    carousel->GoToPage(2);
    driver.Wait(180);
    // Item 1 ends at 410, so it is off the screen once the content has moved further left than
    // that; item 12, the last child, has come into view.
    EXPECT_FALSE(ArtActive(1));
    EXPECT_TRUE(ArtActive(12));
    EXPECT_FALSE(visible.empty());
    EXPECT_EQ(visible.back(), 12);
}

TEST_F(CarouselTest, TooFewItemsOrNoItemsPerPageStayOnPageZero) {
    struct Case {
        const char* name;
        int items;
        int perPage;
        bool spacer;
    };
    // The list from SetUp was never filled; its canvas and event system are switched off so that
    // only the current case's pair is active.
    list->GetParent()->SetActive(false);  // each case builds its own
    es->GetGameObject()->SetActive(false);
    // Three items and the spacer are 830 wide and five are 1250, both narrower than the 1280 view,
    // so nothing is hidden to scroll through. With 0 items per page the content is wide enough,
    // but a page has no length.
    const Case cases[] = {
        {"content that fits the view", 3, 5, false},      {"fits, with spacers", 3, 5, true},
        {"exactly a page of items", 5, 5, false},         {"no items per page", 12, 0, false},
        {"no items per page, with spacers", 12, 0, true},
    };
    engine::LogCapture log;
    int n = 0;
    for (const Case& c : cases) {
        // Earlier canvases are deactivated, not destroyed, so a fresh name keeps the driver's path
        // pointing at this case's list.
        const std::string canvasName = "Canvas" + std::to_string(n++);
        Make(canvasName);
        // Set between Make and Fill, while the list is still inactive.
        carousel->mNumItemsPerPage = c.perPage;
        carousel->mUseSpacer = c.spacer;
        Fill(c.items);
        // Asks for a page these layouts cannot offer; the target must still be finite, and the
        // drag after it must bring it back to 0.
        carousel->GoToPage(2);
        EXPECT_TRUE(std::isfinite(carousel->mTargetHorzNormPos)) << c.name;
        ASSERT_TRUE(driver.Drag(canvasName + "/List", {-300, 0}, 30).ok) << c.name;
        driver.Wait(240);
        EXPECT_EQ(pages, (std::vector<int>{0})) << c.name;
        EXPECT_FLOAT_EQ(carousel->mTargetHorzNormPos, 0) << c.name;
        EXPECT_TRUE(std::isfinite(Norm())) << c.name;
        list->GetParent()->SetActive(false);
        es->GetGameObject()->SetActive(false);
        // All the carousels report into the same vector, so it is emptied for the next case.
        pages.clear();
    }
}

}  // namespace
