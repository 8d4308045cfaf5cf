/*
 * Keeps the current language's term table and its listeners in one file-wide state. The two
 * setters turn a name or a code into an index and hand it to Switch, which reads the new table
 * before it calls anyone. Lookups go through EnsureLoaded, so the first of them reads the table if
 * no switch has done so. The state has no lock, so callers on several threads must take turns.
 */
#include "engine/text/Localization.hpp"

#include <algorithm>
#include <map>

#include "engine/base/Log.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Resources.hpp"
#include "engine/json/Json.hpp"

namespace engine {

namespace {

// hasOwner separates two cases in which the owner reference is empty: none was given, so the
// listener stays until removed, or the owner is gone, so it is dropped.
struct Listener {
    int id = 0;                // handle for removal
    Ref<Object> owner;         // skipped and dropped once gone (when hasOwner)
    bool hasOwner = false;     // an owner was given
    std::function<void()> fn;  // called after a change of language
};

struct LocalizationState {
    size_t language = 0;                                    // index into Languages()
    bool loaded = false;                                    // the table of the current language was read
    // The transparent comparator std::less<> lets find take a string_view without building a
    // string for each lookup.
    std::map<std::string, std::string, std::less<>> terms;  // term -> text
    std::vector<Listener> listeners;                        // in the order added
    int nextId = 1;                                         // next listener id
};

LocalizationState gState;

void LoadTable() {
    // Set before the read, so a missing or malformed file is not tried and logged again on every
    // lookup; Reload forces another try.
    gState.loaded = true;
    // Emptied first, so a failed read leaves no texts of the previous language behind.
    gState.terms.clear();
    const std::string name = Localization::Languages()[gState.language].name;
    const std::string file = Resources::ContentRoot() + "/localization/" + name + ".json";
    std::optional<std::string> text = ReadTextFile(file);
    if (!text) {
        Log::Error("Localization: no table for " + name + " at " + file + "; terms show their keys");
        return;
    }
    JsonParseResult parsed = Json::Parse(*text);
    if (!parsed.ok || !parsed.value.IsObject()) {
        Log::Error(file + ": " +
                   (parsed.ok ? std::string("expected an object of term to text") : parsed.error) +
                   "; terms show their keys");
        return;
    }
    for (const JsonMember m : parsed.value.Members()) {
        std::string value;
        if (!m.value.GetString(value)) {
            Log::Error(file + ": " + m.key + ": expected text; the term shows its key");
            // A bad entry costs only its own term; the rest of the table still loads.
            continue;
        }
        gState.terms.insert_or_assign(m.key, std::move(value));
    }
}

void EnsureLoaded() {
    if (!gState.loaded) LoadTable();
}

// Choosing the current language before its first load reads the table but calls no listener,
// because the index stays the same. The result is true even if the table could not be read.
bool Switch(size_t index) {
    if (index == gState.language && gState.loaded) return true;
    const bool changed = index != gState.language;
    gState.language = index;
    LoadTable();
    if (!changed) return true;
    // A snapshot: listeners may add or remove listeners; removed ones are skipped.
    const std::vector<Listener> snapshot = gState.listeners;
    // A listener added by a callback waits for the next change. If a callback switches language
    // itself, the nested call tells everyone first, then this loop goes on with the rest, who see
    // the newer table.
    for (const Listener& l : snapshot) {
        const bool present = std::any_of(gState.listeners.begin(), gState.listeners.end(),
                                         [&](const Listener& x) { return x.id == l.id; });
        if (!present) continue;
        if (l.hasOwner && !l.owner) continue;
        if (l.fn) l.fn();
    }
    // Runs after the loop, so it also drops listeners whose owner was destroyed by a callback.
    std::erase_if(gState.listeners, [](const Listener& l) { return l.hasOwner && !l.owner; });
    return true;
}

}  // namespace

const std::vector<LanguageInfo>& Localization::Languages() {
    static const std::vector<LanguageInfo> kLanguages = {
        {"English", "en"}, {"French", "fr"}, {"Italian", "it"}, {"German", "de"}, {"Spanish", "es"},
    };
    return kLanguages;
}

bool Localization::SetLanguage(std::string_view name) {
    const auto& langs = Languages();
    for (size_t i = 0; i < langs.size(); ++i)
        if (name == langs[i].name) return Switch(i);
    Log::Warning("Localization: unknown language \"" + std::string(name) + "\"; staying with " +
                 CurrentLanguage());
    return false;
}

bool Localization::SetLanguageByCode(std::string_view code) {
    const auto& langs = Languages();
    for (size_t i = 0; i < langs.size(); ++i)
        if (code == langs[i].code) return Switch(i);
    Log::Warning("Localization: unknown language code \"" + std::string(code) + "\"; staying with " +
                 CurrentLanguage());
    return false;
}

const std::string& Localization::CurrentLanguage() {
    // Built once and kept, so the returned reference stays valid; it does not follow later changes
    // of language.
    static std::vector<std::string> names;
    if (names.empty())
        for (const LanguageInfo& l : Languages())
            names.emplace_back(l.name);
    return names[gState.language];
}

const std::string& Localization::CurrentLanguageCode() {
    static std::vector<std::string> codes;
    if (codes.empty())
        for (const LanguageInfo& l : Languages())
            codes.emplace_back(l.code);
    return codes[gState.language];
}

std::string Localization::Get(std::string_view term) {
    std::string text;
    if (TryGet(term, text)) return text;
    return std::string(term);
}

bool Localization::TryGet(std::string_view term, std::string& out) {
    EnsureLoaded();
    auto it = gState.terms.find(term);
    if (it == gState.terms.end()) return false;
    out = it->second;
    return true;
}

size_t Localization::TermCount() {
    EnsureLoaded();
    return gState.terms.size();
}

int Localization::AddListener(std::function<void()> fn) {
    const int id = gState.nextId++;
    gState.listeners.push_back({id, Ref<Object>(), false, std::move(fn)});
    return id;
}

int Localization::AddListener(Object* owner, std::function<void()> fn) {
    const int id = gState.nextId++;
    // A null owner gives a listener without one, as in the other overload.
    gState.listeners.push_back({id, Ref<Object>(owner), owner != nullptr, std::move(fn)});
    return id;
}

void Localization::RemoveListener(int id) {
    std::erase_if(gState.listeners, [id](const Listener& l) { return l.id == id; });
}

// Listeners are not called here, so code that already shows texts has to fetch them again.
void Localization::Reload() {
    LoadTable();
}

// nextId keeps counting, so an id handed out before a Reset cannot remove a listener added after
// it.
void Localization::Reset() {
    gState.language = 0;
    gState.loaded = false;
    gState.terms.clear();
    gState.listeners.clear();
}

}  // namespace engine
