/*
 * Loads materials and interactions from JSON resource files and answers the lookups made for each
 * contact. Both loaders read through ReadDataFile, which insists on an object under the expected
 * key, and are registered with the asset system during static initialisation. A material's file
 * gives it nothing but a name; its table of partners is filled later through AddSupportedEffect.
 * GetInteraction then searches that table, and GetAttachTo chooses the parent for the effects.
 */
#include "framework/interact/InterAct2Data.hpp"

#include <memory>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/json/Json.hpp"
#include "engine/math/Random.hpp"
#include "framework/interact/InterAct2Agent.hpp"

// The interaction's own fields, read from its file (the asset is registered as a record for that).
ENGINE_REGISTER_TYPE_AS(Zenn::InterAct2Interaction, "InterAct2Interaction", __COUNTER__) {
    using Zenn::InterAct2Interaction;
    // The spelling physicsMatarial is also the key LoadInteraction looks for, so field, files and
    // that lookup must change together. hasPhysicsMaterial is not listed because the loader
    // derives it.
    type.ENGINE_FIELD(materialA)
        .ENGINE_FIELD(materialB)
        .ENGINE_FIELD(attachTo)
        .ENGINE_FIELD(positionType)
        .ENGINE_FIELD(physicsMatarial)
        .ENGINE_FIELD(effectPrefabs)
        .ENGINE_FIELD(effectPrefabs2)
        .ENGINE_FIELD(touchAudio)
        .ENGINE_FIELD(touchVelocityThresh)
        .ENGINE_FIELD(separateAudio)
        .ENGINE_FIELD(separateVelocityThresh)
        .ENGINE_FIELD(scrapeAudio)
        .ENGINE_FIELD(scrapeVelocityThresh)
        .ENGINE_FIELD(enabled);
}

namespace Zenn {
namespace {

// The member `kind` of a resource file's object, or null (with `error` set).
bool ReadDataFile(std::string_view path, const char* kind, engine::Json& doc, const engine::Json*& body,
                  std::string& error) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        error = "no resource '" + std::string(path) + "'";
        return false;
    }
    auto parsed = engine::Json::Parse(*text);
    if (!parsed.ok || !parsed.value.IsObject()) {
        error = std::string(path) + ": " + (parsed.ok ? std::string("expected an object") : parsed.error);
        return false;
    }
    // The document moves into the caller's variable before the search, because body points into
    // it: doc must outlive every use of body.
    doc = std::move(parsed.value);
    body = doc.Find(kind);
    if (!body || !body->IsObject()) {
        error = std::string(path) + ": no \"" + kind + "\" object";
        return false;
    }
    return true;
}

std::string LastSegment(std::string_view path) {
    // "InterAct2/Metal" gives "Metal"; a path without a slash is returned whole.
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::unique_ptr<engine::Asset> LoadMaterial(std::string_view path, std::string& error) {
    engine::Json doc;
    const engine::Json* body = nullptr;
    // The body is not read further; the call only makes sure that the file really describes a
    // material.
    if (!ReadDataFile(path, "material", doc, body, error)) return nullptr;
    auto material = std::make_unique<InterAct2Material>();
    material->SetName(LastSegment(path));
    return material;
}

std::unique_ptr<engine::Asset> LoadInteraction(std::string_view path, std::string& error) {
    engine::Json doc;
    const engine::Json* body = nullptr;
    if (!ReadDataFile(path, "interaction", doc, body, error)) return nullptr;
    auto interaction = std::make_unique<InterAct2Interaction>();
    interaction->SetName(LastSegment(path));
    engine::LoadContext ctx{std::string(path)};
    engine::detail::ReadRegisteredStruct(typeid(InterAct2Interaction), interaction.get(), *body, ctx);
    ctx.ResolveDeferred();
    // The presence of the key decides, not its value, because the filled struct alone cannot tell
    // a file that sets default values from one that sets none.
    interaction->hasPhysicsMaterial = body->Find("physicsMatarial") != nullptr;
    return interaction;
}

// The comma expression runs both registrations in order and yields true; the constant exists only
// to have them run at start-up.
const bool gRegistered =
    (engine::Assets::RegisterLoader(typeid(InterAct2Material), &LoadMaterial),
     engine::Assets::RegisterLoader(typeid(InterAct2Interaction), &LoadInteraction), true);

}  // namespace

void InterAct2Material::AddSupportedEffect(const InterAct2Material* material,
                                           InterAct2Interaction* interaction) {
    // Refusing a known partner keeps the first interaction of a pair. It also covers an
    // interaction between a material and itself: the manager registers it twice, and the second
    // call adds nothing.
    if (!material || GetInteraction(material)) return;
    // The table's reference type holds a non-const pointer, hence the cast; the material is not
    // modified here.
    mSupported.emplace_back(engine::Ref<InterAct2Material>(const_cast<InterAct2Material*>(material)),
                            engine::Ref<InterAct2Interaction>(interaction));
}

InterAct2Interaction* InterAct2Material::GetInteraction(const InterAct2Material* material) const {
    if (!material) return nullptr;
    // Partners are compared by address, so two separately loaded materials with equal names would
    // not match.
    for (const auto& [other, interaction] : mSupported)
        if (other.Get() == material) return interaction.Get();
    return nullptr;
}

InterAct2Agent* InterAct2Interaction::GetAttachTo(InterAct2Agent* agent1, InterAct2Agent* agent2) const {
    // The fallback agent is returned without a check of its material. That is enough when the
    // interaction was found through these two agents' materials, since one of them then has to
    // match.
    switch (attachTo) {
        case AttachTo::AGENT_A:
            return agent1 && agent1->material.Get() == materialA.Get() ? agent1 : agent2;
        case AttachTo::AGENT_B:
            return agent2 && agent2->material.Get() == materialB.Get() ? agent2 : agent1;
        default:
            return nullptr;
    }
}

engine::GameObject* InterAct2Interaction::GetPrefab() const {
    if (effectPrefabs.empty()) return nullptr;
    return effectPrefabs[static_cast<size_t>(
                             engine::Random::Range(0, static_cast<int>(effectPrefabs.size())))]
        .Get();
}

}  // namespace Zenn
