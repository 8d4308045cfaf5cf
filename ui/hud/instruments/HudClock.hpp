#pragma once
// HudClock: the mission clock of the flight HUD, a stopwatch or a countdown on the game clock (it
// stands still while the world is paused). A countdown that runs out sends "TIMR_EXPR" once, in the
// frame its seconds fall below 0, then shows 0 and stops advancing. While a countdown with sounds is
// at or below its warning threshold it beeps once per whole second (rounded up) and plays the
// expiry clip at 0, through the UI sound pool at volume 0.5.
//
// Text: minutes, ":" (":0" for seconds below 10) and seconds, both rounded down (65.7 s shows
// 1:05); in seconds-only mode the whole number of seconds left, rounded up (90 s shows 90, 2.4 s
// shows 3); in position mode the position text instead of a time.
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"

namespace engine {
class TextLabel;
}

class HudClock : public engine::Component {
public:
    engine::Ref<engine::TextLabel> mClock;                // the clock text
    engine::Ref<engine::GameObject> mHourGlass;           // hourglass symbol; optional
    float mTimeToWarn = 0;                                // countdown warning threshold, seconds
    engine::Color mMinColor = engine::Color(1, 0, 0, 1);  // text colour at or below the threshold
    bool mSecondsOnly = false;                            // whole seconds only instead of m:ss
    bool mUseSounds = false;                              // countdown beeps
    engine::Ref<engine::AudioClip> mSndWarning;           // the per-second beep
    engine::Ref<engine::AudioClip> mSndExpired;           // the expiry sound

    // Counts up from 0 (hourglass hidden, normal colour).
    void StartStopwatch();
    void StartStopwatch(float /*time*/) { StartStopwatch(); }
    // Counts down from time with sounds, a 3 s warning threshold and the hourglass shown.
    void StartCountdown(float time);
    // Shows and stores time (also as the value Reset returns to).
    void SetClock(float time);
    // SetClock(current seconds + time); the running state is kept.
    void AddTime(float time);
    // Back to the value last given to SetClock.
    void Reset();
    // Stops; the seconds truncated toward 0.
    int Stop();
    void Pause() { mRunning = false; }
    int PauseGetTime();
    void Resume() { mRunning = true; }
    // Text on; the hourglass (when there is one) shown exactly while not counting down.
    void Show();
    // Text off, hourglass hidden.
    void Hide();
    float GetTime() const { return mClockSec; }
    bool IsRunning() const { return mRunning; }
    bool IsExpired() const { return mExpired; }
    bool IsCountdown() const { return mCountdown; }
    void SetXZDisplay(bool flag) { mXZDisplay = flag; }
    void SetXZPosText(const std::string& text) { mXZPosText = text; }
    void SetSecondsOnly(bool flag) { mSecondsOnly = flag; }
    void SetCountdown(bool flag) { mCountdown = flag; }
    void SetTimeToWarn(float t) { mTimeToWarn = t; }

    void Awake() override;
    void Update() override;

    // The text shown for a time (no position mode).
    static std::string FormatTime(float time, bool secondsOnly);

private:
    void CountdownSounds();

    int mLastSecond = -1;          // the whole second last sounded
    float mInitClock = 0;          // the value last set by SetClock
    float mClockSec = 0;           // the clock's seconds
    bool mCountdown = true;        // counting down
    bool mRunning = false;         // the clock advances
    bool mExpired = false;         // a countdown reached 0
    bool mXZDisplay = false;       // show the position text
    std::string mXZPosText;        // the position text
    engine::Color mOriginalColor;  // the normal text colour
    std::string mStrTime;          // reused text of the time
};
