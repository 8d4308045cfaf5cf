/*
 * Shows device and tilt data and lets a developer change the tilt settings while the game runs.
 * Refresh copies the profile into the sliders, and the slider handlers write back to the profile
 * and then tell GameLogic to apply it. Update feeds the two axis displays from the controller that
 * OnEnable looked up. The remaining handlers switch worlds, screens and the HD scenery, and they
 * do nothing when the manager or controller they need is absent.
 */
#include "ui/developer/MenuTest.hpp"

#include <cstdio>

#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flight/input/AircraftControllerAccelerometer.hpp"
#include "framework/menu/MenuManager.hpp"
#include "framework/world/WorldManager.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/MissionInfo.hpp"
#include "game/profile/Profile.hpp"
#include "ui/developer/AxisVisualizer.hpp"
#include "ui/frame/ScreenNames.hpp"
#include "ui/options/SupportMail.hpp"

ENGINE_REGISTER_COMPONENT(MenuTest) {
    type.Base<MenuBaseGame>();
    type.ENGINE_FIELD(mTmpDevice)
        .ENGINE_FIELD(mTmpRamTotal)
        .ENGINE_FIELD(mTmpGcRamTotal)
        .ENGINE_FIELD(mAxisRaw)
        .ENGINE_FIELD(mAxisTuned)
        .ENGINE_FIELD(mPitchSens)
        .ENGINE_FIELD(mRollSens)
        .ENGINE_FIELD(mPitchDeadZone)
        .ENGINE_FIELD(mRollDeadZone)
        .ENGINE_FIELD(mTmpPitchSens)
        .ENGINE_FIELD(mTmpRollSens)
        .ENGINE_FIELD(mTmpPitchDeadZone)
        .ENGINE_FIELD(mTmpRollDeadZone);
    // Layout bindings find the handlers by these strings, so a renamed entry also has to be
    // renamed in the layouts that use it.
    type.Method("OnPitchSens", &MenuTest::OnPitchSens)
        .Method("OnRollSens", &MenuTest::OnRollSens)
        .Method("OnPitchDeadZone", &MenuTest::OnPitchDeadZone)
        .Method("OnRollDeadZone", &MenuTest::OnRollDeadZone)
        .Method("OnWorld1", &MenuTest::OnWorld1)
        .Method("OnWorld2", &MenuTest::OnWorld2)
        .Method("OnOpenMain", &MenuTest::OnOpenMain)
        .Method("OnPopMenu", &MenuTest::OnPopMenu)
        .Method("OnForceGc", &MenuTest::OnForceGc)
        .Method("OnHdScenery", &MenuTest::OnHdScenery);
}

namespace {

void SetLabel(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (engine::TextLabel* l = label.Get()) l->SetText(text);
}

// Formats with two decimals, so 0.256 becomes "0.26". A number too long for the 32 bytes is cut
// off by snprintf and does not overrun the buffer.
std::string Number(float f) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(f));
    return text;
}

}  // namespace

// The lookup runs on every enable, so a controller that appeared since the last opening is picked
// up. Update copes with none being found.
void MenuTest::OnEnable() {
    MenuBaseGame::OnEnable();
    Refresh();
    mACA = engine::FindInLiveScenes<AircraftControllerAccelerometer>();
}

void MenuTest::Update() {
    MenuBaseGame::Update();
    const AircraftControllerAccelerometer* tilt = mACA.Get();
    if (!tilt) return;
    if (AxisVisualizer* raw = mAxisRaw.Get()) raw->SetValue(tilt->mStick1Raw.x, tilt->mStick1Raw.y);
    if (AxisVisualizer* tuned = mAxisTuned.Get())
        tuned->SetValue(tilt->mStick1Adjusted.x, tilt->mStick1Adjusted.y);
}

