#pragma once
// Global time scale of the tweening engine. Tweens advance by the engine's unscaled frame delta
// times this scale; ZennTime writes it every frame with the UI clock's scale, so tweens follow the
// UI clock and keep running while the world is paused.
class TweenClock {
public:
    static float gTimeScale;  // multiplier on tween time (1 = real time, 0 = tweens frozen); default 1

    static float GetTimeScale() { return gTimeScale; }
    static void SetTimeScale(float scale) { gTimeScale = scale; }
};
