#pragma once
// CatalogueList: the shape every catalogue list shares. A catalogue is a JSON array of record
// objects shipped as a text resource ("Databases/Aircraft"); each list class has one process-wide
// instance, built by the first CreateFromResource call and kept for the whole process. Callers
// keep the returned pointer: the replaceable lists (purchasables, aircraft, missions, tips, social
// posts) take a newer text through CreateFromJson, which swaps the records inside that same
// instance, so every holder sees the new records at once.
//
// A replacement is all or nothing: the text is read into a temporary array and checked in full
// before it is swapped in. An empty text, JSON null, an empty array, a text without a single
// record, malformed JSON or a value of the wrong kind leaves the instance and its records exactly
// as they were and returns null with a logged warning (no records) or error (bad text). Record
// pointers handed out before a replacement stay valid: the replaced array is kept alive by the
// instance (replacements are rare: a cached and a downloaded copy per run).
//
// Records are read one key at a time with the key conventions of JsonExtensions: an absent key
// keeps the field's default; an int, unsigned or text field given another kind of value, or a
// float field given a real beyond the float range, fails the whole text. Unknown keys are ignored.
//
// List is the concrete list (CRTP) and provides
//   static constexpr std::string_view CATALOGUE_NAME;  // for log lines ("aircraft")
//   static bool ReadItems(const engine::Json& array, std::vector<Record>& out, std::string& error);
// which reads a non-empty array into out (false and an error text on a bad record).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/json/Json.hpp"
#include "framework/json/JsonExtensions.hpp"

// Outcome of reading a catalogue text.
enum class CatalogueParse {
    OK = 0,     // at least one record read, no error
    EMPTY = 1,  // well-formed but holds no record (empty text, null, empty array, all disabled)
    ERROR = 2,  // malformed JSON, not an array, or a value of the wrong kind
};

// Reads the fields of one record object and remembers the first key whose value had a kind the
// field cannot take.
class CatalogueRecordReader {
public:
    explicit CatalogueRecordReader(const engine::Json& object) : mObject(object) {}

    template <typename T>
    void operator()(std::string_view key, T& target) {
        if (!JsonExtensions::Read(mObject, key, target) && mOk) {
            mOk = false;
            mBadKey = std::string(key);
        }
    }
    // The five language texts of base: base + englishSuffix for English, then base + "f" French,
    // "i" Italian, "g" German and "s" Spanish.
    void ReadLanguages(std::string_view base, std::string_view englishSuffix, std::string& english,
                       std::string& french, std::string& italian, std::string& german, std::string& spanish);
    // The text of key split at commas into 32-bit integers (a piece that is not a number gives 0);
    // an empty or absent text leaves target empty.
    void ReadIntList(std::string_view key, std::vector<int32_t>& target);

    const engine::Json& Object() const { return mObject; }
    bool Ok() const { return mOk; }
    // "element 3: key \"gold\" holds a text" style description of the first failure.
    std::string Error(size_t elementIndex) const;

private:
    const engine::Json& mObject;  // the record object being read
    bool mOk = true;              // false once a key had the wrong kind
    std::string mBadKey;          // the first such key
};

namespace catalogue_detail {

// Parses text as a catalogue document: OK with the array in parsed.value when it is a non-empty
// array; EMPTY for blank text, null and an empty array; ERROR (with error set) otherwise.
CatalogueParse ParseArray(std::string_view text, engine::JsonParseResult& parsed, std::string& error);
// Splits a comma-separated text into 32-bit integers; empty text gives an empty list.
std::vector<int32_t> ParseIntList(std::string_view text);
// "element 3 is a text, not an object" style description.
std::string NotAnObject(size_t index, const engine::Json& value);

// Reads one record from the array element at index (an object); false with error set otherwise.
template <typename Record>
bool ReadRecord(const engine::Json& element, size_t index, Record& record, std::string& error) {
    if (!element.IsObject()) {
        error = NotAnObject(index, element);
        return false;
    }
    CatalogueRecordReader reader(element);
    record.Read(reader);
    if (!reader.Ok()) {
        error = reader.Error(index);
        return false;
    }
    return true;
}

// One record per array element, in array order.
template <typename Record>
bool ReadEveryItem(const engine::Json& array, std::vector<Record>& out, std::string& error) {
    out.reserve(array.Size());
    size_t index = 0;
    for (const engine::Json& element : array.Elements()) {
        Record record;
        if (!ReadRecord(element, index++, record, error)) return false;
        out.push_back(std::move(record));
    }
    return true;
}

// One record per enabled element, in array order. The "enabled" flag is carried: an element
// without the key (or with a value that is no flag) takes the flag of the element before it,
// starting from disabled. Disabled elements are not read further.
template <typename Record>
bool ReadEnabledItems(const engine::Json& array, std::vector<Record>& out, std::string& error) {
    out.reserve(array.Size());
    bool enabled = false;
    size_t index = 0;
    for (const engine::Json& element : array.Elements()) {
        if (!element.IsObject()) {
            error = NotAnObject(index, element);
            return false;
        }
        JsonExtensions::Read(element, enabled, "enabled");
        if (enabled) {
            Record record;
            if (!ReadRecord(element, index, record, error)) return false;
            out.push_back(std::move(record));
        }
        ++index;
    }
    return true;
}

}  // namespace catalogue_detail