// The device texts come before the check for the game controller, so they appear even in a scene
// without one.
void MenuTest::Refresh() {
    SetLabel(mTmpDevice, engine::Device::DeviceModel());
    SetLabel(mTmpRamTotal, "RAM System: " + std::to_string(engine::Device::SystemMemoryMB()) + " MB");
    SetLabel(mTmpGcRamTotal,
             "RAM GC Total: " + std::to_string(SupportDeviceReport::Current("").memoryInUseBytes));
    GameLogic* logic = Game();
    if (!logic) return;
    const Profile& p = logic->GetProfile();
    // Pitch belongs to the Y values of the profile and roll to the X values. The table holds
    // pointers to the references, which are members and outlive it.
    const std::pair<const engine::Ref<engine::Slider>*, float> sliders[] = {
        {&mPitchSens, p.mAccelYSens},
        {&mRollSens, p.mAccelXSens},
        {&mPitchDeadZone, p.mAccelYDead},
        {&mRollDeadZone, p.mAccelXDead},
    };
    // This has to stay a quiet set. The dead zone handlers call Refresh themselves, so a setter
    // that raised the change event could lead back here again and again.
    for (const auto& [slider, value] : sliders)
        if (engine::Slider* s = slider->Get()) s->SetValue(value);
    // The display takes X (roll) first and Y (pitch) second, the reverse of the slider order
    // above.
    if (AxisVisualizer* raw = mAxisRaw.Get()) raw->SetDeadZone(p.mAccelXDead, p.mAccelYDead);
}

// The apply call takes no argument, so the new value has to be in the profile before it. The label
// follows the slider even without a game controller.
void MenuTest::OnPitchSens(float f) {
    if (GameLogic* logic = Game()) {
        logic->GetProfile().mAccelYSens = f;
        logic->SetAccelerometerSensitivity();
    }
    SetLabel(mTmpPitchSens, Number(f));
}

void MenuTest::OnRollSens(float f) {
    if (GameLogic* logic = Game()) {
        logic->GetProfile().mAccelXSens = f;
        logic->SetAccelerometerSensitivity();
    }
    SetLabel(mTmpRollSens, Number(f));
}

// Works like the sensitivity handlers, then refreshes, because the raw axis display takes its dead
// zone from the profile only in Refresh.
void MenuTest::OnPitchDeadZone(float f) {
    GameLogic* logic = Game();
    if (logic) {
        logic->GetProfile().mAccelYDead = f;
        logic->SetAccelerometerDeadZone();
    }
    SetLabel(mTmpPitchDeadZone, Number(f));
    if (logic) Refresh();
}

void MenuTest::OnRollDeadZone(float f) {
    GameLogic* logic = Game();
    if (logic) {
        logic->GetProfile().mAccelXDead = f;
        logic->SetAccelerometerDeadZone();
    }
    SetLabel(mTmpRollDeadZone, Number(f));
    if (logic) Refresh();
}

// The old worlds are destroyed before the named one is requested, so the two sets are not asked
// for side by side.
void MenuTest::LoadWorld(const char* name) {
    Zenn::WorldManager* worlds = Zenn::WorldManager::Instance();
    if (!worlds) return;
    worlds->DestroyAllWorlds();
    worlds->LoadWorlds(name);
}

void MenuTest::OnWorld1() {
    LoadWorld("World1");
}

void MenuTest::OnWorld2() {
    LoadWorld("World2");
}

void MenuTest::OnOpenMain() {
    if (MenuManager* manager = MenuManager::Instance()) manager->Push(ScreenNames::MenuMain);
}

void MenuTest::OnPopMenu() {
    if (MenuManager* manager = MenuManager::Instance()) manager->Pop();
}

void MenuTest::OnForceGc() {
    // No collected heap here: the enable step again (refresh and controller lookup).
    OnEnable();
}

// Acts as a toggle on what is loaded now, not on a stored flag. Without a current mission or a
// world manager the scenery counts as not loaded, so the load branch runs.
void MenuTest::OnHdScenery() {
    GameLogic* logic = Game();
    if (!logic) return;
    const MissionInfo* mission = logic->mCurMissionInfo;
    Zenn::WorldManager* worlds = Zenn::WorldManager::Instance();
    const bool loaded =
        mission && worlds && worlds->FindSubWorld(GameLogic::MISSION_WORLD, mission->mWorldHD);
    if (loaded) {
        logic->DestroyHDWorld();
    } else {
        logic->LoadHDWorld();
    }
}
