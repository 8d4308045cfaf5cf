#pragma once
// Global time scale of the tweening engine, as the game's clocks see it. Tweens advance by the
// engine's unscaled frame delta times this scale; ZennTime writes it every frame with the UI
// clock's scale, so tweens follow the UI clock and keep running while the world is paused. The
// value itself lives in the tween engine (engine::Tweens::TimeScale): this only forwards to it.
class TweenClock {
public:
    // Multiplier on tween time (1 = real time, 0 = tweens frozen); default 1.
    static float GetTimeScale();
    static void SetTimeScale(float scale);
};
