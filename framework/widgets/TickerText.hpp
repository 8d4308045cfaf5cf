#pragma once
// TickerText: a number that rolls from the value shown to a new one (currency counters, points,
// results), on the UI clock. A roll waits its pre-delay, announces itself (an optional tween plays
// and the roll-up or roll-down event fires), then counts linearly over the roll-up or roll-down
// time, writing the label only when the whole number changes; the stop event fires as it ends.
//
// Values are kept in double precision, so every int counts exactly (a float would skip values
// above 16,777,216). Text shown: mPrefix, the number with thousands separators, mSuffix.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class TextLabel;
class TweenPlayer;
}  // namespace engine

class TickerText : public engine::Component {
public:
    std::string mPrefix;            // text before the number
    std::string mSuffix;            // text after the number
    float mTimeToRollDown = 0.17f;  // seconds (UI clock) of a roll to a lower value; above 0
    float mTimeToRollUp = 0.25f;    // seconds (UI clock) of a roll to an equal or higher value; above 0
    engine::Ref<engine::TweenPlayer>
        mRollUpAnim;                          // tween played as a roll starts, rewound as it stops; optional
    engine::Ref<engine::TextLabel> mCtlText;  // the label written (linked, or found on the own object)
    engine::Event mOnRollUpStart;             // a roll to an equal or higher value starts
    engine::Event mOnRollDownStart;           // a roll to a lower value starts
    engine::Event mOnRollStop;                // a roll ended
    double mTarget = 0;                       // value rolled to
    float mDelay = 0;                         // default pre-delay, seconds (UI clock)
    double mCurrent = 0;                      // whole number shown now
    double mStart = 0;                        // value the roll started from
    float mPreDelayTimer = 0;                 // seconds left before the roll starts
    float mTimeToRoll = 0;                    // seconds the running roll lasts
    bool mMustTriggerEvent = false;           // the roll's start is still to be announced
    float mRollTimer = 0;                     // seconds left of the roll

    // Rolls to target. A start of 0 or more first sets the shown value; -1 rolls from the value
    // shown now. A delayOverride above 0 replaces mDelay as the pre-delay. Nothing happens when the
    // target is already both targeted and shown.
    void RollTo(int target, int start = -1, float delayOverride = -1);
    // Shows the value at once (shown, start and target all set to it); a pending or running roll
    // keeps its timers (its events still fire) but the number no longer moves.
    void SetValue(int value);

    void Awake() override;
    void Update() override;

private:
    void ShowValue();
};
