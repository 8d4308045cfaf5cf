// Sound events on the pooled tracks of AudioEventManager: the pool itself, the play modes, track
// reuse and the three scene players.
#include "framework/audio/AudioEvent.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collision.hpp"
#include "framework/audio/AudioEventManager.hpp"
#include "framework/audio/AudioEventPlayer.hpp"
#include "framework/audio/AudioEventPlayerRigidBody.hpp"
#include "framework/audio/AudioEventPlayerUGUI.hpp"
#include "framework/audio/AudioEventTrack.hpp"
#include "tests/engine/support/AudioTest.hpp"

namespace {

// Each test runs on a fresh engine runtime from the base fixture and gets its events from Event(),
// which keeps them alive until TearDown. Most checks pair the state of the pool with the sound
// log, since a track can be taken without a clip being started.
class AudioEventTest : public FrameworkAudioTest {
protected:
    // The play callback is static and may still hold a reference to a local of the finished test,
    // so it is dropped first. The events go before the base class clears the asset cache, because
    // their items refer to clips from that cache.
    void TearDown() override {
        AudioEvent::gPlayCallback = nullptr;
        mEvents.clear();
        FrameworkAudioTest::TearDown();
    }

    // An event of the given clips (manifest paths), kept for the test.
    AudioEvent* Event(std::vector<const char*> clips, AudioEvent::Mode mode = AudioEvent::Mode::RANDOM) {
        // Only the name, mode and clips are set here; everything else keeps the defaults of
        // AudioEvent and AudioItem. Several tests lean on those defaults, such as no looping and a
        // sequence delay of 0.25 s.
        auto event = std::make_unique<AudioEvent>();
        event->SetName("TestEvent");
        event->mode = mode;
        for (const char* path : clips) {
            AudioEvent::AudioItem item;
            item.clip.Reset(Clip(path));
            event->items.push_back(item);
        }
        // The vector holds pointers, so an event handed out earlier stays at its address when
        // later calls make the vector grow.
        mEvents.push_back(std::move(event));
        return mEvents.back().get();
    }
    // Goes through Instance(), so calling it before any sound has played creates the pool and
    // returns 0.
    static size_t BusyTracks() {
        size_t n = 0;
        for (const auto& t : AudioEventManager::Instance()->tracks)
            n += t->IsAvailable() ? 0 : 1;
        return n;
    }
    // Clip paths started since the log was last cleared, in order.
    static std::vector<std::string> Started() {
        // Reads the log without emptying it, so a second call returns the same paths again plus
        // whatever has started in between.
        std::vector<std::string> out;
        for (const engine::SoundEvent& e : engine::SoundLog::Entries())
            out.push_back(e.clip);
        return out;
    }

    std::vector<std::unique_ptr<AudioEvent>> mEvents;
};

TEST_F(AudioEventTest, PoolIsMadeInThePersistentSceneAndStopsOnlyWhenTheApplicationQuits) {
    AudioEventManager* pool = AudioEventManager::Instance();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetGameObject()->GetName(), "AudioEventManager (created automatically)");
    EXPECT_EQ(pool->GetGameObject()->GetScene(), rt.PersistentScene());
    ASSERT_EQ(pool->tracks.size(), 16u);
    EXPECT_EQ(pool->tracks[0]->GetGameObject()->GetName(), "Track 0");
    EXPECT_EQ(pool->tracks[15]->GetGameObject()->GetName(), "Track 15");
    EXPECT_FALSE(pool->tracks[3]->Source()->IsPlaying());
    EXPECT_FALSE(pool->tracks[3]->Source()->mPlayOnAwake);
    EXPECT_EQ(AudioEventManager::Instance(), pool);

    // Losing one pool is not the end of the application: the next request makes another.
    engine::DestroyImmediate(pool->GetGameObject());
    // Destroying the pool object alone must not be taken for a shutdown. If it set this static
    // flag, the Instance() call below would return null.
    EXPECT_FALSE(AudioEventManager::gAppQuitting);
    AudioEventManager* second = AudioEventManager::Instance();
    ASSERT_NE(second, nullptr);

    // Once the application quits, the pool going stops every later request.
    rt.RequestQuit();
    engine::DestroyImmediate(second->GetGameObject());
    EXPECT_TRUE(AudioEventManager::gAppQuitting);
    EXPECT_EQ(AudioEventManager::Instance(), nullptr);
    EXPECT_EQ(Event({"Sounds/UiClick"})->Play(), nullptr);
}

