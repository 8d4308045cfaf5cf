/*
 * Plays clips through an AudioSource while the runtime is stepped in fixed frames, and compares
 * play time, one-shot counts, log entries and audible volume with worked values. Starting, pausing
 * and stopping show at once in IsPlaying, but the play time advances only when a frame runs, so
 * the tests place frames between a call and its check. The tables pair a function that prepares a
 * source with the result expected from it. Listener settings, the time scale and loaded mixers are
 * shared beyond one source, so the loops reset what their cases change before making the next
 * source.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioMixer.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Transform.hpp"
#include "tests/engine/support/AudioTest.hpp"

namespace {

using engine::AudioSource;

// With frames at 0 the state is checked straight after start, before time has moved.
struct TimingCase {
    const char* name;
    std::function<void(AudioSource*)> start;  // sets the source up and starts it
    int frames;                               // frames of kFrame seconds run afterwards
    bool playing;                             // IsPlaying after them
    float time;                               // play time after them, seconds
};

// "Sounds/Mach1End" is 1 s long; frames are 0.125 s, so 8 frames reach its end exactly.
TEST_F(AudioTest, PlayTimeFollowsRealTimeTimesPitchAndEndsOrWraps) {
    // The expected time is frames x 0.125 s x pitch, less any delay. With a delay of 0.25 s, two
    // frames use up the delay and the third gives 0.125 s of sound.
    const TimingCase cases[] = {
        {"started sound reads 0 until the next frame", [](AudioSource* s) { s->Play(); }, 0, true, 0},
        {"one frame short of the end", [](AudioSource* s) { s->Play(); }, 7, true, 0.875f},
        {"reaching the end stops and rewinds", [](AudioSource* s) { s->Play(); }, 8, false, 0},
        {"looping wraps at the end",
         [](AudioSource* s) {
             // Ten frames are 1.25 s. Wrapping takes off one clip length and keeps the remaining
             // 0.25 s instead of restarting at 0.
             s->mLoop = true;
             s->Play();
         },
         10, true, 0.25f},
        {"pitch 2 ends in half the time",
         [](AudioSource* s) {
             // Each frame moves 0.25 s through the clip, so the fourth reaches the end at 1 s and
             // the source stops.
             s->SetPitch(2);
             s->Play();
         },
         4, false, 0},
        {"pitch 0.5 runs at half speed",
         [](AudioSource* s) {
             // Four frames are 0.5 s of real time, which at half speed is 0.25 s of the clip.
             s->SetPitch(0.5f);
             s->Play();
         },
         4, true, 0.25f},
        {"pitch 0 holds",
         [](AudioSource* s) {
             // Twenty frames are 2.5 s, well past the clip's length, yet the source neither moves
             // nor ends and still counts as playing.
             s->SetPitch(0);
             s->Play();
         },
         20, true, 0},
        {"a paused world does not stop sound",
         [](AudioSource* s) {
             // Sound runs on real time, so four frames still advance it by 4 x 0.125 = 0.5 s.
             engine::Time::SetTimeScale(0);
             s->Play();
         },
         4, true, 0.5f},
        {"listener pause holds the source",
         [](AudioSource* s) {
             // A source held by the listener still reports that it is playing, whereas its own
             // Pause makes IsPlaying false.
             engine::AudioListener::SetPause(true);
             s->Play();
         },
         4, true, 0},
        {"a source that ignores the listener pause runs on",
         [](AudioSource* s) {
             engine::AudioListener::SetPause(true);
             s->mIgnoreListenerPause = true;
             s->Play();
         },
         4, true, 0.5f},
        {"a delay counts down first", [](AudioSource* s) { s->PlayDelayed(0.25f); }, 3, true, 0.125f},
        {"a delayed sound reads 0 meanwhile", [](AudioSource* s) { s->PlayDelayed(0.25f); }, 2, true, 0},
        {"pause keeps the position",
         [](AudioSource* s) {
             // Set to 0.5 s and paused before a frame runs: the four frames that follow must add
             // nothing.
             s->Play();
             s->SetTime(0.5f);
             s->Pause();
         },
         4, false, 0.5f},
        {"setting the time past the end clamps to the length",
         [](AudioSource* s) {
             // Checked without running a frame: the time rests on the 1 s end and the source still
             // counts as playing.
             s->Play();
             s->SetTime(5);
         },
         0, true, 1.0f},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left the listener paused or the time scale at 0. Both are
        // reset before the frame below, and the source is made after it, so that frame adds
        // nothing to its play time.
        engine::AudioListener::SetPause(false);
        engine::Time::SetTimeScale(1);
        rt.Frame(kFrame);  // the time scale set by a case applies from the frame after it
        AudioSource* source = MakeSource("Sounds/Mach1End");
        c.start(source);
        rt.RunFrames(c.frames, kFrame);
        EXPECT_EQ(source->IsPlaying(), c.playing);
        EXPECT_FLOAT_EQ(source->GetTime(), c.time);
        engine::DestroyImmediate(source->GetGameObject());
    }
}

TEST_F(AudioTest, UnPauseResumesWherePauseHeld) {
    AudioSource* source = MakeSource("Sounds/Mach1End");
    source->Play();
    // Two frames give 0.25 s, the three paused ones add nothing, and one more after UnPause makes
    // 0.375 s.
    rt.RunFrames(2, kFrame);
    source->Pause();
    rt.RunFrames(3, kFrame);
    EXPECT_FALSE(source->IsPlaying());
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    rt.RunFrames(1, kFrame);
    EXPECT_FLOAT_EQ(source->GetTime(), 0.375f);
}

TEST_F(AudioTest, OneShotsOverlapUntilEachEndsAndStopEndsThemAll) {
    AudioSource* source = MakeSource();
    source->SetVolume(0.5f);
    source->PlayOneShot(Clip("Sounds/UiClick"), 0.5f);   // 0.25 s
    source->PlayOneShot(Clip("Sounds/Mach1End"), 1.0f);  // 1 s
    source->PlayOneShot(Clip("Sounds/UiClick"), 1.0f);
    // One-shots alone make the source count as playing, although it was made without a clip.
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->OneShotCount(), 3u);
    rt.RunFrames(2, kFrame);
    EXPECT_EQ(source->OneShotCount(), 1u) << "both short clips are over after 0.25 s";
    EXPECT_TRUE(source->IsPlaying());
    // Six more frames bring the total to eight, or 1 s, where the long one-shot ends too.
    rt.RunFrames(6, kFrame);
    EXPECT_EQ(source->OneShotCount(), 0u);
    EXPECT_FALSE(source->IsPlaying());

    // One-shots do not touch the clip of the source; Stop ends both.
    source->SetClip(Clip("Sounds/Mach1Whine"));
    source->Play();
    source->PlayOneShot(Clip("Sounds/UiClick"));
    rt.RunFrames(1, kFrame);
    // GetTime follows the source's own clip: one frame gives 0.125 s, whatever the one-shot beside
    // it is doing.
    EXPECT_FLOAT_EQ(source->GetTime(), 0.125f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->OneShotCount(), 0u);
    EXPECT_EQ(source->GetTime(), 0.0f);

    // Sounds are logged when they start, so ended and stopped ones are still listed: three
    // one-shots, the Play at index 3 and the last one-shot. The first has volume 0.5 x 0.5 = 0.25.
    const auto& log = engine::SoundLog::Entries();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_TRUE(log[0].oneShot);
    EXPECT_EQ(log[0].clip, "Sounds/UiClick");
    EXPECT_FLOAT_EQ(log[0].volume, 0.25f) << "source volume x volume scale";
    EXPECT_FALSE(log[3].oneShot);
    EXPECT_EQ(log[3].clip, "Sounds/Mach1Whine");
}

TEST_F(AudioTest, OnlyAnActiveEnabledSourceStartsAndDisablingStopsIt) {
    engine::LogCapture capture;
    AudioSource* source = MakeSource("Sounds/Mach1End");
    // Both ways of starting are tried while disabled; neither may leave the source playing.
    source->SetEnabled(false);
    source->Play();
    source->PlayOneShot(Clip("Sounds/UiClick"));
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(capture.Contains("ignored, the source is disabled", engine::LogLevel::Warning));

    // Play on awake: the source plays its clip each time it becomes enabled.
    source->SetEnabled(true);
    EXPECT_TRUE(source->IsPlaying());
    rt.RunFrames(2, kFrame);
    source->GetGameObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    // Switched off before the object becomes active again, so that a restart on awake cannot hide
    // whether deactivating really stopped the sound.
    source->mPlayOnAwake = false;
    source->GetGameObject()->SetActive(true);
    EXPECT_FALSE(source->IsPlaying());

    capture.Clear();
    source->mClip.Reset();
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(capture.Contains("Play without a clip", engine::LogLevel::Warning));
}

TEST_F(AudioTest, SoundLogRecordsClipSourceTimeVolumeAndGroup) {
    // Four frames pass first so that the logged time and frame number differ from zero: 4 x 0.125
    // = 0.5 s at frame 4.
    rt.RunFrames(4, kFrame);
    AudioSource* source = MakeSource("Sounds/GearUp", "Gear");
    source->SetVolume(0.75f);
    source->mLoop = true;
    source->SetOutputAudioMixerGroup(engine::Assets::Load<engine::AudioMixerGroup>("Main/World"));
    source->Play();
    ASSERT_EQ(engine::SoundLog::Entries().size(), 1u);
    const engine::SoundEvent& e = engine::SoundLog::Entries().back();
    EXPECT_EQ(e.clip, "Sounds/GearUp");
    EXPECT_EQ(e.source, "Gear");
    EXPECT_DOUBLE_EQ(e.time, 0.5);
    EXPECT_EQ(e.frame, 4);
    EXPECT_FLOAT_EQ(e.volume, 0.75f);
    EXPECT_EQ(e.group, "Main/World");
    EXPECT_TRUE(e.loop);
    EXPECT_FALSE(e.oneShot);
}

struct HeardCase {
    const char* name;
    std::function<void(AudioSource*)> setup;
    float heard;  // expected GetAudibleVolume
};

TEST_F(AudioTest, AudibleVolumeCombinesMuteListenerGroupAndDistance) {
    auto* listener = engine::GameObject::Create("Ears")->AddComponent<engine::AudioListener>();
    // With the listener at the origin, the x position given to a source below is its distance.
    listener->GetTransform()->SetPosition({0, 0, 0});
    // Full spatial blend makes distance count completely. Linear rolloff falls from 1 at 10 to 0
    // at 110, so 60 gives (110 - 60) / 100 = 0.5. Logarithmic is 10 / distance, so 20 gives 0.5,
    // and beyond 110 it stays at 10 / 110.
    auto far = [](AudioSource* s, float d, engine::AudioRolloffMode mode) {
        s->SetSpatialBlend(1);
        s->mRolloffMode = mode;
        s->mMinDistance = 10;
        s->mMaxDistance = 110;
        s->GetTransform()->SetPosition({d, 0, 0});
    };
    // The loop gives each source a volume of 0.5, so an expected 0.25 means that the case halves
    // it.
    const HeardCase cases[] = {
        {"plain", [](AudioSource*) {}, 0.5f},
        {"muted", [](AudioSource* s) { s->mMute = true; }, 0},
        {"listener volume", [](AudioSource*) { engine::AudioListener::SetVolume(0.5f); }, 0.25f},
        {"ignoring the listener volume",
         [](AudioSource* s) {
             engine::AudioListener::SetVolume(0.5f);
             s->mIgnoreListenerVolume = true;
         },
         0.5f},
        {"group at -6.02 dB halves it",
         [](AudioSource* s) {
             auto* g = engine::Assets::Load<engine::AudioMixerGroup>("Main/World");
             // -6.0206 dB is a factor of 0.5, applied to the source's 0.5.
             g->GetMixer()->SetFloat("WorldVolume", -6.0206f);
             s->SetOutputAudioMixerGroup(g);
         },
         0.25f},
        {"group at -80 dB is silent",
         [](AudioSource* s) {
             auto* g = engine::Assets::Load<engine::AudioMixerGroup>("Main/World");
             // The master is silenced rather than the source's own group, which shows that the
             // level of a group further up the chain reaches the source.
             g->GetMixer()->SetFloat("MasterVolume", -80);
             s->SetOutputAudioMixerGroup(g);
         },
         0},
        {"inside the min distance", [&](AudioSource* s) { far(s, 5, engine::AudioRolloffMode::Linear); },
         0.5f},
        {"linear half way", [&](AudioSource* s) { far(s, 60, engine::AudioRolloffMode::Linear); }, 0.25f},
        {"linear past the max", [&](AudioSource* s) { far(s, 200, engine::AudioRolloffMode::Linear); }, 0},
        {"logarithmic at twice the min",
         [&](AudioSource* s) { far(s, 20, engine::AudioRolloffMode::Logarithmic); }, 0.25f},
        {"logarithmic holds past the max",
         [&](AudioSource* s) { far(s, 1000, engine::AudioRolloffMode::Logarithmic); }, 0.5f * 10.0f / 110.0f},
        {"half spatial blend",
         [&](AudioSource* s) {
             far(s, 200, engine::AudioRolloffMode::Linear);
             // Has to follow far, which sets the blend to 1. Distance 200 alone would be silent;
             // half blended with the full level it gives a factor of 0.5, so 0.5 x 0.5 = 0.25.
             s->SetSpatialBlend(0.5f);
         },
         0.25f},
    };
    for (const HeardCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the loaded mixers together with the parameters a case has set on them; otherwise a
        // master left at -80 dB would silence later cases that use the same mixer. The cases load
        // their group afterwards, inside setup.
        engine::Assets::Clear();
        engine::AudioListener::SetVolume(1);
        AudioSource* source = MakeSource("Sounds/Mach1Whine");
        source->SetVolume(0.5f);
        c.setup(source);
        source->Play();
        EXPECT_NEAR(source->GetAudibleVolume(), c.heard, 1e-5f);
        engine::DestroyImmediate(source->GetGameObject());
    }
}

// The fields are read directly to show that the clamped value is what gets stored. Values beyond a
// limit land on the limit itself, so priority 300 becomes 256 and pitch 5 becomes 3.
TEST_F(AudioTest, SettersClampToTheirRanges) {
    AudioSource* source = MakeSource();
    source->SetVolume(1.5f);
    EXPECT_EQ(source->mVolume, 1.0f);
    source->SetVolume(-1);
    EXPECT_EQ(source->mVolume, 0.0f);
    source->SetPitch(5);
    EXPECT_EQ(source->mPitch, 3.0f);
    source->SetPriority(300);
    EXPECT_EQ(source->mPriority, 256);
    source->SetSpatialBlend(-2);
    EXPECT_EQ(source->mSpatialBlend, 0.0f);
}

}  // namespace
