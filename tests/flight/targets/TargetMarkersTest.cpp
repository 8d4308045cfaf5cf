// Screen markers, health bars and score blips from the pool "TargetIndicators", checkpoint modes
// and the CURRENT rule, player zones (enter, exit with the bounds test, stay with speed) and the
// trigger sender.
#include <gtest/gtest.h>

#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Image.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "flight/targets/HealthBar.hpp"
#include "flight/targets/ScoreBlip.hpp"
#include "flight/targets/TargetIndicator2.hpp"
#include "flight/zones/Checkpoint.hpp"
#include "flight/zones/PlayerZoneTrigger.hpp"
#include "flight/zones/TriggerMessageSender.hpp"
#include "tests/flight/support/TargetTestSupport.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;
using Mode = TargetIndicator2::MODE;

// An aircraft whose roll the test sets.
class RolledAircraft : public AircraftBase {
public:
    float mRoll = 0;  // degrees
    // Stands in for the roll of a flying aircraft, so a test can set any angle in mRoll and the
    // checkpoint reads it back through the AircraftBase interface.
    float GetRollInDegrees() const override { return mRoll; }
};

// Fixture for whatever is projected onto the screen. Its camera stays at the origin looking along
// +z, so the sign of a target's z decides whether it is in front or behind, and the distance is
// close to that z.
class Markers : public targettest::TargetFixture {
protected:
    Markers() {
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        mCamera = cam->AddComponent<engine::Camera>();
    }
    // An inactive template with an image child, as the pool's templates are.
    template <class T>
    T* Template(const char* name) {
        // The component is added while the object is still active and the object is switched off
        // last. Callers set the template's fields through the returned pointer before they spawn
        // from it, because an instance takes its settings from the template at Spawn.
        GameObject* go = GameObject::Create(name);
        GameObject::Create("Image", go)->AddComponent<engine::Image>();
        T* c = go->AddComponent<T>();
        go->SetActive(false);
        return c;
    }
    engine::Camera* mCamera = nullptr;
};

