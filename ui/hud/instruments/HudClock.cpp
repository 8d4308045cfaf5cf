/*
 * Runs a stopwatch or countdown and turns its seconds into label text, colour and sounds. A start
 * method sets the mode and flags, then SetClock shows the first value; from then on Update moves
 * the seconds by the game delta and passes them through SetClock again. CountdownSounds reads
 * mClockSec, so the seconds must be stored before it is called. Pausing only clears mRunning,
 * which leaves the seconds and the expired flag as they were.
 */
#include "ui/hud/instruments/HudClock.hpp"

#include <cmath>

#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/audio/ZennUiAudioManager.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/messages/Messages.hpp"

ENGINE_REGISTER_COMPONENT(HudClock) {
    type.ENGINE_FIELD(mClock)
        .ENGINE_FIELD(mHourGlass)
        .ENGINE_FIELD(mTimeToWarn)
        .ENGINE_FIELD(mMinColor)
        .ENGINE_FIELD(mSecondsOnly)
        .ENGINE_FIELD(mUseSounds)
        .ENGINE_FIELD(mSndWarning)
        .ENGINE_FIELD(mSndExpired)
        .Method("Show", &HudClock::Show)
        .Method("Hide", &HudClock::Hide);
}

void HudClock::Awake() {
    mCountdown = true;
    mRunning = false;
    mExpired = false;
    mXZDisplay = false;
    // The normal colour is fixed to white here, whatever colour the label was laid out with.
    mOriginalColor = engine::Color(1, 1, 1, 1);
    mXZPosText = "x: xx, y: yy";
    mStrTime.reserve(32);
}

void HudClock::StartStopwatch() {
    mCountdown = false;
    mRunning = true;
    mExpired = false;
    if (engine::TextLabel* t = mClock.Get()) t->color = mOriginalColor;
    if (engine::GameObject* g = mHourGlass.Get()) g->SetActive(false);
    SetClock(0);
}

void HudClock::StartCountdown(float time) {
    mCountdown = true;
    mRunning = true;
    mExpired = false;
    // These settings replace the editor values and come before SetClock, which already uses them
    // for the first beep and colour; a last second of -1 matches no second from 0 up, so the first
    // one can sound.
    mUseSounds = true;
    mLastSecond = -1;
    if (engine::GameObject* g = mHourGlass.Get()) g->SetActive(true);
    mTimeToWarn = 3;
    SetClock(time);
}

std::string HudClock::FormatTime(float time, bool secondsOnly) {
    if (secondsOnly) return std::to_string(static_cast<long long>(std::ceil(time)));
    const int minutes = static_cast<int>(std::floor(time / 60.0f));
    const int seconds = static_cast<int>(std::floor(std::fmod(time, 60.0f)));
    return std::to_string(minutes) + (seconds > 9 ? ":" : ":0") + std::to_string(seconds);
}

void HudClock::SetClock(float time) {
    mInitClock = mClockSec = time;
    CountdownSounds();
    engine::TextLabel* label = mClock.Get();
    if (!label) return;
    // Position mode replaces only the text; the sounds above have already run, and the colour
    // stays as it was.
    if (mXZDisplay) {
        label->text = mXZPosText;
        return;
    }
    if (mCountdown && mTimeToWarn > 0) label->color = time <= mTimeToWarn ? mMinColor : mOriginalColor;
    mStrTime = FormatTime(time, mSecondsOnly);
    label->text = mStrTime;
}

void HudClock::AddTime(float time) {
    SetClock(mClockSec + time);
}

void HudClock::Reset() {
    mClockSec = mInitClock;
}

int HudClock::Stop() {
    mRunning = false;
    return static_cast<int>(mClockSec);
}

int HudClock::PauseGetTime() {
    mRunning = false;
    return static_cast<int>(mClockSec);
}

void HudClock::Show() {
    if (engine::TextLabel* t = mClock.Get()) t->SetEnabled(true);
    if (engine::GameObject* g = mHourGlass.Get()) g->SetActive(!mCountdown);
}

void HudClock::Hide() {
    if (engine::TextLabel* t = mClock.Get()) t->SetEnabled(false);
    if (engine::GameObject* g = mHourGlass.Get()) g->SetActive(false);
}

void HudClock::CountdownSounds() {
    if (!mUseSounds || !mCountdown || mClockSec > mTimeToWarn) return;
    const int s = static_cast<int>(std::ceil(mClockSec));
    // Update reaches this test twice a frame, directly and through SetClock, and the second call
    // stops here. From 2.4 to 2.1 the value stays 3 and is silent; 1.9 gives 2 and beeps.
    if (s == mLastSecond) return;
    mLastSecond = s;
    Zenn::Audio::ZennUiAudioManager* pool = Zenn::Audio::ZennUiAudioManager::Instance();
    if (!pool) return;
    pool->PlayClip(mClockSec > 0 ? mSndWarning.Get() : mSndExpired.Get(), 0.5f);
}

void HudClock::Update() {
    if (!mRunning || mExpired) return;
    float seconds = mClockSec + (mCountdown ? -ZennTime::deltaGameTime : ZennTime::deltaGameTime);
    if (seconds < 0) {
        seconds = 0;
        // Flag and seconds are set before sending, so a receiver that runs during the send reads
        // an expired clock at 0. The flag also keeps later frames from sending again.
        mExpired = true;
        mClockSec = 0;
        MsgTimerExpired::Send();
    }
    mClockSec = seconds;
    CountdownSounds();
    SetClock(seconds);
}
