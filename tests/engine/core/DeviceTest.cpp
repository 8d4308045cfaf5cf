// Device answers: defaults, overrides and their reset.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Device.hpp"
#include "tests/engine/support/EngineTest.hpp"

namespace engine {
namespace {

// Reads Device's static settings as defaults and then, row by row, while overridden. The settings
// are shared by the whole process, so the fixture resets them before and after each test and no
// test sees another's values. An OverrideCase holds one closure that applies an override and one
// that reads the answer as text; DeviceOverride runs them in the order read, set, read, reset,
// read.
class DeviceTest : public EngineTest {
protected:
    void SetUp() override { Device::ResetOverrides(); }
    void TearDown() override {
        Device::ResetOverrides();
        EngineTest::TearDown();
    }
};

struct OverrideCase {
    const char* name;
    std::function<void()> set;         // applies the override
    std::function<std::string()> get;  // reads the answer as text
    std::string expected;              // answer while overridden
};

class DeviceOverride : public DeviceTest, public ::testing::WithParamInterface<OverrideCase> {};

TEST_P(DeviceOverride, ReplacesTheAnswerUntilReset) {
    const OverrideCase& k = GetParam();
    const std::string before = k.get();
    // A row whose expected text equals the default would pass even if the override did nothing, so
    // it stops here. For TargetFrameRate the two texts are "-1" and "30".
    ASSERT_NE(before, k.expected);
    k.set();
    EXPECT_EQ(k.get(), k.expected);
    Device::ResetOverrides();
    EXPECT_EQ(k.get(), before);
}

// The getters turn numbers and flags into text, so one comparison serves every row. The name
// becomes part of the test name, where gtest accepts only letters, digits and underscores, and no
// duplicates.
INSTANTIATE_TEST_SUITE_P(
    Device, DeviceOverride,
    ::testing::Values(OverrideCase{"AppVersion", [] { Device::OverrideAppVersion("2.3.4"); },
                                   [] { return Device::AppVersion(); }, "2.3.4"},
                      OverrideCase{"FilesDirectory", [] { Device::OverrideFilesDirectory("/data/app"); },
                                   [] { return Device::FilesDirectory(); }, "/data/app"},
                      OverrideCase{"SystemMemoryMB", [] { Device::OverrideSystemMemoryMB(512); },
                                   [] { return std::to_string(Device::SystemMemoryMB()); }, "512"},
                      OverrideCase{"SystemLanguage", [] { Device::OverrideSystemLanguage("German"); },
                                   [] { return Device::SystemLanguage(); }, "German"},
                      OverrideCase{"DeviceModel", [] { Device::OverrideDeviceModel("Tablet 7"); },
                                   [] { return Device::DeviceModel(); }, "Tablet 7"},
                      OverrideCase{"TargetFrameRate", [] { Device::SetTargetFrameRate(30); },
                                   [] { return std::to_string(Device::TargetFrameRate()); }, "30"},
                      OverrideCase{"NeverSleep", [] { Device::SetNeverSleep(true); },
                                   [] { return std::string(Device::NeverSleep() ? "on" : "off"); }, "on"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceTest, DefaultsAreSensible) {
    EXPECT_EQ(Device::AppVersion(), "1.0.0");
    EXPECT_EQ(Device::SystemLanguage(), "English");
    EXPECT_EQ(Device::DeviceModel(), "Headless");
    EXPECT_GT(Device::SystemMemoryMB(), 0);
    EXPECT_EQ(Device::TargetFrameRate(), -1);
    EXPECT_FALSE(Device::NeverSleep());
    const std::string dir = Device::FilesDirectory();
    // Must be fatal, because back() on an empty string is undefined.
    ASSERT_FALSE(dir.empty());
    EXPECT_NE(dir.back(), '/');
}

}  // namespace
}  // namespace engine
