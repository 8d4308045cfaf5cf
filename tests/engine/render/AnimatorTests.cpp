/*
 * Steps Animator components through a door state machine loaded from test content and compares
 * state, parameters and time after each simulated frame. The tests set parameters first, then
 * advance the runtime by fixed steps and read the result, so the expected values depend on the
 * exact number and size of the frames. The last test needs no component: it feeds JSON text
 * straight to the controller parser and checks which entries survive and which are reported.
 */
#include "engine/render/Animator.hpp"

#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "tests/engine/support/RenderTestSupport.hpp"

namespace engine::rendertest {
namespace {

class AnimatorTest : public RenderTest {
protected:
    Animator* MakeDoor() {
        Animator* a = GameObject::Create("Door")->AddComponent<Animator>();
        a->SetController(Assets::Load<AnimatorController>("Animators/Door"));
        return a;
    }
};

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndRefuseWrongNamesOrKinds) {
    Animator* a = MakeDoor();
    ASSERT_NE(a->GetController(), nullptr);
    EXPECT_EQ(a->GetCurrentStateName(), "Closed");
    EXPECT_FALSE(a->GetBool("Open"));
    EXPECT_FLOAT_EQ(a->GetFloat("Wind"), 0.5f);
    EXPECT_EQ(a->GetInteger("Knocks"), 0);
    a->SetBool("Open", true);
    a->SetFloat("Wind", 3);
    a->SetInteger("Knocks", 2);
    EXPECT_TRUE(a->GetBool("Open"));
    EXPECT_FLOAT_EQ(a->GetFloat("Wind"), 3);
    EXPECT_EQ(a->GetInteger("Knocks"), 2);

    // Capturing starts after the accepted calls, so the count of two belongs to the two refused
    // ones alone.
    LogCapture log;
    a->SetBool("Wind", true);   // a float
    a->SetFloat("Missing", 1);  // no such parameter
    EXPECT_FLOAT_EQ(a->GetFloat("Wind"), 3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains("parameter 'Missing' does not exist"));

    // Without a controller nothing answers and nothing breaks.
    Animator* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    EXPECT_EQ(bare->GetCurrentStateName(), "");
    bare->Play("Open");
    // Running a frame matters here: it takes the component through an update with no controller
    // set.
    runtime.Frame(0.1f);
    EXPECT_EQ(bare->GetCurrentStateName(), "");
}

TEST_F(AnimatorTest, TransitionsOnConditionsExitTimesAndTriggers) {
    Animator* a = MakeDoor();
    runtime.Frame(0.25f);
    EXPECT_EQ(a->GetCurrentStateName(), "Closed");

    // A bool condition moves at the next update; "Opening" (2 s) hands over at its end.
    a->SetBool("Open", true);
    runtime.Frame(0.25f);
    EXPECT_EQ(a->GetCurrentStateName(), "Opening");
    EXPECT_FLOAT_EQ(a->GetNormalizedTime(), 0);
    // The frame that takes the transition leaves the new state at time 0. Seven more frames give
    // 1.75 s of 2 s, hence 0.875, and the eighth reaches the end and leaves the state.
    for (int i = 0; i < 7; ++i)
        runtime.Frame(0.25f);
    EXPECT_EQ(a->GetCurrentStateName(), "Opening");
    EXPECT_FLOAT_EQ(a->GetNormalizedTime(), 0.875f);
    runtime.Frame(0.25f);
    EXPECT_EQ(a->GetCurrentStateName(), "Open");

    // Two conditions: the bool off and the float below 1.
    a->SetBool("Open", false);
    // Wind starts at 0.5, which already passes the test for below 1. Raising it first shows that
    // the bool alone does not move the door.
    a->SetFloat("Wind", 2);
    runtime.Frame(0.25f);
    EXPECT_EQ(a->GetCurrentStateName(), "Open");
    a->SetFloat("Wind", 0);
    runtime.Frame(0.25f);
    EXPECT_EQ(a->GetCurrentStateName(), "Closed");

    // An int threshold.
    a->SetInteger("Knocks", 2);
    runtime.Frame(0.25f);
    EXPECT_EQ(a->GetCurrentStateName(), "Closed");
    a->SetInteger("Knocks", 3);
    runtime.Frame(0.25f);
    EXPECT_EQ(a->GetCurrentStateName(), "Opening");

    // A trigger fires the any-state transition once and is consumed.
    a->SetTrigger("Slam");
    runtime.Frame(0.25f);
    EXPECT_EQ(a->GetCurrentStateName(), "Shut");
    runtime.Frame(0.25f);
    runtime.Frame(0.25f);
    EXPECT_EQ(a->GetCurrentStateName(), "Closed");  // not re-entered: the trigger was used
    a->SetTrigger("Slam");
    // Resetting before the next frame withdraws the trigger while no update has seen it yet.
    a->ResetTrigger("Slam");
    // Knocks is still 3 from above and would open the door again from Closed, so it is cleared
    // before the frame that checks for no movement.
    a->SetInteger("Knocks", 0);
    runtime.Frame(0.25f);
    EXPECT_EQ(a->GetCurrentStateName(), "Closed");
}

TEST_F(AnimatorTest, PlayByNameAndTheClockItRunsOn) {
    Animator* a = MakeDoor();
    // The second argument is a normalized start time, and the jump shows at once without a frame.
    a->Play("Opening", 0.5f);
    EXPECT_EQ(a->GetCurrentStateName(), "Opening");
    EXPECT_TRUE(a->IsInState("Opening"));
    EXPECT_FLOAT_EQ(a->GetNormalizedTime(), 0.5f);
    {
        LogCapture log;
        a->Play("Ajar");
        EXPECT_TRUE(log.Contains("unknown state 'Ajar'", LogLevel::Warning));
        EXPECT_EQ(a->GetCurrentStateName(), "Opening");
    }

    // The world clock stops at time scale 0; the unscaled mode keeps going.
    Time::SetTimeScale(0);
    runtime.Frame(0.5f);
    EXPECT_FLOAT_EQ(a->GetNormalizedTime(), 0.5f);
    a->mUpdateMode = AnimatorUpdateMode::UnscaledTime;
    a->mSpeed = 0.5f;
    // 0.5 s at speed 0.5 advances the clip by 0.25 s. That is 0.125 of the 2 s state, added to the
    // 0.5 it was held at.
    runtime.Frame(0.5f);
    EXPECT_FLOAT_EQ(a->GetNormalizedTime(), 0.625f);
    Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, ControllerFilesReportBadEntries) {
    std::string error;
    // Bad entries are dropped one by one while the rest of the controller is still built, and
    // their messages gather in one string, each naming its list and index. Of the two states
    // called A the first stays.
    auto c = AnimatorController::FromJson(
        R"({"states": [{"name": "A"}, {"name": "A"}],
            "parameters": [{"name": "p", "type": "colour"}],
            "transitions": [{"from": "A", "to": "B"}, {"from": "A", "to": "A"}]})",
        error);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->states.size(), 1u);
    EXPECT_TRUE(c->parameters.empty());
    EXPECT_TRUE(c->transitions.empty());
    EXPECT_NE(error.find("states[1]"), std::string::npos);
    EXPECT_NE(error.find("parameters[0]"), std::string::npos);
    EXPECT_NE(error.find("transitions[0]: unknown from or to state"), std::string::npos);
    EXPECT_NE(error.find("transitions[1]: needs conditions or an exit time"), std::string::npos);
    // A controller with no state at all has nothing to start in, so the whole parse gives null
    // instead of an empty object.
    EXPECT_EQ(AnimatorController::FromJson(R"({"states": []})", error), nullptr);
}

}  // namespace
}  // namespace engine::rendertest
