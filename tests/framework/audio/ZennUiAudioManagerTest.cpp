/*
 * Exercises the shared pool of audio sources for interface sounds and the player component that
 * feeds it. The static Instance() finds a pool or makes one, the pool hands each clip to its first
 * idle source, and a play that finds none is dropped. The tests read results from the sources
 * themselves, from the UI mixer's parameter and from the global SoundLog, which gains an entry for
 * each sound started. Frames are stepped by hand, so sounds end and delays run out at known times.
 */
#include "framework/audio/ZennUiAudioManager.hpp"

#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/core/Scene.hpp"
#include "framework/audio/ZennUiAudioPlayer.hpp"
#include "tests/engine/support/AudioTest.hpp"

namespace {

using Zenn::Audio::ZennUiAudioManager;

class UiAudioTest : public FrameworkAudioTest {
protected:
    // A source counts as busy while it plays, so one that reaches the end of its clip drops out of
    // this count without any call to the pool.
    size_t Busy(const ZennUiAudioManager* pool) const {
        size_t n = 0;
        for (const auto& s : pool->mAudioSources)
            n += s->IsPlaying() ? 1 : 0;
        return n;
    }
};

TEST_F(UiAudioTest, InstanceIsFoundOrMadeOnce) {
    ZennUiAudioManager* made = ZennUiAudioManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject()->GetName(), "ZennUiAudioManager");
    // Sixteen is the track count of a pool whose mNumTracks was left alone.
    EXPECT_EQ(made->mAudioSources.size(), 16u);
    EXPECT_EQ(made->GetGameObject()->GetComponents<engine::AudioSource>().size(), 16u);
    EXPECT_EQ(ZennUiAudioManager::Instance(), made);
    EXPECT_EQ(Busy(made), 0u) << "the sources do not play on waking";

    // A second pool removes its own object at the end of the frame and leaves the first in use.
    auto* second = engine::GameObject::Create("Second")->AddComponent<ZennUiAudioManager>();
    // It found an instance already in use when it woke, so it built no sources of its own.
    EXPECT_TRUE(second->mAudioSources.empty());
    // The reference turns empty when the object dies, whereas a raw pointer would dangle after the
    // frame. It has to be taken while the object still exists.
    engine::Ref<engine::GameObject> secondObject(second->GetGameObject());
    rt.Frame(kFrame);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(ZennUiAudioManager::Instance(), made);

    // Once the pool is gone, one placed in a scene is found rather than a new one made.
    engine::DestroyImmediate(made->GetGameObject());
    auto* placed = engine::GameObject::Create("Placed");
    placed->SetActive(false);
    auto* scenePool = placed->AddComponent<ZennUiAudioManager>();
    // The sources are built on waking, so the track count must be set while the object is
    // inactive.
    scenePool->mNumTracks = 4;
    placed->SetActive(true);
    EXPECT_EQ(ZennUiAudioManager::Instance(), scenePool);
    EXPECT_EQ(scenePool->mAudioSources.size(), 4u);
}

TEST_F(UiAudioTest, ThePoolLivesInThePersistentSceneAndIsNotMadeWhileQuitting) {
    engine::Scene* startup = rt.CreateScene("Startup");
    // With "Startup" active when the pool is made, the check below shows that the pool does not
    // stay in the active scene.
    rt.SetActiveScene(startup);
    ZennUiAudioManager* pool = ZennUiAudioManager::Instance();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetGameObject()->GetScene(), rt.PersistentScene());
    engine::AudioSource* loop = pool->PlayClipLoop(Clip("Sounds/Mach1Whine"), 1);
    ASSERT_NE(loop, nullptr);

    // The start-up scene goes; the pool and the loop it holds stay.
    rt.SetActiveScene(rt.CreateScene("Main"));
    rt.UnloadSceneImmediate(startup);
    rt.RunFrames(4, kFrame);
    EXPECT_EQ(ZennUiAudioManager::Instance(), pool);
    EXPECT_TRUE(loop->IsPlaying());

    // Quitting: the pool there still serves the last frame, but none is made once it is gone.
    rt.RequestQuit();
    EXPECT_EQ(ZennUiAudioManager::Instance(), pool);
    engine::DestroyImmediate(pool->GetGameObject());
    EXPECT_EQ(ZennUiAudioManager::Instance(), nullptr);
    // A search by name confirms that the null result did not leave a new object behind.
    EXPECT_EQ(engine::GameObject::Find("ZennUiAudioManager"), nullptr);
}

