// The developer screens exist only in developer mode. The tilt test screen shows the device, sets
// the tilt settings from its sliders and draws the tilt controller's raw and tuned stick; the social
// test screen writes what its buttons did.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Device.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "flight/input/AircraftControllerAccelerometer.hpp"
#include "tests/ui/support/ScreenTest.hpp"
#include "ui/developer/AxisVisualizer.hpp"
#include "ui/developer/MenuFacebook.hpp"
#include "ui/developer/MenuTest.hpp"

namespace {

// Builds the menus with developer mode off or on, then works the two developer screens through
// their sliders and buttons. The mode must be set before BuildMain, which decides whether the
// screens exist. For the tilt screen, scripted input feeds a real tilt controller, whose stick
// values are compared with the markers drawn, while slider changes are checked in the profile. The
// social screen is checked by the text in its Output label.
class DeveloperScreensTest : public ScreenTest {
protected:
    // The input source is a member of this fixture, so it is detached before the fixture is
    // destroyed; otherwise the engine would keep a pointer to a dead object.
    void TearDown() override {
        engine::Input::SetSource(nullptr);
        ScreenTest::TearDown();
    }
    // The path must name an existing object that has a RectTransform, because the results are used
    // directly.
    engine::RectTransform* Rect(const std::string& path) {
        return engine::UiDriver::Find(path)->GetComponent<engine::RectTransform>();
    }
    engine::ScriptedInput input;
};

TEST_F(DeveloperScreensTest, OutsideDeveloperModeTheScreensAreNotThere) {
    BuildMain();
    EXPECT_EQ(manager->FindMenu("MenuTest"), nullptr);
    EXPECT_EQ(manager->FindMenu("MenuFacebook"), nullptr);
}

TEST_F(DeveloperScreensTest, TheTiltTestScreenSetsTheTiltAndDrawsTheStick) {
    engine::Device::SetDeveloperMode(true);
    engine::Device::OverrideSystemMemoryMB(2048);
    engine::Device::OverrideDeviceModel("Test Phone");
    // Set before the controller is created, so that it reads the scripted tilt from the start.
    engine::Input::SetSource(&input);
    input.Tilt({0.55f, 0, -1});
    auto* tilt = engine::GameObject::Create("Tilt")->AddComponent<AircraftControllerAccelerometer>();
    BuildMain();
    AddStandIn("MenuMain");
    manager->Push("MenuMain");
    MenuTest* screen = PushScreenAs<MenuTest>("MenuTest");
    ASSERT_NE(screen, nullptr);
    driver.Wait(2);
    const std::string panel = "MenuTest/Canvas/Panel/";
    EXPECT_EQ(engine::UiDriver::GetText(panel + "Device"), "Test Phone");
    EXPECT_EQ(engine::UiDriver::GetText(panel + "RamTotal"), "RAM System: 2048 MB");
    // Only the prefix is compared, because the memory figure changes from run to run.
    EXPECT_EQ(engine::UiDriver::GetText(panel + "GcRamTotal").rfind("RAM GC Total: ", 0), 0u);
    const auto value = [&](const char* slider) {
        return engine::UiDriver::Find(panel + slider + "/Slider")->GetComponent<engine::Slider>()->GetValue();
    };
    // These are the values shown before any slider is moved.
    EXPECT_FLOAT_EQ(value("PitchSens"), 0.4f);
    EXPECT_FLOAT_EQ(value("RollDeadZone"), 0.1f);

    ASSERT_TRUE(driver.Drag(panel + "PitchSens/Slider", {60, 0}).ok);
    // Compared with the slider and not with a fixed number, since the distance dragged turns into
    // a value through the slider's width. Pitch settings live in the Y fields and roll settings in
    // the X fields.
    EXPECT_FLOAT_EQ(logic->GetProfile().mAccelYSens, value("PitchSens"));
    char shown[16];
    // The label has two decimals: 0.4 reads 0.40.
    std::snprintf(shown, sizeof shown, "%.2f", static_cast<double>(value("PitchSens")));
    EXPECT_EQ(engine::UiDriver::GetText(panel + "PitchSensValue"), shown);
    ASSERT_TRUE(driver.Drag(panel + "RollDeadZone/Slider", {-100, 0}).ok);
    const float dead = logic->GetProfile().mAccelXDead;
    EXPECT_FLOAT_EQ(dead, value("RollDeadZone"));
    // The plot is 240 wide for a stick from -1 to 1, so a dead zone of 0.1 is drawn 24 wide, 12 to
    // each side of the centre.
    EXPECT_NEAR(Rect(panel + "AxisRaw/DeadZone")->sizeDelta.x, 240 * dead, 1e-3f);
    EXPECT_NEAR(Rect(panel + "AxisRaw/DeadZone")->sizeDelta.y, 240 * logic->GetProfile().mAccelYDead, 1e-3f);

    // Gives the controller and the markers time to take up the tilt and the new settings.
    driver.Wait(2);
    EXPECT_NEAR(tilt->mStick1Raw.x, 0.55f, 1e-4f);
    // Half the plot is 120, so a raw value of 0.55 puts the marker at 66.
    EXPECT_NEAR(Rect(panel + "AxisRaw/XMarker")->anchoredPosition.x, tilt->mStick1Raw.x * 120, 1e-3f);
    EXPECT_NEAR(Rect(panel + "AxisTuned/XMarker")->anchoredPosition.x, tilt->mStick1Adjusted.x * 120, 1e-3f);
    // Guards against a tuned plot that merely repeats the raw stick.
    EXPECT_NE(tilt->mStick1Adjusted.x, tilt->mStick1Raw.x);

    ASSERT_TRUE(driver.Tap(panel + "BtnPop").ok);
    EXPECT_EQ(TopName(), "MenuMain");
}

TEST_F(DeveloperScreensTest, TheSocialTestScreenWritesWhatItsButtonsDid) {
    engine::Device::SetDeveloperMode(true);
    BuildMain();
    AddStandIn("MenuMain");
    manager->Push("MenuMain");
    MenuFacebook* screen = PushScreenAs<MenuFacebook>("MenuFacebook");
    ASSERT_NE(screen, nullptr);
    driver.Wait();
    const std::string panel = "MenuFacebook/Canvas/Panel/";
    ASSERT_TRUE(driver.Tap(panel + "BtnLogout").ok);
    EXPECT_EQ(engine::UiDriver::GetText(panel + "Output"), "FB Logout");
    ASSERT_TRUE(driver.Tap(panel + "BtnShare").ok);
    EXPECT_EQ(engine::UiDriver::GetText(panel + "Output"), "Calling FB Share Post");
    // The login results are delivered by calling the handler directly, so no real login is needed;
    // the handler has to cope with a null payload for both messages.
    screen->OnMessageHandler(GameServices::FB_LOGIN_SUCCESS, nullptr);
    EXPECT_EQ(engine::UiDriver::GetText(panel + "Output"), "Success Login");
    screen->OnMessageHandler(GameServices::FB_LOGIN_FAILED, nullptr);
    EXPECT_EQ(engine::UiDriver::GetText(panel + "Output"), "Failed Login");
    ASSERT_TRUE(driver.Tap(panel + "BtnOk").ok);
    EXPECT_EQ(TopName(), "MenuMain");
}

}  // namespace
