/*
 * Reads a content sheet from JSON into a MissionSheet and collects problems as texts instead of
 * stopping at the first one. Load takes the scene's name from the file name and passes the parsed
 * document to Parse, which hands each section to its own reader. The readers share one error list
 * and leave out entries they cannot use, and Parse judges success by whether that list grew. A
 * sheet that came back with errors may therefore be partly filled.
 */
#include "missions/lint/MissionSheet.hpp"

#include <filesystem>
#include <set>
#include <utility>

#include "engine/core/Resources.hpp"
#include "framework/core/Classify.hpp"

namespace {

using engine::Json;

struct BitName {
    const char* name;
    int32_t bit;
};

// Names are matched exactly, case included. A Classify bit without a row here cannot be written by
// name, though a mask given as a whole number can still hold it.
constexpr BitName kBits[] = {
    {"FRIENDLY", Classify::FRIENDLY},
    {"ENEMY", Classify::ENEMY},
    {"NEUTRAL", Classify::NEUTRAL},
    {"AIR", Classify::AIR},
    {"LAND", Classify::LAND},
    {"SEA", Classify::SEA},
    {"PRACTICE", Classify::PRACTICE},
    {"COMBAT", Classify::COMBAT},
    {"RUNWAY", Classify::RUNWAY},
    {"AIRCRAFT", Classify::AIRCRAFT},
    {"GEN_TARGET", Classify::GEN_TARGET},
    {"BALLOON", Classify::BALLOON},
    {"SHIP", Classify::SHIP},
    {"BUILDING", Classify::BUILDING},
    {"CHECKPOINT", Classify::CHECKPOINT},
    {"ENDPOINT", Classify::ENDPOINT},
    {"ZONE", Classify::ZONE},
    {"WEAPON", Classify::WEAPON},
    {"UNDERWATER", Classify::UNDERWATER},
    {"ANIMAL", Classify::ANIMAL},
    {"GROUP1", Classify::GROUP1},
    {"GROUP2", Classify::GROUP2},
    {"GROUP3", Classify::GROUP3},
    {"GROUP4", Classify::GROUP4},
    {"GROUP5", Classify::GROUP5},
    {"GROUP6", Classify::GROUP6},
    {"GROUP7", Classify::GROUP7},
};

// Leaves `bit` untouched when the name is unknown.
bool BitOf(const std::string& name, int32_t& bit) {
    for (const BitName& b : kBits)
        if (name == b.name) {
            bit = b.bit;
            return true;
        }
    return false;
}

// The keys an object may hold; anything else is reported (a misspelt key would otherwise leave a
// check out unnoticed).
void RefuseUnknownKeys(const Json& object, std::initializer_list<const char*> known, const std::string& where,
                       std::vector<std::string>& errors) {
    // Only adds errors; the caller goes on reading the known keys, so one pass can show a misspelt
    // key together with other mistakes.
    for (const engine::JsonMember m : object.Members()) {
        bool ok = false;
        for (const char* k : known)
            ok = ok || m.key == k;
        if (!ok) errors.push_back(where + ": unknown key '" + m.key + "'");
    }
}

// A missing optional key counts as success and leaves `out` as it was. A key that is present must
// hold a non-empty text, even when it is optional.
bool ReadText(const Json& doc, const char* key, bool required, std::string& out,
              std::vector<std::string>& errors) {
    const Json* v = doc.Find(key);
    if (!v) {
        if (required) errors.push_back(std::string("'") + key + "' is missing");
        return !required;
    }
    if (!v->GetString(out) || out.empty()) {
        errors.push_back(std::string("'") + key + "' must be a non-empty text");
        return false;
    }
    return true;
}

// An absent flag is fine and keeps the default the caller's field already has.
bool ReadFlag(const Json& spec, const char* key, bool& out, const std::string& where,
              std::vector<std::string>& errors) {
    const Json* v = spec.Find(key);
    if (!v) return true;
    if (v->GetBool(out)) return true;
    errors.push_back(where + ": '" + key + "' must be true or false");
    return false;
}

void ReadLinks(const Json& links, MissionSheet& out, std::vector<std::string>& errors) {
    if (!links.IsObject()) {
        errors.push_back("'links' must be an object of field name to kind");
        return;
    }
    // A link has a short form, where the text is the kind itself, and a long form, an object with
    // "kind" and the flags. A bad flag adds an error but keeps the link.
    for (const engine::JsonMember m : links.Members()) {
        const std::string where = "link " + m.key;
        MissionSheet::Link link;
        link.field = m.key;
        if (m.value.IsString()) {
            m.value.GetString(link.kind);
        } else if (m.value.IsObject()) {
            RefuseUnknownKeys(m.value, {"kind", "list", "optional", "landingZone"}, where, errors);
            if (const Json* kind = m.value.Find("kind")) kind->GetString(link.kind);
            ReadFlag(m.value, "list", link.list, where, errors);
            ReadFlag(m.value, "optional", link.optional, where, errors);
            ReadFlag(m.value, "landingZone", link.landingZone, where, errors);
        }
        // Catches several cases at once: a value of another type, an object without "kind", a kind
        // that is no text and an empty text all leave the kind empty.
        if (link.kind.empty()) {
            errors.push_back(where + ": expected a component kind or {\"kind\": ...}");
            continue;
        }
        out.links.push_back(std::move(link));
    }
}

void ReadPopulations(const Json& populations, MissionSheet& out, std::vector<std::string>& errors) {
    if (!populations.IsArray()) {
        errors.push_back("'populations' must be an array of {\"mask\", \"atLeast\"}");
        return;
    }
    for (size_t i = 0; i < populations.Size(); ++i) {
        const Json& p = populations.At(i);
        const std::string where = "population " + std::to_string(i);
        if (!p.IsObject()) {
            errors.push_back(where + ": expected {\"mask\", \"atLeast\"}");
            continue;
        }
        RefuseUnknownKeys(p, {"mask", "atLeast"}, where, errors);
        MissionSheet::Population pop;
        std::string error;
        const Json* mask = p.Find("mask");
        // ParseMask runs only if the key exists, so `error` is filled just in the case where it is
        // used for the message.
        if (!mask || !MissionSheet::ParseMask(*mask, pop.mask, pop.maskText, error)) {
            errors.push_back(where + ": " + (mask ? error : "'mask' is missing"));
            continue;
        }
        int64_t n = 0;
        const Json* atLeast = p.Find("atLeast");
        // Zero is refused because such a population could never fall short. The upper bound keeps
        // the number well within an int for the cast below.
        if (!atLeast || !atLeast->GetWhole(n) || n < 1 || n > 100000) {
            errors.push_back(where + ": 'atLeast' must be a whole number of 1 or more");
            continue;
        }
        pop.atLeast = static_cast<int>(n);
        out.populations.push_back(std::move(pop));
    }
}

void ReadNamed(const Json& named, MissionSheet& out, std::vector<std::string>& errors) {
    if (!named.IsObject()) {
        errors.push_back("'named' must be an object of object name to kind");
        return;
    }
    for (const engine::JsonMember m : named.Members()) {
        MissionSheet::Named n{m.key, {}};
        if (!m.value.GetString(n.kind) || n.kind.empty()) {
            errors.push_back("named " + m.key + ": expected a component kind");
            continue;
        }
        out.named.push_back(std::move(n));
    }
}

// A repeated name is an error and the first one stays: a list holding "CamA" twice gives one entry
// and one error. `seen` keeps its own copy, so the name can be moved into the result.
void ReadNames(const Json& list, const char* key, std::vector<std::string>& out,
               std::vector<std::string>& errors) {
    if (!list.IsArray()) {
        errors.push_back(std::string("'") + key + "' must be an array of names");
        return;
    }
    std::set<std::string> seen;
    for (size_t i = 0; i < list.Size(); ++i) {
        std::string name;
        if (!list.At(i).GetString(name) || name.empty()) {
            errors.push_back(std::string(key) + " " + std::to_string(i) + ": expected a name");
        } else if (!seen.insert(name).second) {
            errors.push_back(std::string(key) + ": '" + name + "' is listed twice");
        } else {
            out.push_back(std::move(name));
        }
    }
}

}  // namespace

