#pragma once
// The flight HUD's number readouts: altitude in feet ("N ft"), airspeed in knots ("N kts"), the
// countdown number text and the compass (which shows nothing of its own). Each writes its label
// only when the value changes.
#include <climits>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class TextLabel;
}

class HudAltitude : public engine::Component {
public:
    engine::Ref<engine::TextLabel> mText;  // the readout
    int mAltitude = INT_MIN;               // the value shown; none yet

    // Text = a and " ft" when a differs from the value shown.
    void SetAltitude(int a);
};

class HudSpeed : public engine::Component {
public:
    engine::Ref<engine::TextLabel> mText;  // the readout
    int mAirspeed = INT_MIN;               // the value shown; none yet

    // Text = s and " kts" when s differs from the value shown.
    void SetSpeed(int s);
    // Shows "0 kts".
    void Start() override;
};

class HudCompass : public engine::Component {
public:
    engine::Ref<engine::TextLabel> mText;  // the compass text (left as laid out)

    void SetDirection(float /*heading*/) {}
};

class HudCountdown : public engine::Component {
public:
    engine::Ref<engine::TextLabel> mTxtNumber;  // the number text

    void SetMessage(const std::string& msg);
};
