// The chase camera: each follow mode settles on its pose on the UI clock (also with the world
// paused), the user orbit and its hold on the game clock, parameter sets and the subject's camera
// values, directions that vanish, and roll across the 0/360 wrap.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/render/Camera.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "flight/cameras/CamAircraft.hpp"
#include "flight/cameras/CamAircraftPanner.hpp"
#include "flight/cameras/CamValues.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/util/Vector3Extensions.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using Mode = CamAircraft::MODE;
using Mode2 = CamAircraft::MODE2;

Vector3 Spherical(float r, float azDeg, float elDeg) {
    Vector3 p;
    Vector3Extensions::SphericalToCartesian(p, r, azDeg * engine::Mathf::Deg2Rad,
                                            elDeg * engine::Mathf::Deg2Rad);
    return p;
}

void ExpectNear(const Vector3& a, const Vector3& b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class ChaseCamera : public FrameworkTest {
protected:
    ChaseCamera() {
        engine::MessageDispatcher::Instance().Clear();
        GameObject::Create("Clock")->AddComponent<ZennTime>();
        ZennTime::ResumeGameTime();
        ZennTime::ResumeUiTime();
        // The subject is kept inactive: the camera only reads its pose and flight data.
        mPlane = GameObject::Create("Aircraft");
        mPlane->SetActive(false);
        mModel = mPlane->AddComponent<NimboFlightModel>();
        mPlane->GetTransform()->SetPositionAndRotation(Vector3(100, 500, -40), Quaternion::Euler(10, 30, 20));
        GameObject* camGo = GameObject::Create("CamPlayer");
        mCamera = camGo->AddComponent<engine::Camera>();
        mCam = camGo->AddComponent<CamAircraft>();
        mCam->mFollowParams = {250, 70, 12, Vector3(0, 2, 30), 55};
        mCam->mCockpitParams = {270, 90, 1, Vector3(0, 0, 50), 70};
    }
    engine::Transform* Plane() const { return mPlane->GetTransform(); }
    engine::Transform* Cam() const { return mCam->GetTransform(); }
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i)
            mRuntime.Frame(dt);
    }
    // The camera looks along (point - camera position).
    void ExpectLooksAt(const Vector3& point, float tol = 1e-3f) const {
        ExpectNear(Cam()->Forward(), (point - Cam()->GetPosition()).Normalized(), tol);
    }

    engine::Runtime mRuntime;
    GameObject* mPlane = nullptr;
    NimboFlightModel* mModel = nullptr;
    engine::Camera* mCamera = nullptr;
    CamAircraft* mCam = nullptr;
};

// Every follow mode reaches its pose, with the world running and with it paused (the chase
// camera runs on the UI clock).
TEST_F(ChaseCamera, EachModeSettlesOnItsPoseOnTheUiClock) {
    for (bool paused : {false, true}) {
        for (Mode mode : {Mode::TARN_FOLLOW, Mode::VESK1, Mode::FIXED, Mode::FOLLOW3}) {
            SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(mode) << " paused " << paused);
            mCam->mMode = mode;
            mCam->mTestTime = 5;  // a brisk rotation slerp keeps the run short
            mCam->mSmoothTime2 = 0.2f;
            mCam->mCamRotCur = Quaternion::identity();
            mCam->mOffsetCurrent = Vector3::zero();
            mCam->mCameraOffsetCur = Vector3::zero();
            mCam->SetTargetAircraft(mModel);
            mCam->SetupMode2(Mode2::FOLLOW);
            Cam()->SetPositionAndRotation(Vector3(0, 0, 0), Quaternion::identity());
            if (paused)
                ZennTime::PauseGameTime();
            else
                ZennTime::ResumeGameTime();
            Frames(300);
            if (paused) {
                EXPECT_EQ(ZennTime::deltaGameTime, 0.0f);
            }

            const Vector3 pos = Plane()->GetPosition();
            const Quaternion rot = Plane()->GetRotation();
            switch (mode) {
                case Mode::TARN_FOLLOW:
                case Mode::VESK1: {
                    const Vector3 camPos = pos + rot * Spherical(10, 270, 73);
                    ExpectNear(Cam()->GetPosition(), camPos, 1e-2f);
                    ExpectLooksAt(pos + rot * Vector3(0, 0, 100));
                    // Roll follows the aircraft's bank.
                    EXPECT_NEAR(Cam()->GetEulerAngles().z, rot.EulerAngles().z, 0.05f);
                    break;
                }
                case Mode::FIXED:
                    ExpectNear(Cam()->GetPosition(), pos, 1e-4f);
                    EXPECT_GT(std::fabs(Quaternion::Dot(Cam()->GetRotation(), rot)), 0.99999f);
                    break;
                case Mode::FOLLOW3:
                    ExpectNear(Cam()->GetPosition(), Plane()->TransformPoint(Spherical(12, 250, 70)), 1e-2f);
                    ExpectLooksAt(Plane()->TransformPoint(Vector3(0, 2, 30)));
                    EXPECT_GT(Vector3::Dot(Cam()->Up(), Plane()->Up()), 0.9f);  // banks with the aircraft
                    EXPECT_NEAR(mCamera->GetFieldOfView(), 55, 1e-2f);
                    break;
                default:
                    break;
            }
        }
    }
}

