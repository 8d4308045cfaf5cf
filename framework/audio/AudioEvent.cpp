/*
 * Loads sound events from JSON and starts them on tracks borrowed from the AudioEventManager pool.
 * The Play overloads differ only in the pose and owner they choose; they all meet in PlayOn, which
 * takes a track, fills it in and starts it. The returned track is the caller's handle for stopping
 * the sound and is null when nothing could play. Events are shared assets, so the methods that
 * edit items affect every later play.
 */
#include "framework/audio/AudioEvent.hpp"

#include <memory>

#include "engine/base/Log.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/json/Json.hpp"
#include "engine/math/Random.hpp"
#include "framework/audio/AudioEventManager.hpp"
#include "framework/audio/AudioEventTrack.hpp"

// Lets the items array of an event file be read field by field; a member left out here is not
// filled from the file.
ENGINE_REGISTER_TYPE_AS(AudioEvent::AudioItem, "AudioEvent.AudioItem", __COUNTER__) {
    type.ENGINE_FIELD(clip).ENGINE_FIELD(volume).ENGINE_FIELD(pitch).ENGINE_FIELD(weight).ENGINE_FIELD(
        randomStart);
}

// The event's own fields, read from its file (the asset is registered as a record for that).
ENGINE_REGISTER_TYPE_AS(AudioEvent, "AudioEvent", __COUNTER__) {
    type.ENGINE_FIELD(comment)
        .ENGINE_FIELD(items)
        .ENGINE_FIELD(mode)
        .ENGINE_FIELD(sequenceDelay)
        .ENGINE_FIELD(uponDestroy)
        .ENGINE_FIELD(uponDisable)
        .ENGINE_FIELD(mixerTrack)
        .ENGINE_FIELD(loop)
        .ENGINE_FIELD(is3d)
        .ENGINE_FIELD(dopplerLevel)
        .ENGINE_FIELD(volumeRolloff)
        .ENGINE_FIELD(minDistance)
        .ENGINE_FIELD(maxDistance)
        .ENGINE_FIELD(category)
        .ENGINE_FIELD(voText)
        .ENGINE_FIELD(voTextDuration);
}

namespace {

// content/audio/events/<path>.json; the loader logs every report with the file and key and goes on.
std::unique_ptr<engine::Asset> LoadEvent(std::string_view path, std::string& error) {
    // Refuses an empty path and any path containing "..", before the file system is touched.
    if (path.empty() || path.find("..") != std::string_view::npos) {
        error = "bad sound event path '" + std::string(path) + "'";
        return nullptr;
    }
    const std::string file = "content/audio/events/" + std::string(path) + ".json";
    auto text = engine::ReadTextFile(engine::Resources::ContentRoot() + "/audio/events/" + std::string(path) +
                                     ".json");
    if (!text) {
        error = "no sound event file " + file;
        return nullptr;
    }
    auto parsed = engine::Json::Parse(*text);
    if (!parsed.ok || !parsed.value.IsObject()) {
        // Valid JSON that is not an object, such as [1, 2], carries no parse error, so it gets its
        // own text.
        error = file + ": " + (parsed.ok ? std::string("expected an object") : parsed.error);
        return nullptr;
    }
    auto event = std::make_unique<AudioEvent>();
    // The asset is named after the last path segment: "ui/click" has its slash at 2, so the name
    // starts at 3 and is "click"; a path without a slash is used whole. RunPlayCallback falls back
    // on this name as the caption.
    event->SetName(
        std::string(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1)));
    engine::LoadContext ctx(file);
    // Keys are matched through the AudioEvent registration above, looked up by type, so that
    // registration decides which fields can be set. Fields absent from the file keep their
    // defaults.
    engine::detail::ReadRegisteredStruct(typeid(AudioEvent), event.get(), parsed.value, ctx);
    return event;
}

const bool gRegistered = (engine::Assets::RegisterLoader(typeid(AudioEvent), &LoadEvent), true);

}  // namespace

