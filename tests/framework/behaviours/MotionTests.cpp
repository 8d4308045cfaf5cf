// Motion behaviours: how far and when they move their objects, on the engine's frame delta (still
// while paused), and the guards for missing links.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/tween/TweenPlayer.hpp"
#include "framework/behaviours/Collapse.hpp"
#include "framework/behaviours/FlightPathGuide.hpp"
#include "framework/behaviours/GuideSlope.hpp"
#include "framework/behaviours/LockRotation.hpp"
#include "framework/behaviours/Rotate.hpp"
#include "framework/behaviours/RotateObject.hpp"
#include "framework/behaviours/ScaleJitter.hpp"
#include "framework/behaviours/ScaleParentFix.hpp"
#include "framework/behaviours/SnapToTransform.hpp"
#include "tests/framework/support/BehaviourTestSupport.hpp"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

class MotionTest : public BehaviourTest {};

TEST_F(MotionTest, CollapseFallsOverItsDurationsHoldsWhilePausedAndResets) {
    GameObject* tower = GameObject::Create("Tower");
    tower->GetTransform()->SetPosition(Vector3(0, 10, 0));
    auto* collapse = tower->AddComponent<Collapse>();
    // The target is an offset from the starting pose, not a place: from y = 10 the fall ends at 10
    // - 8 = 2. After 0.5 s of its 2 s it has covered a quarter of the way, which gives the 8
    // checked below.
    collapse->posTarget = Vector3(0, -8, 0);
    collapse->posDuration = 2;
    collapse->rotTarget = Vector3(0, 0, 90);
    // Position and rotation run on separate durations, so at 0.5 s the turn is half done (45 of 90
    // degrees) while the fall is only a quarter done.
    collapse->rotDuration = 1;
    collapse->isStatic = true;
    // This frame comes before the trigger, so it adds nothing to the times counted from Trigger
    // on.
    Frames(1);
    collapse->Trigger();
    EXPECT_FALSE(collapse->ObjectIsStatic());
    Frames(4);  // 0.5 s
    EXPECT_NEAR(tower->GetTransform()->GetPosition().y, 8.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(tower->GetTransform()->GetRotation(), Quaternion::identity()), 45.0f,
                1e-2f);
    SetPaused(true);
    // Twenty running frames would be 2.5 s, enough to finish the fall at y = 2, so a fall that
    // ignored the pause would show here.
    Frames(20);
    EXPECT_NEAR(tower->GetTransform()->GetPosition().y, 8.0f, 1e-4f) << "frame delta is 0 while paused";
    SetPaused(false);
    Frames(13);  // 2.125 s in all: past both durations
    EXPECT_FALSE(collapse->running);
    EXPECT_NEAR(tower->GetTransform()->GetPosition().y, 2.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(tower->GetTransform()->GetRotation(), Quaternion::Euler(0, 0, 90)), 0.0f,
                1e-2f);

    collapse->MyReset();
    EXPECT_NEAR(tower->GetTransform()->GetPosition().y, 10.0f, 1e-4f);
    EXPECT_TRUE(collapse->ObjectIsStatic()) << "the flag read when created is back";
}

TEST_F(MotionTest, CollapseTriggersItselfFrameDelayFramesAfterCreation) {
    // Creation is moved away from frame 0 so that the delay can be seen to count from it: 3 + 2 =
    // 5, where a count from the start of the run would give 2.
    Frames(3);
    GameObject* go = GameObject::Create("Wall");
    // The object stays inactive while its fields are set, so the behaviour first wakes with the
    // delay already in place.
    go->SetActive(false);
    auto* collapse = go->AddComponent<Collapse>();
    collapse->triggerAfterFrames = true;
    collapse->frameDelay = 2;
    collapse->posTarget = Vector3(1, 0, 0);
    collapse->posDuration = collapse->rotDuration = 1;
    go->SetActive(true);  // created in frame 3
    Frames(1);
    EXPECT_FALSE(collapse->running);
    Frames(1);  // frame 5
    EXPECT_TRUE(collapse->running);
    EXPECT_EQ(collapse->triggerFrame, 5);
}

