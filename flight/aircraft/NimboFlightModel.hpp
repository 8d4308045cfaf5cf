#pragma once
// NimboFlightModel: the flight model of the player's aircraft. A component on the aircraft's root
// beside a rigid body (built-in gravity off: weight is part of the model's force), wheel colliders
// and an AircraftState. Every physics step it turns the control state and the aircraft's numbers
// (NimboFlightData) into one force and one torque on the body, through NimboFlightPhysics; then
// it brakes and wakes the wheels, damps the rotation and publishes the contract's attitude fields.
//
// On the ground and around it (NimboFlightModelGround.cpp): the altitude ray and the ground state,
// altitude messages, gear, flaps, dive flaps and hook, carrier and water zones, wheel contact,
// placement from a snapshot, freezing and levelling out. Ending a flight and what it reports
// (NimboFlightModelCrash.cpp): the crash state machine and its four routines, self-destruct,
// damage and armour, the Mach sound, the long-stall message, trails, the impact prediction.
//
// Hit points: an aircraft with a DamageTaker keeps them there (its template binds the taker's
// damage events to DamageReport). Without one (test aircraft, aircraft templates made before the
// damage model) the model keeps a stand-in of the taker's three values (mHitPointsBase,
// mHitPoints, mHitPointsCur, no armour) and DoDamage / DoDamagePct report the new health fraction
// straight to DamageReport, as the bound event would.
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/aircraft/NimboFlightData.hpp"
#include "flight/aircraft/NimboFlightPhysics.hpp"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class Rigidbody;
class WheelCollider;
struct Collision;
}  // namespace engine
namespace Zenn {
class InterActMaterial;
}
class AircraftInputMultiplexer;
class DamageTaker;
struct DamageInfo;
class FlightGameSettings;
class TrailController;

class NimboFlightModel : public AircraftBase, public NimboFlightData {
public:
    static constexpr float MACH_WHINE_START = 0.95f;  // Mach number from which the whine sounds
    static constexpr float WHINE_RETRIGGER = 3;       // seconds between whine starts (game clock)
    static constexpr float LONG_STALL_TIME = 4;       // stall seconds after which "PLYR_MISC_TASK" is sent
    static constexpr float SELF_DESTRUCT_DELAY = 4;   // seconds from SelfDestruct to the forced crash
    static constexpr float TRIGGER_DETECT_AGL = 20;   // collision agent detects triggers above this, m
    static constexpr float SQUEAL_SPEED = 20;         // tyre squeal needs more speed than this, m/s
    static constexpr float SQUEAL_FORCE = 60000;      // and a wheel load above this, N
    static constexpr float UPRIGHT_DOT = 0.8726646f;  // up-axis dot below which a touch skids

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
    engine::Ref<engine::Animator> mAnimator;          // gear animation: first animator in the children
    engine::Ref<Zenn::InterActMaterial> mIAM;         // collision-effect agent (own object), or none
    // The scene's multiplexer, found when created: arrestor wire, automatic gear-up, autopilot.
    // May be missing (hangar, tests): every use checks it.
    engine::Ref<AircraftInputMultiplexer> mInputMultiplexer;
    // The game's settings, found when created; missing: FlightGameSettings::Defaults().
    engine::Ref<FlightGameSettings> mGame;
    float mHitPointsBase = 100;  // hit points before the armour upgrade
    float mHitPoints = 100;      // total hit points (the maximum)
    float mHitPointsCur = 100;   // current hit points, 0..mHitPoints
    int32_t mImpactFrame = -1;   // frame in which GetImpactPoint last found the ground; -1 never

    NimboFlightData& Data() { return *this; }
    const NimboFlightData& Data() const { return *this; }
    // The settings in use (found, else the non-casual defaults).
    const FlightGameSettings& Settings() const;
    bool IsCasual() const;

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
    // Places the aircraft (pose, velocities, throttle, gear) and updates the flight numbers at once.
    void SetStateSnapshot(const AircraftStateSnapshot& s, bool onGround, bool mUseCruiseSpeed) override;
    // Wind over a carrier deck, m/s.
    void SetFlightDeckWind(float speed) override { mAsdFlightDeckWind = speed; }
    // Wings and nose level, heading and speed kept, rotation stopped.
    void LevelOut() override;
    // Predicted impact point of a store released now (GetImpactPoint(11, 2)); zero when none.
    engine::Vector3 GetCCIP() const override;
    // World x and z without decimals, joined by ":".
    std::string GetXZLocText() const override;
    // Armour upgrade: adds the armour's hit points to the base hit points. A negative, non-finite
    // or huge value is refused with a warning and changes nothing.
    void SetArmorData(float v) override;
    // The taker's total, current and base hit points (the stand-in's without a taker).
    float GetTotalHitPoints() const override;
    float GetCurHitPoints() const override;
    float GetBaseHitPoints() const override;
    // Forced crash SELF_DESTRUCT_DELAY seconds of game time later (leaving the mission area).
    void SelfDestruct() override;

