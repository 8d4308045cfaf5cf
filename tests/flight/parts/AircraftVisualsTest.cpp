// Aircraft visuals and engine sound: control surfaces, propeller spin and blur, the engine model's
// rpm and sound curves, the engine sound system's throttle-following volume and the jet exhaust.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "flight/aircraft/AircraftData1.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/parts/AircraftArticulator.hpp"
#include "flight/parts/AircraftPropSpinner.hpp"
#include "flight/parts/EngineProp1.hpp"
#include "flight/parts/EngineSim.hpp"
#include "flight/parts/EngineSoundSystem.hpp"
#include "flight/parts/JetExhaustController.hpp"
#include "framework/core/ZennTime.hpp"
#include "tests/engine/support/PhysicsTestUtil.hpp"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using Type = ControlSurfaceE::Type;

// The plane is made inactive, so a test can add components and fill in their fields before any of
// them starts running. Tests that run the plane call SetActive(true) only after this wiring;
// activating earlier would let a component start with empty references. The clock object carries
// the ZennTime component.
class AircraftVisualsTest : public physics_test::PhysicsFixture {
protected:
    AircraftVisualsTest() {
        engine::Resources::SetContentRoot(NIMBO_CONTENT_DIR);
        GameObject::Create("Clock")->AddComponent<ZennTime>();
        mPlane = Make("Plane", {0, 0, 0});
        mPlane->SetActive(false);
        mState = mPlane->AddComponent<AircraftState>();
    }
    // The call is static, so a pause left behind by one test would otherwise reach the next.
    ~AircraftVisualsTest() override { ZennTime::ResumeGameTime(); }

    GameObject* mPlane = nullptr;
    AircraftState* mState = nullptr;
};

float AngleBetween(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Angle(a, b);
}

// Deflection is called as a static function on plain values, so no scene or frame is needed. The
// result is the control times mMaxDeflection, whose sign gives the direction: 0.5 x -20 = -10 for
// the left aileron.
TEST(ControlSurfaceDeflection, FollowsTheControlOfItsType) {
    struct Case {
        Type type;
        float maxDeflection;
        float trim;
        float aileron, elevator, rudder, flaps, airbrake;
        float expected;
        const char* what;
    };
    // Trim adds to the rudder before the limit: 1 + 0.2 is held at 1 and gives 30, while 0 + 0.2
    // gives 6. A spoiler moves only when the aileron has the same sign as its maximum, so -0.5
    // with -30 gives -15 but -0.5 with 30 gives 0.
    const std::vector<Case> cases = {
        {Type::AILERON, -20, 0, 0.5f, 0, 0, 0, 0, -10, "left aileron"},
        {Type::AILERON, 20, 0, 0.5f, 0, 0, 0, 0, 10, "right aileron"},
        {Type::ELEVATOR, 25, 0, 0, -0.4f, 0, 0, 0, -10, "elevator"},
        {Type::RUDDER, 30, 0.2f, 0, 0, 1, 0, 0, 30, "rudder with trim limited to full deflection"},
        {Type::RUDDER, 30, 0.2f, 0, 0, 0, 0, 0, 6, "trim alone"},
        {Type::FLAPS, 40, 0, 0, 0, 0, 0.5f, 0, 20, "flaps"},
        {Type::DIVEFLAPSUP, 40, 0, 0, 0, 0, 0.5f, 0, 20, "dive flaps up"},
        {Type::DIVEFLAPSDN, 40, 0, 0, 0, 0, 0.5f, 0, -20, "dive flaps down"},
        {Type::AIRBRAKE, 60, 0, 0, 0, 0, 0, 0.5f, 30, "air brake"},
        {Type::SPOILER, 30, 0, 0.5f, 0, 0, 0, 0, 15, "spoiler rises on its side"},
        {Type::SPOILER, 30, 0, -0.5f, 0, 0, 0, 0, 0, "spoiler stays down on the other side"},
        {Type::SPOILER, -30, 0, -0.5f, 0, 0, 0, 0, -15, "left spoiler"},
        {Type::RUDDERVATORPOS, 30, 0, 1, 1, 1, 1, 1, 0, "ruddervator not moved"},
    };
    // One state serves all rows. That works because each row writes all five controls, so nothing
    // carries over from the row before.
    AircraftState st;
    for (const Case& c : cases) {
        ControlSurfaceE s;
        s.mType = c.type;
        s.mMaxDeflection = c.maxDeflection;
        s.mTrim = c.trim;
        st.aileron = c.aileron;
        st.elevator = c.elevator;
        st.rudder = c.rudder;
        st.flaps = c.flaps;
        st.airbrake = c.airbrake;
        EXPECT_NEAR(AircraftArticulator::Deflection(s, st), c.expected, 1e-4f) << c.what;
    }
}