TEST_F(MotionTest, GuideSlopeRunsTheBrightLightAlongTheChain) {
    GameObject* chain = WithChildren("Chain", 3);
    // The chain starts before its lights: each light still dims to its own scale.
    chain->AddComponent<GuideSlope>()->mTickTop = 0.5f;
    for (size_t i = 0; i < 3; ++i) {
        // A height of 2 instead of the usual 1 shows whether a light works from its own scale: dim
        // must come back to 2, not to 1.
        chain->GetChild(i)->GetTransform()->SetLocalScale(Vector3(1, 2, 1));
        chain->GetChild(i)->AddComponent<FlightPathGuide>();
    }
    // Index of the light that stands out, or -1 if none does. The limit of 2.1 lies between the
    // dim height of 2 and the bright height of 2.4; were several bright, the last one would be
    // reported.
    auto bright = [&] {
        int index = -1;
        for (size_t i = 0; i < 3; ++i)
            if (chain->GetChild(i)->GetTransform()->GetLocalScale().y > 2.1f) index = static_cast<int>(i);
        return index;
    };
    Frames(1);
    EXPECT_EQ(bright(), -1);
    EXPECT_EQ(chain->GetChild(0)->GetTransform()->GetLocalScale(), Vector3(1, 2, 1));
    std::vector<int> seen;
    for (int step = 0; step < 4; ++step) {
        // Four frames are 0.5 s, exactly one mTickTop, so each pass of the loop sees one step of
        // the chain.
        Frames(4);
        seen.push_back(bright());
    }
    // The first light to brighten is number 1, not 0, and the step after the last light wraps
    // round to 0.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
    // The fourth step is back on light 1, whose bright height is its own 2 times 1.2.
    EXPECT_NEAR(chain->GetChild(1)->GetTransform()->GetLocalScale().y, 2.4f, 1e-5f);

    engine::LogCapture log;
    GameObject::Create("Bare")->AddComponent<GuideSlope>();
    Frames(20);  // no lights: nothing to step, nothing divided by zero
    EXPECT_TRUE(log.Contains("has no lights", engine::LogLevel::Warning));
}

struct SpinCase {
    const char* name;
    bool paused;    // world paused during the measured frames
    // This is the turn of the object with rate 20 over one second; the fan, at 40, is expected to
    // turn twice as far.
    float degrees;  // expected turn about the up axis
};

class SpinTest : public BehaviourTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SpinTest, RotateAndRotateObjectTurnByRateTimesFrameDelta) {
    GameObject* fan = GameObject::Create("Fan");
    auto* rotate = fan->AddComponent<Rotate>();
    // VerticalSpeed is what turns the fan about y, the angle measured below. The other speed is
    // zeroed so that no second turn mixes into the Euler angles.
    rotate->HorizontalSpeed = 0;
    rotate->VerticalSpeed = 40;
    GameObject* mill = GameObject::Create("Mill");
    mill->AddComponent<RotateObject>()->rate = 20;
    // The starting angles are read after one frame, which keeps whatever the components do on
    // their first frame out of the measured second.
    Frames(1);
    const float fanStart = fan->GetTransform()->GetEulerAngles().y;
    const float millStart = mill->GetTransform()->GetEulerAngles().y;
    SetPaused(GetParam().paused);
    Frames(8);  // 1 s
    // The plain difference is right only while the angle does not pass 360 degrees during the
    // second, so larger rates would need a wrapped difference.
    EXPECT_NEAR(fan->GetTransform()->GetEulerAngles().y - fanStart, 2 * GetParam().degrees, 1e-2f);
    EXPECT_NEAR(mill->GetTransform()->GetEulerAngles().y - millStart, GetParam().degrees, 1e-2f);
}

