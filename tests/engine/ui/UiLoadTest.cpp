// A small UI layout loaded from a fixture scene (tests/fixtures/ui): every UI component type and
// its fields from JSON with no loader report, sprites from a sheet, a style from the style sheet,
// and editor-bound events with constant and passed-on values, driven by the UI driver.
#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "engine/ui/UiDriver.hpp"
#include "tests/engine/support/UiTestSupport.hpp"

namespace engine::uitest {

// Receives the layout's bound calls.
class UiProbe : public Component {
public:
    int clicks = 0;     // Clicked calls
    float volume = -1;  // last Volume argument
    void Clicked() { ++clicks; }
    void Volume(float v) { volume = v; }
};

}  // namespace engine::uitest

ENGINE_REGISTER_TYPE_AS(engine::uitest::UiProbe, "UiProbe", __COUNTER__) {
    type.Method("Clicked", &engine::uitest::UiProbe::Clicked);
    type.Method("Volume", &engine::uitest::UiProbe::Volume);
}

namespace engine::uitest {
namespace {

const std::string kFixtureRoot = std::string(NIMBO_CONTENT_DIR) + "/../tests/fixtures/ui";

class UiLoadTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Resources::SetContentRoot(kFixtureRoot);
        SpriteSheets::ClearCache();
        TextStyleSheet::Reset();
    }
    void TearDown() override {
        TextStyleSheet::Reset();
        SpriteSheets::ClearCache();
        Resources::SetContentRoot(NIMBO_CONTENT_DIR);
        UiTest::TearDown();
    }
};

TEST_F(UiLoadTest, MenuLayoutLoadsAndWorks) {
    ASSERT_NE(SceneManager::LoadScene("Menu"), nullptr);
    EXPECT_TRUE(SceneManager::LastReport().reports.empty())
        << (SceneManager::LastReport().reports.empty() ? "" : SceneManager::LastReport().reports.front());
    UiDriver driver(&runtime);
    driver.Wait();
    auto* probe = UiDriver::Find("Probe")->GetComponent<UiProbe>();

    // Layout: the panel is inset 20 on each side of the 1280 x 720 screen; the title hangs from its top.
    auto* title = UiDriver::Find("Canvas/Panel/Title")->GetComponent<TextLabel>();
    auto corners = title->GetRectTransform()->GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[2].y, 720 - 20 - 10);
    EXPECT_EQ(title->GetParsedText(), "Bonus 12%");
    EXPECT_EQ(title->GetCharacterInfo()[6].style & FONT_BOLD, FONT_BOLD);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectOn(title->GetGameObject()).alpha, 0.5f);
    EXPECT_EQ(UiDriver::GetSpriteName("Canvas/Panel/Play"), "PlayUp");
    EXPECT_FLOAT_EQ(UiDriver::GetFillAmount("Canvas/Panel/Timer"), 0.4f);
    EXPECT_EQ(UiDriver::Find("Canvas/Panel/Timer")->GetComponent<Image>()->fillMethod,
              Image::FillMethod::Radial360);

    // Pressing the button swaps its sprite; the click calls the probe and turns the toggle on,
    // whose change passes its value to SetActive and a constant to the probe.
    ASSERT_TRUE(driver.Press("Canvas/Panel/Play").ok);
    EXPECT_EQ(UiDriver::GetSpriteName("Canvas/Panel/Play"), "PlayDown");
    ASSERT_TRUE(driver.Release().ok);
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_TRUE(UiDriver::Find("Canvas/Panel/Sound")->GetComponent<Toggle>()->GetIsOn());
    EXPECT_TRUE(UiDriver::IsActive("Canvas/Panel/Badge"));
    EXPECT_FLOAT_EQ(probe->volume, 0.25f);
    ASSERT_TRUE(driver.Tap("Canvas/Panel/Sound").ok);
    EXPECT_FALSE(UiDriver::IsActive("Canvas/Panel/Badge"));

    // The slider passes its (whole-number) value on.
    auto* slider = UiDriver::Find("Canvas/Panel/Volume")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->GetValue(), 4);
    const Vector2 centre = UiDriver::Centre(slider->GetGameObject());
    ASSERT_TRUE(driver.DragPoints(centre, centre + Vector2(60, 0), 3).ok);
    EXPECT_FLOAT_EQ(slider->GetValue(), 8);
    EXPECT_FLOAT_EQ(probe->volume, 8);
}

TEST_F(UiLoadTest, EveryUiTypeIsRegisteredWithItsFields) {
    struct Case {
        const char* type;
        std::vector<const char*> fields;
    };
    const std::vector<Case> cases = {
        {"RectTransform", {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}},
        {"Canvas", {"renderMode", "sortingOrder", "overrideSorting", "worldCamera", "scaleFactor"}},
        {"CanvasScaler", {"uiScaleMode", "referenceResolution", "matchWidthOrHeight"}},
        {"CanvasGroup", {"alpha", "interactable", "blocksRaycasts", "ignoreParentGroups"}},
        {"Image",
         {"color", "raycastTarget", "sprite", "imageType", "fillMethod", "fillAmount", "preserveAspect"}},
        {"RawImage", {"color", "raycastTarget"}},
        {"TextLabel", {"text", "fontSize", "alignment", "enableWordWrapping", "maxVisibleCharacters"}},
        {"Button", {"interactable", "transition", "colors", "targetGraphic", "onClick", "onPointerDown"}},
        {"Toggle", {"isOn", "graphic", "group", "onValueChanged"}},
        {"ToggleGroup", {"allowSwitchOff"}},
        {"Slider", {"minValue", "maxValue", "wholeNumbers", "value", "onValueChanged"}},
        {"InputField", {"text", "characterLimit", "onValueChanged", "onEndEdit"}},
        {"ScrollRect", {"content", "viewport", "movementType", "elasticity", "inertia", "decelerationRate"}},
        {"HorizontalLayoutGroup", {"padding", "spacing", "childAlignment", "childControlWidth"}},
        {"VerticalLayoutGroup", {"padding", "spacing", "childForceExpandHeight"}},
        {"LayoutElement", {"minWidth", "preferredHeight", "flexibleWidth", "ignoreLayout"}},
        {"ContentSizeFitter", {"horizontalFit", "verticalFit"}},
        {"EventSystem", {"sendNavigationEvents", "pixelDragThreshold", "firstSelectedGameObject"}},
        {"RectMask2D", {}},
    };
    for (const Case& c : cases) {
        const TypeInfo* info = TypeRegistry::Find(c.type);
        ASSERT_NE(info, nullptr) << c.type;
        EXPECT_FALSE(info->IsAbstract()) << c.type;
        for (const char* f : c.fields)
            EXPECT_NE(info->FindField(f), nullptr) << c.type << "." << f;
    }
}

}  // namespace
}  // namespace engine::uitest
