/*
 * Converts linear channel volumes to decibels and writes them to the parameter named in the
 * channel's table row. The channel id doubles as the row index, so the order of the rows has to
 * match the enum, and both accessors check the range before reading a row.
 */
#include "framework/audio/MixerChannelManager.hpp"

#include <cmath>

#include "engine/audio/AudioMixer.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_TYPE_AS(MixerChannelManager::ChannelInfo, "MixerChannelManager.ChannelInfo", __COUNTER__) {
    type.ENGINE_FIELD(mAudioMixerGroup);
    type.ENGINE_FIELD(mParamVol);
}

ENGINE_REGISTER_COMPONENT(MixerChannelManager) {
    type.ENGINE_FIELD(mMixerGroups);
}

float MixerChannelManager::VolumeToDecibels(float volume) {
    // Written as "not above 0" so a NaN volume is silence too.
    if (!(volume > 0)) return kSilenceDb;
    // A volume of 1 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB.
    return 20.0f * std::log10(volume);
}

void MixerChannelManager::SetChannelVolume(ChannelId channelId, float volume) {
    engine::AudioMixerGroup* group = GetChannel(channelId);
    // GetChannel returns null both for an id outside the table and for a row without a group; this
    // test separates them, so only the second is logged.
    if (static_cast<int>(channelId) < 0 || static_cast<size_t>(channelId) >= mMixerGroups.size()) return;
    engine::AudioMixer* mixer = group ? group->GetMixer() : nullptr;
    if (!mixer) {
        engine::Log::Warning("MixerChannelManager: channel " + std::to_string(static_cast<int>(channelId)) +
                             " has no mixer group; volume not set");
        return;
    }
    mixer->SetFloat(mMixerGroups[static_cast<size_t>(channelId)].mParamVol, VolumeToDecibels(volume));
}

engine::AudioMixerGroup* MixerChannelManager::GetChannel(ChannelId channelId) const {
    if (static_cast<int>(channelId) < 0 || static_cast<size_t>(channelId) >= mMixerGroups.size())
        return nullptr;
    return mMixerGroups[static_cast<size_t>(channelId)].mAudioMixerGroup.Get();
}
