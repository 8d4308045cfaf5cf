#include "flight/aircraft/NimboFlightModel.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "flight/aircraft/AircraftStartPoint.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "framework/messages/Messages.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

using engine::Vector3;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// An aircraft high over empty space (no ground below), built in code: body without gravity, state,
// flight model. The physics step of the engine is not needed to read what the model applies.
class FlightModelFixture : public FrameworkTest {
protected:
    void Build() {
        mGo = engine::GameObject::Create("Aircraft");
        mGo->GetTransform()->SetPosition({0, 1000, 0});
        mRb = mGo->AddComponent<engine::Rigidbody>();
        mRb->SetUseGravity(false);
        mState = mGo->AddComponent<AircraftState>();
        mModel = mGo->AddComponent<NimboFlightModel>();
    }
    // Starts the components without running a physics step.
    void Start() { mRuntime.RunPendingStarts(); }

    engine::Runtime mRuntime;
    engine::GameObject* mGo = nullptr;
    engine::Rigidbody* mRb = nullptr;
    AircraftState* mState = nullptr;
    NimboFlightModel* mModel = nullptr;
};

TEST_F(FlightModelFixture, StartSetsUpTheBody) {
    Build();
    mModel->mAsdMass = 3000;
    mModel->mAsdCofMYOffset = 0.2f;
    mModel->mAsdAlphaCritical = 12;
    Start();
    EXPECT_EQ(mModel->inputState.Get(), mState);  // found on the own object
    EXPECT_FLOAT_EQ(mRb->GetMass(), 3000);
    EXPECT_EQ(mRb->GetCenterOfMass(), Vector3(0, 0.2f, -1));
    EXPECT_EQ(mRb->GetSolverIterations(), 30);
    EXPECT_FLOAT_EQ(mRb->GetMaxAngularVelocity(), 180);
    EXPECT_EQ(mRb->GetVelocity(), Vector3(0, 0, 0.1f));  // a nudge along the nose
    EXPECT_FLOAT_EQ(mModel->mcLCritical, 0.11f * 12);
    EXPECT_TRUE(mState->GetEnabled());
}

TEST_F(FlightModelFixture, CatalogueNumbersAreCheckedBeforeTheyReachTheBody) {
    Build();
    engine::LogCapture log;
    mModel->mAsdMass = kNaN;
    mModel->mAsdThrust = kInf;
    Start();
    EXPECT_FLOAT_EQ(mModel->mAsdMass, 4073);
    EXPECT_FLOAT_EQ(mRb->GetMass(), 4073);
    EXPECT_FLOAT_EQ(mModel->mAsdThrust, 24890);
    EXPECT_TRUE(log.Contains("mAsdThrust", engine::LogLevel::Warning));

    // The engine upgrade: only finite, non-negative thrust is taken.
    for (float bad : {kNaN, kInf, -kInf, -5.0f}) {
        mModel->SetEngineData(bad);
        EXPECT_FLOAT_EQ(mModel->mAsdThrust, 24890);
    }
    mModel->SetEngineData(30000);
    EXPECT_FLOAT_EQ(mModel->mAsdThrust, 30000);

    // Whatever slips through later never puts NaN or infinity into the body.
    mState->throttle = 1;
    mModel->mAsdWingArea = kInf;
    mRb->SetVelocity({0, 0, 60});
    mModel->FixedUpdate();
    EXPECT_TRUE(mRb->GetAccumulatedForce().IsFinite());
    EXPECT_TRUE(mRb->GetAccumulatedTorque().IsFinite());
    EXPECT_TRUE(log.Contains("non-finite", engine::LogLevel::Warning));
}

TEST_F(FlightModelFixture, StepAppliesTheForceAndSendsStallMessages) {
    Build();
    Start();
    mModel->mOnGround = false;
    mModel->testAltitudeAGL = 1000;  // no ground below: the altitude ray keeps this
    mState->throttle = 1;
    int inStall = 0, recovered = 0;
    engine::MessageDispatcher::Instance().AddListener(
        MsgPlyrInStall::gMsg, nullptr, 1, [&](const engine::Message& m) {
            ++inStall;
            EXPECT_EQ(m.As<MsgPlyrInStall>()->mPlayer.Get(), mGo);
        });
    engine::MessageDispatcher::Instance().AddListener(MsgPlyrRcvrStall::gMsg, nullptr, 2,
                                                      [&](const engine::Message&) { ++recovered; });
    // Level at 60 m/s: thrust, drag and weight reach the body as one force.
    mRb->SetVelocity({0, 0, 60});
    mModel->FixedUpdate();
    EXPECT_EQ(mRb->GetAccumulatedForce(), mModel->mSumOfForces);
    EXPECT_NEAR(mModel->mSumOfForces.y, -9.8f * 4073, 1);
    EXPECT_FLOAT_EQ(mModel->Airspeed(), 60 * 1.94384f);
    // Mushing down at 20 degrees: stalled on every step, then recovered once.
    mRb->SetVelocity(Vector3(0, -std::sin(0.349f), std::cos(0.349f)) * 60);
    mModel->FixedUpdate();
    mModel->FixedUpdate();
    EXPECT_EQ(inStall, 2);
    EXPECT_TRUE(mModel->mInStall);
    EXPECT_NEAR(mModel->mAoA, 20, 0.1f);
    EXPECT_FLOAT_EQ(mModel->mAoACritical, 10);
    mRb->SetVelocity({0, 0, 60});
    mModel->FixedUpdate();
    mModel->FixedUpdate();
    EXPECT_EQ(recovered, 1);
    // Frozen: nothing is applied.
    mRb->ClearAccumulated();
    mModel->DisablePhysics();
    mModel->FixedUpdate();
    EXPECT_EQ(mRb->GetAccumulatedForce(), Vector3::zero());
}

TEST_F(FlightModelFixture, PausedWorldGivesNoTorqueAndNoNaN) {
    Build();
    Start();
    mModel->mOnGround = false;
    mModel->mAngDragEnable = true;
    mModel->SetTimeScale(0);
    mState->elevator = 1;
    mRb->SetVelocity({0, 0, 80});
    mRb->SetAngularVelocity({0, 0, 1});
    mModel->FixedUpdate();
    EXPECT_TRUE(mRb->GetAccumulatedTorque().IsFinite());
    EXPECT_EQ(mModel->mSumOfTorques, Vector3::zero());
    EXPECT_NE(mRb->GetAccumulatedTorque(), Vector3::zero());  // the damping still acts
}

TEST_F(FlightModelFixture, StartPointSnapshotCarriesTheMarkerPose) {
    auto* marker = engine::GameObject::Create("Start");
    marker->GetTransform()->SetPosition({5, 2, -300});
    auto* point = marker->AddComponent<AircraftStartPoint>();
    EXPECT_EQ(point->mState.mPosition, Vector3(5, 2, -300));  // when created
    point->mState.mPosition = {1, 1, 1};                      // what content stored
    point->mState.mVelocity = {0, 0, 12};
    marker->GetTransform()->SetPosition({5, 2, -250});
    Start();
    EXPECT_EQ(point->mState.mPosition, Vector3(5, 2, -250));
    EXPECT_EQ(point->mState.mVelocity, Vector3(0, 0, 12));  // velocities keep what was stored
    point->mRequestedSpeed = 40;
    marker->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    point->SetupVelocity();
    EXPECT_NEAR(point->mState.mVelocity.x, 40, 1e-3f);
}

}  // namespace
