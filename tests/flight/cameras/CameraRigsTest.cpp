// Scene and hangar camera rigs against their targets: orbits on their clocks, the hangar preview's
// manual limits and zoom offset, the look-through and bomb rigs, the gun view and the shake.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/render/Camera.hpp"
#include "flight/cameras/CamBombFollower.hpp"
#include "flight/cameras/CamBombs.hpp"
#include "flight/cameras/CamGuns.hpp"
#include "flight/cameras/CamLookAtThrough.hpp"
#include "flight/cameras/CamOrbitTarget.hpp"
#include "flight/cameras/CamOrbitTarget2.hpp"
#include "flight/cameras/CamPreviewOrbit.hpp"
#include "flight/cameras/CamPreviewOrbitTestInput.hpp"
#include "flight/cameras/CamSourceToTarget.hpp"
#include "flight/cameras/PerlinShake.hpp"
#include "framework/core/ZennTime.hpp"
#include "tests/engine/support/PhysicsTestUtil.hpp"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Every test gets its own clock object and a target at (10, 5, 20). The expected positions below
// are worked out from that point, so moving it means recalculating them.
class CameraRigsTest : public physics_test::PhysicsFixture {
protected:
    CameraRigsTest() {
        GameObject::Create("Clock")->AddComponent<ZennTime>();
        mTarget = Make("Target", {10, 5, 20});
    }
    // The pause is static state that outlives a test's objects. The gun view test ends while
    // paused, and without this the next test would start with a stopped game clock.
    ~CameraRigsTest() override { ZennTime::ResumeGameTime(); }

    // The camera goes on before T, so a rig that looks for one on its own object can find it; the
    // look-through test reads rig->mCamera without ever setting it. Callers fill in fields only
    // after T has been added.
    template <class T>
    T* Rig(const Vector3& at = {0, 0, 0}) {
        GameObject* go = Make("Rig", at);
        go->AddComponent<engine::Camera>();
        return go->AddComponent<T>();
    }
    // The camera's forward axis points at p.
    static void ExpectLooksAt(const engine::Transform* t, const Vector3& p) {
        const Vector3 want = (p - t->GetPosition()).Normalized();
        // A dot product of 0.9999 allows about 0.8 degrees between the forward axis and the wanted
        // direction.
        EXPECT_GT(Vector3::Dot(t->Forward(), want), 0.9999f);
    }

    GameObject* mTarget = nullptr;
};

TEST_F(CameraRigsTest, OrbitStaysOnItsSphereAndFollowsItsClock) {
    // Both clocks go through the same steps, so the only expected difference is what happens
    // during the pause.
    for (ZennTime::TimeMode mode : {ZennTime::TimeMode::GAME_WORLD, ZennTime::TimeMode::UI}) {
        auto* rig = Rig<CamOrbitTarget>();
        rig->mTimeMode = mode;
        rig->mTarget = mTarget->GetTransform();
        rig->mRadius = 8;
        rig->mElevation = 60;
        rig->mOrbitRate = 45;
        rig->mInitAzimuth = 30;
        Step();
        const engine::Transform* t = rig->GetTransform();
        EXPECT_NEAR(Vector3::Distance(t->GetPosition(), mTarget->GetTransform()->GetPosition()), 8, 1e-3f);
        // Elevation is measured down from the vertical, not up from the horizon: 60 degrees at
        // radius 8 puts the camera 8 * cos 60 = 4 above the target, at y = 9.
        EXPECT_NEAR(t->GetPosition().y - 5, 8 * std::cos(60 * engine::Mathf::Deg2Rad), 1e-3f);
        ExpectLooksAt(t, mTarget->GetTransform()->GetPosition());
        const float az = rig->mCurAzimuth;
        EXPECT_GT(az, 30.0f);

        ZennTime::PauseGameTime();
        // Ten steps of 0.02 s at 45 degrees per second are 9 degrees of orbit, well over the 1
        // degree asked of the UI clock.
        Step(10);
        if (mode == ZennTime::TimeMode::UI) {
            EXPECT_GT(rig->mCurAzimuth, az + 1) << "UI clock keeps orbiting while paused";
        } else {
            EXPECT_NEAR(rig->mCurAzimuth, az, 1e-4f) << "game clock stops while paused";
        }
        ZennTime::ResumeGameTime();
        // Switched off so that this pass's rig does not keep running beside the next one.
        rig->GetGameObject()->SetActive(false);
    }
}

