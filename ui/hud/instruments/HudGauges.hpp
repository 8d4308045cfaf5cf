#pragma once
// The health display (a bar meter with a ghost of the level it replaced, and the hit points as a
// number) and the rolling point displays of scramble flights.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class TextLabel;
}
class UiVuMeter;
class TickerText;

class HudHealthIndicator : public engine::Component {
public:
    engine::Ref<UiVuMeter> mHealthBar;             // the bar
    engine::Ref<engine::TextLabel> mTxtHealthNum;  // the hit points
    float mMaxHealth = 0;                          // full health, hit points; 0 = not set

    void SetMaxHealth(float max) { mMaxHealth = max; }
    // Nothing while no maximum is set; otherwise the bar goes to curHealth / max and the number
    // shows curHealth with thousands separators.
    void UpdateHealth(float curHealth);
};

class HudPoints : public engine::Component {
public:
    engine::Ref<TickerText> mRollup;         // the rolling number
    engine::Ref<engine::TextLabel> mPoints;  // its label

    // Rolls to points from the value shown.
    void SetPoints(int points);
    // The value rolled to, truncated.
    int GetPoints() const;
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    void SetActive(bool flag);
};
