#pragma once
// Zenn::AudioEffect: a data asset of interchangeable clips with random volume and pitch ranges,
// played on a caller's source (each play picks a clip, a pitch and a volume anew). Loaded from
// content/audio/effects/<Path>.json as the asset "<Path>":
//   {"mClips": ["@Sounds/Shot1", "@Sounds/Shot2"], "mVolume": [0.75, 1], "mPitch": [0.75, 1.25]}
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/Ref.hpp"
#include "framework/core/FloatRange.hpp"

namespace engine {
class Json;
class LoadContext;
}  // namespace engine

namespace Zenn {

class AudioEffect : public engine::Asset {
public:
    std::vector<engine::Ref<engine::AudioClip>> mClips;  // one is chosen uniformly per play
    FloatRange mVolume{0.75f, 1.0f};                     // linear volume range
    FloatRange mPitch{0.75f, 1.25f};                     // pitch range (1 = normal speed)
    engine::Ref<engine::AudioSource> mAudioSource;       // kept with the data; no operation reads it

    // Gives the source a random clip, pitch and volume (drawn in that order) and plays it.
    // Nothing without clips or a source.
    void Play(engine::AudioSource* source) const;
};

namespace detail {

// Reads content/audio/effects/<path>.json, handing each member to `field`, which returns false
// for a key it does not know (reported). False with `error` set when the file is missing or not
// an object. Every report is logged as an error with the file and key; loading goes on.
using EffectFieldFn =
    std::function<bool(const std::string& key, const engine::Json& value, engine::LoadContext& ctx)>;
bool ReadEffectFile(std::string_view path, const EffectFieldFn& field, std::string& error);
// A range written [min, max].
bool ReadRange(const engine::Json& value, FloatRange& range, engine::LoadContext& ctx);
// A uniformly chosen clip of a list (one draw of the global random source), or null when empty.
engine::AudioClip* PickClip(const std::vector<engine::Ref<engine::AudioClip>>& clips);

}  // namespace detail

}  // namespace Zenn
