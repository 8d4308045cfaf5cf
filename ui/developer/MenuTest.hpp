#pragma once
// MenuTest: a developer screen for the device and the tilt calibration (developer mode only; no
// game flow opens it). It shows the device model and memory, four sliders for the tilt
// sensitivities and dead zones with their values, and the tilt controller's raw and tuned stick
// on two axis displays every frame.
#include "engine/core/Ref.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace engine {
class Slider;
class TextLabel;
}  // namespace engine
class AircraftControllerAccelerometer;
class AxisVisualizer;

class MenuTest : public MenuBaseGame {
public:
    engine::Ref<engine::TextLabel> mTmpDevice, mTmpRamTotal, mTmpGcRamTotal;
    engine::Ref<AxisVisualizer> mAxisRaw, mAxisTuned;
    engine::Ref<engine::Slider> mPitchSens, mRollSens, mPitchDeadZone, mRollDeadZone;
    engine::Ref<engine::TextLabel> mTmpPitchSens, mTmpRollSens, mTmpPitchDeadZone, mTmpRollDeadZone;
    engine::Ref<AircraftControllerAccelerometer> mACA;  // found when the screen is enabled

    void OnEnable() override;
    void Update() override;

    void OnPitchSens(float f);
    void OnRollSens(float f);
    void OnPitchDeadZone(float f);
    void OnRollDeadZone(float f);
    void OnWorld1();
    void OnWorld2();
    void OnOpenMain();
    void OnPopMenu();
    void OnForceGc();
    void OnHdScenery();

    // Device texts, the sliders from the profile (quietly) and the raw display's dead zone.
    void Refresh();

private:
    void LoadWorld(const char* name);
};
