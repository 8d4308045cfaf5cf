/*
 * Loads the sample asset from JSON and turns its flag sets into text. The loader registered before
 * main fetches the text, hands it to FromJson and names the asset after its displayName. FromJson
 * separates fatal problems, which give null, from bad keys, which are collected while the asset is
 * still made. Validate later joins the binary form and the member names of each set into one log
 * line.
 */
#include "framework/devtools/ObjectWithEnumFlags.hpp"

#include <array>

#include "engine/base/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/json/Json.hpp"
#include "framework/devtools/FieldAttributes.hpp"

namespace {

using Names = std::array<const char*, 6>;  // names of bits 0..5

// Collects names from bit 0 upwards while clearing each named bit from rest. A value of 5 gives
// "Apple, Cherry" with the fruit names; 65 leaves bit 6 in rest, so the result is "65" and the
// collected "Apple" is dropped.
std::string FlagsText(int32_t value, const Names& names) {
    if (value == 0) return "None";
    std::string out;
    int32_t rest = value;
    for (int bit = 0; bit < 6; ++bit) {
        if ((value & (1 << bit)) == 0) continue;
        if (!out.empty()) out += ", ";
        out += names[bit];
        rest &= ~(1 << bit);
    }
    // Bits without a member show the whole value as a number, as an unnamed flag value does.
    if (rest != 0) return std::to_string(value);
    return out;
}

// An absent key and a key of the wrong kind both return false and leave out untouched, which is
// how defaults survive. Only the wrong kind adds to error, with "; " between problems.
bool ReadInt(const engine::Json& doc, const char* key, int32_t& out, std::string& error) {
    const engine::Json* v = doc.Find(key);
    if (!v) return false;
    int64_t w = 0;
    if (!v->GetWhole(w)) {
        error += std::string(error.empty() ? "" : "; ") + "'" + key + "' is not a whole number";
        return false;
    }
    out = static_cast<int32_t>(w);
    return true;
}

// On failure the reason goes to error with the path in front. When an asset is made, error is left
// as it was and problems with single keys are logged here instead.
std::unique_ptr<engine::Asset> Load(std::string_view path, std::string& error) {
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        error = "no ObjectWithEnumFlags at '" + std::string(path) + "'";
        return nullptr;
    }
    std::string problems;
    auto asset = ObjectWithEnumFlags::FromJson(*text, problems);
    if (!asset) {
        error = "ObjectWithEnumFlags '" + std::string(path) + "': " + problems;
        return nullptr;
    }
    if (!problems.empty()) engine::Log::Error("ObjectWithEnumFlags '" + std::string(path) + "': " + problems);
    // Validate prints GetName(), so this makes displayName the name seen in its line.
    asset->SetName(asset->displayName);
    return asset;
}

// Registered before main, with the flag sets marked for the inspector.
const bool gRegistered = [] {
    engine::Assets::RegisterLoader(typeid(ObjectWithEnumFlags), &Load);
    FieldAttributes::Set("ObjectWithEnumFlags", "fruits", EnumFlagsAttribute());
    FieldAttributes::Set("ObjectWithEnumFlags", "proficiencies", EnumFlagsAttribute());
    FieldAttributes::Set("ObjectWithEnumFlags", "factions", EnumFlagsAttribute());
    return true;
}();

}  // namespace

// Takes digits from the lowest bit and inserts each at the front, so the highest ends up first.
std::string ObjectWithEnumFlags::Bits(int32_t value) {
    std::string bits;
    // The shift is done unsigned so that zeros come in from the left and the loop ends for
    // negative values too; -1 gives 32 ones.
    for (uint32_t v = static_cast<uint32_t>(value); v != 0; v >>= 1)
        bits.insert(bits.begin(), (v & 1) ? '1' : '0');
    if (bits.size() < 6) bits.insert(bits.begin(), 6 - bits.size(), '0');
    return bits;
}

std::string ObjectWithEnumFlags::FruitsText(int32_t value) {
    return FlagsText(value, {"Apple", "Banana", "Cherry", "Grape", "Lemon", "Orange"});
}
std::string ObjectWithEnumFlags::ProficienciesText(int32_t value) {
    return FlagsText(value, {"Archery", "Alchemy", "Smithing", "Cooking", "Fishing", "Mining"});
}
std::string ObjectWithEnumFlags::FactionsText(int32_t value) {
    return FlagsText(value, {"Knights", "Mages", "Merchants", "Pirates", "Rangers", "Thieves"});
}

std::string ObjectWithEnumFlags::Validate() const {
    const std::string line = "[ObjectWithEnumFlags] " + GetName() + " set to\nFruits: " + Bits(fruits) +
                             " = " + FruitsText(fruits) + "\t\tProficiencies: " + Bits(proficiencies) +
                             " = " + ProficienciesText(proficiencies) + "\t\tFactions: " + Bits(factions) +
                             " = " + FactionsText(factions);
    engine::Log::Info(line);
    return line;
}

std::unique_ptr<ObjectWithEnumFlags> ObjectWithEnumFlags::FromJson(std::string_view text,
                                                                   std::string& error) {
    auto parsed = engine::Json::Parse(text);
    if (!parsed.ok) {
        error = parsed.error;
        return nullptr;
    }
    const engine::Json& doc = parsed.value;
    if (!doc.IsObject()) {
        error = "expected an object";
        return nullptr;
    }
    // From here on the asset is returned whatever the keys hold, so a caller must look at error as
    // well as at the pointer.
    auto asset = std::make_unique<ObjectWithEnumFlags>();
    if (const engine::Json* v = doc.Find("displayName"); v && !v->GetString(asset->displayName))
        error += std::string(error.empty() ? "" : "; ") + "'displayName' is not a text";
    ReadInt(doc, "health", asset->health, error);
    ReadInt(doc, "boosterPower", asset->boosterPower, error);
    ReadInt(doc, "fruits", asset->fruits, error);
    ReadInt(doc, "proficiencies", asset->proficiencies, error);
    ReadInt(doc, "factions", asset->factions, error);
    return asset;
}