TEST_F(ChaseCamera, Follow3MovesGraduallyAndLooksAtTheAbsolutePoint) {
    mCam->SetTargetAircraft(mModel);
    mCam->SetupMode2(Mode2::FOLLOW);
    Frames(1);
    // Offset smoothing: the first frames are far from the target offset.
    EXPECT_GT(Vector3::Distance(mCam->mCameraOffsetCur, mCam->mCameraOffsetTarget), 5.0f);
    mCam->SkipSmoothing();
    EXPECT_EQ(mCam->mCameraOffsetCur, mCam->mCameraOffsetTarget);
    EXPECT_EQ(mCam->mFovCur, 55.0f);

    mCam->mTestTime = 5;
    mCam->mTargetAbs = true;
    mCam->mTargetPosAbs = Vector3(-300, 0, 900);
    Frames(200);
    ExpectLooksAt(mCam->mTargetPosAbs);
}

TEST_F(ChaseCamera, UserOrbitOffsetsClampWrapAndHoldWhileThePauseLasts) {
    mCam->MoveHorz(190);
    EXPECT_FLOAT_EQ(mCam->mOffsetAzimuth, -170);
    mCam->MoveHorz(-20);
    EXPECT_FLOAT_EQ(mCam->mOffsetAzimuth, 170);
    mCam->MoveVert(-60);
    EXPECT_FLOAT_EQ(mCam->mOffsetElevation, 45);
    mCam->Zoom(1);
    EXPECT_FLOAT_EQ(mCam->mFollowRadiusFactor, 1.5f);
    mCam->Zoom(-2);
    EXPECT_FLOAT_EQ(mCam->mFollowRadiusFactor, 0.7f);
    EXPECT_FLOAT_EQ(mCam->mOffViewTimer, 2);

    mCam->SetTargetAircraft(mModel);
    ZennTime::PauseGameTime();
    Frames(500);  // 10 s on the UI clock
    EXPECT_FLOAT_EQ(mCam->mOffViewTimer, 2);
    EXPECT_FLOAT_EQ(mCam->mOffsetAzimuth, 170);
    EXPECT_NEAR(mCam->mOffsetAzimuthCur, 170, 1e-2f);  // the applied offset caught up meanwhile
    EXPECT_NEAR(mCam->mLookAtFactor, 0, 1e-3f);

    ZennTime::ResumeGameTime();
    Frames(110);  // the 2 s hold runs out on the game clock, then the view decays
    EXPECT_EQ(mCam->mOffViewTimer, 0.0f);
    EXPECT_LT(std::fabs(mCam->mOffsetAzimuth), 170.0f);
    Frames(1000);
    EXPECT_NEAR(mCam->mOffsetAzimuth, 0, 0.01f);
    EXPECT_NEAR(mCam->mOffsetElevation, 0, 0.01f);
    EXPECT_NEAR(mCam->mFollowRadiusFactor, 1, 0.01f);
    EXPECT_NEAR(mCam->mLookAtFactor, 1, 0.05f);
}

TEST_F(ChaseCamera, UserOrbitTurnsTheViewAboutTheAircraft) {
    mCam->mMode = Mode::FIXED;
    Plane()->SetRotation(Quaternion::identity());
    mCam->SetTarget(Plane());
    mCam->mOffsetAzimuth = 90;
    mCam->mOffsetAzimuthCur = 90;
    mCam->mOffViewTimer = 2;  // the user's offset holds
    Frames(1);
    // FIXED sits on the pivot: orbiting about it turns the camera in place.
    ExpectNear(Cam()->GetPosition(), Plane()->GetPosition(), 1e-3f);
    ExpectNear(Cam()->Forward(), Vector3(1, 0, 0), 1e-3f);
}

