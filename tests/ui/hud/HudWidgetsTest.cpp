// The HUD widgets on their own: the clock's texts and countdown sounds, the stall instrument's
// thresholds and lock, the fire button's count, the health display, the direction ring's slots,
// the ground reticle's minimum height, the screen markers of targets and the marker adders.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Layers.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flight/targets/TargetIndicator2.hpp"
#include "framework/messages/Messages.hpp"
#include "tests/framework/support/WidgetTestSupport.hpp"
#include "ui/hud/aids/HudGroundReticle.hpp"
#include "ui/hud/aids/HudRadialDirIndicator.hpp"
#include "ui/hud/aids/HudRadialDirIndicator2.hpp"
#include "ui/hud/aids/IndicatorAdder.hpp"
#include "ui/hud/instruments/HudClock.hpp"
#include "ui/hud/instruments/HudFireButton.hpp"
#include "ui/hud/instruments/HudGauges.hpp"
#include "ui/hud/instruments/HudStallWarning2.hpp"

namespace {

// Adds nothing to the base; it gives these tests a suite name of their own.
class HudWidgets : public WidgetTest {};

TEST_F(HudWidgets, ClockTexts) {
    struct Case {
        float time;
        bool secondsOnly;
        const char* text;
    };
    // The two forms round in opposite directions. Minutes and seconds drop the fraction, so 65.7
    // is "1:05" and 59.99 is still "0:59". Seconds alone round up, so 2.4 is "3" and 65.2 is "66",
    // while a whole 90 stays "90".
    const Case cases[] = {
        {65.7f, false, "1:05"}, {760, false, "12:40"}, {0, false, "0:00"}, {59.99f, false, "0:59"},
        {60, false, "1:00"},    {90, true, "90"},      {2.4f, true, "3"},  {65.2f, true, "66"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HudClock::FormatTime(c.time, c.secondsOnly), c.text) << c.time << " " << c.secondsOnly;
}

TEST_F(HudWidgets, ACountdownBeepsEachLastSecondAndRunsOutOnce) {
    // The node starts inactive so that the label and sounds are in place before the component
    // wakes up. The other tests in this file set up their widgets in the same way.
    engine::GameObject* go = DormantNode("Clock");
    auto* clock = go->AddComponent<HudClock>();
    clock->mClock = LabelNode("Text");
    clock->mSndWarning = engine::AudioClip::Find("Sounds/HudBeep");
    clock->mSndExpired = engine::AudioClip::Find("Sounds/HudTimeUp");
    go->SetActive(true);
    Frames(1);
    engine::SoundLog::Clear();
    // Static, so that the lambda can count without capturing. A lambda with no capture converts to
    // the plain function pointer that Add and Remove take, which the unary plus requests.
    static int expired = 0;
    // The static initialiser runs once per process, so a repeated test needs this reset.
    expired = 0;
    auto count = [](const engine::Message&) { ++expired; };
    MsgTimerExpired::Add(+count);
    clock->StartCountdown(2.4f);  // rounded up: 3, at once
    Frames(30);                   // 3.75 s of game time
    MsgTimerExpired::Remove(+count);
    std::vector<std::string> played;
    for (const engine::SoundEvent& e : engine::SoundLog::Entries())
        played.push_back(e.clip);
    // One beep each as the display reaches 3, 2 and 1, then the final sound at zero. The run goes
    // on for 1.35 s after the 2.4 s are over, so a repeated expiry or a beep at zero would show up
    // here.
    EXPECT_EQ(played, (std::vector<std::string>{"Sounds/HudBeep", "Sounds/HudBeep", "Sounds/HudBeep",
                                                "Sounds/HudTimeUp"}));
    EXPECT_EQ(expired, 1);
    EXPECT_EQ(clock->mClock->text, "0:00");
    // The colour for the last seconds stays on after the countdown has run out.
    EXPECT_EQ(clock->mClock->color, clock->mMinColor);

    // A stopwatch plays nothing; AddTime adds to a running countdown.
    engine::SoundLog::Clear();
    clock->StartStopwatch();
    Frames(8);
    // Eight frames of 0.125 s make exactly 1 s, which Stop returns.
    EXPECT_EQ(clock->Stop(), 1);
    clock->StartCountdown(10);
    clock->AddTime(30);
    // 10 + 30 is 40 s. No frame has run, so AddTime itself must refresh the text.
    EXPECT_EQ(clock->mClock->text, "0:40");
    EXPECT_TRUE(clock->IsRunning());
    EXPECT_EQ(engine::SoundLog::Entries().size(), 0u);
}

TEST_F(HudWidgets, StallInstrumentThresholdsAndLock) {
    engine::GameObject* go = DormantNode("Stall");
    auto* stall = go->AddComponent<HudStallWarning2>();
    engine::GameObject* approach = Node("Approach", go);
    engine::GameObject* warning = Node("Warning", go);
    stall->mApproaching = approach;
    stall->mWarning = warning;
    go->SetActive(true);
    // The light depends on both numbers, so they are always fed as a pair. The checks follow
    // without a frame in between, which means that the calls themselves switch the lights.
    auto set = [&](float value, float agl) {
        stall->Value(value);
        stall->Agl(agl);
    };
    set(0.98f, 200);
    EXPECT_FALSE(approach->ActiveSelf() || warning->ActiveSelf()) << "too low";
    set(0.98f, 300);
    // The same 0.98 that was ignored at 200 raises the warning at 300, so height alone made the
    // difference.
    EXPECT_TRUE(warning->ActiveSelf());
    EXPECT_FALSE(approach->ActiveSelf());
    Frames(1);  // 0.125 s of UI time: the warning holds through its lock
    set(0.5f, 300);
    EXPECT_TRUE(warning->ActiveSelf());
    // Four more frames bring the time since the warning to 0.625 s, past the lock. The values are
    // fed again after each frame because it is these calls that can drop the warning.
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        set(0.5f, 300);
    }
    EXPECT_FALSE(warning->ActiveSelf()) << "the lock ran out";
    set(0.7f, 300);
    // Together with the values above this marks the bands: 0.5 lights nothing, 0.7 the approach
    // light and 0.98 the warning, never both at once.
    EXPECT_TRUE(approach->ActiveSelf());
    EXPECT_FALSE(warning->ActiveSelf());
}

TEST_F(HudWidgets, FireCountAndHealthDisplay) {
    auto* fire = Node("Fire")->AddComponent<HudFireButton>();
    engine::TextLabel* count = LabelNode("Count");
    fire->mTxtQuanity = count;
    // A negative count stands for no count to show, and it hides the label instead of printing
    // "-1".
    fire->SetAmmoCount(-1);
    EXPECT_FALSE(count->GetEnabled());
    fire->SetAmmoCount(12);
    EXPECT_TRUE(count->GetEnabled());
    EXPECT_EQ(count->text, "12");

    auto* health = Node("Health")->AddComponent<HudHealthIndicator>();
    engine::TextLabel* number = LabelNode("Number", "-");
    health->mTxtHealthNum = number;
    // Health that arrives before the maximum is ignored, so the label keeps its "-".
    health->UpdateHealth(120);
    EXPECT_EQ(number->text, "-") << "no maximum yet";
    health->SetMaxHealth(2000);
    health->UpdateHealth(1500);
    EXPECT_EQ(number->text, "1,500");
}

// Sets up a ring with a viewpoint at the origin looking along positive z, so targets with a
// negative z lie behind it.
class RingTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        engine::GameObject* templ = Node("Pointer");
        ImageNode("Arrow", templ);
        // The template itself stays hidden; the ring shows its own pointers made from it. The
        // arrow image below it is the part that takes a target's colour.
        templ->SetActive(false);
        engine::GameObject* go = DormantNode("Ring");
        ring = go->AddComponent<HudRadialDirIndicator2>();
        ring->mPointerTemplate = templ->GetComponent<engine::RectTransform>();
        view = engine::GameObject::Create("View")->GetTransform();
        // Viewpoint and template are both set before the ring is activated, so it has them when it
        // wakes.
        ring->Player(view);
        go->SetActive(true);
    }
    engine::Transform* Target(engine::Vector3 at) {
        engine::Transform* t = engine::GameObject::Create("T")->GetTransform();
        t->SetPosition(at);
        return t;
    }
    HudRadialDirIndicator2* ring = nullptr;
    engine::Transform* view = nullptr;
};

