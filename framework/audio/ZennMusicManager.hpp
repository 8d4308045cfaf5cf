#pragma once
// ZennMusicManager: two music sources cross-faded by the music mixer. A new clip goes to the
// track that is not current and the mixer moves to the snapshot favouring that track over the
// transition time (real seconds); the old track keeps playing under the fade. The manager is a
// scene object: it is found, never made.
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class ZennMusicManager : public engine::Component {
public:
    engine::Ref<engine::AudioSource> srcTrackA;         // music track A
    engine::Ref<engine::AudioSource> srcTrackB;         // music track B
    engine::Ref<engine::AudioMixer> mMixer;             // the music mixer (parameter "Master")
    engine::Ref<engine::AudioMixerSnapshot> mixTrackA;  // snapshot where track A is heard
    engine::Ref<engine::AudioMixerSnapshot> mixTrackB;  // snapshot where track B is heard
    bool mTrackB = false;  // the next new clip goes to B when set, to A when clear

    // The manager of the loaded scenes, or null; never created.
    static ZennMusicManager* instance();

    // Cross-fades to `clip` over transitionTime seconds at `volume` (linear). When the clip is
    // already the current track's, only that track's volume changes.
    void PlayClip(engine::AudioClip* clip, float transitionTime, float volume);
    // The music mixer's "Master" parameter, from a linear volume, in dB.
    void SetVolume(float volume);

    void Awake() override;
    void OnDestroy() override;
};
