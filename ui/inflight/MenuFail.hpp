#pragma once
// MenuFail: replaces the in-flight HUD when a mission fails. The mission hands it the reason: the
// screen names it (the free-flight reasons under their own header), reports the failure once to
// analytics and, for crashes, keeps the message panel hidden for 3 s of game time while the crash
// camera shows. Ways out: abort (to the cleanup screen) and, outside scrambles, restart.
#include <cstdint>

#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

class MenuFail : public MenuBaseGame {
public:
    enum FAIL_STATE : int32_t {
        CRASHED = 0,
        BELLYLAND = 1,
        HEALTHZERO = 2,
        OUTOFBOUNDS = 3,
        TIMEDOUT = 4,
        TIMERZERO = 5,
        SHIPDESTROYED = 6,
        SHIPSDESTROYED = 7,
        ALLIESLOST = 8,
        GENERALFAILED = 9,
        LOCATIONLOST = 10,
        PLAYERSPOTTED = 11,
        FF_CRASHED = 12,
        FF_HEALTHZERO = 13,
        FF_OUTOFBOUNDS = 14,
    };
    static constexpr float kCrashCameraSeconds = 3.0f;  // game-clock seconds before the panel shows

    // The reason's term; null for a value outside the table.
    static const char* ReasonTerm(int32_t state);
    // Whether the reason runs the crash camera sequence.
    static bool IsCrash(int32_t state);
    static bool IsFreeFlight(int32_t state) { return state >= FF_CRASHED && state <= FF_OUTOFBOUNDS; }

    engine::Ref<engine::GameObject> mTxtSilverLost;
    engine::Ref<engine::TextLabel> mTxtHeader;
    engine::Ref<engine::TextLabel> mTxtReasonFail;
    engine::Ref<engine::GameObject> mBtnRestart;
    engine::Ref<engine::GameObject> mMessagePanel;
    int32_t mFailState = GENERALFAILED;
    engine::RoutineHandle mSequenceRoutine;

    void SetFailState(int32_t state);
    void OnRestart();
    void OnAbort();

    void OpenInitiate() override;
    void CloseInitiate() override;

private:
    engine::Routine CrashSequence();
};