// The articulator must remember the pose a surface had at the start and turn it relative to that
// pose. Otherwise a surface mounted at an angle would snap to the plane's axes.
TEST_F(AircraftVisualsTest, SurfacesEaseFromTheirRestPoseToTheDeflection) {
    GameObject* wing = Make("Aileron", {2, 0, 0}, mPlane);
    GameObject* fin = Make("Rudder", {0, 1, -3}, mPlane);
    // A rest pose other than identity shows whether the deflection is combined with it. The fin
    // keeps its default rotation, so its target further down is the bare deflection.
    const Quaternion rest = Quaternion::Euler(0, 0, 10);
    wing->GetTransform()->SetLocalRotation(rest);
    auto* art = mPlane->AddComponent<AircraftArticulator>();
    art->mSmoothing = 5;  // 0.1 per frame at 0.02 s: eased, not instant
    ControlSurfaceE a;
    a.mTransform = wing->GetTransform();
    a.mMaxDeflection = -20;
    a.mType = Type::AILERON;
    ControlSurfaceE r;
    r.mTransform = fin->GetTransform();
    r.mMaxDeflection = 30;
    r.mType = Type::RUDDER;
    ControlSurfaceE missing;  // no transform: skipped
    art->mSurfaces = {a, r, missing};
    mPlane->SetActive(true);
    Step();  // the state's Start clears the controls
    mState->aileron = 0.5f;
    mState->rudder = -0.5f;

    Step();
    // Half aileron on a maximum of -20 gives -10 degrees about x. Multiplying on the right of the
    // rest pose makes that the surface's own hinge axis, already rolled by 10 degrees. The rudder
    // turns about y instead: -0.5 x 30 = -15.
    const Quaternion aileronTarget = rest * Quaternion::Euler(-10, 0, 0);
    const float firstGap = AngleBetween(wing->GetTransform()->GetLocalRotation(), aileronTarget);
    EXPECT_GT(firstGap, 1.0f) << "eased, not snapped";
    // The aileron comes first in the list, so the trim surface is picked by its rudder type and
    // not by its position.
    EXPECT_EQ(art->mTrimSurface.Get(), fin->GetTransform());
    // At a tenth of the gap per frame, 200 frames leave 0.9^200 of the 10 degrees, far below the
    // 0.05 limit.
    Step(200);
    EXPECT_LT(AngleBetween(wing->GetTransform()->GetLocalRotation(), aileronTarget), 0.05f);
    EXPECT_LT(AngleBetween(fin->GetTransform()->GetLocalRotation(), Quaternion::Euler(0, -15, 0)), 0.05f);

    mState->aileron = 0;
    Step(200);
    EXPECT_LT(AngleBetween(wing->GetTransform()->GetLocalRotation(), rest), 0.05f)
        << "back to the captured rest pose";
}