TEST_F(ChaseCamera, ParameterSetsUseTheAircraftsCameraValues) {
    auto* values = mPlane->AddComponent<CamValues>();
    values->mFollowRadius = 25;
    values->mFollowAzimuth = 260;
    GameObject* eye = GameObject::Create("Eye", mPlane);
    eye->GetTransform()->SetLocalPosition(Vector3(0, 1.2f, 0.8f));
    values->mCockpitPosition = eye->GetTransform();
    mCam->SetTargetAircraft(mModel);
    EXPECT_EQ(mCam->mRadiusOverride, 25.0f);
    EXPECT_EQ(mCam->mFollowAzimuth, 260.0f);
    EXPECT_EQ(mCam->mCamPosOffset, Vector3(0, 1.2f, 0.8f));

    mCam->mMode2 = Mode2::NONE;
    mCam->SetMode2(Mode2::FOLLOW);
    ExpectNear(mCam->mCameraOffsetTarget, Spherical(25, 250, 70), 1e-4f);  // radius 12 overridden
    mCam->SetMode2(Mode2::COCKPIT);
    EXPECT_EQ(mCam->mCameraOffsetTarget, Vector3(0, 1.2f, 0.8f));
    EXPECT_EQ(mCam->mFovTarget, 70.0f);

    // The same mode again does nothing, even after the set was edited.
    mCam->mCockpitParams.mFov = 30;
    mCam->SetMode2(Mode2::COCKPIT);
    EXPECT_EQ(mCam->mFovTarget, 70.0f);

    // The director's dive-bombing delta is applied at the next step.
    mCam->SetMode2(Mode2::FOLLOW);
    mCam->mElevationDelta = -25;
    mCam->mParamsAltered = true;
    Frames(1);
    EXPECT_FALSE(mCam->mParamsAltered);
    ExpectNear(mCam->mCameraOffsetTarget, Spherical(25, 250, 45), 1e-4f);

    // Without camera values the override is off and the cockpit offset zero.
    engine::DestroyImmediate(values);
    mCam->SetTargetAircraft(mModel);
    EXPECT_EQ(mCam->mRadiusOverride, -1.0f);
    EXPECT_EQ(mCam->mCamPosOffset, Vector3::zero());
}

// A look direction that shrinks to nothing keeps the last rotation instead of snapping to the
// identity (or producing NaN).
TEST_F(ChaseCamera, VanishingDirectionKeepsTheLastRotation) {
    for (Mode mode : {Mode::FOLLOW3, Mode::VESK1}) {
        SCOPED_TRACE(static_cast<int>(mode));
        mCam->mMode = mode;
        mCam->SetTargetAircraft(mModel);
        const Quaternion before = Quaternion::Euler(5, 40, 0);
        Cam()->SetRotation(before);
        mCam->mCamRotCur = before;
        if (mode == Mode::FOLLOW3) {
            mCam->mCameraOffsetCur = mCam->mCameraOffsetTarget = Vector3::zero();
            mCam->mTargetOffsetTarget = Vector3::zero();
        } else {
            mCam->mLookAtOffset = Spherical(10, 270, 73);  // the look point is the chase point
        }
        Frames(3);
        EXPECT_GT(std::fabs(Quaternion::Dot(Cam()->GetRotation(), before)), 0.99999f);
    }
}

