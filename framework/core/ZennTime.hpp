#pragma once
// ZennTime: the two clocks of the game. The game clock's scale pauses and slows the world; the UI
// clock keeps running while the world is paused. The clock values are process-wide statics read
// directly by every user. One live instance runs the clocks: it resets them when it is created and
// steps them first in every frame's Update phase; it also drives the engine's time scale (so the
// engine's frame delta and physics steps follow the game clock from the next frame on) and the
// tweening engine's global scale (so tweens follow the UI clock). When the running instance is
// deactivated, disabled or destroyed, another active one carries the clocks on as they stand. A
// scale that is not a finite number is refused when the clocks step (logged, the last finite
// scale kept).
#include <cstdint>

#include "engine/core/Component.hpp"

class ZennTime : public engine::Component {
public:
    // Runs before every reader of the clocks in the Update phase.
    static constexpr int ExecutionOrder = -10000;

    // Which clock a camera rig or widget follows (stored in their field `mTimeMode`).
    enum class TimeMode : int32_t {
        UI = 0,          // the UI clock: runs while the world is paused
        GAME_WORLD = 1,  // the game clock: stops while the world is paused
    };

    // Clock values. All six read 0 until the first ZennTime is created (both clocks stopped).
    static float deltaGameTime;    // game-clock time of the current frame, seconds
    static float deltaUiTime;      // UI-clock time of the current frame, seconds
    static float timeScaleGame;    // scale of the game clock (0 = world paused)
    static float timeScaleUi;      // scale of the UI clock
    static float elapsedGameTime;  // sum of every deltaGameTime since the clock was created, seconds
    static float elapsedUiTime;    // sum of every deltaUiTime since the clock was created, seconds

    // Debugging aid set in the editor: when on, both scales are forced to the values below every
    // frame, replacing whatever the game wrote.
    bool mUseOverrides = false;
    float mDbgTimeScaleGame = 1.0f;  // game-clock scale forced while mUseOverrides is on
    float mDbgTimeScaleUi = 1.0f;    // UI-clock scale forced while mUseOverrides is on

    // deltaUiTime for UI, deltaGameTime for every other value.
    static float DeltaTime(TimeMode mode) { return mode == TimeMode::UI ? deltaUiTime : deltaGameTime; }
    static void PauseGameTime() { timeScaleGame = 0; }
    static void ResumeGameTime() { timeScaleGame = 1; }
    static void PauseUiTime() { timeScaleUi = 0; }
    static void ResumeUiTime() { timeScaleUi = 1; }

    // True when this instance is the one that runs the clocks.
    bool RunsClocks() const;
    // True while the world is paused: the running clock's game scale is 0 or less (the engine
    // follows it from the next frame on), or, when no clock runs, the engine's time scale is 0.
    static bool WorldPaused();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static void ResetClocks();
    void StepClocks() const;
};
