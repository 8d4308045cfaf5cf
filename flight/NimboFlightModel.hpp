#pragma once
// NimboFlightModel: the flight model of the player's aircraft. A component on the aircraft's root
// beside a rigid body (built-in gravity off: weight is part of the model's force), wheel colliders
// and an AircraftState. Every physics step it turns the control state and the aircraft's numbers
// (NimboFlightData) into one force and one torque on the body, through NimboFlightPhysics; then
// it brakes and wakes the wheels, damps the rotation and publishes the contract's attitude fields.
#include <functional>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "flight/AircraftBase.hpp"
#include "flight/NimboFlightData.hpp"
#include "flight/NimboFlightPhysics.hpp"

namespace engine {
class AudioSource;
class Rigidbody;
class WheelCollider;
}  // namespace engine
class AircraftInputMultiplexer;
class DamageTaker;
class TrailController;

class NimboFlightModel : public AircraftBase, public NimboFlightData {
public:
    // Whether the player plays in casual difficulty, read at every use; set by the game controller
    // (the profile's setting). Unset: not casual.
    static std::function<bool()> sCasualDifficulty;

    engine::Ref<engine::AudioClip> testClip;          // stall-warning clip (its routine is not called)
    engine::Ref<engine::AudioClip> mGearUpClip;       // gear and hook up
    engine::Ref<engine::AudioClip> mGearDownClip;     // gear and hook down
    engine::Ref<engine::AudioClip> mMach1Whine;       // Mach whine
    engine::Ref<engine::AudioClip> mMach1End;         // end of the Mach whine
    engine::Ref<engine::AudioClip> mTireSqueal;       // hard touchdown
    engine::Ref<engine::AudioClip> mFailGear;         // not used
    engine::Ref<engine::AudioClip> mClipFlapsUp;      // flaps up
    engine::Ref<engine::AudioClip> mClipFlapsDown;    // flaps down
    engine::Ref<engine::AudioSource> mPitchTest;      // source playing the Mach whine
    engine::Ref<engine::Rigidbody> mRb;               // the aircraft's body (own object)
    engine::Ref<engine::WheelCollider> mFrontLeft;    // left main wheel
    engine::Ref<engine::WheelCollider> mFrontRight;   // right main wheel
    engine::Ref<engine::WheelCollider> mCenter;       // tail or nose wheel; may be absent
    engine::Ref<engine::GameObject> mTestBomb;        // not used
    engine::Ref<TrailController> mTrailController;    // wing-tip trails
    engine::Ref<engine::GameObject> mEfxCrashPrefab;  // crash effect template
    engine::Ref<engine::GameObject> mAirplaneModel;   // visual model root, hidden in cockpit view
    engine::Ref<DamageTaker> mDamageTaker;            // hit points (own object)
    // The scene's multiplexer, found when created: arrestor wire, automatic gear-up, autopilot.
    engine::Ref<AircraftInputMultiplexer> mInputMultiplexer;

    NimboFlightData& Data() { return *this; }
    const NimboFlightData& Data() const { return *this; }
    bool IsCasual() const { return sCasualDifficulty && sCasualDifficulty(); }

    // Contract.
    float Agl() const override { return testAltitudeAGL * METERS2FEET; }  // feet
    float Airspeed() const override { return mVelocityMag * MPS2KTS; }    // knots, with deck wind
    bool OnGround() const override { return mOnGround; }
    bool InCarrierAirspace() const override { return mInCarrierAirspace; }
    bool WheelsOnGround() const override { return mWheelsOnGround; }
    bool HookDown() const override { return mArrestorExtended; }
    float GetPitchInDegrees() const override { return mCurPitch * RAD2DEG; }
    float GetRollInDegrees() const override { return mCurRoll * RAD2DEG; }
    // World yaw of the aircraft, degrees 0..360.
    float GetHeadingInDegrees() const;
    engine::Vector3 GetPosition() const override;
    engine::Vector3 GetVelocity() const override;
    // Full-throttle thrust from the engine upgrade, N; a value that is not finite or negative is
    // refused (logged) and the current thrust kept.
    void SetEngineData(float v) override;
    // Input on or off: the state component's switch opens or closes the multiplexer's copy.
    void EnableInput(bool flag) override;
    // Freeze (kinematic, asleep, velocities saved) and unfreeze (velocities restored).
    void DisablePhysics() override;
    void EnablePhysics() override;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    // The inputs of a physics step as the component reads them now.
    FlightBody ReadBody() const;
    FlightEnvironment ReadEnvironment() const;
    FlightControls ReadControls() const;

private:
    // Puts every aircraft number that reaches the body (and may come from a downloaded catalogue)
    // back to its class default when it is not finite, with a warning naming the field.
    void CheckAircraftNumbers();
    // Height above terrain or water and the ground state (before the forces of each step).
    void UpdateAltitude(const engine::Vector3& position);
    void Publish();
    // Development pitch autopilot (editor switch mAutoPilotEnabled): adds elevator to the scene's
    // multiplexer.
    void RunDevelopmentAutopilot();
    void Apply(const FlightForceResult& out);
    static void SetWheelTorques(engine::WheelCollider* w, const FlightForceResult& out);

    bool mReportedNonFinite = false;  // a non-finite force was refused (logged once)
};