TEST_F(Markers, IndicatorShowsByModeRangeAndCameraSide) {
    struct Case {
        Mode mode;
        float minDist, maxDist;  // template distances, m
        float z;                 // target distance in front of the camera (negative: behind), m
        bool shown;
    };
    // AUTO needs the target between both distances: at z = 5 it is about 6 m away, below the
    // minimum of 10, and with 0 and 0 no distance fits. ALWAYS_ON ignores the range, as 500 m with
    // limits of 0 shows, but still hides behind the camera. ALWAYS_OFF hides a target that is well
    // inside its range.
    const Case cases[] = {
        {Mode::AUTO, 10, 100, 50, true},        {Mode::AUTO, 10, 100, 5, false},
        {Mode::AUTO, 10, 100, 200, false},      {Mode::AUTO, 0, 0, 50, false},
        {Mode::ALWAYS_ON, 0, 0, 500, true},     {Mode::ALWAYS_ON, 0, 0, -50, false},
        {Mode::ALWAYS_OFF, 0, 1000, 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        auto* templ = Template<TargetIndicator2>("MarkerT");
        templ->mMode = c.mode;
        templ->mMinDist = c.minDist;
        templ->mMaxDist = c.maxDist;
        GameObject* target = GameObject::Create("Target");
        target->GetTransform()->SetPosition(Vector3(3, 0, c.z));
        // The last argument lifts the marker above the target's origin, in metres. That is why the
        // expected screen point below is taken at y = 2 while the target stands at y = 0.
        TargetIndicator2* m = TargetIndicator2::Spawn(templ, target->GetTransform(), 2);
        ASSERT_NE(m, nullptr);
        // Starting from the wrong state forces the frame to write the flag; a marker that did
        // nothing would fail. The ALWAYS_OFF case starts disabled instead, so it checks that a
        // frame does not switch the image on.
        m->mImage->SetEnabled(c.mode == Mode::ALWAYS_OFF ? false : !c.shown);  // start opposite
        Frames(1);
        EXPECT_EQ(m->mImage->GetEnabled(), c.shown);
        if (c.shown) {
            const Vector3 sp = mCamera->WorldToScreenPoint(Vector3(3, 2, c.z));
            EXPECT_NEAR(m->GetTransform()->GetPosition().x, sp.x, 1e-3);
            EXPECT_NEAR(m->GetTransform()->GetPosition().y, sp.y, 1e-3);
        }
        // Puts the marker back before the next case, so that no earlier marker is still following
        // its target while another mode is tested.
        m->Despawn();
    }
}

TEST_F(Markers, IndicatorLosesADestroyedTargetAndStartsEachUseFromItsTemplate) {
    auto* templ = Template<TargetIndicator2>("MarkerT");
    templ->mMode = Mode::ALWAYS_ON;
    GameObject* target = GameObject::Create("Target");
    target->GetTransform()->SetPosition(Vector3(0, 0, 50));
    TargetIndicator2* m = TargetIndicator2::Spawn(templ, target->GetTransform(), 0);
    Frames(1);
    EXPECT_TRUE(m->mImage->GetEnabled());
    // Only the message is sent and the object itself lives on, which is why its transform can be
    // used again for the second Spawn. The marker has to react within the call: mode and target
    // are checked before another frame runs.
    MsgGoDestroyed::Send(target);
    EXPECT_EQ(m->mMode, Mode::ALWAYS_OFF);
    EXPECT_FALSE(m->mTarget);
    m->SetMode(Mode::ALWAYS_ON);  // a mission asks again: nothing to follow
    Frames(2);
    EXPECT_FALSE(m->mImage->GetEnabled());

    m->Despawn();
    // The instance went back without a target and with its image disabled. The image showing again
    // after one frame therefore proves that Spawn attached the target anew and left nothing over
    // from the previous use.
    TargetIndicator2* again = TargetIndicator2::Spawn(templ, target->GetTransform(), 0);
    EXPECT_EQ(again, m);  // the free instance is reused
    EXPECT_EQ(again->mMode, Mode::ALWAYS_ON);
    Frames(1);
    EXPECT_TRUE(again->mImage->GetEnabled());
}

TEST_F(Markers, HealthBarFollowsFillsAndHidesBehindTheCamera) {
    auto* templ = Template<HealthBar>("BarT");
    // The full bar is a child inside the template, so the reference set here points into the
    // template. A copy that kept it as it stands would fill and hide the template's image instead
    // of its own.
    GameObject* full = templ->GetGameObject()->GetTransform()->GetChild(0)->GetGameObject();
    templ->mFullBar = full->GetComponent<engine::Image>();
    // A missing template is an accepted input and yields no bar, so a target without a health bar
    // prefab needs no check before calling.
    EXPECT_EQ(HealthBar::Spawn(nullptr, nullptr, 0), nullptr);
    GameObject* target = GameObject::Create("Target");
    target->GetTransform()->SetPosition(Vector3(0, 0, 40));
    HealthBar* bar = HealthBar::Spawn(templ, target->GetTransform(), 3);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->mFullBar);
    EXPECT_NE(bar->mFullBar.Get(), templ->mFullBar.Get());  // remapped to the copy
    // The fill changes inside SetValue; no frame is needed before the image shows 0.4. Position
    // and visibility, by contrast, are updated by the frames that follow.
    bar->SetValue(0.4f);
    EXPECT_FLOAT_EQ(bar->mFullBar->fillAmount, 0.4f);
    Frames(1);
    EXPECT_TRUE(bar->mFullBar->GetEnabled());
    EXPECT_NEAR(bar->GetTransform()->GetPosition().y, mCamera->WorldToScreenPoint(Vector3(0, 3, 40)).y, 1e-3);
    // Moves the same target from 40 m in front to 40 m behind. A point behind the camera can still
    // project to screen coordinates, so the bar has to be hidden and not merely moved.
    target->GetTransform()->SetPosition(Vector3(0, 0, -40));
    Frames(1);
    EXPECT_FALSE(bar->mFullBar->GetEnabled());
    // Despawn switches the object off and lets go of the target at once. The object is kept, so
    // reading it through the old pointer afterwards is valid.
    bar->Despawn();
    EXPECT_FALSE(bar->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(bar->mAttachTo);
}

TEST_F(Markers, TargetShowsItsBarOnlyWhileDamaged) {
    auto* barT = Template<HealthBar>("BarT");
    GameObject* go = GameObject::Create("Target");
    auto* taker = go->AddComponent<DamageTaker>();
    auto* base = go->AddComponent<TargetBase>();
    base->mHealthBarPrefab = barT;
    base->mShowHealthBar = true;
    // The test wires the damage event to the target by hand. The listener holds a plain pointer,
    // which is fine here because taker and target sit on the same object.
    taker->mOnDamage3Event.AddListener([base](const DamageInfo& i) { base->OnDamage(i); });
    // The first hit creates the bar. With 100 hit points, 40 damage leaves 60, and the bar shows
    // the remaining share, 0.6.
    taker->DoDamage(40, nullptr, nullptr, ProjectileType::BULLET, false);
    ASSERT_TRUE(base->mHealthBar);
    EXPECT_FLOAT_EQ(base->mHealthBar->mValue, 0.6f);
    // A second reference is taken before the fatal hit, because the target drops its own and the
    // test still has to see what became of the bar.
    engine::Ref<HealthBar> bar = base->mHealthBar;
    // 40 and 80 add up to more than the 100 hit points, so the target is dead and must give its
    // bar back instead of showing an empty one.
    taker->DoDamage(80, nullptr, nullptr, ProjectileType::BULLET, false);
    EXPECT_FALSE(base->mHealthBar);
    EXPECT_FALSE(bar->GetGameObject()->ActiveSelf());  // back in the pool
}

TEST_F(Markers, ScoreBlipTextAndFlightOnTheUiClock) {
    struct Case {
        float value, multiplier;
        const char* text;
    };
    auto* templ = Template<ScoreBlip>("BlipT");
    templ->GetGameObject()->AddComponent<engine::TextLabel>();
    templ->mText = templ->GetGameObject()->GetComponent<engine::TextLabel>();
    templ->mDuration = 0.5f;
    // The multiplier is written out when it is above 1, as in "250 x 1.5". At 1, and also at 0.5,
    // the text is the bare value. Whole numbers appear without decimals, and 2.5 keeps its
    // fraction.
    for (const Case c : {Case{100, 1, "100"}, Case{250, 1.5f, "250 x 1.5"}, Case{2.5f, 0.5f, "2.5"}}) {
        // The multiplier is static and shared by all blips, so it must be set before SetValue
        // builds the text. It is put back to 1 after the loop, or the last case's 0.5 would carry
        // over.
        ScoreBlip::gMultiplier = c.multiplier;
        ScoreBlip* b = ScoreBlip::Spawn(templ);
        ASSERT_NE(b, nullptr);
        b->SetValue(c.value);
        EXPECT_EQ(b->mText->text, c.text);
        b->Despawn();
    }
    ScoreBlip::gMultiplier = 1;
    // This overload takes a point in the world and the value together. The start position is read
    // before any frame, since the rise is measured from it.
    ScoreBlip* b = ScoreBlip::Spawn(templ, Vector3(0, 0, 30), 75);
    ASSERT_NE(b, nullptr);
    const Vector3 start = b->GetTransform()->GetPosition();
    ZennTime::PauseGameTime();  // a paused world does not stop the blip
    // Ten frames of 0.025 s are 0.25 s, half of the 0.5 s duration. By then the blip has risen 64
    // units on the screen and faded to an alpha of 0.5.
    Frames(10, 0.025f);         // half way
    EXPECT_NEAR(b->GetTransform()->GetPosition().y, start.y + 64, 1);
    EXPECT_NEAR(b->mText->color.a, 0.5f, 0.02f);
    // The total is now 21 frames or 0.525 s. One frame more than the exact end keeps rounding in
    // the summed time from deciding whether the blip has finished.
    Frames(11, 0.025f);
    EXPECT_FALSE(b->GetGameObject()->ActiveSelf());
    // The pause was set through a static call and not on an object of this test, so it is lifted
    // again here.
    ZennTime::ResumeGameTime();
}

// Fixture for one ring and one player. The trigger methods are called directly with the player's
// collider, so neither body nor physics step is involved and each test controls exactly when the
// ring is entered.
class Checkpoints : public targettest::TargetFixture {
protected:
    Checkpoints() {
        mRing = GameObject::Create("Ring");
        mRing->AddComponent<engine::BoxCollider>()->mIsTrigger = true;
        mRenderer = mRing->AddComponent<engine::MeshRenderer>();
        mCurrentObj = GameObject::Create("Arrow", mRing);
        mCp = mRing->AddComponent<Checkpoint>();
        mCp->mCurrentObject = mCurrentObj;
        mPlayer = GameObject::Create("Player");
        mPlayer->SetTag("Player");
        mPlayerCollider = mPlayer->AddComponent<engine::SphereCollider>();
        mAircraft = mPlayer->AddComponent<RolledAircraft>();
    }
    // One pass through the ring: in and out again.
    std::vector<std::string> Pass(float aircraftRoll) {
        // The keys are copied between enter and exit, so the result holds what entering sent. The
        // recorder is cleared at the start and not at the end, which lets callers look at
        // mRec.sent after the pass.
        mRec.Clear();
        mAircraft->mRoll = aircraftRoll;
        mCp->OnTriggerEnter(mPlayerCollider);
        const std::vector<std::string> keys = mRec.Keys();
        mCp->OnTriggerExit(mPlayerCollider);
        return keys;
    }
    GameObject* mRing;
    engine::MeshRenderer* mRenderer;
    GameObject* mCurrentObj;
    Checkpoint* mCp;
    GameObject* mPlayer;
    engine::SphereCollider* mPlayerCollider;
    RolledAircraft* mAircraft;
};

// The two possible reports of a current ring. The plain hit comes first and the roll message is
// added to it, so a pass with a matching roll yields both, in this order.
const std::vector<std::string> kHit{"PLYR_HIT_CKPT"};
const std::vector<std::string> kHitRot{"PLYR_HIT_CKPT", "PLYR_HIT_CKPT_ROT"};

TEST_F(Checkpoints, OnlyACurrentRingReportsAndRollDecidesTheSecondMessage) {
    // The checkpoint is handed raw pointers; these shared pointers keep both materials alive until
    // the test ends.
    auto normal = std::make_shared<engine::Material>();
    auto current = std::make_shared<engine::Material>();
    mCp->mNormal = normal.get();
    mCp->mCurrent = current.get();
    // Both modes look alike and stay silent: normal material, arrow hidden, no message even though
    // the player and the roll would qualify.
    for (Checkpoint::MODE m : {Checkpoint::MODE::NORMAL, Checkpoint::MODE::INACTIVE}) {
        mCp->SetMode(m);
        EXPECT_TRUE(Pass(0).empty());
        EXPECT_EQ(mRenderer->GetSharedMaterial(), normal.get());
        EXPECT_FALSE(mCurrentObj->ActiveSelf());
    }
    // Mode takes the place of SetMode here and must have the same visible effect: the material
    // changes and the arrow appears without a frame in between.
    mCp->Mode(Checkpoint::MODE::CURRENT);
    EXPECT_EQ(mRenderer->GetSharedMaterial(), current.get());
    EXPECT_TRUE(mCurrentObj->ActiveSelf());

    struct Case {
        float ringRoll, aircraftRoll;
        bool orient;
    };
    // The roll counts when it differs from the ring's by less than 20 degrees: 19.5, 15 and 19
    // pass, 25 and exactly 20 do not. The difference is not wrapped: 170 against -175 counts as
    // 345, although the two are 15 degrees apart around the circle. The ring's -10 must be read as
    // a signed angle, since 350 would miss -29.
    for (const Case c : {Case{0, 25, false}, Case{0, -19.5f, true}, Case{30, 45, true},
                         Case{170, -175, false}, Case{-10, -29, true}, Case{0, 20, false}}) {
        SCOPED_TRACE(c.aircraftRoll);
        mRing->GetTransform()->SetLocalEulerAngles(Vector3(0, 0, c.ringRoll));
        EXPECT_EQ(Pass(c.aircraftRoll), c.orient ? kHitRot : kHit);
        EXPECT_EQ(mRec.sent[0].target, mPlayer);
        EXPECT_EQ(mRec.sent[0].owner, mRing);
    }
}

TEST_F(Checkpoints, OnceOnlyAndWhoCounts) {
    mCp->SetMode(Checkpoint::MODE::CURRENT);
    EXPECT_EQ(Pass(0), kHitRot);
    EXPECT_EQ(Pass(0), kHitRot);  // every pass while CURRENT
    // The two passes made before the switch was set do not use up the single report: the next pass
    // still sends both messages and the one after it is silent.
    mCp->mOnlyTriggerOnce = true;
    EXPECT_EQ(Pass(0), kHitRot);
    EXPECT_TRUE(Pass(0).empty());
    // Makes the ring ready again, so that the following silence can come only from the player's
    // missing tag.
    mCp->mReached = false;
    mPlayer->SetTag("Untagged");
    EXPECT_TRUE(Pass(0).empty());
    // The tag alone is not enough either. This object has the right tag and a collider but no
    // aircraft, from which the ring would have to read a roll.
    GameObject* tagged = GameObject::Create("NoAircraft");
    tagged->SetTag("Player");
    mRec.Clear();
    mCp->OnTriggerEnter(tagged->AddComponent<engine::SphereCollider>());
    EXPECT_TRUE(mRec.sent.empty());
}

TEST_F(Checkpoints, ScoringRingSendsPointsAndGoes) {
    mCp->SetMode(Checkpoint::MODE::CURRENT);
    mCp->mDestroyAndPointsWhenHit = true;
    mCp->mPoints = 40;
    // The ring is about to be destroyed, so its end is watched through a Ref, which turns false;
    // mRing itself must not be used after the frame.
    engine::Ref<GameObject> ring(mRing);
    EXPECT_EQ(Pass(0), (std::vector<std::string>{"PLYR_HIT_CKPT", "PLYR_HIT_CKPT_ROT", "SCRAMBLE_POINTS"}));
    EXPECT_EQ(mRec.sent[2].points, 40);
    // Destruction waits for the frame. It cannot happen inside OnTriggerEnter, because Pass still
    // calls OnTriggerExit on the same checkpoint afterwards.
    Frames(1);
    EXPECT_FALSE(ring);
}

// Fixture for a box zone of 10 m, reaching 5 m from the origin along each axis, and a player with
// a body. The report switches of the zone are off by default, so each test turns on what it wants
// to hear.
class Zones : public targettest::TargetFixture {
protected:
    Zones() {
        mZoneGo = GameObject::Create("Zone");
        mBox = mZoneGo->AddComponent<engine::BoxCollider>();
        mBox->mIsTrigger = true;
        mBox->mSize = Vector3(10, 10, 10);
        mZone = mZoneGo->AddComponent<PlayerZoneTrigger>();
        mZone->mTag = "Player";
        mPlayer = GameObject::Create("Player");
        mPlayer->SetTag("Player");
        mCollider = mPlayer->AddComponent<engine::SphereCollider>();
        mBody = mPlayer->AddComponent<engine::Rigidbody>();
        // Without gravity the player keeps its height and the speed a test gives it, so it crosses
        // the zone in a straight line and does not speed up past the stop limit.
        mBody->SetUseGravity(false);
    }
    GameObject* mZoneGo;
    engine::BoxCollider* mBox;
    PlayerZoneTrigger* mZone;
    GameObject* mPlayer;
    engine::SphereCollider* mCollider;
    engine::Rigidbody* mBody;
};

TEST_F(Zones, EnterStayAndExitThroughThePhysicsStep) {
    mZone->mTriggerOnEnter = mZone->mTriggerOnExit = mZone->mTriggerOnStop = true;
    // Starts 15 m before the zone's face. At 50 m/s the centre enters after 0.3 s and leaves after
    // 0.5 s, which the 40 frames have to cover for the exit to be heard.
    mPlayer->GetTransform()->SetPosition(Vector3(0, 0, -20));
    mBody->SetVelocity(Vector3(0, 0, 50));
    Frames(40);  // crosses the zone at 50 m/s: too fast to count as stopped
    EXPECT_EQ(mRec.Keys(), (std::vector<std::string>{"PLYR_ENTR_ZONE", "PLYR_EXIT_ZONE"}));
    EXPECT_EQ(mRec.sent[0].target, mPlayer);
    EXPECT_EQ(mRec.sent[0].owner, mZoneGo);

    mRec.Clear();
    mPlayer->GetTransform()->SetPosition(Vector3(0, 0, 0));
    // Slow enough to count as stopped while still moving, so the limit is a speed above 0.5 m/s
    // and not a complete standstill.
    mBody->SetVelocity(Vector3(0, 0, 0.5f));
    Frames(5);  // enter, then a stop report every physics step
    const auto keys = mRec.Keys();
    // The number of stop reports depends on how many physics steps fall into the five frames, so
    // only a minimum is required: the entry and three reports.
    ASSERT_GE(keys.size(), 4u);
    EXPECT_EQ(keys[0], "PLYR_ENTR_ZONE");
    for (size_t i = 1; i < keys.size(); ++i)
        EXPECT_EQ(keys[i], "PLYR_STOP_ZONE");
}

TEST_F(Zones, ExitInsideTheBoundsIsNotReportedAndTagsMustMatch) {
    mZone->mTriggerOnExit = true;
    // Turned by 45 degrees, the box has bounds of 5 * (cos 45 + sin 45) = 7.07 m half width. The
    // point (6.5, 6.5) is 9.19 m out along the diagonal, well past the face at 5 m, yet both
    // coordinates stay below 7.07. The exit test uses these bounds, not the box itself.
    mZoneGo->GetTransform()->SetEulerAngles(Vector3(0, 45, 0));
    // Outside the rotated box but inside its axis-aligned bounds (half width 7.07 m).
    mPlayer->GetTransform()->SetPosition(Vector3(6.5f, 0, 6.5f));
    mZone->OnTriggerEnter(mCollider);
    mZone->OnTriggerExit(mCollider);
    EXPECT_TRUE(mRec.sent.empty());
    // At x = 7.5 the player is outside the bounds too, so the exit is now reported. The entry
    // before it sends nothing, because its switch is off.
    mPlayer->GetTransform()->SetPosition(Vector3(7.5f, 0, 0));
    mZone->OnTriggerEnter(mCollider);
    mZone->OnTriggerExit(mCollider);
    EXPECT_EQ(mRec.Keys(), (std::vector<std::string>{"PLYR_EXIT_ZONE"}));

    mRec.Clear();
    // The player stays where the exit was reported a moment ago, so the silence comes from the tag
    // and not from the bounds test.
    mZone->mTag = "";  // an empty tag matches nothing
    mZone->OnTriggerEnter(mCollider);
    mZone->OnTriggerExit(mCollider);
    EXPECT_TRUE(mRec.sent.empty());
}

TEST_F(Zones, DisableOnTriggerEndsTheZoneAndDropsItsMarker) {
    GameObject* mt = GameObject::Create("MarkerT");
    GameObject::Create("Image", mt)->AddComponent<engine::Image>();
    auto* markerT = mt->AddComponent<TargetIndicator2>();
    mt->SetActive(false);
    GameObject* z = GameObject::Create("Zone2");
    // The object is switched off before its components are added, because the zone creates its
    // marker when it becomes active. The tag, the switches and the marker prefab must be in place
    // by then.
    z->SetActive(false);
    z->AddComponent<engine::BoxCollider>()->mIsTrigger = true;
    auto* zone = z->AddComponent<PlayerZoneTrigger>();
    zone->mTag = "Player";
    zone->mTriggerOnEnter = true;
    zone->mDisableOnTrigger = true;
    zone->mTargetIndicatorPrefab = markerT;
    z->SetActive(true);
    ASSERT_TRUE(zone->mTargetIndicator);
    // The zone clears its own reference when it ends, so the marker is held separately to check
    // that it was switched off.
    engine::Ref<TargetIndicator2> marker = zone->mTargetIndicator;
    zone->OnTriggerEnter(mCollider);
    // The second entry is called directly on the zone, so no physics step filters it out. It must
    // send nothing because the first one has ended the zone.
    zone->OnTriggerEnter(mCollider);
    EXPECT_EQ(mRec.Keys(), (std::vector<std::string>{"PLYR_ENTR_ZONE"}));
    EXPECT_FALSE(zone->mTargetIndicator);
    EXPECT_FALSE(marker->GetGameObject()->ActiveSelf());
}

TEST_F(Zones, TriggerSenderFiltersByTag) {
    auto* s = mZoneGo->AddComponent<TriggerMessageSender>();
    s->mTriggerEnter = true;
    s->mTriggerExit = true;
    s->OnTriggerEnter(mCollider);
    // The entry above went through before any tag was set on the sender, so an unset tag lets
    // everyone pass. With "Drone" the player's exit is dropped, and with "Player" it is sent.
    s->mTag = "Drone";
    s->OnTriggerExit(mCollider);
    s->mTag = "Player";
    s->OnTriggerExit(mCollider);
    // The zone on the same object reports nothing: its switches are off.
    EXPECT_EQ(mRec.Keys(), (std::vector<std::string>{"TRIGGER_ENTER", "TRIGGER_EXIT"}));
    EXPECT_EQ(mRec.sent[1].target, mPlayer);
    EXPECT_EQ(mRec.sent[1].owner, mZoneGo);
}

}  // namespace