// The aircraft's roll crossing the 0/360 wrap moves the camera's roll the short way.
TEST_F(ChaseCamera, RollUnwrapsAcrossTheWrap) {
    mCam->mMode = Mode::TARN_FOLLOW;
    mCam->SetTargetAircraft(mModel);
    mCam->mSmoothRollTime = 0.5f;
    struct Case {
        float from, to;  // aircraft roll before and after, degrees
    };
    for (const Case c : {Case{10, 350}, Case{350, 10}, Case{170, 190}, Case{-5, 355}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        Plane()->SetRotation(Quaternion::Euler(0, 0, c.from));
        Frames(300);
        Plane()->SetRotation(Quaternion::Euler(0, 0, c.to));
        float worst = 0;  // farthest the camera's roll strays from either end of the short arc
        for (int i = 0; i < 300; ++i) {
            Frames(1);
            const float roll = Cam()->GetEulerAngles().z;
            ASSERT_FALSE(std::isnan(roll));
            worst = std::fmax(worst, std::fmax(std::fabs(engine::Mathf::DeltaAngle(roll, c.from)),
                                               std::fabs(engine::Mathf::DeltaAngle(roll, c.to))));
        }
        EXPECT_LE(worst, 20.05f);  // 20 degrees apart the short way
        EXPECT_NEAR(engine::Mathf::DeltaAngle(Cam()->GetEulerAngles().z, c.to), 0, 0.05f);
    }
}

TEST_F(ChaseCamera, WithoutTargetOrFlightModelTheCameraStaysPut) {
    Cam()->SetPositionAndRotation(Vector3(1, 2, 3), Quaternion::Euler(0, 45, 0));
    Frames(5);  // no target
    ExpectNear(Cam()->GetPosition(), Vector3(1, 2, 3), 1e-5f);

    GameObject* plain = GameObject::Create("Plain");
    mCam->mMode = Mode::TARN_FOLLOW;
    mCam->SetTarget(plain->GetTransform());
    Frames(5);  // no flight model: TARN_FOLLOW cannot run
    ExpectNear(Cam()->GetPosition(), Vector3(1, 2, 3), 1e-5f);
    mCam->mMode = Mode::FOLLOW3;
    Frames(5);  // no subjects from SetTargetAircraft
    ExpectNear(Cam()->GetPosition(), Vector3(1, 2, 3), 1e-5f);
}

// The drag threshold: the first moving drag pans, a still drag re-arms the 10-pixel threshold,
// after which only a single step longer than that pans again.
TEST_F(ChaseCamera, PannerDragsPastTheThreshold) {
    auto* panner = GameObject::Create("Pan")->AddComponent<CamAircraftPanner>();
    panner->mCamAircraft = mCam;
    engine::PointerEventData e;
    e.position = {100, 100};
    panner->OnPress(e);
    e.position = {104, 100};  // 4 px right: pans 1 degree
    panner->OnMouseDrag(e);
    EXPECT_FLOAT_EQ(mCam->mOffsetAzimuth, 1);
    panner->OnMouseDrag(e);  // no movement: still below 0, pans by nothing
    EXPECT_FLOAT_EQ(mCam->mOffsetAzimuth, 1);
    panner->mDeltaThreshold = 0;
    panner->OnMouseDrag(e);  // stays at 0: re-armed to 10
    EXPECT_FLOAT_EQ(panner->mDeltaThreshold, 10);
    e.position = {112, 100};  // 8 px: under the threshold
    panner->OnMouseDrag(e);
    EXPECT_FLOAT_EQ(mCam->mOffsetAzimuth, 1);
    e.position = {112, 88};  // 12 px down: pans, elevation -= 0.25 * -12
    panner->OnMouseDrag(e);
    EXPECT_FLOAT_EQ(mCam->mOffsetElevation, 3);
}

// The shipped chase camera, context rig and the test aircraft's camera values load cleanly, and the sets
// differ as the views need: guns closer and narrower, bomb higher, cockpit on the eye point.
TEST_F(ChaseCamera, ShippedCameraTemplatesLoad) {
    engine::LogCapture log;
    GameObject* camT = engine::Resources::LoadTemplate("Cameras/CamPlayer");
    GameObject* valuesT = engine::Resources::LoadTemplate("Cameras/TestAircraftCamValues");
    ASSERT_NE(camT, nullptr);
    ASSERT_NE(valuesT, nullptr);
    ASSERT_NE(engine::Resources::LoadTemplate("Cameras/ContextRig"), nullptr);
    ASSERT_NE(engine::Resources::LoadTemplate("Cameras/ContextMarker"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    const CamAircraft* c = camT->GetComponent<CamAircraft>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->mMode, Mode::FOLLOW3);
    EXPECT_LT(c->mGunParams.mCameraRadius, c->mFollowParams.mCameraRadius);
    EXPECT_LT(c->mGunParams.mFov, c->mFollowParams.mFov);
    EXPECT_LT(c->mBombParams.mCameraElevation, c->mFollowParams.mCameraElevation);
    const CamValues* v = valuesT->GetComponent<CamValues>();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->mCockpitPosition);
    EXPECT_EQ(v->mCockpitPosition->GetLocalPosition(), Vector3(0, 0.9f, 1.5f));
}

}  // namespace
