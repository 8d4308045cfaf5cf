#pragma once
// AircraftPropSpinner: turns an aircraft's propeller and swaps its blur disc by throttle. Its idle
// spin (mMinSpinRate) eases toward a target that AircraftBase::EngineOn switches between 50
// (engine on) and 0 (off). Every frame: spin = max(mMaxRpm x throttle, idle spin), turning the
// propeller model about its local z by spin x game delta x cRpm2Dps degrees.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Renderer.hpp"

class AircraftState;

class AircraftPropSpinner : public engine::Component {
public:
    static constexpr float cRpm2Dps = 60;  // degrees per second per spin unit

    float mMinSpinRate = 50;  // current idle spin, rpm-like units, eased toward the target
    engine::Ref<engine::Transform> mPropellerModel;   // the blades, spun about local z
    engine::Ref<engine::Transform> mPropellerBlur;    // the blur disc (optional; parented to the blades)
    std::vector<std::string> mPropellerBlurTextures;  // blur textures by index (0 is never shown)
    float m_ThrottleBlurStart = 0.25f;                // throttle where blurring starts
    float m_ThrottleBlurEnd = 0.5f;                   // throttle of the last blur texture
    float mMaxRpm = 2000;                             // spin at full throttle, rpm-like units
    engine::Ref<AircraftState> mInputState;           // the aircraft's control state (own object)
    int mPropBlurState = -1;                          // blur index shown (-1: none yet)
    int mNewBlurState = 0;                            // blur index of this frame
    engine::Ref<engine::Renderer> mPropRenderer;      // the blades' renderer
    engine::Ref<engine::Renderer> mBlurRenderer;      // the disc's renderer
    float mIdleSetting = 0;                           // not used
    float mMinSpinRateTarget = 0;                     // idle spin target, rpm-like units; 0 until EngineOn
    float mMinSpinRateVel = 0;                        // easing state of mMinSpinRate, units per second

    // Target and current at once (the propeller jumps to the new idle speed).
    void SetMinSpinRate(float target) {
        mMinSpinRateTarget = target;
        mMinSpinRate = target;
    }
    // Target only (the idle speed eases toward it).
    void SetTargetMinSpinRate(float target) { mMinSpinRateTarget = target; }
    float GetMinSpinRate() const { return mMinSpinRate; }

    void Awake() override;
    void Update() override;
};
