/*
 * Checks what decides how loud a mixer group is: its snapshot, an exposed parameter set over it,
 * and the groups and mixers it feeds. Levels are in decibels, while GetGain gives the linear
 * product along the whole output chain. A set parameter holds its group until ClearFloat hands it
 * back to the snapshot. Transitions with a duration advance only as frames run, so the tests start
 * one and then step the runtime. The remaining tests refuse malformed mixer descriptions and load
 * the shipped ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/audio/AudioMixer.hpp"
#include "engine/base/Log.hpp"
#include "engine/json/Json.hpp"
#include "tests/engine/support/AudioTest.hpp"

namespace {

using engine::AudioMixer;
using engine::AudioMixerGroup;

// Gives decibels for the named group; GetGain, by contrast, is a linear factor that takes in the
// chain above it.
float Level(AudioMixer* mixer, const char* group) {
    return mixer->GroupVolumeDb(mixer->GroupIndex(group));
}

TEST_F(AudioTest, ExposedParametersOverrideUntilCleared) {
    engine::LogCapture capture;
    AudioMixer* main = engine::Assets::Load<AudioMixer>("Main");
    ASSERT_NE(main, nullptr);
    // Starts at 1 so that reading 0 proves GetFloat wrote the value.
    float db = 1;
    ASSERT_TRUE(main->GetFloat("MusicVolume", db));
    EXPECT_EQ(db, 0.0f);
    EXPECT_TRUE(main->SetFloat("MusicVolume", -6));
    ASSERT_TRUE(main->GetFloat("MusicVolume", db));
    EXPECT_EQ(db, -6.0f);
    EXPECT_EQ(Level(main, "Music"), -6.0f);
    EXPECT_EQ(Level(main, "UI"), 0.0f) << "other groups keep their level";
    EXPECT_TRUE(main->ClearFloat("MusicVolume"));
    EXPECT_EQ(Level(main, "Music"), 0.0f);

    EXPECT_FALSE(main->SetFloat("NoSuchParameter", 0));
    EXPECT_FALSE(main->GetFloat("NoSuchParameter", db));
    EXPECT_TRUE(capture.Contains("no exposed parameter 'NoSuchParameter'", engine::LogLevel::Warning));
    // NaN has to be turned away at the setter, since it would spread through each product of gains
    // that includes this group. The level stays at 0 dB.
    EXPECT_FALSE(main->SetFloat("MusicVolume", NAN));
    EXPECT_EQ(Level(main, "Music"), 0.0f);
}

TEST_F(AudioTest, GainRunsUpTheGroupTreeAndIntoTheMixerFed) {
    AudioMixer* main = engine::Assets::Load<AudioMixer>("Main");
    auto* trackA = engine::Assets::Load<AudioMixerGroup>("Music/TrackA");
    ASSERT_NE(trackA, nullptr);
    ASSERT_NE(trackA->GetParent(), nullptr);
    EXPECT_EQ(trackA->GetParent()->GetPath(), "Music/Master");
    AudioMixer* music = trackA->GetMixer();
    // TrackA is at -80 dB in the starting snapshot. A transition of 0 s brings it to 0 dB without
    // a frame, so the gain starts from 1.
    music->TransitionTo(music->SnapshotIndex("TrackA"), 0);
    EXPECT_FLOAT_EQ(trackA->GetGain(), 1.0f);
    // A level becomes a factor by 10^(dB/20), so -6.0206 dB is 0.5 and three of them in a row give
    // 0.5 x 0.5 x 0.5 = 0.125.
    music->SetFloat("Master", -6.0206f);
    main->SetFloat("MusicVolume", -6.0206f);
    main->SetFloat("MasterVolume", -6.0206f);
    EXPECT_NEAR(trackA->GetGain(), 0.125f, 1e-5f) << "three halvings: own mixer, Main/Music, Main/Master";
    main->SetFloat("UIVolume", -80);
    EXPECT_NEAR(trackA->GetGain(), 0.125f, 1e-5f) << "a sibling's level does not count";
    // -80 dB counts as silence: the gain must be exactly 0, not the 0.0001 that the formula would
    // give.
    main->SetFloat("MusicVolume", -80);
    EXPECT_EQ(trackA->GetGain(), 0.0f);
    // The other two levels go back to 0 dB so that only the cap shows: 30 dB is held at 20 dB, and
    // 10^(20/20) is 10.
    main->SetFloat("MusicVolume", 30);
    music->SetFloat("Master", 0);
    main->SetFloat("MasterVolume", 0);
    EXPECT_NEAR(trackA->GetGain(), 10.0f, 1e-4f) << "levels are capped at +20 dB";
}

TEST_F(AudioTest, SnapshotTransitionsInterpolateOverRealTime) {
    AudioMixer* music = engine::Assets::Load<AudioMixer>("Music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->CurrentSnapshot(), music->SnapshotIndex("Silent"));
    EXPECT_EQ(Level(music, "TrackA"), -80.0f);

    engine::Time::SetTimeScale(0);  // a paused world: transitions run on real time
    // Runs one frame so that the zero time scale is in force before the transition begins.
    rt.Frame(kFrame);
    music->FindSnapshot("TrackA")->TransitionTo(0.5f);  // four frames
    EXPECT_TRUE(music->InTransition());
    EXPECT_EQ(music->CurrentSnapshot(), music->SnapshotIndex("TrackA"));
    // The fade is linear in decibels, not in gain. Half a second is four frames of 0.125 s, so
    // each one covers a quarter of the 80 dB: -80 + 20 = -60 after the first.
    const float expectA[] = {-60, -40, -20, 0};
    for (float want : expectA) {
        rt.Frame(kFrame);
        EXPECT_FLOAT_EQ(Level(music, "TrackA"), want);
        EXPECT_FLOAT_EQ(Level(music, "TrackB"), -80);
    }
    EXPECT_FALSE(music->InTransition());

    // A new transition starts from the levels reached so far.
    music->FindSnapshot("TrackB")->TransitionTo(1.0f);
    // Four frames are half of the 1 s fade, so TrackA on its way down and TrackB on its way up
    // meet at -40. The next fade starts from there: after half of its 0.5 s, TrackA is at -20 and
    // TrackB at -60.
    rt.RunFrames(4, kFrame);
    EXPECT_FLOAT_EQ(Level(music, "TrackA"), -40);
    EXPECT_FLOAT_EQ(Level(music, "TrackB"), -40);
    music->FindSnapshot("TrackA")->TransitionTo(0.5f);
    rt.RunFrames(2, kFrame);
    EXPECT_FLOAT_EQ(Level(music, "TrackA"), -20);
    EXPECT_FLOAT_EQ(Level(music, "TrackB"), -60);

    // A set parameter holds its group while the snapshot moves underneath; clearing hands it back.
    music->SetFloat("Master", -3);
    music->FindSnapshot("Silent")->TransitionTo(0);
    EXPECT_EQ(Level(music, "Master"), -3.0f);
    EXPECT_EQ(Level(music, "TrackA"), -80.0f) << "a transition of 0 s applies at once";
    music->ClearFloat("Master");
    EXPECT_EQ(Level(music, "Master"), 0.0f);

    music->Reset();
    EXPECT_EQ(music->CurrentSnapshot(), music->SnapshotIndex("Silent"));
}

struct BadMixerCase {
    const char* name;
    const char* json;
    const char* error;  // part of the error text
};

TEST_F(AudioTest, MalformedMixerFilesAreRefusedWithTheReason) {
    const BadMixerCase cases[] = {
        {"no groups", R"({"groups": []})", "non-empty \"groups\""},
        {"stray key", R"({"groups": [{"name": "M"}], "colour": 1})", "unknown key 'colour'"},
        {"parent after child", R"({"groups": [{"name": "A", "parent": "B"}, {"name": "B"}]})",
         "listed before it"},
        {"two groups of one name", R"({"groups": [{"name": "A"}, {"name": "A"}]})", "a second group 'A'"},
        {"parameter on no group",
         R"({"groups": [{"name": "A"}], "parameters": [{"name": "P", "group": "X"}]})",
         "\"group\" must name"},
        {"snapshot of an unknown group",
         R"({"groups": [{"name": "A"}], "snapshots": [{"name": "S", "volumes": {"X": 0}}]})", "volumes.X"},
        {"unknown start snapshot", R"({"groups": [{"name": "A"}], "startSnapshot": "S"})", "startSnapshot"},
        {"output not a group path", R"({"groups": [{"name": "A"}], "output": "Main"})", "\"output\""},
        {"volume not a number", R"({"groups": [{"name": "A", "volume": "loud"}]})", "\"volume\""},
    };
    for (const BadMixerCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = engine::Json::Parse(c.json);
        // Each text has to be valid JSON, so that the refusal comes from the mixer's own checks
        // and not from the JSON parser.
        ASSERT_TRUE(parsed.ok);
        std::string error;
        EXPECT_EQ(AudioMixer::Parse(parsed.value, "test.json", error), nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // rfind with position 0 can match only at the start, so this requires the error to begin
        // with the file name.
        EXPECT_EQ(error.rfind("test.json", 0), 0u) << error;
    }
}

TEST_F(AudioTest, ShippedMixersLoadAndGroupReferencesResolve) {
    engine::LogCapture capture;
    namespace fs = std::filesystem;
    int count = 0;
    // Goes through the directory instead of a list of names, so a newly added mixer file is
    // checked without changing the test. The minimum count below keeps an almost empty directory
    // from passing.
    for (const auto& entry : fs::directory_iterator(fs::path(NIMBO_CONTENT_DIR) / "audio" / "mixers")) {
        std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        AudioMixer* mixer = engine::Assets::Load<AudioMixer>(name);
        ASSERT_NE(mixer, nullptr);
        for (size_t g = 0; g < mixer->GroupCount(); ++g) {
            AudioMixerGroup* group = mixer->FindGroup(mixer->GroupName(static_cast<int>(g)));
            ASSERT_NE(group, nullptr);
            // The bound is loose because the call itself matters: it walks the output chain, and a
            // warning logged on the way fails the count after the loop.
            EXPECT_GT(group->GetGain(), -1.0f);  // follows the output chain
        }
        ++count;
    }
    EXPECT_GE(count, 3);
    // Counted before the lookups below, which fail on purpose and write to the same capture.
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u);
    EXPECT_EQ(engine::Assets::Load<AudioMixerGroup>("Main/NoSuchGroup"), nullptr);
    EXPECT_TRUE(capture.Contains("mixer 'Main' has no group 'NoSuchGroup'", engine::LogLevel::Error));
    EXPECT_EQ(engine::Assets::Load<engine::AudioMixerSnapshot>("NoSuchMixer/Default"), nullptr);
    EXPECT_TRUE(
        capture.Contains("no mixer file content/audio/mixers/NoSuchMixer.json", engine::LogLevel::Error));
}

}  // namespace