// Sixteen looping plays fill the pool, one per track, at z = 0 to 15. Looping matters because a
// one-shot clip would free its track during the frames run below.
TEST_F(AudioEventTest, SeventeenthRequestPlaysNothingAndTheFirstIdleTrackIsReused) {
    AudioEvent* loop = Event({"Sounds/Mach1Whine"});
    loop->loop = true;
    std::vector<AudioEventTrack*> tracks;
    for (int i = 0; i < 16; ++i)
        tracks.push_back(loop->Play(engine::Vector3(0, 0, static_cast<float>(i))));
    for (AudioEventTrack* t : tracks)
        ASSERT_NE(t, nullptr);
    EXPECT_EQ(tracks[0], AudioEventManager::Instance()->tracks[0].Get()) << "tracks are taken in pool order";
    // Emptied so that the check after the refused play sees only what that play started, not the
    // sixteen starts before it.
    engine::SoundLog::Clear();
    EXPECT_EQ(loop->Play(), nullptr);
    EXPECT_TRUE(engine::SoundLog::Entries().empty());

    // A looping event holds its track through many clip lengths, until stopped.
    rt.RunFrames(40, kFrame);
    EXPECT_EQ(BusyTracks(), 16u);
    // AllocId tells one use of a track from the next. The value is read before the stop, so the
    // check at the end shows that stopping and playing again raise it by one in total.
    const int before = tracks[5]->AllocId();
    AudioEvent::StopTrack(tracks[5]);
    EXPECT_TRUE(tracks[5]->IsAvailable());
    EXPECT_FALSE(tracks[5]->IsPlaying());
    // Track 5 is the only idle one at this point, so the search has to pass over tracks 0 to 4 to
    // find it.
    EXPECT_EQ(Event({"Sounds/UiClick"})->Play(), tracks[5]);
    EXPECT_EQ(tracks[5]->AllocId(), before + 1);
}

TEST_F(AudioEventTest, SequencedItemsPlayInOrderWithTheDelayAfterEachThenFreeTheTrack) {
    AudioEvent* seq =
        Event({"Sounds/UiClick", "Sounds/UiPress", "Sounds/UiRelease"}, AudioEvent::Mode::SEQUENCED);
    AudioEventTrack* track = seq->Play();
    ASSERT_NE(track, nullptr);
    std::vector<double> startTimes;
    // A value of -1 means not freed yet and also ends the loop once it is replaced. If the track
    // never comes free within 40 frames (5 s), it stays negative and the lower bound on the last
    // pause fails.
    double freedAt = -1;
    for (int frame = 0; frame < 40 && freedAt < 0; ++frame) {
        rt.Frame(kFrame);
        if (track->IsAvailable()) freedAt = engine::Time::TimeSinceStart();
    }
    EXPECT_EQ(Started(), (std::vector<std::string>{"Sounds/UiClick", "Sounds/UiPress", "Sounds/UiRelease"}));
    for (const engine::SoundEvent& e : engine::SoundLog::Entries())
        startTimes.push_back(e.time);
    // Has to be an ASSERT, since the lines below index up to startTimes[2].
    ASSERT_EQ(startTimes.size(), 3u);
    // Each next clip waits for the previous clip's end plus 0.25 s of scaled time.
    EXPECT_GE(startTimes[1] - startTimes[0], 0.25 + 0.25);
    // The second clip lasts 0.1 s, so the third starts at least 0.35 s after it.
    EXPECT_GE(startTimes[2] - startTimes[1], 0.1 + 0.25);
    EXPECT_GE(freedAt - startTimes[2], 0.1 + 0.25) << "freed only after the last pause";
    // Clip ends and pauses are noticed on frame boundaries, so up to three frames of 0.125 s are
    // allowed on top. The track must therefore come free between 0.35 s and 0.725 s after the last
    // start.
    EXPECT_LE(freedAt - startTimes[2], 0.1 + 0.25 + 3 * kFrame);
}

