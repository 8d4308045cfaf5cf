#pragma once
// ScoreBlip: the floating score text of scramble kills and rings, kept in the pool
// "TargetIndicators". Reset starts it: over mDuration seconds of the UI clock it rises 128 pixels,
// slides to screen x 0 and fades to transparent black, then returns to its pool.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"

class HealthBar;

class ScoreBlip : public engine::Component {
public:
    static constexpr const char* POOL = "TargetIndicators";  // pool of blips
    static constexpr float RISE = 128;                       // rise over one flight, pixels
    static inline float gMultiplier = 1;  // scramble chain multiplier shown after the value

    engine::Ref<engine::TextLabel> mText;    // the rich-text label
    float mDuration = 1;                     // length of the flight, seconds of UI time
    engine::Ref<engine::RectTransform> mRt;  // its screen rectangle (found when created if unset)
    engine::Vector2 mStartPoint;             // not used
    float mTimer = 0;                        // UI seconds left of the flight

    static ScoreBlip* Spawn(ScoreBlip* templ);
    // Spawn, then Set3dPos, SetValue and Reset; none when the pool gives nothing.
    static ScoreBlip* Spawn(ScoreBlip* templ, engine::Vector3 position, int points);
    // The main camera's screen point of worldPosition, depth 0.
    void Set3dPos(engine::Vector3 worldPosition);
    // The value as text; " x " and the multiplier with one decimal when it is above 1.
    void SetValue(float v);
    void Reset();
    void Despawn();
    void OnDone() { Despawn(); }
    // Returns a health bar to its pool (no caller).
    static void Despawn(HealthBar* bar);

    void Awake() override;
    void Update() override;

private:
    engine::Vector3 mFrom;     // screen position at Reset, pixels
    engine::Color mFromColor;  // the template's text colour, restored at Reset
    bool mRunning = false;     // between Reset and the return to the pool
};
