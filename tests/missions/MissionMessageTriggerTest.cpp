// Message triggers over the shipped range with the real HUD: the player aircraft's collider and a
// drone's move through trigger volumes in the physics step, and the HUD shows the trigger's text.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/ui/TextLabel.hpp"
#include "missions/MissionMessageTrigger.hpp"
#include "tests/ui/hud/support/HudTest.hpp"
#include "ui/hud/banners/HudBanners.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;

// Carries trigger boxes to an aircraft or a drone instead of flying anything into them, and reads
// the outcome from the first label of the flash warning. SetUp must start the flight before it can
// store the aircraft's position, above which MakeTrigger parks each new box. MoveTo then makes or
// breaks the contact. A test that expects the same text twice blanks the label in between, or the
// old text would satisfy the second check.
class MessageTriggerTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the lines below would run on a half-built flight.
        if (HasFatalFailure()) return;
        ASSERT_NE(Fly(), nullptr);
        ASSERT_NE(hud, nullptr);
        // Warning and ClearWarning take element 0 unchecked; this is where the list is proven
        // non-empty for them.
        ASSERT_TRUE(hud->mHudFlashWarning && !hud->mHudFlashWarning->mTmpMessage.empty());
        player = mLogic->PlayerAircraft()->GetTransform()->GetPosition();
    }
    // A trigger box of 60 m, far from the aircraft.
    MissionMessageTrigger* MakeTrigger(const std::string& text, const std::string& tag) {
        GameObject* go = GameObject::Create("MessageTrigger");
        go->GetTransform()->SetPosition(player + Vector3(0, 5000, 0));
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->mIsTrigger = true;
        box->mSize = {60, 60, 60};
        auto* t = go->AddComponent<MissionMessageTrigger>();
        t->mMessage = text;
        t->mTag = tag;
        return t;
    }
    void MoveTo(MissionMessageTrigger* t, Vector3 p) {
        t->GetTransform()->SetPosition(p);
        // Setting the position alone reports nothing; the overlap is noticed in a physics step,
        // which this wait lets run.
        driver.Wait(3);
    }
    std::string Warning() const {
        const engine::TextLabel* label = hud->mHudFlashWarning->mTmpMessage[0].Get();
        return label ? label->GetText() : "";
    }
    void ClearWarning() {
        if (engine::TextLabel* label = hud->mHudFlashWarning->mTmpMessage[0].Get()) label->SetText("");
    }

    // Copied once in SetUp and not updated; the tests count on the aircraft still being near it
    // when a box is set there.
    Vector3 player;
};

TEST_F(MessageTriggerTest, ShowsOnEnteringAndAgainOnLeavingUntilOnlyOnceSwitchesItOff) {
    MissionMessageTrigger* t = MakeTrigger("Watch the ridge", "");
    t->mOnEnter = t->mOnExit = true;
    MoveTo(t, player);
    EXPECT_EQ(Warning(), "Watch the ridge");
    ClearWarning();
    MoveTo(t, player + Vector3(0, 5000, 0));
    EXPECT_EQ(Warning(), "Watch the ridge") << "and again on leaving";

    // Set while the box is outside again, so the next move is a fresh entry: it shows the text
    // once more and then disables the component.
    t->mOnlyOnce = true;
    ClearWarning();
    MoveTo(t, player);
    EXPECT_EQ(Warning(), "Watch the ridge");
    EXPECT_FALSE(t->GetEnabled());
}

TEST_F(MessageTriggerTest, ATaggedTriggerIgnoresADroneAndAnUntaggedOneDoesNot) {
    GameObject* drone = GameObject::Create("Drone");
    drone->GetTransform()->SetPosition(player + Vector3(0, 2000, 0));
    drone->AddComponent<engine::SphereCollider>();
    // Without gravity the drone stays where it was put, so the position stored in `at` holds for
    // both triggers.
    drone->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    const Vector3 at = drone->GetTransform()->GetPosition();

    MissionMessageTrigger* tagged = MakeTrigger("Tagged", "Player");
    tagged->mOnEnter = true;
    MoveTo(tagged, at);
    EXPECT_EQ(Warning(), "");
    MissionMessageTrigger* any = MakeTrigger("Anyone", "");
    any->mOnEnter = true;
    MoveTo(any, at);
    EXPECT_EQ(Warning(), "Anyone");
    // The trigger that passed over the drone is reused, which shows that an ignored contact does
    // not use it up.
    MoveTo(tagged, player);
    EXPECT_EQ(Warning(), "Tagged") << "the player aircraft carries the tag";
}

}  // namespace