// All the events loop, so a track that becomes available here was stopped by a notification and
// did not simply reach the end of its clip.
TEST_F(AudioEventTest, OwnerNotificationsStopOnlyEventsThatAskForIt) {
    engine::GameObject* owner = engine::GameObject::Create("Owner");
    AudioEvent* keeps = Event({"Sounds/Mach1Whine"});
    keeps->loop = true;
    AudioEvent* stops = Event({"Sounds/Mach1Whine"});
    stops->loop = true;
    stops->uponDestroy = AudioEvent::DestroyBehavior::STOP;
    AudioEvent* fades = Event({"Sounds/Mach1Whine"});
    fades->loop = true;
    fades->uponDestroy = AudioEvent::DestroyBehavior::FADE;
    fades->uponDisable = AudioEvent::DestroyBehavior::STOP;
    AudioEventTrack* a = keeps->Play(owner);
    AudioEventTrack* b = stops->Play(owner);
    AudioEventTrack* c = fades->Play(owner);
    // The same event as b but without an owner, which shows that tracks are matched by the owner
    // they were played for and not by their event.
    AudioEventTrack* elsewhere = stops->Play(engine::Vector3(1, 2, 3));
    rt.Frame(kFrame);

    // The notification is sent by hand while the owner still exists, so the result depends on the
    // pool's handling alone and not on the object really being destroyed.
    AudioEventManager::Instance()->OwnerDestroyed(owner);
    EXPECT_FALSE(a->IsAvailable());
    EXPECT_TRUE(b->IsAvailable());
    EXPECT_FALSE(c->IsAvailable()) << "FADE keeps playing";
    EXPECT_FALSE(elsewhere->IsAvailable()) << "a play without that owner is untouched";
    // The same owner is now reported as disabled, which consults uponDisable. It stops c, whose
    // uponDestroy let it go on, while a keeps the default behaviour and plays through both
    // notifications.
    AudioEventManager::Instance()->OwnerDisabled(owner);
    EXPECT_TRUE(c->IsAvailable());
    EXPECT_FALSE(a->IsAvailable());
}

TEST_F(AudioEventTest, ManagedTrackFollowsItsOwnerAndFinishesWhenTheOwnerIsGone) {
    engine::GameObject* owner = engine::GameObject::Create("Owner");
    owner->GetTransform()->SetPosition(engine::Vector3(5, 0, 0));
    AudioEventTrack* t = Event({"Sounds/GearUp"})->Play(owner);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetTransform()->GetPosition(), engine::Vector3(5, 0, 0));
    // Playing put the track at the owner's position at once, but a later move is picked up when a
    // frame runs, hence the Frame call before the next check.
    owner->GetTransform()->SetPosition(engine::Vector3(5, 0, 9));
    rt.Frame(kFrame);
    EXPECT_EQ(t->GetTransform()->GetPosition(), engine::Vector3(5, 0, 9));
    // With the owner gone the track has nothing to follow. It must stay at the last position, (5,
    // 0, 9), and let the clip run out instead of jumping to the origin or stopping early.
    engine::DestroyImmediate(owner);
    rt.RunFrames(12, kFrame);  // 1.5 s: past the 1.2 s clip
    EXPECT_TRUE(t->IsAvailable());
    EXPECT_EQ(t->GetTransform()->GetPosition(), engine::Vector3(5, 0, 9));
}

// The frame counts can be compared exactly because 0.125 s adds up without rounding error. Eight
// frames make the full 1 s limit; five frames make 0.625 s, so the shorter clip frees its track
// before the limit is reached.
TEST_F(AudioEventTest, LimitedDurationStopsOnScaledTimeAndShortClipsEndEarlier) {
    AudioEventManager* pool = AudioEventManager::Instance();
    struct Case {
        const char* clip;
        float limit;
        int framesBusy;  // frames of 0.125 s the track stays busy
    };
    for (const Case& c : {Case{"Music/Menu", 1.0f, 8}, Case{"Sounds/TireSqueal", 1.0f, 5}}) {
        SCOPED_TRACE(c.clip);
        // The track is driven by hand instead of through Play, because the limit has to be set
        // after Assign and before Begin.
        AudioEventTrack* t = pool->GetTrack();
        t->Assign(Event({c.clip}));
        t->limitDuration = true;
        t->duration = c.limit;
        t->Begin();
        int frames = 0;
        // The cap of 40 frames turns a track that never comes free into a failed count instead of
        // an endless loop.
        while (!t->IsAvailable() && frames < 40) {
            rt.Frame(kFrame);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesBusy);
        EXPECT_FALSE(t->IsPlaying());
    }
    // Scaled time: at half speed the 1 s limit takes 2 s of real time.
    engine::Time::SetTimeScale(0.5f);
    AudioEventTrack* t = pool->GetTrack();
    t->Assign(Event({"Music/Menu"}));
    t->limitDuration = true;
    t->duration = 1;
    t->Begin();
    // 15 frames are 1.875 s of real time but 0.9375 s of scaled time, just short of the limit. Two
    // more frames bring the scaled time to 1.0625 s and past it.
    rt.RunFrames(15, kFrame);
    EXPECT_FALSE(t->IsAvailable());
    rt.RunFrames(2, kFrame);
    EXPECT_TRUE(t->IsAvailable());
}

