#pragma once
// AudioEvent: a sound event, a data asset naming interchangeable clips with volume and pitch
// ranges and the settings of the source that plays them. A play request takes the first idle
// track of the AudioEventManager pool, configures its source from the event and plays; with every
// track busy (or no pool) nothing plays and none is returned.
//
// Loaded from content/audio/events/<Path>.json as the asset "<Path>" (every key optional):
//   {"comment": "...", "items": [{"clip": "@Sounds/GearUp", "volume": [0.8, 1], "pitch": [0.95, 1.05],
//     "weight": 1, "randomStart": false}], "mode": 0, "sequenceDelay": 0.25, "uponDestroy": 0,
//    "uponDisable": 0, "mixerTrack": "@Main/World", "loop": false, "is3d": true, "dopplerLevel": 0,
//    "volumeRolloff": 0, "minDistance": 10, "maxDistance": 1000, "category": 3, "voText": "",
//    "voTextDuration": 0}
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixerGroup.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class GameObject;
}

class AudioEventTrack;

class AudioEvent : public engine::Asset {
public:
    // How the items are played.
    enum class Mode : int {
        RANDOM = 0,             // one uniformly drawn item per play
        SEQUENCED = 1,          // every item in array order, sequenceDelay after each
        RANDOM_EXHAUSTIVE = 2,  // drawn exactly like RANDOM (repeats allowed)
    };
    // What a playing track does when its owner object is destroyed or disabled.
    enum class DestroyBehavior : int {
        CONTINUE = 0,  // keeps playing
        STOP = 1,      // stops at once
        FADE = 2,      // keeps playing (no fade is modelled)
    };
    // Who the sound speaks to (passed to the play callback).
    enum class Category : int {
        VO = 0,     // voice-over
        SFX = 1,    // world sound effects
        UI = 2,     // interface sounds
        OTHER = 3,  // anything else
    };
    // Caption hook of SEQUENCED plays: (category, text, duration in seconds).
    using PlayCallback = std::function<void(Category, const std::string&, float)>;

    // One clip of the event with its ranges.
    struct AudioItem {
        engine::Ref<engine::AudioClip> clip;  // the clip (none: the item plays nothing)
        engine::Vector2 volume{1, 1};         // linear volume range (min, max)
        engine::Vector2 pitch{1, 1};          // pitch range (min, max), 1 = normal speed
        int weight = 1;                       // stored; no selection reads it
        bool randomStart = false;             // start at a uniformly drawn point of the clip
    };

    std::string comment;                                      // free note for the sound designer
    std::vector<AudioItem> items;                             // the clips of the event
    Mode mode = Mode::RANDOM;                                 // play mode
    float sequenceDelay = 0.25f;                              // scaled seconds after each SEQUENCED clip
    DestroyBehavior uponDestroy = DestroyBehavior::CONTINUE;  // when the owner is destroyed
    DestroyBehavior uponDisable = DestroyBehavior::CONTINUE;  // when the owner is disabled
    engine::Ref<engine::AudioMixerGroup> mixerTrack;          // output group of the source (none: direct)
    bool loop = false;                                        // the source loops
    bool is3d = false;                                        // positional (blend 1) or flat (blend 0)
    float dopplerLevel = 0;                                   // Doppler level of the source
    int volumeRolloff = 0;                         // 0 logarithmic, 1 linear, 2 custom (logarithmic)
    float minDistance = 10;                        // metres of full volume
    float maxDistance = 1000;                      // metres where the fade ends
    Category category = Category::OTHER;           // audience of the sound
    std::string voText;                            // caption text for the play callback
    float voTextDuration = 0;                      // caption duration, seconds
    engine::Ref<engine::AudioSource> audioSource;  // kept for the record; no operation uses it

    static PlayCallback gPlayCallback;  // caption hook; none by default

    // Plays at a world position, following nothing, with no owner.
    AudioEventTrack* Play(const engine::Vector3& position);
    // Plays at the object's pose with the object as owner, following it while playing.
    AudioEventTrack* Play(engine::GameObject* object);
    // Plays at the world origin with no owner (flat UI sounds).
    AudioEventTrack* Play();
    // Null-safe forms: nothing (none) without an event.
    static AudioEventTrack* Play(AudioEvent* event, const engine::Vector3& position);
    static AudioEventTrack* Play(AudioEvent* event, engine::GameObject* object);
    static void StopTrack(AudioEventTrack* track);

    // Configures any source for flat playback of this event: output group, loop, priority 128,
    // spatial blend 0, no play on wake.
    void SetupAudioSource(engine::AudioSource* source) const;
    // Replaces the clip of one item (an index out of range is ignored).
    void SetClip(int index, engine::AudioClip* clip);
    // A uniformly drawn item, or null without items.
    const AudioItem* GetRandomAudioItem() const;
    // Every item back to volume (1, 1), pitch (1, 1), weight 1, no random start.
    void ResetAllItems();
    void BtnReset() { ResetAllItems(); }

    // Runs the caption hook for a play of this event (nothing without a hook).
    void RunPlayCallback();

private:
    AudioEventTrack* PlayOn(const engine::Vector3& position, const engine::Quaternion& rotation,
                            engine::GameObject* owner);
};
