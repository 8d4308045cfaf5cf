/*
 * Holds the part of catalogue reading that does not depend on the record type: judging a text as a
 * whole, reading language texts and integer lists, and wording errors. CatalogueList::Parse calls
 * ParseArray first and passes the array to the list's ReadItems only on OK. Each record is then
 * read through a CatalogueRecordReader, whose Error is asked for once Ok is false.
 */
#include "game/catalogue/CatalogueList.hpp"

#include <charconv>
#include <limits>

namespace {

bool IsBlank(std::string_view text) {
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    }
    return true;
}

std::string_view Trim(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

// A 32-bit integer written in decimal with an optional sign and surrounding spaces; 0 otherwise.
int32_t ParseInt32OrZero(std::string_view piece) {
    piece = Trim(piece);
    // std::from_chars takes a minus sign but no plus, so "+7" would give 0 without this.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    // 64 bits let 3000000000 parse and then fail the range test below instead of being cut to a
    // wrong number.
    int64_t value = 0;
    const char* end = piece.data() + piece.size();
    const auto [ptr, ec] = std::from_chars(piece.data(), end, value);
    // The end check refuses leftovers: "12a" gives 0, not 12.
    if (piece.empty() || ec != std::errc() || ptr != end) return 0;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(value);
}

}  // namespace

void CatalogueRecordReader::ReadLanguages(std::string_view base, std::string_view englishSuffix,
                                          std::string& english, std::string& french, std::string& italian,
                                          std::string& german, std::string& spanish) {
    std::string key(base);
    const size_t baseLength = key.size();
    const auto read = [&](std::string_view suffix, std::string& target) {
        // Cuts off the previous suffix: "namef" goes back to "name" before "i" is added.
        key.resize(baseLength);
        key += suffix;
        (*this)(key, target);
    };
    read(englishSuffix, english);
    read("f", french);
    read("i", italian);
    read("g", german);
    read("s", spanish);
}

void CatalogueRecordReader::ReadIntList(std::string_view key, std::vector<int32_t>& target) {
    std::string text;
    (*this)(key, text);
    // An empty text leaves target untouched, so values already in it stay.
    if (!text.empty()) target = catalogue_detail::ParseIntList(text);
}

std::string CatalogueRecordReader::Error(size_t elementIndex) const {
    // The reader keeps just the name of the bad key, so its value is looked up again to name the
    // kind.
    const engine::Json* value = mObject.Find(mBadKey);
    const char* kind = value ? engine::JsonKindName(value->Kind()) : "nothing";
    return "element " + std::to_string(elementIndex) + ": key \"" + mBadKey + "\" holds a value of kind " +
           kind + " that the field cannot take";
}

namespace catalogue_detail {

CatalogueParse ParseArray(std::string_view text, engine::JsonParseResult& parsed, std::string& error) {
    // Tested before parsing so that blank text counts as EMPTY, which CreateFromJson logs as a
    // warning, and not as malformed JSON.
    if (IsBlank(text)) {
        error = "empty text";
        return CatalogueParse::EMPTY;
    }
    // The result goes into the caller's object because ReadItems walks the array after this
    // function returns.
    parsed = engine::Json::Parse(text);
    if (!parsed.ok) {
        error = "malformed JSON: " + parsed.error;
        return CatalogueParse::ERROR;
    }
    if (parsed.value.IsNull()) {
        error = "null document";
        return CatalogueParse::EMPTY;
    }
    if (!parsed.value.IsArray()) {
        error = std::string("the document is a value of kind ") + engine::JsonKindName(parsed.value.Kind()) +
                ", not an array of records";
        return CatalogueParse::ERROR;
    }
    if (parsed.value.Empty()) {
        error = "empty array";
        return CatalogueParse::EMPTY;
    }
    return CatalogueParse::OK;
}

std::vector<int32_t> ParseIntList(std::string_view text) {
    std::vector<int32_t> values;
    if (text.empty()) return values;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        // Each piece gives one value, even an empty one, so positions are kept: "4,,x,9" becomes
        // 4, 0, 0, 9, and "5," becomes 5, 0.
        values.push_back(ParseInt32OrZero(
            text.substr(start, comma == std::string_view::npos ? text.npos : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return values;
}

std::string NotAnObject(size_t index, const engine::Json& value) {
    return "element " + std::to_string(index) + " is a value of kind " + engine::JsonKindName(value.Kind()) +
           ", not a record object";
}

}  // namespace catalogue_detail