template <typename List, typename Record>
class CatalogueList {
public:
    using RecordType = Record;

    CatalogueList(const CatalogueList&) = delete;
    CatalogueList& operator=(const CatalogueList&) = delete;

    // The single instance, built from the text resource on the first call; null (and a logged
    // error) when that first load fails, so a later call tries again. Once loaded, asking for
    // another resource name logs a warning and returns the loaded instance.
    static List* CreateFromResource(std::string_view resourceName);
    // The single instance, or null before any load.
    static List* Instance() { return _instance.get(); }
    // The resource name of the first successful built-in load (empty before).
    static const std::string& ResourceName() { return mResourceName; }
    // Drops the instance and the remembered resource name (tests start every case from nothing).
    static void Reset() {
        _instance.reset();
        mResourceName.clear();
    }

    // Reads a catalogue text into out without touching the instance (out is left empty unless
    // the result is OK); error receives the reason when not OK (may be null).
    static CatalogueParse Parse(std::string_view text, std::vector<Record>& out, std::string* error);

    // Number of records.
    int GetNumItems() const { return static_cast<int>(mItems.size()); }
    // The record at a 0-based index in catalogue order; null when the index is out of range.
    const Record* GetItem(int index) const {
        return index >= 0 && static_cast<size_t>(index) < mItems.size() ? &mItems[static_cast<size_t>(index)]
                                                                        : nullptr;
    }
    // Every record in catalogue order.
    const std::vector<Record>& Items() const { return mItems; }

protected:
    CatalogueList() = default;
    ~CatalogueList() = default;

    // Replacement from a newer text (exposed by the replaceable lists): on success the records of
    // the single instance (created when there is none) are swapped and the instance returned; on
    // any failure nothing changes and null is returned.
    static List* CreateFromJson(std::string_view json);
    // True when json would replace the records (a download is checked before it is cached);
    // error receives the reason otherwise (may be null).
    static bool Validate(std::string_view json, std::string* error) {
        std::vector<Record> items;
        std::string reason;
        const CatalogueParse result = Parse(json, items, &reason);
        if (error) *error = reason;
        return result == CatalogueParse::OK;
    }

    std::vector<Record> mItems;  // the records in catalogue order

private:
    void Install(std::vector<Record> items) {
        if (!mItems.empty()) mRetired.push_back(std::move(mItems));  // keeps old record addresses
        mItems = std::move(items);
    }

    std::vector<std::vector<Record>> mRetired;  // replaced arrays, alive for holders of old records

    static inline std::unique_ptr<List> _instance;  // the single instance, or null
    static inline std::string mResourceName;        // name of the first successful built-in load
};

template <typename List, typename Record>
CatalogueParse CatalogueList<List, Record>::Parse(std::string_view text, std::vector<Record>& out,
                                                  std::string* error) {
    out.clear();
    std::string reason;
    engine::JsonParseResult parsed;
    CatalogueParse result = catalogue_detail::ParseArray(text, parsed, reason);
    if (result == CatalogueParse::OK) {
        std::vector<Record> items;
        if (!List::ReadItems(parsed.value, items, reason)) {
            result = CatalogueParse::ERROR;
        } else if (items.empty()) {
            reason = "no record";
            result = CatalogueParse::EMPTY;
        } else {
            out = std::move(items);
        }
    }
    if (error) *error = std::move(reason);
    return result;
}

template <typename List, typename Record>
List* CatalogueList<List, Record>::CreateFromResource(std::string_view resourceName) {
    if (!_instance) {
        const std::string name(resourceName);
        engine::Log::Info("Loading " + std::string(List::CATALOGUE_NAME) +
                          " database from resource: " + name + " (decimal separator '.')");
        const std::optional<std::string> text = engine::Resources::LoadText(name);
        if (!text) {
            engine::Log::Error("Database resource not found: " + name);
            return nullptr;
        }
        std::vector<Record> items;
        std::string error;
        switch (Parse(*text, items, &error)) {
            case CatalogueParse::OK:
                break;
            case CatalogueParse::EMPTY:
                engine::Log::Error("Database resource " + name + " holds no record");
                return nullptr;
            case CatalogueParse::ERROR:
                engine::Log::Error("Database resource " + name + " is damaged: " + error);
                return nullptr;
        }
        _instance.reset(new List());
        _instance->Install(std::move(items));
        mResourceName = name;
    }
    if (mResourceName != resourceName) {
        engine::Log::Warning("Trying to load database of resource name: " + std::string(resourceName) +
                             ", but already loaded: " + mResourceName);
    }
    return _instance.get();
}

template <typename List, typename Record>
List* CatalogueList<List, Record>::CreateFromJson(std::string_view json) {
    std::vector<Record> items;
    std::string error;
    switch (Parse(json, items, &error)) {
        case CatalogueParse::OK:
            break;
        case CatalogueParse::EMPTY:
            engine::Log::Warning("New " + std::string(List::CATALOGUE_NAME) +
                                 " database holds no record; the loaded records stay");
            return nullptr;
        case CatalogueParse::ERROR:
            engine::Log::Error("New " + std::string(List::CATALOGUE_NAME) + " database is damaged (" + error +
                               "); the loaded records stay");
            return nullptr;
    }
    if (!_instance) _instance.reset(new List());
    _instance->Install(std::move(items));
    return _instance.get();
}