TEST_F(AudioEventTest, EventWithoutItemsFinishesAtOnceAndFreesItsTrack) {
    AudioEvent* empty = Event({});
    // GetTrack alone does not take a track out of the pool: it stays available until it is begun,
    // so the Play below receives this same one with the listener already attached.
    AudioEventTrack* first = AudioEventManager::Instance()->GetTrack();
    int finished = 0;
    first->finishedCallback.AddListener([&finished] { ++finished; });
    // Play still returns the track although it has already finished, so a caller can be given a
    // track that is available again.
    AudioEventTrack* t = empty->Play();
    EXPECT_EQ(t, first);
    EXPECT_TRUE(t->IsAvailable());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(t->finishedCallback.ListenerCount(), 0u) << "listeners go with the clean-up";
    // Each mode picks its items in its own way, so the empty list is tried with the other two as
    // well. The event was made with RANDOM.
    for (AudioEvent::Mode mode : {AudioEvent::Mode::SEQUENCED, AudioEvent::Mode::RANDOM_EXHAUSTIVE}) {
        empty->mode = mode;
        EXPECT_TRUE(empty->Play()->IsAvailable());
    }
    EXPECT_EQ(BusyTracks(), 0u);
    EXPECT_TRUE(engine::SoundLog::Entries().empty());
}

TEST_F(AudioEventTest, SourceTakesTheEventSettingsAndItemRanges) {
    AudioEvent* e = Event({"Sounds/GearUp"});
    e->is3d = true;
    e->loop = true;
    e->volumeRolloff = 1;
    e->minDistance = 3;
    e->maxDistance = 50;
    e->mixerTrack.Reset(Group("Main/World"));
    e->items[0].volume = engine::Vector2(0.4f, 0.6f);
    // A range with equal ends leaves nothing to chance: the drawn pitch is exactly 1.5, which lets
    // the check after SetPitch(2) expect exactly 3.
    e->items[0].pitch = engine::Vector2(1.5f, 1.5f);
    AudioEventTrack* t = e->Play(engine::Vector3(1, 2, 3));
    engine::AudioSource* s = t->Source();
    EXPECT_EQ(s->mSpatialBlend, 1.0f);
    EXPECT_TRUE(s->mLoop);
    EXPECT_EQ(s->mRolloffMode, engine::AudioRolloffMode::Linear);
    EXPECT_EQ(s->mMinDistance, 3.0f);
    EXPECT_EQ(s->mMaxDistance, 50.0f);
    EXPECT_EQ(s->mOutputAudioMixerGroup.Get(), Group("Main/World"));
    EXPECT_GE(t->volume, 0.4f);
    EXPECT_LE(t->volume, 0.6f);
    EXPECT_EQ(s->mVolume, t->volume);
    // Volume and Pitch scale the drawn values.
    t->SetVolume(0.5f);
    t->SetPitch(2);
    // The drawn value in t->volume stays as it was and the factor is applied on top: a draw of 0.5
    // with SetVolume(0.5f) puts 0.25 on the source.
    EXPECT_FLOAT_EQ(s->mVolume, t->volume * 0.5f);
    EXPECT_FLOAT_EQ(s->mPitch, 3.0f);
    EXPECT_EQ(t->GetTransform()->GetPosition(), engine::Vector3(1, 2, 3));

    // Applies a default event to the source just used for a looping 3D one. Sources are reused
    // from play to play, so the set-up has to write the off values too, or the old settings would
    // carry over.
    AudioEvent* flat = Event({"Sounds/UiClick"});
    flat->SetupAudioSource(s);
    EXPECT_EQ(s->mSpatialBlend, 0.0f);
    EXPECT_FALSE(s->mLoop);
}

