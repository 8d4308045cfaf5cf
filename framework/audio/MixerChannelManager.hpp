#pragma once
// MixerChannelManager: the table of mixer channels whose volumes the player's settings drive.
// Each channel names a mixer group and the exposed volume parameter of that group's mixer; a
// linear volume from the settings is written to that parameter in decibels.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class MixerChannelManager : public engine::Component {
public:
    // Rows of mMixerGroups; the setting that drives each is noted.
    enum ChannelId : int32_t {
        MASTER = 0,      // master volume setting
        MUSIC = 1,       // music volume setting
        UI = 2,          // UI volume setting
        VOICE_OVER = 3,  // UI volume setting as well
        WORLD = 4,       // effects volume setting
        ENGINE = 5,      // engine volume setting
    };

    struct ChannelInfo {
        engine::Ref<engine::AudioMixerGroup> mAudioMixerGroup;  // the channel's group
        std::string mParamVol;  // exposed volume parameter of the group's mixer (dB)
    };

    // Decibel level the mixer is set to for silence.
    static constexpr float kSilenceDb = -144.0f;

    // Linear volume to decibels: 20 x log10(v); 0 gives -144 dB. A volume below 0 (or not a
    // number) counts as 0, so the mixer never receives NaN. Above 1 gives a positive gain.
    static float VolumeToDecibels(float volume);

    // Writes the channel's parameter in dB; ids outside the table are ignored; a row without a
    // group or mixer is logged and skipped.
    void SetChannelVolume(ChannelId channelId, float volume);
    // The channel's group, or null when the id is outside the table.
    engine::AudioMixerGroup* GetChannel(ChannelId channelId) const;

    std::vector<ChannelInfo> mMixerGroups;  // indexed by ChannelId
};