TEST_F(CameraRigsTest, OrbitTwoSpinsUpToItsRate) {
    auto* rig = Rig<CamOrbitTarget2>();
    rig->mTarget = mTarget->GetTransform();
    rig->mRadiusInit = 5;
    rig->mElevationInit = 90;
    rig->mOrbitRate = 90;
    // The fields above were set after AddComponent had already enabled the rig. Switching it off
    // and on runs its enable step again, this time with the start radius and elevation in place.
    rig->GetGameObject()->SetActive(false);
    rig->GetGameObject()->SetActive(true);
    Step(5);
    EXPECT_GT(rig->mOrbitRateCur, 0.0f);
    EXPECT_LT(rig->mOrbitRateCur, 90.0f) << "spinning up";
    // Together with the first five this makes 155 steps, about 3.1 s, for the rate to come within
    // 0.5 of its 90 degrees per second.
    Step(150);
    EXPECT_NEAR(rig->mOrbitRateCur, 90, 0.5f);
    EXPECT_NEAR(Vector3::Distance(rig->GetTransform()->GetPosition(), mTarget->GetTransform()->GetPosition()),
                5, 1e-3f);
}

TEST_F(CameraRigsTest, PreviewManualLimitsAndZoomOffset) {
    auto* rig = Rig<CamPreviewOrbit>({0, 0, 0});
    // Tilt is subtracted and then limited: -100 would raise the elevation offset by 100, and it
    // stops at 45.
    rig->ManualTilt(-100);
    EXPECT_FLOAT_EQ(rig->mOffsetElevation, 45);
    rig->Zoom(1);
    EXPECT_FLOAT_EQ(rig->mFollowRadiusFactor, 2) << "clamped from 11";
    EXPECT_FLOAT_EQ(rig->mOffViewTimer, 4);
    rig->ManualOrbit(170);
    // 170 + 20 = 190, which wraps to 190 - 360 = -170.
    rig->ManualOrbit(20);
    EXPECT_FLOAT_EQ(rig->mOffsetAzimuth, -170) << "wrapped into -180..180";
    // -170 - 10 lands exactly on the seam. Only the positive end belongs to the range, so the
    // result is 180 and never -180.
    rig->ManualOrbit(-10);
    EXPECT_FLOAT_EQ(rig->mOffsetAzimuth, 180) << "-180 wraps to 180";
}

TEST_F(CameraRigsTest, PreviewZoomOffsetMovesTheCameraAway) {
    GameObject* tgt = Make("Plane", {0, 0, 20});
    auto* rig = Rig<CamPreviewOrbit>({0, 0, 0});
    rig->mOrbitRate = 0;
    rig->SetTarget(tgt->GetTransform());
    // The camera starts 20 from the plane and ends at 24, not 25, so the offset is not simply
    // added to the starting distance.
    rig->SetOffsetZoom(5);
    Step(100);  // past the glide, the zoom easing and the manual pause
    EXPECT_NEAR(rig->mOffsetZoomCur, 5, 1e-4f);
    const engine::Transform* t = rig->GetTransform();
    EXPECT_NEAR(Vector3::Distance(t->GetPosition(), {0, 0, 20}), 24, 1e-3f) << "4 m farther than the start";
    ExpectLooksAt(t, {0, 0, 20});

    // A new target glides in over 0.75 s.
    GameObject* other = Make("Other", {10, 0, 20});
    rig->SetTarget(other->GetTransform());
    Step(10);  // 0.2 s
    // At 0.2 s of the 0.75 s glide the bounds only require x to be clearly between 0 and 10, so
    // the easing curve can change without breaking this.
    EXPECT_GT(rig->mSeekTargetPos.x, 0.5f);
    EXPECT_LT(rig->mSeekTargetPos.x, 9.5f);
    Step(50);
    EXPECT_NEAR(rig->mSeekTargetPos.x, 10, 1e-4f);
}

TEST_F(CameraRigsTest, LookThroughStandsBeyondThePivotAndZoomsAfterItsDelay) {
    GameObject* pivot = Make("Pivot", {10, 5, 10});
    auto* rig = Rig<CamLookAtThrough>();
    rig->mTarget = mTarget->GetTransform();
    rig->SetPivot(pivot->GetTransform());
    rig->mDistance = 4;
    rig->mFovInitial = 60;
    rig->mFovZoom = 20;
    rig->mZoomDelay = 0.5f;
    rig->mZoomRate = 0.1f;
    rig->Activate();
    Step(10);
    const engine::Transform* t = rig->GetTransform();
    // The line from the target (z = 20) through the pivot (z = 10) runs on for mDistance = 4 past
    // the pivot, which gives z = 6.
    EXPECT_NEAR(Vector3::Distance(t->GetPosition(), {10, 5, 6}), 0, 1e-3f);
    ExpectLooksAt(t, mTarget->GetTransform()->GetPosition());
    EXPECT_NEAR(rig->mCamera->GetFieldOfView(), 60, 1e-3f) << "still in the delay";
    // 110 steps are 2.2 s, leaving about 1.7 s of zoom after the 0.5 s delay.
    Step(100);
    EXPECT_NEAR(rig->mCamera->GetFieldOfView(), 20, 0.05f);

    // The target gone: the last target point stays.
    engine::DestroyImmediate(mTarget);
    Step();
    EXPECT_EQ(rig->mTargetPos, Vector3(10, 5, 20));
}