TEST_F(UiAudioTest, PlaysOnTheFirstFreeSourceAndDropsWhenAllAreBusy) {
    ZennUiAudioManager* pool = ZennUiAudioManager::Instance();
    // Two engine loops and fourteen one-shots fill the pool.
    engine::AudioSource* loopA = pool->PlayClipLoop(Clip("Sounds/Mach1Whine"), 0.4f);
    engine::AudioSource* loopB = pool->PlayClipLoop(Clip("Sounds/StallWarning"), 2.0f);
    ASSERT_NE(loopA, nullptr);
    // The loops come first and take slots 0 and 1, which the order checks further down rely on.
    EXPECT_EQ(loopA, pool->mAudioSources[0].Get());
    EXPECT_EQ(loopB, pool->mAudioSources[1].Get());
    EXPECT_TRUE(loopA->mLoop);
    EXPECT_EQ(loopB->mVolume, 1.0f) << "volume clamped to 0..1";
    for (int i = 0; i < 14; ++i)
        pool->PlayClip(Clip("Sounds/UiClick"), 1);
    EXPECT_EQ(Busy(pool), 16u);
    // The log size is kept so that the three refused plays can be shown to add nothing.
    size_t logged = engine::SoundLog::Entries().size();
    pool->PlayClip(Clip("Sounds/GearUp"), 1);
    // Callers that want to stop a loop later must allow for null, which is what a full pool
    // returns.
    EXPECT_EQ(pool->PlayClipLoop(Clip("Sounds/GearUp"), 1), nullptr);
    EXPECT_EQ(pool->_PlayClip(Clip("Sounds/GearUp"), 1), nullptr);
    EXPECT_EQ(engine::SoundLog::Entries().size(), logged) << "dropped plays start nothing";

    // The one-shots end after 0.25 s and free their sources; the loops stay busy.
    rt.RunFrames(2, kFrame);
    EXPECT_EQ(Busy(pool), 2u);
    engine::AudioSource* next = pool->_PlayClip(Clip("Sounds/GearUp"), 0.5f);
    // The loops still hold slots 0 and 1, so the search stops at 2.
    EXPECT_EQ(next, pool->mAudioSources[2].Get()) << "first free source in list order";
    EXPECT_FALSE(next->mLoop);
    EXPECT_EQ(next->mPitch, 1.0f);

    // Stopping a loop returns its source, reset, to the pool.
    loopA->mMute = true;
    loopA->SetPitch(1.5f);
    pool->StopClipLoop(loopA);
    EXPECT_FALSE(loopA->IsPlaying());
    EXPECT_FALSE(loopA->mMute);
    EXPECT_FALSE(loopA->mLoop);
    EXPECT_EQ(loopA->mPitch, 1.0f);
    EXPECT_EQ(loopA->mVolume, 0.0f);
    // Slots from 3 on are idle as well, but the search begins at the front and finds slot 0 again.
    EXPECT_EQ(pool->_PlayClip(Clip("Sounds/GearDown"), 1), loopA);
    // Null is accepted, so a caller may pass on the result of a refused loop unchecked.
    pool->StopClipLoop(nullptr);
}

TEST_F(UiAudioTest, NullClipsAndUnknownResourcesPlayNothingSilently) {
    engine::LogCapture capture;
    ZennUiAudioManager* pool = ZennUiAudioManager::Instance();
    // The cast selects the overload that takes a clip, as PlayClip also takes a resource name.
    pool->PlayClip(static_cast<engine::AudioClip*>(nullptr), 1);
    pool->PlayClip("Sounds/NoSuchClip", 1);
    EXPECT_EQ(pool->PlayClipLoop(nullptr, 1), nullptr);
    EXPECT_EQ(Busy(pool), 0u);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u);

    pool->PlayClip("Sounds/TireSqueal", 0.75f);
    // This must stop the test on failure, because entry 0 is read next.
    ASSERT_EQ(engine::SoundLog::Entries().size(), 1u);
    EXPECT_EQ(engine::SoundLog::Entries()[0].clip, "Sounds/TireSqueal");
    EXPECT_FLOAT_EQ(engine::SoundLog::Entries()[0].volume, 0.75f);
}

