#pragma once
// Localization: term-to-text tables, one per language, read from
// content/localization/<Language>.json ({"Term/Key": "text", ...}) below the content root.
// The current language starts as English and its table is read on first use. Get(term) gives the
// text of the term in the current language, or the term itself when the table has no such term
// (so a missing translation shows its key, and plain texts passed as terms show unchanged).
// Listeners hear every change of language, after the new table is in place.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"

namespace engine {

class Object;

// The languages the game ships, by name (the table's file name) and code.
struct LanguageInfo {
    const char* name;  // "English", also the table's file name
    const char* code;  // two-letter code, "en"
};

class Localization {
public:
    // English (en), French (fr), Italian (it), German (de), Spanish (es), in that order.
    static const std::vector<LanguageInfo>& Languages();

    // Switches language by name or code (names and codes match exactly). The table is read
    // before listeners are told. False (logged, nothing changed) for a language not in the list;
    // setting the current language again reads nothing and tells no one. A missing or malformed
    // table is logged and the language still changes, with an empty table.
    static bool SetLanguage(std::string_view name);
    static bool SetLanguageByCode(std::string_view code);
    static const std::string& CurrentLanguage();
    static const std::string& CurrentLanguageCode();

    // The text of the term, or the term itself when it is missing.
    static std::string Get(std::string_view term);
    // True and the text in out when the term is in the current table; false (out untouched)
    // otherwise.
    static bool TryGet(std::string_view term, std::string& out);
    // Number of terms in the current table.
    static size_t TermCount();

    // Listeners called after each change of language, in the order added. One with an owner is
    // skipped and dropped once its owner is destroyed. Returns an id for RemoveListener.
    static int AddListener(std::function<void()> fn);
    static int AddListener(Object* owner, std::function<void()> fn);
    static void RemoveListener(int id);

    // Reads the current language's table again (after the content root changed, for instance).
    static void Reload();
    // Back to English with no table read yet and no listeners (tests).
    static void Reset();
};

}  // namespace engine
