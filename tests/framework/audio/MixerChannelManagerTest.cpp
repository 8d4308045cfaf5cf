/*
 * Checks how linear channel volumes become decibel levels on mixer parameters. The conversion is
 * tested by itself without a runtime; the other tests build a table of mixer groups in MakeTable,
 * set volumes by channel id, and read back the parameter or the gain of the group. They rely on
 * the base fixture reloading the mixers, so that each parameter starts at its file level.
 */
#include "framework/audio/MixerChannelManager.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Log.hpp"
#include "tests/engine/support/AudioTest.hpp"

namespace {

struct DbCase {
    const char* name;
    float volume;  // linear
    float db;      // expected decibels
};

// The level is 20 * log10(volume), so 0.1 gives -20 and doubling adds about 6.02. At zero the
// logarithm has no finite value, so -144 serves as the floor, and negative and NaN input must end
// there too.
TEST(MixerChannelManagerTest, VolumeToDecibels) {
    const DbCase cases[] = {
        {"silence", 0, -144},
        {"half", 0.5f, -6.0206f},
        {"full", 1, 0},
        {"a tenth", 0.1f, -20},
        {"above full is a gain", 2, 6.0206f},
        {"negative clamps to silence", -0.25f, -144},
        {"minus infinity clamps to silence", -std::numeric_limits<float>::infinity(), -144},
        {"not a number is silence", std::numeric_limits<float>::quiet_NaN(), -144},
    };
    for (const DbCase& c : cases) {
        SCOPED_TRACE(c.name);
        float db = MixerChannelManager::VolumeToDecibels(c.volume);
        EXPECT_FALSE(std::isnan(db));
        EXPECT_NEAR(db, c.db, 1e-3f);
    }
}

class MixerChannelTest : public FrameworkAudioTest {
protected:
    // A channel id is the index of its row, so the rows must stay in the order of ChannelId. UI,
    // for example, is the third row and therefore channel 2.
    MixerChannelManager* MakeTable() {
        auto* table = engine::GameObject::Create("Mixer")->AddComponent<MixerChannelManager>();
        const char* rows[][2] = {{"Main/Master", "MasterVolume"}, {"Main/Music", "MusicVolume"},
                                 {"Main/UI", "UIVolume"},         {"Main/VoiceOver", "VoiceOverVolume"},
                                 {"Main/World", "WorldVolume"},   {"Main/Engine", "EngineVolume"}};
        for (auto& row : rows)
            table->mMixerGroups.push_back({Group(row[0]), row[1]});
        return table;
    }
};

TEST_F(MixerChannelTest, ChannelVolumesReachTheirMixerParameters) {
    MixerChannelManager* table = MakeTable();
    table->SetChannelVolume(MixerChannelManager::MUSIC, 0);
    EXPECT_FLOAT_EQ(Param("Main", "MusicVolume"), -144);
    // The gain is exactly zero: the floor counts as full silence, not as the tiny factor that -144
    // dB would work out to.
    EXPECT_EQ(Group("Main/Music")->GetGain(), 0.0f);
    table->SetChannelVolume(MixerChannelManager::MUSIC, 0.5f);
    EXPECT_NEAR(Param("Main", "MusicVolume"), -6.0206f, 1e-3f);
    EXPECT_NEAR(Group("Main/Music")->GetGain(), 0.5f, 1e-4f);
    table->SetChannelVolume(MixerChannelManager::MUSIC, 1);
    EXPECT_FLOAT_EQ(Param("Main", "MusicVolume"), 0);
    table->SetChannelVolume(MixerChannelManager::ENGINE, -1);
    EXPECT_FLOAT_EQ(Param("Main", "EngineVolume"), -144) << "a negative volume is silence, not NaN";
    EXPECT_FLOAT_EQ(Param("Main", "WorldVolume"), 0) << "other channels untouched";

    // The UI pool and the music feed into the main mixer, so its master channel reaches them.
    table->SetChannelVolume(MixerChannelManager::MASTER, 0.5f);
    EXPECT_NEAR(Group("UI/Master")->GetGain(), 0.5f, 1e-4f);

    EXPECT_EQ(table->GetChannel(MixerChannelManager::VOICE_OVER), Group("Main/VoiceOver"));
}

TEST_F(MixerChannelTest, IdsPastTheTableAndEmptyRowsAreIgnored) {
    engine::LogCapture capture;
    MixerChannelManager* table = MakeTable();
    // Leaves the rows for MASTER, MUSIC and UI, so WORLD now lies past the end.
    table->mMixerGroups.resize(3);
    EXPECT_EQ(table->GetChannel(MixerChannelManager::WORLD), nullptr);
    table->SetChannelVolume(MixerChannelManager::WORLD, 0.5f);
    // A negative id must be turned away as well, or it would index in front of the table.
    table->SetChannelVolume(static_cast<MixerChannelManager::ChannelId>(-1), 0.5f);
    EXPECT_FLOAT_EQ(Param("Main", "WorldVolume"), 0);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u);

    // The row still exists but has no group. Unlike an id outside the table, which is ignored
    // silently, this is reported with a warning, and the parameter keeps its level.
    table->mMixerGroups[MixerChannelManager::UI].mAudioMixerGroup.Reset();
    table->SetChannelVolume(MixerChannelManager::UI, 0.5f);
    EXPECT_FLOAT_EQ(Param("Main", "UIVolume"), 0);
    EXPECT_TRUE(capture.Contains("channel 2 has no mixer group", engine::LogLevel::Warning));
}

}  // namespace