TEST_F(UiAudioTest, MasterVolumeGoesToTheOutputMixerInDecibels) {
    auto* go = engine::GameObject::Create("Pool");
    // Group and volume are handed to the sources as they are built, so both are set before the
    // pool wakes.
    go->SetActive(false);
    auto* pool = go->AddComponent<ZennUiAudioManager>();
    pool->mOutputMixerChannel = Group("UI/Master");
    pool->mMasterVolume = 0.8f;
    go->SetActive(true);
    for (const auto& s : pool->mAudioSources) {
        EXPECT_EQ(s->mOutputAudioMixerGroup.Get(), Group("UI/Master"));
        EXPECT_FLOAT_EQ(s->mVolume, 0.8f);
    }
    pool->SetVolume(0.5f);
    EXPECT_EQ(pool->mMasterVolume, 0.5f);
    EXPECT_NEAR(Param("UI", "Master"), -6.0206f, 1e-3f);
    pool->SetVolume(0);
    EXPECT_FLOAT_EQ(Param("UI", "Master"), -144);
    // A negative volume has no logarithm either and ends at the same floor as 0.
    pool->SetVolume(-0.5f);
    EXPECT_FLOAT_EQ(Param("UI", "Master"), -144);

    // A pool played through the UI mixer is heard at the mixer's level.
    pool->SetVolume(0.5f);
    engine::AudioSource* s = pool->_PlayClip(Clip("Sounds/UiClick"), 1);
    // The source plays at 1 and the mixer lowers it by 6.02 dB, which leaves 0.5.
    EXPECT_NEAR(s->GetAudibleVolume(), 0.5f, 1e-4f);
    EXPECT_EQ(engine::SoundLog::Entries().back().group, "UI/Master");

    // Without an output group only the field changes.
    engine::DestroyImmediate(go);
    ZennUiAudioManager* plain = ZennUiAudioManager::Instance();
    // The mixer still holds -6.02 dB from above. After the reset, a level of 0 shows that the
    // plain pool wrote nothing to it.
    Mixer("UI")->Reset();
    plain->SetVolume(0.25f);
    EXPECT_EQ(plain->mMasterVolume, 0.25f);
    EXPECT_FLOAT_EQ(Param("UI", "Master"), 0);
}

TEST_F(UiAudioTest, UiAudioPlayerPlaysAfterItsDelayInScaledTime) {
    auto* go = engine::GameObject::Create("Player");
    go->SetActive(false);
    auto* player = go->AddComponent<Zenn::Audio::ZennUiAudioPlayer>();
    player->mAudioClip = Clip("Sounds/UiClick");
    player->mVolume = 0.5f;
    player->mDelay = 0.25f;
    go->SetActive(true);
    EXPECT_TRUE(Clip("Sounds/UiClick")->IsDataLoaded()) << "loaded ahead when it wakes";
    rt.Frame(kFrame);
    // Only 0.125 s of the 0.25 s delay has passed.
    EXPECT_TRUE(engine::SoundLog::Entries().empty());
    rt.Frame(kFrame);  // 0.25 s of scaled time
    ASSERT_EQ(engine::SoundLog::Entries().size(), 1u);
    EXPECT_FLOAT_EQ(engine::SoundLog::Entries()[0].volume, 0.5f);

    // A delay of 0 still waits for the next frame; a paused world holds a delay.
    go->SetActive(false);
    player->mDelay = 0;
    go->SetActive(true);
    // Enabling starts the wait but makes no sound itself, even with no delay.
    EXPECT_EQ(engine::SoundLog::Entries().size(), 1u);
    rt.Frame(kFrame);
    EXPECT_EQ(engine::SoundLog::Entries().size(), 2u);

    engine::Time::SetTimeScale(0);
    rt.Frame(kFrame);
    go->SetActive(false);
    player->mDelay = 0.25f;
    go->SetActive(true);
    // Five frames add no scaled time at scale 0, so the delay of 0.25 s never runs out.
    rt.RunFrames(5, kFrame);
    EXPECT_EQ(engine::SoundLog::Entries().size(), 2u);

    player->mPlayOnEnable = false;
    go->SetActive(false);
    go->SetActive(true);
    // The world is still paused and mDelay is still 0.25, so a sound here shows that Play uses
    // neither the delay nor scaled time.
    player->Play();
    EXPECT_EQ(engine::SoundLog::Entries().size(), 3u) << "Play sounds at once";
}

}  // namespace