// The lambda turns each case's name into the test's suffix, so names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Clocks, SpinTest,
                         ::testing::Values(SpinCase{"Running", false, 20.0f}, SpinCase{"Paused", true, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MotionTest, RotateObjectSkipsTurnsUnlessACameraDrawsItWithinTheCullDistance) {
    GameObject* mill = GameObject::Create("Mill");
    mill->GetTransform()->SetPosition(Vector3(0, 0, 100));
    // The bounds are given by hand, centred on the object's own position, so that the camera test
    // has something to work on without a mesh.
    mill->AddComponent<engine::MeshRenderer>()->SetBounds(
        engine::Bounds(Vector3(0, 0, 100), Vector3(2, 2, 2)));
    auto* spin = mill->AddComponent<RotateObject>();
    spin->rate = 8;
    spin->mSkipIfCulled = true;
    // The mill is 100 m from where the camera will stand, so 150 lets it turn and the later 50
    // does not.
    spin->mCullDist = 150;
    Frames(4);
    EXPECT_NEAR(mill->GetTransform()->GetEulerAngles().y, 0.0f, 1e-3f) << "no camera draws it";

    GameObject* eye = GameObject::Create("Eye");
    eye->AddComponent<engine::Camera>()->mFarClipPlane = 1000;
    Frames(1);  // drawn at the end of this frame: it turns from the next
    const float start = mill->GetTransform()->GetEulerAngles().y;
    // Eight frames at 8 degrees per second make 8 x 8 x 0.125 = 8 degrees.
    Frames(8);
    EXPECT_NEAR(mill->GetTransform()->GetEulerAngles().y - start, 8.0f, 1e-2f);

    spin->mCullDist = 50;  // the camera is 100 m away
    // The angle to hold is read only after these frames, so a last turn during the changeover
    // would not fail the test.
    Frames(2);
    const float held = mill->GetTransform()->GetEulerAngles().y;
    Frames(8);
    EXPECT_NEAR(mill->GetTransform()->GetEulerAngles().y, held, 1e-3f);
}

TEST_F(MotionTest, RotateObjectRandomStartAndDirectionComeFromTheSeededSource) {
    int reversed = 0;
    for (int i = 0; i < 40; ++i) {
        auto* spin = GameObject::Create("Spin")->AddComponent<RotateObject>();
        spin->mRandomizeInitialRot = true;
        spin->mRandomDirection = true;
        Frames(1);
        // The rate is not set here, so 4 is the component's default; the random direction may
        // change its sign but not its size.
        EXPECT_TRUE(spin->mCurRate == 4.0f || spin->mCurRate == -4.0f);
        reversed += spin->mCurRate < 0 ? 1 : 0;
    }
    // An even choice gives about 20 of 40, with a standard deviation near 3.2. Accepting 9 to 31
    // leaves room for chance but still catches a direction that hardly varies.
    EXPECT_GT(reversed, 8);
    EXPECT_LT(reversed, 32);
}

TEST_F(MotionTest, SnapJitterAndScaleFix) {
    GameObject* target = GameObject::Create("Target");
    target->GetTransform()->SetPosition(Vector3(3, 4, 5));
    GameObject* follower = GameObject::Create("Follower");
    follower->AddComponent<SnapToTransform>()->mTarget.Reset(target->GetTransform());
    follower->GetComponent<SnapToTransform>()->mOffset = Vector3(0, 1, 0);
    auto* jitter = GameObject::Create("Flame")->AddComponent<ScaleJitter>();
    jitter->mMinScale = Vector3(1, 2, 3);
    // The y limits are equal, so y must come out as exactly 2, while the x and z ranges do not
    // overlap inside, which shows up swapped axes.
    jitter->mMaxScale = Vector3(2, 2, 4);
    GameObject* fixed = GameObject::Create("Fixed");
    fixed->GetTransform()->SetLocalScale(Vector3(5, 5, 5));
    fixed->AddComponent<ScaleParentFix>();
    // The capture opens before the object without a target exists and stays open for all five
    // frames below, so a warning repeated per frame would be counted up to five times.
    engine::LogCapture log;
    GameObject::Create("Lost")->AddComponent<SnapToTransform>();

    Frames(1);
    EXPECT_EQ(follower->GetTransform()->GetPosition(), Vector3(3, 5, 5));
    target->GetTransform()->SetPosition(Vector3(-1, 0, 0));
    Frames(1);
    EXPECT_EQ(follower->GetTransform()->GetPosition(), Vector3(-1, 1, 0));
    const Vector3 s = jitter->GetTransform()->GetLocalScale();
    EXPECT_TRUE(s.x >= 1 && s.x <= 2 && s.y == 2 && s.z >= 3 && s.z <= 4);
    EXPECT_EQ(fixed->GetTransform()->GetLocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(fixed->GetComponent<ScaleParentFix>(), nullptr) << "it removed itself";
    Frames(3);
    size_t warnings = 0;
    for (const auto& e : log.Entries())
        warnings += e.text.find("has no target") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1u) << "a missing target is logged once";
}

TEST_F(MotionTest, LockRotationDropsTheRollAfterEachPathUpdate) {
    GameObject* balloon = GameObject::Create("Balloon");
    balloon->SetActive(false);
    // Three different angles tell the axes apart: the 10 and the 30 must survive and only the 25
    // may go.
    balloon->GetTransform()->SetLocalEulerAngles(Vector3(10, 30, 25));
    auto* tween = balloon->AddComponent<engine::TweenPlayer>();
    tween->mKind = engine::TweenPlayer::Kind::Path;
    tween->mPoints = {Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(5, 0, 20)};
    tween->mDuration = 4;
    balloon->AddComponent<LockRotation>();
    balloon->SetActive(true);
    // Three frames are at most 0.375 s of the 4 s path, so the angles are read while the path is
    // still moving the balloon.
    Frames(3);
    const Vector3 e = balloon->GetTransform()->GetLocalEulerAngles();
    EXPECT_GT(balloon->GetTransform()->GetLocalPosition().z, 0.0f) << "the path moved it";
    EXPECT_NEAR(e.x, 10.0f, 1e-2f);
    EXPECT_NEAR(e.y, 30.0f, 1e-2f);
    // The roll may come back just below 360 instead of just above 0. This maps it to -180..180:
    // 359.99 becomes 539.99, then 179.99, then -0.01.
    EXPECT_NEAR(std::fmod(e.z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-2f);
}

}  // namespace