    // Gear animation snapped to mGearDown (no motion).
    void SnapGearToCurrentState();
    // Hook sound when the state's hook request changed (frame step).
    void UpdateHookState();
    // Wheel contact states, tyre squeal and mWheelsOnGround (frame step).
    void UpdateLandingGearStatus();

    // Damage listeners: "PLYR_DAMAGE" with the health fraction; at 0 or less the shot-down routine.
    void DamageReport(float pct);
    // The same from the taker's full damage record (its pct).
    void OnDamage(const DamageInfo& di2);
    // Damage in hit points, or as a fraction of the total (2: a sure kill): through the taker when
    // there is one, else the stand-in (see the top of this file), which reports the new health
    // fraction to DamageReport and ignores hits while its total is 0 or less.
    void DoDamage(float hitPoints);
    void DoDamagePct(float pct);

    // The four ways a flight ends; the first one wins, later calls do nothing.
    void InitiateCrash(engine::GameObject* other);
    void InitiateSkidStop(engine::GameObject* other);
    void InitiateShotDown();
    void InitiateOOBShootDown(engine::GameObject* other);

    // Where a store released now would hit terrain or water: delTime + 1 ballistic segments of
    // numIters seconds each. The hit is kept in mImpactPos; no hit gives zero (mImpactPos kept).
    engine::Vector3 GetImpactPoint(int delTime, float numIters);
    engine::Vector3 GetCalculatedImpactPoint() const { return mImpactPos; }
    // Height of the ground a bomb released now aims at: mImpactPos.y when the prediction was found
    // in this or the previous frame, else a fresh ray straight down (then the height
    // testAltitudeAGL below the aircraft when even that finds nothing).
    float GetBombAimHeight() const;

    // Cockpit view: the visual model's direct children off, and on again.
    void HideModel();
    void ShowModel();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // The inputs of a physics step as the component reads them now.
    FlightBody ReadBody() const;
    FlightEnvironment ReadEnvironment() const;
    FlightControls ReadControls() const;

private:
    // Puts every aircraft number that reaches the body (and may come from a downloaded catalogue)
    // back to its class default when it is not finite, with a warning naming the field.
    void CheckAircraftNumbers();
    // Height above terrain or water, the ground state, automatic gear-up, altitude messages and
    // the collision agent's trigger switch (between the two stages of each step).
    void UpdateAltitude(const engine::Vector3& position);
    // Pre-calculations and altitude of a step, without forces (also run by SetStateSnapshot).
    void PreCalculateStep(const FlightBody& body);
    // Lowers (true) or raises the gear, subject to the fixed-gear and 4 m rules; the request stays
    // in the state either way.
    void SetGearState(bool flag, bool playSound);
    void SetWheelObjectsActive(bool active);
    static bool WheelGrounded(const engine::WheelCollider* w);
    static void EvaluateWheel(engine::WheelCollider* w, WheelState& state, float speed, bool& squeal);
    void UpdateDiveFlaps();
    void UpdateFlapsSound();
    void UpdateMachEffects(float dt);
    void UpdateLongStall(float dt);
    void UpdateTrails();
    void UpdateWaterDrag(float dt);
    // The stall-warning and low-altitude checks of the class (not called by the game).
    void UpdateStallWarning(float dt);
    bool IsLowAltitude() const { return testAltitudeAGL < 4; }
    // Contact test of a collider pair that starts touching (and the water-drag window).
    void TestContact(const engine::Collision& collision);
    void TestTrigger(engine::Collider* other);
    // Input off and the controls reset, then random aileron, elevator in the range and rudder
    // within +-rudderRange (0: none).
    void EndFlight(float elevatorMin, float elevatorMax, float rudderRange);
    // The wreck: dynamic, with the engine's gravity and the routine's drag values.
    void SetCrashBody(float angularDrag, float drag);
    void PlayOneShot(engine::AudioClip* clip, float volume) const;
    engine::Routine SelfDestructRoutine();
    void Publish();
    // Development pitch autopilot (editor switch mAutoPilotEnabled): adds elevator to the scene's
    // multiplexer.
    void RunDevelopmentAutopilot();
    void Apply(const FlightForceResult& out);
    static void SetWheelTorques(engine::WheelCollider* w, const FlightForceResult& out);

    bool mReportedNonFinite = false;  // a non-finite force was refused (logged once)
    // Aircraft colliders inside each kind of zone: every collider of the aircraft reports a zone,
    // so a zone's flag is cleared when the last one leaves.
    int mArrestorZoneOverlaps = 0;
    int mCarrierAirspaceOverlaps = 0;
    int mWaterZoneOverlaps = 0;
};