TEST_F(CameraRigsTest, BombFollowerHoldsItsPlaceOnceToldToStop) {
    auto* rig = Rig<CamBombFollower>();
    rig->mOffsetPos = {0, 3, -5};
    rig->SetTarget(mTarget->GetTransform());
    Step();
    // (10, 5, 20) + (0, 3, -5) = (10, 8, 15). The target is not rotated here, so this does not
    // show whether the offset turns with it.
    EXPECT_LT(Vector3::Distance(rig->GetTransform()->GetPosition(), {10, 8, 15}), 1e-4f);
    // Only the position is released; the last check shows the camera still turning towards the
    // moved target.
    rig->FollowTarget(false);
    mTarget->GetTransform()->SetPosition({10, 0, 40});
    Step();
    EXPECT_LT(Vector3::Distance(rig->GetTransform()->GetPosition(), {10, 8, 15}), 1e-4f)
        << "stays where it was";
    ExpectLooksAt(rig->GetTransform(), {10, 0, 40});
}

TEST_F(CameraRigsTest, BombViewShiftFactorsByDive) {
    struct Case {
        float pitch, b, c;
    };
    // The expected values fit c = (90 - pitch) / 70, capped at 1, and b = c squared: pitch 55
    // gives 35 / 70 = 0.5 and 0.25.
    for (const Case& k : {Case{0, 1, 1}, Case{20, 1, 1}, Case{55, 0.25f, 0.5f}, Case{90, 0, 0}}) {
        // Both start at -1, outside the expected results, so an output left unwritten fails.
        float b = -1;
        float c = -1;
        CamBombs::ShiftFactors(k.pitch, b, c);
        EXPECT_NEAR(b, k.b, 1e-5f) << k.pitch;
        EXPECT_NEAR(c, k.c, 1e-5f) << k.pitch;
    }
}

TEST_F(CameraRigsTest, BombViewTracksTheReticleFromBehindTheAircraft) {
    GameObject* reticle = Make("HudGroundReticle", {10, 0, 60});
    // Hidden before the rig exists, so the rig has to find an inactive object by itself; the test
    // never hands it over.
    reticle->SetActive(false);
    auto* rig = Rig<CamBombs>({0, 50, 0});
    rig->mTarget = mTarget->GetTransform();
    rig->mOffsetPos = {0, 0, 0};
    Step();
    EXPECT_EQ(rig->mLookAtTarget.Get(), reticle->GetTransform()) << "found while hidden";
    EXPECT_FALSE(rig->mIsActive);
    EXPECT_EQ(rig->GetTransform()->GetPosition(), Vector3(0, 50, 0)) << "nothing moves while hidden";
    reticle->SetActive(true);
    Step();
    EXPECT_TRUE(rig->mIsActive);
    const Vector3 plane = mTarget->GetTransform()->GetPosition();
    const Vector3 d = (Vector3(10, 0, 60) - plane).Normalized();
    // Even with a zero offset the camera stands 20 behind the aircraft on the line to the reticle:
    // d is about (0, -0.124, 0.992), which puts the camera near (10, 7.48, 0.15).
    EXPECT_NEAR(Vector3::Distance(rig->GetTransform()->GetPosition(), plane - d * 20), 0, 1e-3f);
    ExpectLooksAt(rig->GetTransform(), {10, 0, 60});
}

TEST_F(CameraRigsTest, SourceToTargetUsesFramesOrWorldPoints) {
    GameObject* src = Make("Src", {0, 10, 0});
    src->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
    auto* rig = Rig<CamSourceToTarget>();
    rig->mSourceOffset = {0, 0, -5};
    rig->mTargetOffset = {0, 1, 0};
    rig->mSource = src->GetTransform();
    rig->mTarget = mTarget->GetTransform();
    Step();
    // A yaw of 90 turns the source's +z to world +x, so the local offset (0, 0, -5) becomes (-5,
    // 0, 0) from (0, 10, 0).
    EXPECT_NEAR(Vector3::Distance(rig->GetTransform()->GetPosition(), {-5, 10, 0}), 0, 1e-4f);
    ExpectLooksAt(rig->GetTransform(), {10, 6, 20});
    // With no source or target the offsets themselves serve as world points, so the camera moves
    // to (0, 0, -5).
    rig->mSource = nullptr;
    rig->mTarget = nullptr;
    Step();
    EXPECT_NEAR(Vector3::Distance(rig->GetTransform()->GetPosition(), {0, 0, -5}), 0, 1e-4f);
}

