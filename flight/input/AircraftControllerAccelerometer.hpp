#pragma once
// AircraftControllerAccelerometer: flying by tilting the device. Every frame it averages the last
// mSmoothFrames acceleration samples (0 = no smoothing), reads roll from the averaged x and pitch
// from the angle of the y-z components (in quarter turns, relative to the calibrated neutral),
// applies a dead zone, a gain and an optional signed square, and adds roll to the aileron sum and
// minus pitch to the elevator sum of the scene's multiplexer.
//
// The game controller switches tilt control by enabling or disabling the component, calls
// Recalibrate before each flight and passes the profile's sensitivity and dead zones (SetSensitivity,
// SetDeadZone, or ApplySettings from InputSettings). Without a multiplexer it adds nothing (logged once).
#include <array>

#include "engine/core/Component.hpp"
#include "engine/core/ComponentLog.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "framework/core/FloatRange.hpp"

class AircraftInputMultiplexer;
struct InputSettings;

class AircraftControllerAccelerometer : public engine::Component {
public:
    static constexpr int MAX_SAMPLES = 10;          // size of the sample buffer
    static constexpr float FLAT_THRESHOLD = 0.95f;  // not used
    static constexpr float DEG90 = 1.5707964f;      // a quarter turn, radians

    engine::Vector3 mHeldUp{0, 0, -1};                       // reference attitude; not used
    engine::Vector3 mHeldFlat{0, 1, 0};                      // reference attitude; not used
    engine::Ref<AircraftInputMultiplexer> inputMultiplexer;  // the scene's multiplexer (editor)
    int mSmoothFrames = 0;    // averaged samples, 0 = none; more than MAX_SAMPLES counts as MAX_SAMPLES
    float mXDeadZone = 0.1f;  // roll dead zone, fraction of full deflection
    float mYDeadZone = 0.1f;  // pitch dead zone, fraction of full deflection
    bool mSquareX = false;    // roll signed-squared after the gain
    bool mSquareY = false;    // pitch signed-squared after the gain
    FloatRange mXSensRange{0.5f, 2.0f};                   // roll gain at sensitivity 0 and 1
    float mXSens = 0;                                     // roll sensitivity slider, 0..1
    FloatRange mYSensRange{0.5f, 2.0f};                   // pitch gain at sensitivity 0 and 1
    float mYSens = 0;                                     // pitch sensitivity slider, 0..1
    float mXScale = 1;                                    // roll gain
    float mYScale = 1;                                    // pitch gain
    engine::Vector3 mBasisY;                              // not used
    engine::Vector3 mBasisZ;                              // not used
    std::array<engine::Vector3, MAX_SAMPLES> mSamples{};  // acceleration samples, g
    engine::Vector3 mCur;                                 // the averaged acceleration, g
    int mSampleIndex = 0;                                 // slot of the newest sample
    engine::Vector2 mStick1Raw;                           // roll and pitch before the dead zone
    engine::Vector2 mStick1Adjusted;                      // after dead zone, gain, clamp and square
    float mNewPitchCalibration = 0;                       // neutral pitch, quarter turns

    // The current device tilt becomes neutral pitch (the sample buffer is kept).
    void Recalibrate();
    // Slider values 0..1; the gains become the ranges at those values.
    void SetSensitivity(float x, float y);
    void SetDeadZone(float x, float y);
    // Tilt sensitivity and dead zones from the player's settings.
    void ApplySettings(const InputSettings& settings);
    engine::Vector2 GetRawStick() const { return mStick1Raw; }
    engine::Vector2 GetStick() const { return mStick1Adjusted; }
    // 0 inside the zone (and for a zone of 1 or more), else rescaled so the zone's edge reads 0 and
    // full deflection 1, keeping the sign.
    static float ApplyDeadZone(float input, float zone);

    void Start() override;
    void Update() override;

private:
    // Averaged acceleration of this frame (after storing the new sample).
    engine::Vector3 Sample();
    engine::LogOnce mWarnedNoMux;  // the missing multiplexer was logged
};