TEST_F(AudioEventTest, PlayCallbackGetsTheCaptionOrTheEventName) {
    std::vector<std::string> heard;
    AudioEvent::gPlayCallback = [&heard](AudioEvent::Category c, const std::string& text, float d) {
        heard.push_back(std::to_string(static_cast<int>(c)) + " " + text + " " + std::to_string(d));
    };
    // SEQUENCED is chosen because the callback does not run for the default RANDOM mode.
    AudioEvent* named = Event({"Sounds/UiClick"}, AudioEvent::Mode::SEQUENCED);
    named->category = AudioEvent::Category::VO;
    named->Play();
    AudioEvent* captioned = Event({"Sounds/UiClick"}, AudioEvent::Mode::SEQUENCED);
    captioned->voText = "Gear down";
    captioned->voTextDuration = 2.5f;
    captioned->Play();
    Event({"Sounds/UiClick"})->Play();  // RANDOM plays run no callback
    // VO has the value 0, and the 3 is the category an event has by default. std::to_string prints
    // a float with six decimals.
    EXPECT_EQ(heard, (std::vector<std::string>{"0 TestEvent 1.000000", "3 Gear down 2.500000"}));
    // The replacement is written back into the event itself, not just passed to the callback.
    EXPECT_EQ(named->voTextDuration, 1.0f) << "a duration of 0 is replaced by 1";
}

TEST_F(AudioEventTest, PlayerStopsOnlyTheTrackItStillHolds) {
    engine::GameObject* go = engine::GameObject::Create("Player");
    // The object is inactive while the component is added and its event assigned. Otherwise the
    // component would be enabled, and would try to play, before it had an event.
    go->SetActive(false);
    auto* player = go->AddComponent<AudioEventPlayer>();
    player->audioEvent.Reset(Event({"Sounds/UiClick"}));
    go->SetActive(true);  // plays on enable
    AudioEventTrack* t = player->track.Get();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->owner.Get(), go);
    rt.RunFrames(4, kFrame);  // the 0.25 s clip ends; the track is free again
    ASSERT_TRUE(t->IsAvailable());

    AudioEvent* engineLoop = Event({"Sounds/Mach1Whine"});
    engineLoop->loop = true;
    // The freed track is the first idle one in pool order, so the loop lands on the track that the
    // player used before. This is the situation the following Stop has to recognise.
    ASSERT_EQ(engineLoop->Play(), t) << "the freed track is handed to the next request";
    player->Stop();
    EXPECT_FALSE(t->IsAvailable()) << "the reused track keeps playing";
    EXPECT_TRUE(t->IsPlaying());

    // Stop does stop a track the player still holds.
    player->audioEvent.Reset(engineLoop);
    player->Play();
    // t is busy with the loop started above, so the player's new play has to get a different
    // track.
    AudioEventTrack* own = player->track.Get();
    ASSERT_NE(own, t);
    player->Stop();
    EXPECT_TRUE(own->IsAvailable());
}

TEST_F(AudioEventTest, ContactStaySoundFollowsTheSlideSpeedAndLeavesReusedTracksAlone) {
    engine::GameObject* go = engine::GameObject::Create("Crate");
    auto* player = go->AddComponent<AudioEventPlayerRigidBody>();
    AudioEvent* scrape = Event({"Sounds/Mach1Whine"});
    scrape->loop = true;
    player->onCollisionStay.Reset(scrape);
    // These two limits are named after triggers but also set the speed range for collision
    // contacts.
    player->onTriggerStayMinVel = 2;
    player->onTriggerStayMaxVel = 10;
    engine::Collision slide;
    auto stay = [&](float speed) {
        slide.relativeVelocity = engine::Vector3(speed, 0, 0);
        player->OnCollisionStay(slide);
    };
    // A speed equal to the minimum starts nothing, though for a sound already held it gives a
    // volume factor of 0, as the last pair in the loop below shows.
    stay(2);
    EXPECT_EQ(player->HeldStayTrack(), nullptr) << "starts only above the minimum";
    stay(3);
    AudioEventTrack* t = player->HeldStayTrack();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->owner.Get(), go);
    // The factor is the position of the speed within the range, limited to 1: speed 6 gives (6 -
    // 2) / (10 - 2) = 0.5, and 30 gives the same full volume as 10. It multiplies the volume drawn
    // for the track.
    for (auto [speed, volume] : {std::pair{6.0f, 0.5f}, {10.0f, 1.0f}, {30.0f, 1.0f}, {2.0f, 0.0f}}) {
        stay(speed);
        EXPECT_FLOAT_EQ(t->Source()->mVolume, t->volume * volume) << speed;
    }
    stay(1);
    EXPECT_TRUE(t->IsAvailable()) << "stops below the minimum";
    EXPECT_EQ(player->HeldStayTrack(), nullptr);

    // A held track that the pool handed to someone else is forgotten, never touched.
    stay(5);
    AudioEventTrack* held = player->HeldStayTrack();
    ASSERT_NE(held, nullptr);
    // The track is stopped directly, without telling the player, so that the pool can pass it on
    // while the player still counts on it.
    held->Stop();
    AudioEvent* other = Event({"Sounds/Mach1Whine"});
    other->loop = true;
    ASSERT_EQ(other->Play(), held);
    const float otherVolume = held->Source()->mVolume;
    stay(6);  // not ours: a new stay track starts instead of turning the other one down
    EXPECT_EQ(held->Source()->mVolume, otherVolume);
    EXPECT_NE(player->HeldStayTrack(), held);
    player->OnCollisionExit(slide);
    EXPECT_FALSE(held->IsAvailable()) << "the exit does not stop the reused track";
    EXPECT_TRUE(held->IsPlaying());
    // The one busy track is the other event's loop. The replacement stay track that the player
    // started at speed 6 was stopped by the exit.
    EXPECT_EQ(BusyTracks(), 1u);
}