TEST_F(RingTest, TenSlotsFirstComeFirstKept) {
    std::vector<engine::Transform*> targets;
    for (int i = 0; i < 12; ++i)
        targets.push_back(Target({0, 0, -500.0f - i}));
    ring->AddTarget(targets[0], engine::Color(0, 1, 0, 1));
    ring->AddTarget(targets[0], engine::Color(1, 0, 0, 1));  // already there: keeps green
    // Targets 0 to 9 fill the ten slots in order. Target 0 is already present and takes no second
    // one, and targets 10 and 11 are refused without pushing anyone out.
    for (engine::Transform* t : targets)
        ring->AddTarget(t);
    EXPECT_EQ(ring->FindTarget(targets[9]), 9);
    EXPECT_EQ(ring->FindTarget(targets[10]), -1);
    EXPECT_EQ(ring->FindFreeSlot(), -1);
    EXPECT_EQ(ring->PointerAt(0)->GetComponentInChildren<engine::Image>(true)->color,
              engine::Color(0, 1, 0, 1));
    ring->RemoveTarget(targets[2]);
    // Target 11 was refused while the ring was full. Now it takes slot 2, the one just freed, and
    // the others keep their places.
    ring->AddTarget(targets[11]);
    EXPECT_EQ(ring->FindTarget(targets[11]), 2);
    Frames(1);
    EXPECT_TRUE(ring->PointerAt(5)->GetGameObject()->ActiveSelf()) << "behind the viewpoint";
    // SetTarget empties the ring and puts this one target in slot 0, so slot 1 is the next free
    // one. Pointer 5 is hidden in the call itself, with no frame in between.
    ring->SetTarget(targets[10]);
    EXPECT_EQ(ring->FindTarget(targets[10]), 0);
    EXPECT_EQ(ring->FindFreeSlot(), 1);
    EXPECT_FALSE(ring->PointerAt(5)->GetGameObject()->ActiveSelf());
}

