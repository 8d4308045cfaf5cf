#pragma once
// ControllerTest: the base fixture of the controller's profile tests. The device's files directory
// is a fresh temporary folder (so the save folder is "<folder>/PELMO/", created up front) and the
// app version is "2.1.0"; a runtime holds the controller's object and the log is captured. At the
// end the device overrides, the frame rate, the language, the HD-water switch and the catalogues
// are put back.
#include <filesystem>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/text/Localization.hpp"
#include "framework/water/WaterGrid.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/AircraftInfoList.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "tests/framework/support/FrameworkTest.hpp"
#include "tests/game/support/ProfileTestSupport.hpp"

class ControllerTest : public FrameworkTest {
protected:
    ControllerTest() {
        ResetControllerState();
        engine::Device::OverrideFilesDirectory(mFolder.Path());
        engine::Device::OverrideAppVersion("2.1.0");
        std::filesystem::create_directories(Folder());
    }
    void TearDown() override {
        ResetControllerState();
        FrameworkTest::TearDown();
    }
    static void ResetControllerState() {
        engine::Device::ResetOverrides();
        engine::Device::SetTargetFrameRate(-1);
        engine::Localization::Reset();
        WaterGrid::gUseHDWater = false;
        PurchasablesInfoList::Reset();
        AircraftInfoList::Reset();
        MissionInfoList::Reset();
    }

    // A controller on an object of the test runtime.
    GameLogic* MakeLogic() { return engine::GameObject::Create("GameLogic")->AddComponent<GameLogic>(); }
    // The save folder, ending with '/'.
    std::string Folder() const { return mFolder.Path() + "/PELMO/"; }

    TempFolder mFolder;
    engine::Runtime rt;
    engine::LogCapture log;
};
