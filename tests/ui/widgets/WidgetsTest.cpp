// The small layout widgets on their shipped templates: the background map's drift shared by every
// copy, the pulsing text's alpha, a picture resource turned into an image's sprite (and refused
// when missing or damaged), and the version label.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "tests/framework/support/FrameworkTest.hpp"
#include "ui/widgets/AlphaPulser.hpp"
#include "ui/widgets/JpegToSprite.hpp"
#include "ui/widgets/MapScroller.hpp"

namespace {

// Holds one runtime and one canvas under which each test places its template copies. The map's
// drift lives in static members of MapScroller, so it outlives any object. SetUp and TearDown both
// clear it, or one test's position would leak into the next.
class WidgetsTest : public FrameworkTest {
protected:
    void SetUp() override {
        MapScroller::ResetShared();
        AddClock();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        MapScroller::ResetShared();
        engine::Device::ResetOverrides();
        FrameworkTest::TearDown();
    }
    // Copies the named item template under the canvas. A missing template is recorded as a failure
    // with the item's name and gives null.
    engine::GameObject* Place(const std::string& item, bool active = true) {
        engine::GameObject* layout = engine::Resources::LoadTemplate("UI/Items/" + item);
        EXPECT_NE(layout, nullptr) << item;
        if (!layout) return nullptr;
        engine::GameObject* copy = engine::Instantiate(layout, canvas->GetTransform());
        copy->SetActive(active);
        return copy;
    }
    // Steps the runtime in sixtieths of a second, so 60 frames are one second and 90 are one and a
    // half.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.Frame(1.0f / 60);
    }
    // The drift is applied to the map's first child, so the position is read there and not on the
    // placed object.
    static engine::Vector2 MapPosition(engine::GameObject* map) {
        return map->GetChild(0)->GetComponent<engine::RectTransform>()->anchoredPosition;
    }

    engine::Runtime rt;
    engine::GameObject* canvas = nullptr;
};

TEST_F(WidgetsTest, TheMapDriftsAtItsSpeedAndEveryCopyCarriesOnFromTheSharedPosition) {
    engine::GameObject* first = Place("MapBackground");
    engine::GameObject* second = Place("MapBackground", false);
    auto* scroller = first->GetComponent<MapScroller>();
    // The shared position and target are read only after these frames, once the scroller has set
    // them up.
    Frames(2);
    ASSERT_TRUE(MapScroller::gInitialized);
    const engine::Vector2 start = MapScroller::gCur;
    const engine::Vector2 target = MapScroller::gTarget;
    EXPECT_GE(target.x, scroller->mXMin);
    EXPECT_LT(target.x, scroller->mXMax);
    EXPECT_GE(target.y, scroller->mYMin);
    EXPECT_LT(target.y, scroller->mYMax);

    Frames(60);  // one second of the UI clock
    const engine::Vector2 moved = MapScroller::gCur - start;
    EXPECT_NEAR(moved.Magnitude(), scroller->mSpeed, 0.5f);
    EXPECT_GT(engine::Vector2::Dot(moved, target - start), 0) << "toward the target";
    EXPECT_EQ(MapPosition(first), MapScroller::gCur);

    // A copy shown later (another screen) starts where the drift is, not at its own position.
    first->SetActive(false);
    second->SetActive(true);
    Frames(2);
    EXPECT_EQ(MapPosition(second), MapScroller::gCur);
    // By now at least 62 frames have passed since start, so the distance must exceed one second of
    // drift. A copy that restarted the drift would fall short.
    EXPECT_GT((MapScroller::gCur - start).Magnitude(), scroller->mSpeed);

    // After the retarget time a new target is picked and the timer starts again.
    MapScroller::gTimer = 0.001f;
    // No pick inside the scroller's limits can equal this far-off target, so any change proves a
    // new pick. The timer of 1 ms runs out within the next frame.
    MapScroller::gTarget = engine::Vector2(1e6f, 1e6f);
    Frames(1);
    EXPECT_NE(MapScroller::gTarget, engine::Vector2(1e6f, 1e6f));
    EXPECT_NEAR(MapScroller::gTimer, scroller->mRetargetTime, 0.05f);
}

TEST_F(WidgetsTest, ThePulsingTextKeepsItsColourAndPulsesItsAlpha) {
    engine::GameObject* text = Place("PulsingText");
    auto* pulser = text->GetComponent<AlphaPulser>();
    auto* label = text->GetComponent<engine::TextLabel>();
    float low = 1, high = 0;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        // The absolute sine runs from 0 to 1, so the alpha swings between mMin and mMax and never
        // dips below the minimum.
        const float expected =
            pulser->mMin +
            (pulser->mMax - pulser->mMin) *
                std::fabs(std::sin(static_cast<float>(engine::Time::FixedTime()) * pulser->mRate));
        EXPECT_NEAR(label->color.a, expected, 1e-5f);
        EXPECT_FLOAT_EQ(label->color.r, 1.0f);
        EXPECT_FLOAT_EQ(label->color.g, 0.85f);
        low = std::min(low, label->color.a);
        high = std::max(high, label->color.a);
    }
    EXPECT_GE(low, pulser->mMin);
    EXPECT_LE(high, pulser->mMax);
    // Without this check an alpha that barely moved could still pass the range checks above.
    EXPECT_GT(high - low, 0.5f);
}

TEST_F(WidgetsTest, APictureResourceBecomesTheImagesSpriteOrLeavesItAlone) {
    engine::GameObject* picture = Place("Picture");
    const engine::Sprite& shown = picture->GetComponent<engine::Image>()->sprite;
    EXPECT_EQ(shown.name, "UI/Pictures/Splash.ppm");
    EXPECT_EQ(shown.rect.width, 64);
    EXPECT_EQ(shown.rect.height, 48);
    EXPECT_EQ(shown.pivot, engine::Vector2(0.5f, 0.5f));
    ASSERT_NE(picture->GetComponent<JpegToSprite>()->mTexture, nullptr);

    struct Case {
        const char* resource;
        const char* logged;
    };
    for (const Case& c : {Case{"UI/Pictures/NoSuchPicture.ppm", "no picture resource"},
                          Case{"UI/Frame.json", "is not a picture"}}) {
        engine::LogCapture log;
        engine::GameObject* go = engine::GameObject::Create("Broken", canvas);
        // The object stays inactive while its parts are wired up, so the loader has its resource
        // name and image before activation makes it load.
        go->SetActive(false);
        go->AddComponent<engine::RectTransform>();
        auto* image = go->AddComponent<engine::Image>();
        // A marker name: if it survives, the failed load did not touch the sprite.
        image->sprite.name = "Kept";
        auto* loader = go->AddComponent<JpegToSprite>();
        loader->mResourceName = c.resource;
        loader->mImage = image;
        go->SetActive(true);
        EXPECT_EQ(image->sprite.name, "Kept") << c.resource;
        EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Warning)) << c.resource;
    }
}

TEST_F(WidgetsTest, TheVersionLabelShowsTheAppVersion) {
    // The override must come before the label is placed, because its text is read straight
    // afterwards with no frame run in between.
    engine::Device::OverrideAppVersion("3.4.5");
    engine::GameObject* version = Place("AppVersion");
    EXPECT_EQ(version->GetComponent<engine::TextLabel>()->text, "v3.4.5");
}

}  // namespace