TEST_F(HudWidgets, TheGroundReticleIsNotDrawnCloseAboveTheImpactPoint) {
    engine::GameObject* go = engine::GameObject::Create("HudGroundReticle");
    go->SetActive(false);
    // The renderer is added before the reticle and while the object is inactive, so it is there
    // when the reticle wakes.
    go->AddComponent<engine::MeshRenderer>();
    auto* reticle = go->AddComponent<HudGroundReticle>();
    go->SetActive(true);
    reticle->ImpactPoint({0, 0, 0});
    reticle->PlatformPosition({0, 8, 0});
    // Applies the two positions at once without a frame. At a height of 8 the renderer is off and
    // at 12 it is on, while the object stays active throughout.
    reticle->ResetPos();
    EXPECT_FALSE(go->GetComponent<engine::Renderer>()->GetEnabled());
    reticle->PlatformPosition({0, 12, 0});
    reticle->ResetPos();
    EXPECT_TRUE(go->GetComponent<engine::Renderer>()->GetEnabled());
}

TEST_F(HudWidgets, MarkersHideWithoutALiveTargetAndAddersDropTheirObjectFromTheRing) {
    engine::GameObject* cam = engine::GameObject::Create("Camera");
    // The tag is what makes this the main camera that the marker projects with.
    cam->SetTag(engine::Tag::MainCamera);
    cam->AddComponent<engine::Camera>();
    engine::GameObject* markerTmpl = DormantNode("Marker");
    engine::Image* image = ImageNode("Image", markerTmpl);
    auto* marker = markerTmpl->AddComponent<TargetIndicator2>();
    marker->mMode = TargetIndicator2::MODE::ALWAYS_ON;
    markerTmpl->SetActive(true);
    Frames(1);
    EXPECT_FALSE(image->GetEnabled()) << "a marker never given a target shows nothing";

    engine::GameObject* target = engine::GameObject::Create("Target");
    target->GetTransform()->SetPosition({0, 0, 200});
    marker->mTarget = target->GetTransform();
    Frames(1);
    ASSERT_TRUE(image->GetEnabled());
    // No message announces this, so the marker has to notice the dead reference by itself in the
    // next frame.
    engine::DestroyImmediate(target);
    Frames(1);
    EXPECT_FALSE(image->GetEnabled()) << "its target went without a word";

    // An adder gives its object a pooled marker and, when destroyed, tells the ring.
    engine::GameObject* ringGo = DormantNode("Ring");
    // This ring gets no template or viewpoint, as only its list of slots matters here. The adder
    // is never handed the ring either, so the news of the destroyed object has to reach it as a
    // message.
    auto* ring = ringGo->AddComponent<HudRadialDirIndicator2>();
    ringGo->SetActive(true);
    engine::GameObject* object = engine::GameObject::Create("Object");
    // Switched off while the template is assigned, because the adder creates its marker on being
    // enabled.
    object->SetActive(false);
    auto* adder = object->AddComponent<IndicatorAdder>();
    adder->mIndicatorTemplate = marker;
    object->SetActive(true);
    ASSERT_NE(adder->Indicator(), nullptr);
    EXPECT_EQ(adder->Indicator()->mTarget.Get(), object->GetTransform());
    object->SetActive(false);
    EXPECT_EQ(adder->Indicator(), nullptr) << "IndicatorAdder removes its marker when disabled";
    object->SetActive(true);
    ring->AddTarget(object->GetTransform());
    engine::DestroyImmediate(object);
    // Checked without running a frame, so the slot was freed by the adder's message and not by the
    // ring's own search for vanished targets.
    EXPECT_EQ(ring->FindFreeSlot(), 0);
}