TEST_F(AudioEventTest, UiEventsPlayTheirSlotFlatAtTheOrigin) {
    engine::GameObject* button = engine::GameObject::Create("Button");
    // Placed away from the origin so that a sound played at the button's own position would be
    // noticed.
    button->GetTransform()->SetPosition(engine::Vector3(4, 4, 4));
    auto* ui = button->AddComponent<AudioEventPlayerUGUI>();
    AudioEvent* click = Event({"Sounds/UiClick"});
    ui->onPointerClick.Reset(click);
    engine::PointerEventData data;
    ui->OnPointerDown(data);  // empty slot: nothing
    EXPECT_EQ(BusyTracks(), 0u);
    ui->OnPointerClick(data);
    ASSERT_EQ(BusyTracks(), 1u);
    AudioEventTrack* t = AudioEventManager::Instance()->tracks[0].Get();
    EXPECT_EQ(t->GetTransform()->GetPosition(), engine::Vector3());
    EXPECT_EQ(t->owner.Get(), nullptr);
    ui->Play(Event({"Sounds/UiPress"}));
    // A null event is ignored, so the list checked below has just the two clips.
    ui->Play(nullptr);
    EXPECT_EQ(Started(), (std::vector<std::string>{"Sounds/UiClick", "Sounds/UiPress"}));
}

TEST_F(AudioEventTest, EventFilesLoadTheirFieldsAndReportUnknownKeys) {
    // Events now load from the fixture folder. The base SetUp restores the normal content root
    // before the next test.
    engine::Resources::SetContentRoot(std::string(NIMBO_CONTENT_DIR) + "/../tests/fixtures/audio");
    engine::LogCapture log;
    AudioEvent* gear = engine::Assets::Load<AudioEvent>("GearCycle");
    ASSERT_NE(gear, nullptr);
    EXPECT_EQ(gear->GetName(), "GearCycle");
    EXPECT_EQ(gear->comment, "gear up then down");
    ASSERT_EQ(gear->items.size(), 2u);
    EXPECT_EQ(gear->items[0].clip->GetPath(), "Sounds/GearUp");
    EXPECT_EQ(gear->items[0].volume, engine::Vector2(0.5f, 0.75f));
    EXPECT_EQ(gear->items[0].weight, 2);
    EXPECT_TRUE(gear->items[0].randomStart);
    EXPECT_EQ(gear->items[1].pitch, engine::Vector2(1, 1));
    EXPECT_EQ(gear->mode, AudioEvent::Mode::SEQUENCED);
    EXPECT_EQ(gear->sequenceDelay, 0.5f);
    EXPECT_EQ(gear->uponDestroy, AudioEvent::DestroyBehavior::STOP);
    EXPECT_EQ(gear->uponDisable, AudioEvent::DestroyBehavior::CONTINUE);
    EXPECT_TRUE(gear->is3d);
    EXPECT_EQ(gear->category, AudioEvent::Category::SFX);
    EXPECT_EQ(gear->maxDistance, 200.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    // An unknown key costs one logged error but does not prevent the load. The capture keeps
    // counting across loads, so the total of 1 relies on the first file having logged none.
    ASSERT_NE(engine::Assets::Load<AudioEvent>("Misspelt"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(engine::Assets::Load<AudioEvent>("Missing"), nullptr);
}

}  // namespace
