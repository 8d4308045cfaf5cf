/*
 * Turns the device's acceleration into aileron and elevator input. Update takes the averaged
 * vector from Sample, subtracts the stored neutral from its pitch, shapes both axes and passes
 * them on. Roll is the plain x component while pitch is an angle, so calibration touches only
 * pitch. Start records the first neutral. The gains stay at their stored values until
 * SetSensitivity derives them from the ranges.
 */
#include "flight/input/AircraftControllerAccelerometer.hpp"

#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/core/ComponentLog.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/math/Mathf.hpp"
#include "flight/aircraft/AircraftInputMultiplexer.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/input/InputSettings.hpp"
#include "framework/util/MathfEx.hpp"

ENGINE_REGISTER_COMPONENT(AircraftControllerAccelerometer) {
    using T = AircraftControllerAccelerometer;
    type.ENGINE_FIELD(mHeldUp)
        .ENGINE_FIELD(mHeldFlat)
        .ENGINE_FIELD(inputMultiplexer)
        .ENGINE_FIELD(mSmoothFrames)
        .ENGINE_FIELD(mXDeadZone)
        .ENGINE_FIELD(mYDeadZone)
        .ENGINE_FIELD(mSquareX)
        .ENGINE_FIELD(mSquareY)
        .ENGINE_FIELD(mXSensRange)
        .ENGINE_FIELD(mXSens)
        .ENGINE_FIELD(mYSensRange)
        .ENGINE_FIELD(mYSens)
        .ENGINE_FIELD(mXScale)
        .ENGINE_FIELD(mYScale)
        .ENGINE_FIELD(mBasisY)
        .ENGINE_FIELD(mBasisZ)
        .ENGINE_FIELD(mCur)
        .ENGINE_FIELD(mSampleIndex)
        .ENGINE_FIELD(mStick1Raw)
        .ENGINE_FIELD(mStick1Adjusted)
        .ENGINE_FIELD(mNewPitchCalibration)
        .Method("Recalibrate", &T::Recalibrate);
}

using engine::Mathf;
using engine::Vector3;

namespace {
// Pitch of an acceleration vector in quarter turns: 0 lying flat face up, 1 standing upright.
float PitchOf(const Vector3& a) {
    // Only the ratio of y to z matters, not the strength of the pull: y = 0, z = -1 gives 0, and y
    // = 1, z = 0 gives 1.
    return Mathf::Atan2(a.y, -a.z) / AircraftControllerAccelerometer::DEG90;
}
}  // namespace

void AircraftControllerAccelerometer::Recalibrate() {
    // Takes one unsmoothed reading. With smoothing on, the average still holds older samples, so
    // pitch may need up to that many frames to settle at 0.
    mNewPitchCalibration = PitchOf(engine::Input::Acceleration());
}

void AircraftControllerAccelerometer::SetSensitivity(float x, float y) {
    mXSens = x;
    mYSens = y;
    // The gains are cached here, so writing mXSens or a range directly changes nothing until this
    // method runs again.
    mXScale = mXSensRange.Val(x);
    mYScale = mYSensRange.Val(y);
}

void AircraftControllerAccelerometer::SetDeadZone(float x, float y) {
    mXDeadZone = x;
    mYDeadZone = y;
}

void AircraftControllerAccelerometer::ApplySettings(const InputSettings& settings) {
    SetSensitivity(settings.tiltSensitivityX, settings.tiltSensitivityY);
    SetDeadZone(settings.tiltDeadZoneX, settings.tiltDeadZoneY);
}

float AircraftControllerAccelerometer::ApplyDeadZone(float input, float zone) {
    if (zone >= 1) return 0;  // nothing lies beyond the zone (and 1 - zone would divide by 0)
    const float mag = std::fabs(input);
    if (mag <= zone) return 0;
    // With a zone of 0.1, an input of 0.55 gives 0.45 / 0.9 = 0.5, and -0.55 gives -0.5.
    const float out = (mag - zone) / (1 - zone);
    return input < 0 ? -out : out;
}

void AircraftControllerAccelerometer::Start() {
    Recalibrate();
}

Vector3 AircraftControllerAccelerometer::Sample() {
    const Vector3 accel = engine::Input::Acceleration();
    // The count is clamped to the buffer: a larger editor value must not index past it.
    const int n = Mathf::Clamp(mSmoothFrames, 0, MAX_SAMPLES);
    if (n <= 0) return accel;
    int next = mSampleIndex + 1;
    // Also catches an index left over from a longer average: with n = 3 and index 7, next is 8 and
    // wraps to 0.
    if (next >= n || next < 0) next = 0;
    mSampleIndex = next;
    mSamples[static_cast<size_t>(mSampleIndex)] = accel;
    Vector3 sum;
    for (int i = 0; i < n; ++i)
        sum += mSamples[static_cast<size_t>(i)];
    // The buffer starts at zero, so with n = 4 a first reading of x = 0.8 yields a roll of only
    // 0.2. Pitch is a ratio and is right from the first sample.
    return sum / static_cast<float>(n);
}

void AircraftControllerAccelerometer::Update() {
    mCur = Sample();
    mStick1Raw = {mCur.x, PitchOf(mCur) - mNewPitchCalibration};
    // The gain comes after the dead zone, so a higher sensitivity doesn't change how far the
    // device must tilt before it responds.
    float x = Mathf::Clamp(ApplyDeadZone(mStick1Raw.x, mXDeadZone) * mXScale, -1.0f, 1.0f);
    float y = Mathf::Clamp(ApplyDeadZone(mStick1Raw.y, mYDeadZone) * mYScale, -1.0f, 1.0f);
    // Squaring follows the clamp, so the result stays within -1..1: 0.5 becomes 0.25 and full
    // deflection stays 1.
    if (mSquareX) x = MathfEx::SquareSigned(x);
    if (mSquareY) y = MathfEx::SquareSigned(y);
    // Stored before the multiplexer check, so GetStick stays current even without one.
    mStick1Adjusted = {x, y};

    AircraftInputMultiplexer* mux = inputMultiplexer.Get();
    if (!mux) {
        if (!mWarnedNoMux.Written())
            mWarnedNoMux.Warning(engine::LogPrefix(this) + "no input multiplexer; tilt does nothing");
        return;
    }
    mux->SetAileron(x);
    mux->SetElevator(-y);
}
