#include "engine/audio/AudioClip.hpp"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Ref.hpp"
#include "engine/core/Resources.hpp"
#include "engine/json/Json.hpp"

namespace engine {
namespace {

// The manifest entry of a clip path, parsed afresh (the file is small and read once per clip).
// Null with `error` set when the manifest or the entry is missing.
std::optional<Json> ManifestEntry(std::string_view path, std::string& error) {
    auto text = ReadTextFile(Resources::ContentRoot() + "/audio/clips.json");
    if (!text) {
        error = "no clip manifest content/audio/clips.json";
        return std::nullopt;
    }
    auto parsed = Json::Parse(*text);
    const Json* clips = parsed.ok ? parsed.value.Find("clips") : nullptr;
    if (!clips || !clips->IsObject()) {
        error = "content/audio/clips.json: expected {\"clips\": {...}}";
        return std::nullopt;
    }
    const Json* entry = clips->Find(path);
    if (!entry || !entry->IsObject()) {
        error = "no clip '" + std::string(path) + "' in content/audio/clips.json";
        return std::nullopt;
    }
    return *entry;
}

std::unique_ptr<Asset> LoadClip(std::string_view path, std::string& error) {
    std::optional<Json> entry = ManifestEntry(path, error);
    if (!entry) return nullptr;
    auto clip = std::make_unique<AudioClip>();
    float length = 0;
    int64_t whole = 0;
    if (const Json* l = entry->Find("length"); l && l->GetFloat(length))
        clip->mLength = length > 0 ? length : 0.0f;
    if (const Json* f = entry->Find("frequency"); f && f->GetWhole(whole) && whole > 0)
        clip->mFrequency = static_cast<int>(whole);
    if (const Json* c = entry->Find("channels"); c && c->GetWhole(whole) && whole > 0)
        clip->mChannels = static_cast<int>(whole);
    return clip;
}

// Registered before main: every program that links the audio tier can load clips.
const bool gRegistered = (AudioClip::RegisterLoader(), true);

}  // namespace

int AudioClip::GetSamples() const {
    return static_cast<int>(static_cast<double>(mLength) * mFrequency);
}

bool AudioClip::LoadAudioData() {
    mDataLoaded = true;
    return true;
}

AudioClip* AudioClip::Find(std::string_view path) {
    // Clips found before, by path; a handle reads none once Assets::Clear dropped the clip.
    static std::unordered_map<std::string, Ref<AudioClip>> found;
    std::string key(path);
    if (auto it = found.find(key); it != found.end() && it->second) return it->second.Get();
    std::string error;
    if (!ManifestEntry(path, error)) return nullptr;
    AudioClip* clip = Assets::Load<AudioClip>(path);
    found[key] = Ref<AudioClip>(clip);
    return clip;
}

void AudioClip::RegisterLoader() {
    Assets::RegisterLoader(typeid(AudioClip), &LoadClip);
}

}  // namespace engine
