/*
 * Checks how sound effects pick clips, pitch and volume, set up an audio source, and are started
 * by the components that play them when their object is enabled. Results are read from the source
 * itself and from the shared SoundLog, which the timing test clears for each case. Components are
 * added to an inactive object, configured, and only then woken by SetActive(true), because that
 * call can already start the sound. The last fixture swaps the content root for a temporary one
 * and must put it back, since the root and the asset cache are shared.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>

#include "engine/base/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/json/Json.hpp"
#include "framework/audio/AudioEffect.hpp"
#include "framework/audio/AudioEffect2.hpp"
#include "framework/audio/AudioEffect2Player.hpp"
#include "framework/audio/AudioSourceHelper.hpp"
#include "tests/engine/support/AudioTest.hpp"

namespace {

using engine::AudioSource;

class EffectTest : public FrameworkAudioTest {
protected:
    AudioSource* MakeSource() { return engine::GameObject::Create("Source")->AddComponent<AudioSource>(); }

    // The caller owns the effect, while players are handed only the raw pointer, so the unique_ptr
    // has to outlive the plays. mVolumeRolloff is left at its default, which the setup test
    // expects to arrive as Linear.
    std::unique_ptr<Zenn::AudioEffect2> MakeEffect2() {
        auto effect = std::make_unique<Zenn::AudioEffect2>();
        effect->mClips = {Clip("Sounds/Mach1Whine")};
        effect->mOutput = Group("Main/World");
        effect->mLoop = true;
        effect->mPriority = 40;
        effect->m3D = false;
        effect->mDopplerLevel = 0.5f;
        effect->mMinDistance = 5;
        effect->mMaxDistance = 50;
        return effect;
    }
};

TEST_F(EffectTest, AudioEffectPicksClipPitchAndVolumeInTheirRanges) {
    Zenn::AudioEffect effect;
    AudioSource* source = MakeSource();
    effect.Play(source);
    EXPECT_FALSE(source->IsPlaying()) << "no clips, nothing plays";

    effect.mClips = {Clip("Sounds/GearUp"), Clip("Sounds/GearDown"), Clip("Sounds/TireSqueal")};
    std::set<const engine::AudioClip*> picked;
    // With three equally likely, independent picks, the chance that 60 plays miss some clip is
    // about 3 * (2/3)^60, under one in a billion, so the size check of 3 below is stable.
    for (int i = 0; i < 60; ++i) {
        effect.Play(source);
        EXPECT_TRUE(source->IsPlaying());
        picked.insert(source->GetClip());
        EXPECT_TRUE(effect.mPitch.Contains(source->mPitch));
        EXPECT_TRUE(effect.mVolume.Contains(source->mVolume));
    }
    EXPECT_EQ(picked.size(), 3u);
    // Passing no source must simply return; there is nothing to expect afterwards beyond the test
    // surviving the call.
    effect.Play(nullptr);
}

TEST_F(EffectTest, AudioEffect2SetsTheSourceUpAndPlaysOrOneShots) {
    auto effect = MakeEffect2();
    AudioSource* source = MakeSource();
    // GearUp is not among the effect's clips, so finding it later shows that neither setup nor a
    // one-shot replaced the clip, and finding Mach1Whine shows that Play did.
    source->SetClip(Clip("Sounds/GearUp"));
    effect->SetupAudioSource(source);
    EXPECT_EQ(source->mOutputAudioMixerGroup.Get(), Group("Main/World"));
    EXPECT_TRUE(source->mLoop);
    EXPECT_EQ(source->mPriority, 40);
    EXPECT_EQ(source->mSpatialBlend, 0.0f);
    EXPECT_EQ(source->mDopplerLevel, 0.5f);
    EXPECT_EQ(source->mRolloffMode, engine::AudioRolloffMode::Linear);
    EXPECT_EQ(source->mMinDistance, 5.0f);
    EXPECT_EQ(source->mMaxDistance, 50.0f);
    EXPECT_FALSE(source->mPlayOnAwake);
    // Changing the effect does not reach a source that was already set up, so setup runs again;
    // m3D then turns the blend from 0 to 1.
    effect->m3D = true;
    effect->SetupAudioSource(source);
    EXPECT_EQ(source->mSpatialBlend, 1.0f);

    effect->PlayOneShot(source);
    EXPECT_EQ(source->GetClip(), Clip("Sounds/GearUp")) << "a one-shot leaves the source's clip alone";
    EXPECT_EQ(source->OneShotCount(), 1u);
    // A one-shot's clip and pitch are checked through the log, as the source keeps its own clip.
    // The last entry has to be read before the Play below can add another.
    const engine::SoundEvent& shot = engine::SoundLog::Entries().back();
    EXPECT_TRUE(shot.oneShot);
    EXPECT_EQ(shot.clip, "Sounds/Mach1Whine");
    EXPECT_TRUE(effect->mPitch.Contains(shot.pitch));

    effect->Play(source);
    EXPECT_EQ(source->GetClip(), Clip("Sounds/Mach1Whine"));
    EXPECT_TRUE(source->IsPlaying());
    effect->Stop(source);
    EXPECT_FALSE(source->IsPlaying());
    // Stop ends one-shots along with the clip: the count was 1 after PlayOneShot and must be back
    // to 0.
    EXPECT_EQ(source->OneShotCount(), 0u);

    // After the reset a play must give exactly 1 for pitch and volume, so both ranges have to
    // shrink to that single value.
    effect->BtnReset();
    effect->Play(source);
    EXPECT_EQ(source->mPitch, 1.0f);
    EXPECT_EQ(source->mVolume, 1.0f);
}

// One row of the timing table. setup runs after the effect is assigned and before the object is
// activated, so it can override anything, even remove the effect. frame is compared only when
// playsAtEnable is 0.
struct PlayerCase {
    const char* name;
    std::function<void(Zenn::AudioEffect2Player*)> setup;
    int playsAtEnable;  // sounds started inside the enabling call
    int frame;          // first frame after which the sound has started (0: never within 6 frames)
};

TEST_F(EffectTest, EffectPlayerTimesItsPlayOnEnable) {
    auto effect = MakeEffect2();
    const PlayerCase cases[] = {
        {"at once", [](Zenn::AudioEffect2Player*) {}, 1, 0},
        {"a frame later", [](Zenn::AudioEffect2Player* p) { p->mFrameDelay = true; }, 0, 1},
        {"after a delay in frame time", [](Zenn::AudioEffect2Player* p) { p->mDelay = 0.25f; }, 0, 2},
        {"a paused world holds the delay",
         [&](Zenn::AudioEffect2Player* p) {
             // The pause is set and one frame is run before the player is enabled, so the delay
             // starts in a world that already stands still and must not run down in the six frames
             // that follow.
             p->mDelay = 0.25f;
             engine::Time::SetTimeScale(0);
             rt.Frame(kFrame);
         },
         0, 0},
        {"not on enable", [](Zenn::AudioEffect2Player* p) { p->mPlayOnEnable = false; }, 0, 0},
        {"no effect", [](Zenn::AudioEffect2Player* p) { p->mAudioEffect.Reset(); }, 0, 0},
    };
    for (const PlayerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the pause a previous case may have left, and runs a frame under the restored
        // scale. The log is cleared after that frame so that it holds only this case's sounds.
        engine::Time::SetTimeScale(1);
        rt.Frame(kFrame);
        engine::SoundLog::Clear();
        auto* go = engine::GameObject::Create("Player");
        go->SetActive(false);
        auto* player = go->AddComponent<Zenn::AudioEffect2Player>();
        player->mAudioEffect = effect.get();
        c.setup(player);
        go->SetActive(true);
        EXPECT_EQ(engine::SoundLog::Entries().size(), static_cast<size_t>(c.playsAtEnable));
        int startedAfter = 0;
        // Stops at the first sound, so startedAfter is the frame that produced it. For the 0.25 s
        // delay, frame 1 leaves the log empty and frame 2 fills it, giving 2. A case that played
        // at enable skips the loop.
        for (int f = 1; f <= 6 && engine::SoundLog::Entries().empty(); ++f) {
            rt.Frame(kFrame);
            if (!engine::SoundLog::Entries().empty()) startedAfter = f;
        }
        if (c.playsAtEnable == 0) {
            EXPECT_EQ(startedAfter, c.frame);
        }
        EXPECT_LE(engine::SoundLog::Entries().size(), 1u) << "plays once";
        // The player must be gone before the next case, or it could still add sounds to that
        // case's log.
        engine::DestroyImmediate(go);
    }
}

TEST_F(EffectTest, EffectPlayerLimitsDurationAndAnswersPointerEvents) {
    auto effect = MakeEffect2();
    effect->mLoop = false;
    auto* go = engine::GameObject::Create("Player");
    go->SetActive(false);
    auto* player = go->AddComponent<Zenn::AudioEffect2Player>();
    player->mAudioEffect = effect.get();
    player->mLimitDuration = true;
    player->mDuration = 0.25f;
    go->SetActive(true);
    // The test adds no AudioSource, so the player must have created one on its own object while
    // waking.
    AudioSource* source = player->mAudioSource.Get();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetGameObject(), go);
    EXPECT_TRUE(source->IsPlaying());
    // One frame is shorter than the 0.25 s limit and two reach it, so the sound survives the first
    // frame and is cut in the second.
    rt.Frame(kFrame);
    EXPECT_TRUE(source->IsPlaying());
    rt.Frame(kFrame);
    EXPECT_FALSE(source->IsPlaying()) << "stopped 0.25 s after the play";
    EXPECT_FALSE(player->mCheckForDuration);

    engine::PointerEventData data;
    player->mLimitDuration = false;
    player->OnPointerClick(data);
    player->OnPointerDown(data);
    player->OnPointerEnter(data);
    EXPECT_FALSE(source->IsPlaying()) << "pointer plays are off by default";
    player->mPlayOnPointerDown = true;
    player->OnPointerDown(data);
    EXPECT_TRUE(source->IsPlaying());
    // Releasing the pointer leaves the sound running until mStopOnPointerUp is set; the second
    // release below then stops it.
    player->OnPointerUp(data);
    EXPECT_TRUE(source->IsPlaying());
    player->mStopOnPointerUp = true;
    player->OnPointerUp(data);
    EXPECT_FALSE(source->IsPlaying());

    // In one-shot mode plays add up instead of replacing each other: the click makes the count 1
    // and the enter makes it 2.
    player->mUsePlayOneShot = true;
    player->mPlayOnUIClick = true;
    player->OnPointerClick(data);
    EXPECT_EQ(source->OneShotCount(), 1u);
    player->mPlayOnPointerEnter = true;
    player->OnPointerEnter(data);
    EXPECT_EQ(source->OneShotCount(), 2u);
    player->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(EffectTest, EffectPlayerStartDisabledDeactivatesItsObject) {
    auto effect = MakeEffect2();
    auto* go = engine::GameObject::Create("Player");
    go->SetActive(false);
    auto* player = go->AddComponent<Zenn::AudioEffect2Player>();
    player->mAudioEffect = effect.get();
    player->mStartDisabled = true;
    go->SetActive(true);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_TRUE(engine::SoundLog::Entries().empty());
    // The order inside waking matters: the source is created and set up first, then the object is
    // switched off before the play on enable can happen.
    ASSERT_NE(player->mAudioSource.Get(), nullptr);
    EXPECT_TRUE(player->mAudioSource->mLoop) << "set up from the effect when it woke";
}

TEST_F(EffectTest, SourceHelperPlaysOnEnableThroughItsEffectOrClips) {
    auto* go = engine::GameObject::Create("Helper");
    go->SetActive(false);
    AudioSource* source = go->AddComponent<AudioSource>();
    auto* helper = go->AddComponent<Zenn::AudioSourceHelper>();
    helper->mClips = {Clip("Sounds/GearUp")};
    go->SetActive(true);
    EXPECT_EQ(source->GetClip(), Clip("Sounds/GearUp"));
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(helper->mPitch.Contains(source->mPitch));

    Zenn::AudioEffect effect;
    effect.mClips = {Clip("Sounds/TireSqueal")};
    // The helper still holds GearUp in its own clips, so hearing TireSqueal shows that an assigned
    // effect takes precedence. Switching the object off and on triggers the enable play again.
    helper->mAudioEffect = &effect;
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(source->GetClip(), Clip("Sounds/TireSqueal"));

    helper->mAudioEffect.Reset();
    helper->mClips.clear();
    // Stopped first, so that a source that is silent after Play proves that Play started nothing
    // without an effect or clips.
    source->Stop();
    helper->Play();
    EXPECT_FALSE(source->IsPlaying());

    // The capture has to exist before the object is activated, because the warning about the
    // absent source is logged during that call. mStartDisabled must still take effect without a
    // source.
    engine::LogCapture capture;
    auto* lone = engine::GameObject::Create("Lone");
    lone->SetActive(false);
    auto* noSource = lone->AddComponent<Zenn::AudioSourceHelper>();
    noSource->mStartDisabled = true;
    lone->SetActive(true);
    EXPECT_FALSE(lone->ActiveSelf());
    EXPECT_TRUE(capture.Contains("no AudioSource", engine::LogLevel::Warning));
    noSource->Play();
}

TEST_F(EffectTest, SourceHelperRangesAreSetFromContent) {
    // Equal pitch bounds of 2 make the random draw predictable, so the pitch can be compared
    // exactly. With mPlayOnEnable false, the only play is the explicit one below.
    const engine::JsonParseResult doc = engine::Json::Parse(R"({"objects": [{"name": "Helper", "components": [
        {"type": "AudioSource"},
        {"type": "AudioSourceHelper", "mPlayOnEnable": false, "mClips": ["@Sounds/GearUp"],
         "mVolume": {"min": 0.25, "max": 0.5}, "mPitch": {"min": 2, "max": 2}}]}]})");
    ASSERT_TRUE(doc.ok) << doc.error;
    engine::Scene* scene = rt.CreateBuildingScene("Helpers");
    const engine::LoadReport report = engine::SceneLoader::BuildScene(doc.value, "Helpers.json", scene);
    // The streamed front() is evaluated only when the expectation fails, which means the list has
    // an entry; it is never called on an empty list.
    EXPECT_TRUE(report.reports.empty()) << report.reports.front();
    rt.ActivateScene(scene);
    auto* helper = engine::GameObject::Find("Helper")->GetComponent<Zenn::AudioSourceHelper>();
    EXPECT_EQ(helper->mVolume.min, 0.25f);
    EXPECT_EQ(helper->mVolume.max, 0.5f);
    helper->Play();
    EXPECT_EQ(helper->mAudioSource->mPitch, 2.0f);
    EXPECT_TRUE(helper->mVolume.Contains(helper->mAudioSource->mVolume));
}

// Effect files load from content/audio/effects; a scratch content root holds the ones tested.
class EffectFileTest : public FrameworkAudioTest {
protected:
    void SetUp() override {
        FrameworkAudioTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's
        // directories.
        root = std::filesystem::temp_directory_path() / ("nimbo_effects_" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "audio" / "effects");
        std::filesystem::create_directories(root / "audio" / "mixers");
        // The clip list and the mixer are copied so that references such as @Sounds/GearUp and
        // @Main/World resolve under the scratch root. copy_file does not create directories, so
        // they are made first.
        std::filesystem::copy_file(std::filesystem::path(NIMBO_CONTENT_DIR) / "audio" / "clips.json",
                                   root / "audio" / "clips.json");
        std::filesystem::copy_file(
            std::filesystem::path(NIMBO_CONTENT_DIR) / "audio" / "mixers" / "Main.json",
            root / "audio" / "mixers" / "Main.json");
        engine::Resources::SetContentRoot(root.string());
    }
    void TearDown() override {
        // Drops the effects loaded from scratch files before the real root returns, so a later
        // load by the same name cannot be answered with one of them.
        engine::Assets::Clear();
        engine::Resources::SetContentRoot(NIMBO_CONTENT_DIR);
        // The next test in this process gets the same path, and copy_file throws when its target
        // exists, so the directory has to go.
        std::filesystem::remove_all(root);
        FrameworkAudioTest::TearDown();
    }
    // Takes the name without extension, as Assets::Load does. The temporary stream closes at the
    // end of the statement, so the text is on disk before a load reads it.
    void Write(const char* name, const char* text) {
        std::ofstream(root / "audio" / "effects" / (std::string(name) + ".json")) << text;
    }
    std::filesystem::path root;
};

TEST_F(EffectFileTest, EffectsLoadFromTheirFilesAndReportStrayKeys) {
    // Ranges are written here as [min, max] arrays, while the scene content above uses objects
    // with min and max; both forms must be read.
    Write("Gun",
          R"({"mClips": ["@Sounds/GearUp", "@Sounds/GearDown"], "mVolume": [0.5, 0.6], "mPitch": [1, 1]})");
    Write("Cannon", R"({"mClips": ["@Sounds/Mach1End"], "mOutput": "@Main/World", "m3D": false,
                        "mPriority": 10, "mVolumeRolloff": 0, "mMaxDistance": 900, "mLoop": true})");
    // Holds two separate faults, a reference to an unknown clip and an unknown key, and both must
    // be reported from one load.
    Write("Bad", R"({"mClips": ["@Sounds/NoSuchClip"], "mVolumes": [1, 1]})");
    engine::LogCapture capture;
    auto* gun = engine::Assets::Load<Zenn::AudioEffect>("Gun");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->mClips.size(), 2u);
    EXPECT_EQ(gun->mVolume.min, 0.5f);
    EXPECT_EQ(gun->mVolume.max, 0.6f);
    EXPECT_EQ(gun->mPitch.max, 1.0f);
    auto* cannon = engine::Assets::Load<Zenn::AudioEffect2>("Cannon");
    ASSERT_NE(cannon, nullptr);
    EXPECT_EQ(cannon->mOutput.Get(), Group("Main/World"));
    EXPECT_FALSE(cannon->m3D);
    EXPECT_TRUE(cannon->mLoop);
    EXPECT_EQ(cannon->mPriority, 10);
    EXPECT_EQ(cannon->mVolumeRolloff, engine::AudioRolloffMode::Logarithmic);
    EXPECT_EQ(cannon->mMaxDistance, 900.0f);
    EXPECT_EQ(cannon->mMinDistance, 1.0f) << "absent keys keep their defaults";
    // Counted before Bad is loaded, so it covers only the two well-formed files.
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u);

    auto* bad = engine::Assets::Load<Zenn::AudioEffect>("Bad");
    ASSERT_NE(bad, nullptr) << "a file with faults still loads, with its faults reported";
    EXPECT_TRUE(capture.Contains("content/audio/effects/Bad.json", engine::LogLevel::Error));
    EXPECT_TRUE(capture.Contains("mVolumes", engine::LogLevel::Error));
    EXPECT_TRUE(capture.Contains("NoSuchClip", engine::LogLevel::Error));
    // A file that does not exist gives null, unlike a faulty one, which still gives an object.
    EXPECT_EQ(engine::Assets::Load<Zenn::AudioEffect>("Missing"), nullptr);
}

}  // namespace