TEST_F(CameraRigsTest, GunViewShakesOnlyWhileTheGameClockRuns) {
    GameObject* parent = Make("Plane", {0, 0, 0});
    GameObject* go = Make("Guns", {0, 1, 2}, parent);
    go->AddComponent<engine::Camera>();
    auto* rig = go->AddComponent<CamGuns>();
    rig->mGunsShakeMag = {1, 1, 0};
    Step();
    const Quaternion shaken = go->GetTransform()->GetLocalRotation();
    // One degree on each of two axes combines to about 1.41, hence the limit of 1.5. Only the
    // rotation shakes; the local position must stay exact.
    EXPECT_LE(Quaternion::Angle(shaken, Quaternion::identity()), 1.5f);
    EXPECT_EQ(go->GetTransform()->GetLocalPosition(), Vector3(0, 1, 2));
    ZennTime::PauseGameTime();
    Step(2);  // the clock stops from the frame after the pause
    const Quaternion held = go->GetTransform()->GetLocalRotation();
    Step(3);
    EXPECT_LT(Quaternion::Angle(held, go->GetTransform()->GetLocalRotation()), 1e-4f)
        << "no shake while paused";
}

TEST_F(CameraRigsTest, PerlinShakeRisesAndReturnsToZero) {
    auto* shake = Make("Cam", {0, 0, 0})->AddComponent<PerlinShake>();
    shake->magnitude = 2;
    shake->PlayShake();
    float peak = 0;
    // Thirty steps are 0.6 s, enough to pass the 0.5 s envelope and see the offset fall back to
    // exactly zero.
    for (int i = 0; i < 30; ++i) {
        Step();
        peak = std::max(peak, shake->offset.Magnitude());
        EXPECT_LE(std::fabs(shake->offset.x), 2.0f);
    }
    EXPECT_GT(peak, 0.0f);
    EXPECT_EQ(shake->offset, Vector3::zero()) << "idle after the duration";
    EXPECT_NEAR(shake->OffsetAt(12.5f, 0.5f).Magnitude(), 0, 1e-4f)
        << "the envelope is back to zero at 0.5 s";
}

// A drag held 5 px (3, 4) from where it began: |d| = 5 is taken from the 10 px threshold every
// frame, so the third moved frame orbits; a pinch zooms from its first moved frame.
TEST_F(CameraRigsTest, PreviewTouchDragThresholdAndPinch) {
    engine::ScriptedInput script;
    engine::Input::SetSource(&script);
    auto* rig = Rig<CamPreviewOrbit>();
    auto* input = rig->GetGameObject()->AddComponent<CamPreviewOrbitTestInput>();
    Step();
    script.At(0).TouchDown(1, {600, 300}).At(1).TouchMove(1, {603, 304});
    Step(3);  // down, moved (threshold 5), still (threshold 0)
    EXPECT_FLOAT_EQ(rig->mOffsetAzimuth, 0) << "threshold not used up";
    // 10 - 5 - 5 = 0, and orbiting needs a value below 0, so the drag has not moved the view yet.
    EXPECT_FLOAT_EQ(input->mDeltaThreshold, 0);
    // The threshold drops to -5 although the finger rests, because the drag is measured from its
    // starting point. The orbit gets 0.5 * 3 = 1.5 and the tilt -(0.5 * 4) = -2.
    Step();
    EXPECT_FLOAT_EQ(rig->mOffsetAzimuth, 1.5f) << "0.5 x 3 px once below 0";
    EXPECT_FLOAT_EQ(rig->mOffsetElevation, -2);
    script.At(0).TouchUp(1).At(1);
    Step(3);
    EXPECT_FLOAT_EQ(input->mDeltaThreshold, 10) << "restored with no touch";

    const float before = rig->mFollowRadiusFactor;
    // The fingers go from 200 to 220 px apart, and the zoom must react without using up any
    // threshold.
    script.At(0).TouchDown(2, {500, 300}).TouchDown(3, {700, 300}).At(1).TouchMove(3, {720, 300});
    Step(2);
    EXPECT_GT(rig->mFollowRadiusFactor, before) << "spread fingers zoom at once";
    // Input holds a pointer to the local script, so it must be cleared before the script goes out
    // of scope or later input reads would use a dead object.
    engine::Input::SetSource(nullptr);
}

}  // namespace