AudioEvent::PlayCallback AudioEvent::gPlayCallback;

AudioEventTrack* AudioEvent::PlayOn(const engine::Vector3& position, const engine::Quaternion& rotation,
                                    engine::GameObject* owner) {
    // Null without a runtime or while the application quits, which is why the pool is tested
    // before a track is requested.
    AudioEventManager* pool = AudioEventManager::Instance();
    AudioEventTrack* track = pool ? pool->GetTrack() : nullptr;
    if (!track) return nullptr;
    // The event, owner and pose are all put on the track before Begin, so playback starts with
    // them in place and not with what a previous play left.
    track->Assign(this);
    track->owner.Reset(owner);
    track->GetTransform()->SetPositionAndRotation(position, rotation);
    // True only for a play started with an object; positional plays have no owner to follow.
    track->managed = owner != nullptr;
    track->Begin();
    return track;
}

AudioEventTrack* AudioEvent::Play(const engine::Vector3& position) {
    return PlayOn(position, engine::Quaternion::identity(), nullptr);
}

AudioEventTrack* AudioEvent::Play(engine::GameObject* object) {
    // A null object does not cancel the play: the event sounds at the world origin without an
    // owner.
    if (!object) return Play();
    const engine::Transform* t = object->GetTransform();
    return PlayOn(t->GetPosition(), t->GetRotation(), object);
}

AudioEventTrack* AudioEvent::Play() {
    return PlayOn(engine::Vector3(), engine::Quaternion::identity(), nullptr);
}

AudioEventTrack* AudioEvent::Play(AudioEvent* event, const engine::Vector3& position) {
    // Only a missing event yields nothing here; the position is passed on as it is.
    return event ? event->Play(position) : nullptr;
}

AudioEventTrack* AudioEvent::Play(AudioEvent* event, engine::GameObject* object) {
    // A null event gives null, but a valid event with a null object still plays, at the origin.
    return event ? event->Play(object) : nullptr;
}

void AudioEvent::StopTrack(AudioEventTrack* track) {
    if (track) track->Stop();
}

void AudioEvent::SetupAudioSource(engine::AudioSource* source) const {
    if (!source) return;
    source->SetOutputAudioMixerGroup(mixerTrack.Get());
    source->mLoop = loop;
    // Priority and blend are fixed, not taken from the event: even with is3d set the source ends
    // up flat, and the Doppler and distance fields are not applied.
    source->SetPriority(128);
    source->SetSpatialBlend(0);
    source->mPlayOnAwake = false;
}

void AudioEvent::SetClip(int index, engine::AudioClip* clip) {
    // The sign is tested before the cast, since -1 as size_t would be a huge number. With three
    // items, 0 to 2 are accepted.
    if (index < 0 || static_cast<size_t>(index) >= items.size()) return;
    items[static_cast<size_t>(index)].clip.Reset(clip);
}

const AudioEvent::AudioItem* AudioEvent::GetRandomAudioItem() const {
    if (items.empty()) return nullptr;
    // The pointer refers into items, so it must not be kept across a change to the size of that
    // vector.
    return &items[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(items.size())))];
}

void AudioEvent::ResetAllItems() {
    // The clips stay assigned; only the playback values are reset.
    for (AudioItem& item : items) {
        item.volume = engine::Vector2(1, 1);
        item.pitch = engine::Vector2(1, 1);
        item.weight = 1;
        item.randomStart = false;
    }
}

void AudioEvent::RunPlayCallback() {
    if (!gPlayCallback) return;
    // The correction is stored in the event, so it lasts beyond this call. Without a hook the
    // method has already returned and the field is unchanged.
    if (voTextDuration <= 0) voTextDuration = 1;
    if (voText.empty()) {
        // Without caption text the asset name is shown for a fixed 1 second, even if
        // voTextDuration is 3.
        gPlayCallback(category, GetName(), 1);
    } else {
        gPlayCallback(category, voText, voTextDuration);
    }
}
