#pragma once
// ZennUiAudioManager: the pool of flat (non-positional) sources that UI sounds and the aircraft's
// one-shot sounds play through. A play takes the first source that is not playing and forgets
// it; a looping play keeps the source busy until StopClipLoop. With every source busy, a play is
// dropped. One pool serves the game: found in the loaded scenes, or made on first use on a new
// object "ZennUiAudioManager" in the runtime's persistent scene (so a scene change never stops the
// loops it holds), except while the application quits.
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixerGroup.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Zenn::Audio {

class ZennUiAudioManager : public engine::Component {
public:
    int mNumTracks = 16;                                          // sources made when it wakes
    engine::Ref<engine::AudioMixerGroup> mOutputMixerChannel;     // group every source feeds; none = direct
    float mMasterVolume = 1.0f;                                   // linear; start volume of routed sources
    std::vector<engine::Ref<engine::AudioSource>> mAudioSources;  // the pool, in creation order

    // The pool in use; created when none exists. Null without a runtime, and while the
    // application quits when no pool exists (none is made then).
    static ZennUiAudioManager* Instance();

    // Plays the clip once on the first free source (volume clamped to 0..1, loop and mute off,
    // pitch 1). Nothing happens without a clip or a free source; nothing is logged.
    void PlayClip(engine::AudioClip* clip, float volume);
    // As above with the clip of a manifest path; an unknown path plays nothing, silently.
    void PlayClip(std::string_view resourceName, float volume);
    // As PlayClip, returning the source used, or null.
    engine::AudioSource* _PlayClip(engine::AudioClip* clip, float volume);
    // As PlayClip with loop on; the source stays busy until StopClipLoop. Null when dropped.
    engine::AudioSource* PlayClipLoop(engine::AudioClip* clip, float volume);
    // Stops a source and returns it to the pool: mute and loop off, pitch 1, volume 0.
    void StopClipLoop(engine::AudioSource* source);
    // A source's volume, clamped to 0..1.
    void SetVolume(engine::AudioSource* source, float volume);
    // The pool's master volume: kept in mMasterVolume and written, in dB, to the parameter
    // "Master" of the mixer that owns mOutputMixerChannel (when there is one).
    void SetVolume(float volume);

    void Awake() override;
    void OnDestroy() override;

    static engine::Ref<ZennUiAudioManager> gInstance;  // the pool in use

private:
    engine::AudioSource* PlayOnFreeSource(engine::AudioClip* clip, float volume, bool loop);
};

}  // namespace Zenn::Audio