TEST_F(HudWidgets, TheEdgeMarkerSitsOverItsTargetOrAtTheEdgeAndHidesWithoutOne) {
    engine::GameObject* cam = engine::GameObject::Create("Camera");
    cam->SetTag(engine::Tag::MainCamera);
    engine::Camera* camera = cam->AddComponent<engine::Camera>();
    engine::GameObject* go = DormantNode("Edge");
    engine::Image* image = ImageNode("Arrow", go);
    auto* marker = go->AddComponent<HudRadialDirIndicator>();
    go->SetActive(true);
    Frames(1);
    EXPECT_FALSE(image->GetEnabled()) << "no target yet";

    engine::GameObject* target = engine::GameObject::Create("Target");
    marker->Aircraft(cam->GetTransform());
    marker->Target(target->GetTransform());
    // The camera looks along positive z from the origin, and the marker's position counts from the
    // screen centre, so both coordinates must be 0.
    target->GetTransform()->SetPosition({0, 0, 100});  // straight ahead: the screen centre
    Frames(1);
    EXPECT_TRUE(image->GetEnabled());
    auto* rt = go->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(rt->anchoredPosition.x, 0, 0.5f);
    EXPECT_NEAR(rt->anchoredPosition.y, 0, 0.5f);
    target->GetTransform()->SetPosition({-100, 0, -100});  // behind on the left: a left corner
    Frames(1);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, -camera->GetPixelWidth() * 0.5f);
    // The target is level with the camera, so either the upper or the lower left corner is
    // accepted. On a 1920x1080 screen that is x = -960 and y = 540 or -540.
    EXPECT_FLOAT_EQ(std::fabs(rt->anchoredPosition.y), camera->GetPixelHeight() * 0.5f);
    engine::DestroyImmediate(target);
    Frames(1);
    EXPECT_FALSE(image->GetEnabled()) << "its target was destroyed";
}

}  // namespace