// The pointer leads into `links` and holds only until that vector is changed. Null means the sheet
// does not list the field.
const MissionSheet::Link* MissionSheet::FindLink(const std::string& field) const {
    for (const Link& l : links)
        if (l.field == field) return &l;
    return nullptr;
}

// Takes a whole number, names joined by '|' or an array of names. `mask` and `text` count only
// when the result is true, since a bad name can leave them half built.
bool MissionSheet::ParseMask(const Json& value, int32_t& mask, std::string& text, std::string& error) {
    std::vector<std::string> names;
    if (int64_t whole = 0; value.GetWhole(whole)) {
        // The bounds match the positive range of int32_t, and 0 is refused because it asks for no
        // bit.
        if (whole <= 0 || whole > 0x7fffffff) {
            error = "mask " + std::to_string(whole) + " is not a set of Classify bits";
            return false;
        }
        mask = static_cast<int32_t>(whole);
        text = std::to_string(whole);
        return true;
    }
    if (std::string joined; value.GetString(joined)) {
        // For "ENEMY|AIR" the bar is found at 5, which gives "ENEMY"; the search goes on from 6,
        // finds no bar and takes the rest, "AIR". Spaces are not trimmed and a trailing bar yields
        // an empty name, so both are refused further down.
        size_t start = 0;
        for (size_t bar = joined.find('|');; bar = joined.find('|', start)) {
            names.push_back(joined.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
    } else if (value.IsArray()) {
        for (size_t i = 0; i < value.Size(); ++i) {
            std::string name;
            if (!value.At(i).GetString(name)) {
                error = "mask entries must be Classify bit names";
                return false;
            }
            names.push_back(std::move(name));
        }
    }
    // Reached with no names for an empty array or a value of another type; a text always yields at
    // least one entry.
    if (names.empty()) {
        error = "mask must be a Classify bit name, a list of names or a whole number";
        return false;
    }
    mask = 0;
    text.clear();
    for (const std::string& name : names) {
        int32_t bit = 0;
        if (!BitOf(name, bit)) {
            error = "'" + name + "' is not a Classify bit";
            return false;
        }
        // A name given twice adds no new bit. The text is rebuilt with bars, so an array of ENEMY
        // and AIR shows up in findings as "ENEMY|AIR".
        mask |= bit;
        text += (text.empty() ? "" : "|") + name;
    }
    return true;
}

bool MissionSheet::Parse(const Json& doc, const std::string& sceneName, MissionSheet& out,
                         std::vector<std::string>& errors) {
    // The caller's list may already hold errors, so success means that none were added here.
    const size_t before = errors.size();
    // Clears whatever an earlier use left in `out`, so optional sections that are absent end up at
    // their defaults.
    out = MissionSheet{};
    out.scene = sceneName;
    if (!doc.IsObject()) {
        errors.push_back("a sheet is a JSON object");
        return false;
    }
    RefuseUnknownKeys(doc, {"world", "script", "links", "populations", "named", "cameras", "neverCurrent"},
                      "sheet", errors);
    ReadText(doc, "script", true, out.script, errors);
    // The world's name becomes part of a file path when the lint builds the scene, so path
    // separators and ".." are refused. Without a world the text is empty and none of the searches
    // match.
    if (ReadText(doc, "world", false, out.world, errors) &&
        (out.world.find('/') != std::string::npos || out.world.find('\\') != std::string::npos ||
         out.world.find("..") != std::string::npos))
        errors.push_back("'world' must be a plain scene name, not '" + out.world + "'");
    if (const Json* v = doc.Find("links")) ReadLinks(*v, out, errors);
    if (const Json* v = doc.Find("populations")) ReadPopulations(*v, out, errors);
    if (const Json* v = doc.Find("named")) ReadNamed(*v, out, errors);
    if (const Json* v = doc.Find("cameras")) ReadNames(*v, "cameras", out.cameras, errors);
    if (const Json* v = doc.Find("neverCurrent")) ReadNames(*v, "neverCurrent", out.neverCurrent, errors);
    return errors.size() == before;
}

bool MissionSheet::Load(const std::string& path, MissionSheet& out, std::vector<std::string>& errors) {
    // The stem drops folder and extension: "sheets/Mission0105.json" gives "Mission0105". It is
    // stored before reading, so a caller can name the scene even when the file cannot be read or
    // parsed.
    const std::string scene = std::filesystem::path(path).stem().string();
    out = MissionSheet{};
    out.scene = scene;
    std::optional<std::string> text = engine::ReadTextFile(path);
    if (!text) {
        errors.push_back("cannot read " + path);
        return false;
    }
    engine::JsonParseResult parsed = Json::Parse(*text);
    if (!parsed.ok) {
        errors.push_back(path + ": " + parsed.error);
        return false;
    }
    return Parse(parsed.value, scene, out, errors);
}
