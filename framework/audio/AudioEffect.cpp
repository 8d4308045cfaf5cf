/*
 * Loads AudioEffect assets from JSON files and plays them on a source the caller supplies.
 * ReadEffectFile does the work common to effect files (path check, parsing, reporting) and leaves
 * the meaning of each key to a callback; LoadEffect supplies the callback for this type. The
 * static registration at load time ties LoadEffect to the asset type. The helpers in detail also
 * serve the AudioEffect2 loader.
 */
#include "framework/audio/AudioEffect.hpp"

#include <memory>

#include "engine/base/Log.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Resources.hpp"
#include "engine/json/Json.hpp"
#include "engine/math/Random.hpp"
#include "engine/math/Vector2.hpp"

namespace Zenn {
namespace detail {

bool ReadEffectFile(std::string_view path, const EffectFieldFn& field, std::string& error) {
    std::string file = "content/audio/effects/" + std::string(path) + ".json";
    // An empty path or one with ".." anywhere in it is refused before any file is read, so
    // "a/../b" fails and so does "a..b".
    if (path.empty() || path.find("..") != std::string_view::npos) {
        error = "bad effect path '" + std::string(path) + "'";
        return false;
    }
    auto text = engine::ReadTextFile(engine::Resources::ContentRoot() + "/audio/effects/" +
                                     std::string(path) + ".json");
    if (!text) {
        error = "no effect file " + file;
        return false;
    }
    auto parsed = engine::Json::Parse(*text);
    if (!parsed.ok || !parsed.value.IsObject()) {
        // A document like [1, 2] parses without an error text of its own, so the message is
        // supplied here.
        error = file + ": " + (parsed.ok ? std::string("expected an object") : parsed.error);
        return false;
    }
    engine::LoadContext ctx(file);
    for (const engine::JsonMember& m : parsed.value.Members()) {
        // Lives for one iteration, so a report made while this member is read carries its key.
        engine::LoadContext::Scope scope(ctx, m.key);
        if (!field(m.key, m.value, ctx)) ctx.Report("unknown key");
    }
    for (const std::string& report : ctx.Reports())
        engine::Log::Error("AudioEffect: " + report);
    return true;
}

bool ReadRange(const engine::Json& value, FloatRange& range, engine::LoadContext& ctx) {
    // Read into a temporary first: a failed read leaves the caller's range at the value it had.
    engine::Vector2 v;
    if (!engine::FieldCodec<engine::Vector2>::Read(value, v, ctx)) return false;
    range = FloatRange(v);
    return true;
}

engine::AudioClip* PickClip(const std::vector<engine::Ref<engine::AudioClip>>& clips) {
    if (clips.empty()) return nullptr;
    // Relies on the integer Range excluding its upper bound: three clips need an index of 0, 1 or
    // 2.
    return clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))].Get();
}

}  // namespace detail

namespace {

std::unique_ptr<engine::Asset> LoadEffect(std::string_view path, std::string& error) {
    auto effect = std::make_unique<AudioEffect>();
    // The unique_ptr keeps ownership; the callback only borrows the object, because std::function
    // needs a copyable closure.
    AudioEffect* e = effect.get();
    bool ok = detail::ReadEffectFile(
        path,
        [e](const std::string& key, const engine::Json& value, engine::LoadContext& ctx) {
            // The result means "key recognised", not "value read", so a known key with a bad value
            // still returns true.
            if (key == "mClips") {
                engine::FieldCodec<decltype(e->mClips)>::Read(value, e->mClips, ctx);
            } else if (key == "mVolume") {
                detail::ReadRange(value, e->mVolume, ctx);
            } else if (key == "mPitch") {
                detail::ReadRange(value, e->mPitch, ctx);
            } else {
                return false;
            }
            return true;
        },
        error);
    return ok ? std::move(effect) : nullptr;
}

// The comma expression runs the registration for its side effect during static initialization; the
// constant itself just holds true.
const bool gRegistered = (engine::Assets::RegisterLoader(typeid(AudioEffect), &LoadEffect), true);

}  // namespace

void AudioEffect::Play(engine::AudioSource* source) const {
    if (!source || mClips.empty()) return;
    source->SetClip(detail::PickClip(mClips));
    source->SetPitch(mPitch.Random());
    source->SetVolume(mVolume.Random());
    source->Play();
}

}  // namespace Zenn
