#pragma once
// AudioMixerGroup: one bus of an AudioMixer. Sources route their output to a group; the group's
// level and the levels of every group above it (and, for a mixer that feeds another mixer, the
// group it feeds) make the gain the source is heard at. Content names a group as
// "@<Mixer>/<Group>" ("@Main/Music"): the mixer file content/audio/mixers/<Mixer>.json and the
// group's name in it. A group is a handle into its mixer, which holds the levels.
#include "engine/core/Asset.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class AudioMixer;

class AudioMixerGroup : public Asset {
public:
    // The mixer that owns the group (null once the mixer is gone).
    AudioMixer* GetMixer() const;
    // The group's row in its mixer's group table.
    int GetIndex() const { return mIndex; }
    // The group above this one in the same mixer, or null for a root.
    AudioMixerGroup* GetParent() const;
    // The group's own level in dB (its exposed parameter when set, else the snapshot value).
    float GetVolumeDb() const;
    // Linear gain of a signal entering this group: the levels of the group, every group above
    // it and the group its mixer feeds, summed in dB and converted; 0 when any level on the way
    // is at or below -80 dB.
    float GetGain() const;

private:
    friend class AudioMixer;
    Ref<AudioMixer> mMixer;  // owning mixer
    int mIndex = -1;         // row in the mixer's group table
};

}  // namespace engine
