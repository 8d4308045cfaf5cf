/*
 * Plays clips through a music manager and checks what is heard frame by frame: which of two
 * sources plays, how loud it is, and what the "Music" mixer holds. The fixture wires one manager
 * to two sources and two snapshots, and the tests act on it directly or through a ZennMusicPlayer
 * that reaches it by its static instance. World time is stepped by hand in frames of kFrame, so a
 * fade can be sampled at exact points.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "framework/audio/ZennMusicManager.hpp"
#include "framework/audio/ZennMusicPlayer.hpp"
#include "tests/engine/support/AudioTest.hpp"

namespace {

// A music manager as the scenes set it up: two looping tracks routed to the music mixer's track
// groups, cross-faded by its snapshots "TrackA" and "TrackB" (the mixer starts "Silent").
class MusicTest : public FrameworkAudioTest {
protected:
    void SetUp() override {
        FrameworkAudioTest::SetUp();
        auto* go = engine::GameObject::Create("Music");
        // The object stays inactive while it is wired, since activation wakes the manager and it
        // must then find its sources, mixer and snapshots in place.
        go->SetActive(false);
        a = go->AddComponent<engine::AudioSource>();
        b = go->AddComponent<engine::AudioSource>();
        manager = go->AddComponent<ZennMusicManager>();
        a->SetOutputAudioMixerGroup(Group("Music/TrackA"));
        b->SetOutputAudioMixerGroup(Group("Music/TrackB"));
        a->mLoop = b->mLoop = true;
        manager->srcTrackA = a;
        manager->srcTrackB = b;
        manager->mMixer = Mixer("Music");
        manager->mixTrackA = Mixer("Music")->FindSnapshot("TrackA");
        manager->mixTrackB = Mixer("Music")->FindSnapshot("TrackB");
        go->SetActive(true);
    }

    // The "Music" object owns these three components, so none may be used after a test destroys
    // it.
    engine::AudioSource* a = nullptr;
    engine::AudioSource* b = nullptr;
    ZennMusicManager* manager = nullptr;
};

TEST_F(MusicTest, NewClipsAlternateTracksAndCrossFadeOverFrames) {
    engine::AudioClip* x = Clip("Music/Menu");
    engine::AudioClip* y = Clip("Music/Hangar");
    EXPECT_EQ(ZennMusicManager::instance(), manager);

    manager->PlayClip(x, 0.5f, 1.0f);  // four frames of 0.125 s
    EXPECT_EQ(a->GetClip(), x);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_FALSE(b->IsPlaying());
    // mTrackB names the track for the next new clip, not the one now playing: true once A has x,
    // false again once B has y.
    EXPECT_TRUE(manager->mTrackB);
    // Track A rises from the silent snapshot in a straight line in dB: -60, -40, -20, 0.
    const float riseA[] = {0.001f, 0.01f, 0.1f, 1.0f};
    for (float want : riseA) {
        rt.Frame(kFrame);
        // The tolerance is relative because the expected values span three decades.
        EXPECT_NEAR(a->GetAudibleVolume(), want, want * 1e-3f);
    }

    manager->PlayClip(y, 0.5f, 0.5f);
    EXPECT_EQ(b->GetClip(), y);
    EXPECT_FALSE(manager->mTrackB);
    EXPECT_TRUE(a->IsPlaying()) << "the old track plays on under the fade";
    struct Step {
        float a, b;  // audible volumes after the frame
    };
    // Each frame moves a track by 20 dB. A falls through -20, -40 and -60 dB to the silent end,
    // which is exactly 0. B climbs as A did before, but at clip volume 0.5, so its first step is
    // 0.001 * 0.5 = 0.0005.
    const Step fade[] = {{0.1f, 0.0005f}, {0.01f, 0.005f}, {0.001f, 0.05f}, {0, 0.5f}};
    for (const Step& s : fade) {
        rt.Frame(kFrame);
        // The last expected value is 0, which would make a purely relative tolerance 0 too, hence
        // the small fixed part.
        EXPECT_NEAR(a->GetAudibleVolume(), s.a, s.a * 1e-3f + 1e-7f);
        EXPECT_NEAR(b->GetAudibleVolume(), s.b, s.b * 1e-3f);
    }

    // X again goes to track A, which restarts it from the beginning.
    rt.RunFrames(8, kFrame);
    float before = a->GetTime();
    // A must be well past its beginning, or the time of 0 below would not prove a restart.
    EXPECT_GT(before, 1.0f);
    manager->PlayClip(x, 0.5f, 1.0f);
    EXPECT_EQ(a->GetClip(), x);
    EXPECT_EQ(a->GetTime(), 0.0f);
    EXPECT_TRUE(manager->mTrackB);
    // No frame has run since PlayClip, so the mixer names the target snapshot as soon as the fade
    // begins.
    EXPECT_EQ(Mixer("Music")->CurrentSnapshot(), Mixer("Music")->SnapshotIndex("TrackA"));
}

TEST_F(MusicTest, TheCurrentClipOnlyChangesItsVolume) {
    engine::AudioClip* x = Clip("Music/Menu");
    manager->PlayClip(x, 0, 1.0f);
    rt.RunFrames(4, kFrame);
    size_t logged = engine::SoundLog::Entries().size();
    // The clip is already current, so the 2 s fade is ignored and no transition starts.
    manager->PlayClip(x, 2.0f, 0.3f);
    EXPECT_FLOAT_EQ(a->mVolume, 0.3f);
    // Four frames of 0.125 s have played, and the second call left that position alone.
    EXPECT_FLOAT_EQ(a->GetTime(), 0.5f) << "not restarted";
    EXPECT_TRUE(manager->mTrackB);
    EXPECT_FALSE(Mixer("Music")->InTransition());
    EXPECT_EQ(engine::SoundLog::Entries().size(), logged);
}

TEST_F(MusicTest, SetVolumeWritesTheMusicMixerMasterInDecibels) {
    manager->SetVolume(0.5f);
    // 20 * log10(0.5) is -6.0206 dB.
    EXPECT_NEAR(Param("Music", "Master"), -6.0206f, 1e-3f);
    manager->SetVolume(0);
    // Zero has no logarithm, so silence is written as a fixed floor of -144 dB.
    EXPECT_FLOAT_EQ(Param("Music", "Master"), -144);
}

TEST_F(MusicTest, MusicPlayerPlaysFromItsCountedEnablingOn) {
    auto* go = engine::GameObject::Create("Player");
    go->SetActive(false);
    auto* player = go->AddComponent<ZennMusicPlayer>();
    player->clip = Clip("Music/Mission");
    // Enablings are counted from 1, and the clip is asked for once the count has reached this
    // number.
    player->playOnEnableCount = 2;
    player->volume = 0.5f;
    go->SetActive(true);
    EXPECT_EQ(player->count, 1);
    EXPECT_EQ(a->GetClip(), nullptr) << "the first enabling does not play";
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(a->GetClip(), Clip("Music/Mission"));
    EXPECT_FLOAT_EQ(a->mVolume, 0.5f);
    // Later enablings ask again; the clip is now current, so only its volume is set.
    player->volume = 0.2f;
    // Switching the component alone counts as an enabling, just as activating its object does.
    player->SetEnabled(false);
    player->SetEnabled(true);
    EXPECT_EQ(player->count, 3);
    EXPECT_FLOAT_EQ(a->mVolume, 0.2f);
    // Had the repeated request been taken as a new clip, it would have gone to track B.
    EXPECT_FALSE(b->IsPlaying());
}

TEST_F(MusicTest, StartDisabledPlayerWaitsAndNoManagerDropsTheRequest) {
    auto* go = engine::GameObject::Create("Player");
    go->SetActive(false);
    auto* player = go->AddComponent<ZennMusicPlayer>();
    player->clip = Clip("Music/Mission");
    player->mStartDisabled = true;
    go->SetActive(true);
    // The player switches itself off as it wakes, before an enabling is counted.
    EXPECT_FALSE(player->GetEnabled());
    EXPECT_EQ(player->count, 0);

    // Immediate destruction clears the static instance before the player is enabled below.
    engine::DestroyImmediate(manager->GetGameObject());
    EXPECT_EQ(ZennMusicManager::instance(), nullptr);
    engine::LogCapture capture;
    player->SetEnabled(true);
    // The enabling still counts, although its request finds no manager and is dropped without a
    // warning.
    EXPECT_EQ(player->count, 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