TEST(PropellerBlurIndex, SpreadsOverTheTexturesAndNeverGoesNegative) {
    struct Case {
        float throttle;
        int textures;
        int expected;
    };
    // With start 0.25, end 0.5 and four textures, 0.4 lies 0.15 / 0.25 = 0.6 of the way; 0.6 x the
    // last index 3 = 1.8, cut down to 1. Throttles past the end stay at the last index and those
    // before the start at 0. An empty list also gives 0, not -1.
    const std::vector<Case> cases = {
        {0.0f, 4, 0}, {0.25f, 4, 0}, {0.4f, 4, 1}, {0.5f, 4, 3},  {1.0f, 4, 3},
        {1.0f, 2, 1}, {1.0f, 1, 0},  {1.0f, 0, 0}, {-1.0f, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EngineProp1::BlurIndex(c.throttle, 0.25f, 0.5f, c.textures), c.expected)
            << "throttle " << c.throttle << " with " << c.textures << " textures";
    // A range of zero width leaves nothing to divide by, so the index must fall back to 0.
    EXPECT_EQ(EngineProp1::BlurIndex(0.3f, 0.25f, 0.25f, 4), 0) << "start equal to end";
}

// Adds a propeller to the plane: a blade model and a blur disc, each with its own renderer, so a
// test can see which of the two is drawn.
class PropSpinnerTest : public AircraftVisualsTest {
protected:
    // Both parts are made as children of the plane and the spinner is filled in before activation.
    // The spinner itself moves the disc under the blades, which is why the disc needs no spin of
    // its own. Call this once per test, since it activates the shared plane.
    void Build(std::vector<std::string> textures) {
        mBlades = Make("Blades", {0, 0, 2}, mPlane);
        mBladesR = mBlades->AddComponent<engine::MeshRenderer>();
        mDisc = Make("Disc", {0, 0, 2.1f}, mPlane);
        mDiscR = mDisc->AddComponent<engine::MeshRenderer>();
        mSpinner = mPlane->AddComponent<AircraftPropSpinner>();
        mSpinner->mPropellerModel = mBlades->GetTransform();
        mSpinner->mPropellerBlur = mDisc->GetTransform();
        mSpinner->mPropellerBlurTextures = std::move(textures);
        mPlane->SetActive(true);
        Step();  // the state's Start clears the controls
    }
    std::string DiscTexture() { return mDiscR->GetMaterial()->GetTextureName("_MainTex"); }

    GameObject* mBlades = nullptr;
    GameObject* mDisc = nullptr;
    engine::Renderer* mBladesR = nullptr;
    engine::Renderer* mDiscR = nullptr;
    AircraftPropSpinner* mSpinner = nullptr;
};

TEST_F(PropSpinnerTest, BlurStatesFollowTheThrottle) {
    Build({"Blur0", "Blur1", "Blur2", "Blur3"});
    EXPECT_EQ(mDisc->GetTransform()->GetParent(), mBlades->GetTransform()) << "disc rides on the blades";
    struct Case {
        float throttle;
        bool blades, disc;
        const char* texture;
    };
    // Blur index 0 draws the blades alone, an index in between draws both, and the last index
    // draws the disc alone. The rows run in order on one spinner, so the final 0.1 also checks the
    // way back from disc only to blades only.
    for (const Case& c : std::vector<Case>{{0.25f, true, false, ""},
                                           {0.4f, true, true, "Blur1"},
                                           {0.5f, false, true, "Blur3"},
                                           {0.1f, true, false, ""}}) {
        mState->throttle = c.throttle;
        Step();
        EXPECT_EQ(mBladesR->GetEnabled(), c.blades) << "throttle " << c.throttle;
        EXPECT_EQ(mDiscR->GetEnabled(), c.disc) << "throttle " << c.throttle;
        // A hidden disc has no texture worth checking, so the name is compared only in rows that
        // draw it.
        if (c.disc) {
            EXPECT_EQ(DiscTexture(), c.texture);
        }
    }
}

// With one texture the last index is also index 0. The blades-only state has to win here, or full
// throttle would hide the blades behind a blur that has no range to follow.
TEST_F(PropSpinnerTest, WithASingleTextureNoDiscIsDrawn) {
    Build({"Blur0"});
    mState->throttle = 1;
    Step();
    EXPECT_EQ(mSpinner->mPropBlurState, 0);
    EXPECT_TRUE(mBladesR->GetEnabled());
    EXPECT_FALSE(mDiscR->GetEnabled());
}

// The spin rate comes from the throttle, with an eased minimum rate that keeps the blades turning
// when the throttle is at 0.
TEST_F(PropSpinnerTest, SpinsAtThrottleOrTheEasedIdleUntilItReachesZero) {
    Build({"Blur0", "Blur1"});
    mSpinner->mMaxRpm = 200;
    mState->throttle = 0.5f;  // 100 units: 100 x 0.02 x 60 = 120 degrees a frame
    const Quaternion before = mBlades->GetTransform()->GetLocalRotation();
    Step();
    // The angle between two rotations is at most 180 degrees, so the turn per frame must stay
    // below that to be read directly. Full throttle would turn 240 degrees and also read as 120.
    EXPECT_NEAR(AngleBetween(before, mBlades->GetTransform()->GetLocalRotation()), 120, 0.1f);

    // Engine off with easing, throttle 0: still turning on the idle spin while it eases to 0.
    mState->throttle = 0;
    // This sets only the goal; the current rate moves towards it frame by frame. SetMinSpinRate,
    // used at the end, writes the current rate itself.
    mSpinner->SetTargetMinSpinRate(0);
    // Half a second in, the rate must lie between its limits: below 50 shows that it has begun to
    // fall, above 1 that it did not jump to 0.
    Step(25);
    const float idle = mSpinner->GetMinSpinRate();
    EXPECT_GT(idle, 1.0f);
    EXPECT_LT(idle, 50.0f);
    const Quaternion mid = mBlades->GetTransform()->GetLocalRotation();
    Step();
    EXPECT_GT(AngleBetween(mid, mBlades->GetTransform()->GetLocalRotation()), 0.5f)
        << "turns at the eased idle";
    Step(1000);
    EXPECT_NEAR(mSpinner->GetMinSpinRate(), 0, 1e-3f);

    // No frame runs between this call and the check, so the value cannot come from easing.
    mSpinner->SetMinSpinRate(50);
    EXPECT_FLOAT_EQ(mSpinner->GetMinSpinRate(), 50) << "current set at once";
}

TEST_F(AircraftVisualsTest, EngineSimRpmSoundsAndThrustFollowTheCurves) {
    // A kinematic body without gravity stays where it is, so the thrust can be read while position
    // and heading remain fixed.
    auto* rb = mPlane->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetIsKinematic(true);
    GameObject* idleGo = Make("Idle", {0, 0, 0}, mPlane);
    auto* idle = idleGo->AddComponent<engine::AudioSource>();
    auto* run = Make("Run", {0, 0, 0}, mPlane)->AddComponent<engine::AudioSource>();
    auto* sim = mPlane->AddComponent<EngineSim>();
    sim->mInputState = mState;
    sim->mAircraftRB = rb;
    sim->mRpmIdle = 500;
    sim->mRpmMax = 2500;
    sim->mThrustMax = 1000;
    // A short response time lets the 200 frames, 4 s, below settle the rpm fully.
    sim->rpmTime = 0.1f;
    idle->SetClip(engine::Assets::Load<engine::AudioClip>("Sounds/GearUp"));
    run->SetClip(engine::Assets::Load<engine::AudioClip>("Sounds/GearDown"));
    sim->mSndIdle = idle;
    sim->mSndRun = run;
    // The idle sound fades out as the running sound fades in. Halfway along, both volumes are 0.5,
    // and both pitches are 1.25: the middle of 1 to 1.5 and of 0.5 to 2.
    sim->mVolIdle = ValueCurve::Linear(1, 0);
    sim->mPitchIdle = ValueCurve::Linear(1, 1.5f);
    sim->mVolRun = ValueCurve::Linear(0, 1);
    sim->mPitchRun = ValueCurve::Linear(0.5f, 2);
    mPlane->SetActive(true);
    Step();  // the state's Start clears the controls

    // Throttle is given before ignition to show that the ignition alone holds rpm and thrust at 0.
    mState->throttle = 0.5f;
    Step(100);
    EXPECT_NEAR(sim->mRpmCur, 0, 1e-3f) << "ignition off: no rpm";
    EXPECT_EQ(sim->ThrustCur(), Vector3::zero());

    mState->ignition = true;
    Step(200);
    // 500 + 0.5 x (2500 - 500) = 1500 rpm. The fraction is counted from idle, (1500 - 500) / 2000
    // = 0.5, and not from zero, which would give 0.6. Sound curves and thrust agree with that same
    // fraction: 0.5 x 1000 = 500.
    EXPECT_NEAR(sim->mRpmCur, 1500, 0.5f);
    EXPECT_NEAR(sim->mRpmPct, 0.5f, 1e-3f);
    EXPECT_NEAR(idle->mVolume, 0.5f, 1e-3f);
    EXPECT_NEAR(idle->mPitch, 1.25f, 1e-3f);
    EXPECT_NEAR(run->mVolume, 0.5f, 1e-3f);
    EXPECT_NEAR(run->mPitch, 1.25f, 1e-3f);
    EXPECT_NEAR(sim->ThrustCur().z, 500, 0.5f) << "along the body's forward axis";
    // The altitude is passed in, so the fall in power above mMaxAlt can be checked without moving
    // the plane.
    EXPECT_NEAR(sim->AltitudeFactor(sim->mMaxAlt + 300), 0.5f, 1e-5f);
}

TEST_F(AircraftVisualsTest, EngineSoundFullPowerVolumeFollowsTheSmoothedThrottle) {
    auto* sound = mPlane->AddComponent<EngineSoundSystem>();
    sound->mInputState = mState;
    sound->mSmoothTime = 0.2f;
    EngineAudio e;
    e.mEngineIdleSnd.Reset(engine::Assets::Load<engine::AudioClip>("Sounds/GearUp"));
    e.mEngineFullSnd.Reset(engine::Assets::Load<engine::AudioClip>("Sounds/GearDown"));
    // Two engines share the same clips but get separate sources. The checks take the idle source
    // of the first and the full-power source of the second, so both entries are exercised.
    sound->mEngineAudio = {e, e};
    mPlane->SetActive(true);
    Step();
    // The sources are indexed next, so a wrong count has to end the test here.
    ASSERT_EQ(sound->mFullAudioSource.size(), 2u);
    engine::AudioSource* idle = sound->mIdleAudioSource[0].Get();
    engine::AudioSource* full = sound->mFullAudioSource[1].Get();
    ASSERT_TRUE(idle && full);
    EXPECT_TRUE(idle->IsPlaying());
    EXPECT_TRUE(idle->mLoop);
    EXPECT_FLOAT_EQ(full->mVolume, 0);

    mState->throttle = 1;
    // Three frames are 0.06 s against a smoothing time of 0.2 s, so the volume must still be on
    // its way. It equals mEngineRPM, the smoothed throttle.
    Step(3);
    EXPECT_GT(full->mVolume, 0.0f);
    EXPECT_LT(full->mVolume, 0.9f) << "smoothed, not at once";
    EXPECT_FLOAT_EQ(full->mVolume, sound->mEngineRPM);
    Step(200);
    EXPECT_NEAR(full->mVolume, 1, 1e-3f);
    EXPECT_FLOAT_EQ(idle->mVolume, 1) << "idle loop stays at full volume";

    // Disabling stops both loops within the call; no frame runs before the checks.
    sound->SetEnabled(false);
    EXPECT_FALSE(idle->IsPlaying());
    EXPECT_FALSE(full->IsPlaying());
}

// Every effect is sampled at the controller's own throttle, which the test sets directly and not
// through the aircraft state.
TEST_F(AircraftVisualsTest, ExhaustFollowsItsCurvesByThrottle) {
    auto* flame = Make("Flame", {0, 0, -3}, mPlane)->AddComponent<engine::ParticleSystem>();
    auto* smoke = Make("Smoke", {0, 0, -3}, mPlane)->AddComponent<engine::ParticleSystem>();
    smoke->mStartColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
    auto* sparks = Make("Sparks", {0, 0, -3}, mPlane)->AddComponent<engine::ParticleSystem>();
    auto* heat = Make("Heat", {0, 0, -3}, mPlane)->AddComponent<engine::ParticleSystem>();
    // The controller takes this size as its base, so it has to be set before the plane is
    // activated.
    heat->mStartSize = 2;
    auto* glow = Make("Glow", {0, 0, -3}, mPlane)->AddComponent<engine::MeshRenderer>();
    auto* fx = mPlane->AddComponent<JetExhaustController>();
    fx->particle1 = flame;
    fx->particle2 = smoke;
    fx->sparks = sparks;
    fx->particle3 = heat;
    fx->glowPlate = glow;
    fx->particle1LengthMin = 1;
    fx->particle1LengthMax = 3;
    // The curve ends at 0.5 and not 1, so half throttle reads 0.25 and the length becomes 1 + 0.25
    // x (3 - 1) = 1.5. Leaving out the curve would give 2.
    fx->particle1LengthCurve = ValueCurve({{0, 0}, {1, 0.5f}});
    fx->particle2AlphaCurve = ValueCurve::Linear(0.2f, 1);
    fx->sparksSpeedMin = 2;
    fx->sparksSpeedMax = 12;
    fx->sparksSpeedCurve = ValueCurve::Linear(0, 1);
    fx->glowPlateAlphaCurve = ValueCurve::Linear(0, 0.8f);
    mPlane->SetActive(true);

    fx->throttle = 0.5f;
    Step();
    EXPECT_NEAR(fx->particle1LengthScale, 1 + 0.25f * 2, 1e-5f);
    // 0.2 + 0.5 x 0.8 = 0.6. In the same way the sparks reach 2 + 0.5 x 10 = 7 and the glow plate
    // 0.5 x 0.8 = 0.4.
    EXPECT_NEAR(smoke->mStartColor.a, 0.6f, 1e-5f);
    EXPECT_FLOAT_EQ(smoke->mStartColor.r, 0.5f) << "only alpha changes";
    EXPECT_NEAR(sparks->mStartSpeed, 7, 1e-5f);
    EXPECT_NEAR(heat->mStartSize, 1, 1e-5f) << "captured size x throttle, not compounded";
    // A second frame at the same throttle shows the size is computed from the captured 2 again;
    // scaling the current size would give 0.5 here.
    Step();
    EXPECT_NEAR(heat->mStartSize, 1, 1e-5f);
    const engine::Color c = glow->GetMaterial()->GetColor("_Color");
    EXPECT_NEAR(c.a, 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(c.r, 1);
}

TEST_F(AircraftVisualsTest, AircraftDataCapabilitiesGuidAndAirfoil) {
    auto* d = Make("Data", {0, 0, 0})->AddComponent<Zenn::AircraftData1>();
    EXPECT_TRUE(d->HasCaps(Zenn::AircraftData1::GUN | Zenn::AircraftData1::JET));
    EXPECT_FALSE(d->HasCaps(Zenn::AircraftData1::GUN | Zenn::AircraftData1::BOMB)) << "all bits needed";
    d->ResetAirfoilCurve();
    EXPECT_NEAR(d->liftVsAoa.Evaluate(15), 1.7f, 1e-5f);
    EXPECT_NEAR(d->liftVsAoa.Evaluate(-10), 0, 1e-5f) << "held flat before the first point";
    d->guid = 77;
    // The list is static and outlives this test's object, so it is cleared at the end. The checks
    // in between are EXPECTs, which do not return early, so the clearing is reached even when one
    // fails.
    Zenn::AircraftData1::data.emplace_back(d);
    EXPECT_EQ(Zenn::AircraftData1::FindByGuid(77), d);
    EXPECT_EQ(Zenn::AircraftData1::FindByGuid(78), nullptr);
    Zenn::AircraftData1::data.clear();
}

}  // namespace

namespace {

TEST_F(AircraftVisualsTest, VisualAndRigTemplatesLoadCleanly) {
    // The capture must exist before the templates load, and the warnings are counted before
    // anything else is loaded.
    engine::LogCapture log;
    for (const char* path :
         {"Aircraft/Visuals/TestAircraftVisuals", "Rigs/BombRigs", "Rigs/GunRig", "Rigs/HangarPreviewRig"}) {
        EXPECT_NE(engine::Resources::LoadTemplate(path), nullptr) << path;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    GameObject* visuals = engine::Resources::LoadTemplate("Aircraft/Visuals/TestAircraftVisuals");
    ASSERT_NE(visuals, nullptr);
    const auto* art = visuals->GetComponent<AircraftArticulator>();
    ASSERT_NE(art, nullptr);
    // The articulator skips a surface without a transform in silence, so a broken link in the
    // template would show up only here.
    for (const ControlSurfaceE& s : art->mSurfaces)
        EXPECT_TRUE(s.mTransform.Get());
    const auto* prop = visuals->GetComponent<AircraftPropSpinner>();
    ASSERT_NE(prop, nullptr);
    // With a single texture the spinner draws no disc at all, so fewer than two would switch off
    // the blur.
    EXPECT_GE(prop->mPropellerBlurTextures.size(), 2u) << "at least two blur textures";
    EXPECT_TRUE(prop->mPropellerBlur.Get());
}

}  // namespace
