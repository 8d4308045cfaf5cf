#pragma once
// A JSON value (object, array, text, whole number, real, boolean or null) over an ordered document:
// object members keep the order in which they were parsed or added. Parsing never throws; a bad
// text gives a result with an error message that names the line, column and byte offset.
//
// Access is by reference: Find, At and the ranges below hand out views into the document, never
// copies, so walking a scene of thousands of objects costs no allocation. Those references stay
// valid until the value that owns them is changed or destroyed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace engine {

// The kind of a value as the game's data conventions see it.
enum class JsonKind {
    Null = 0,    // null, and what a default-constructed value holds
    Bool = 1,    // true or false
    Whole = 2,   // an integer as written without fraction or exponent (signed or unsigned 64-bit)
    Real = 3,    // a number written with a fraction or exponent (double precision)
    String = 4,  // UTF-8 text
    Array = 5,   // ordered list of values
    Object = 6,  // text keys to values, in insertion order
};

// Name of a kind for messages ("null", "bool", "whole", ...).
const char* JsonKindName(JsonKind kind);

class Json;
struct JsonParseResult;

// One member of an object as seen while iterating it.
struct JsonMember {
    const std::string& key;  // the member's key
    const Json& value;       // the member's value
};

class Json {
public:
    using Document = nlohmann::ordered_json;

    Json() = default;  // null
    Json(std::nullptr_t) {}
    // Booleans, every integer type (kept signed or unsigned as given) and floating types (stored as reals).
    template <typename T>
    requires std::is_arithmetic_v<T> Json(T value) {
        if constexpr (std::is_same_v<T, bool>) {
            mValue = value;
        } else if constexpr (std::is_floating_point_v<T>) {
            mValue = static_cast<double>(value);
        } else if constexpr (std::is_signed_v<T>) {
            mValue = static_cast<int64_t>(value);
        } else {
            mValue = static_cast<uint64_t>(value);
        }
    }
    Json(const char* text) : mValue(text ? text : "") {}
    Json(std::string_view text) : mValue(std::string(text)) {}
    Json(const std::string& text) : mValue(text) {}
    Json(std::string&& text) : mValue(std::move(text)) {}
    // Takes over a document built elsewhere in the engine.
    explicit Json(Document document) : mValue(std::move(document)) {}

    static Json Object();
    static Json Array();

    // Deepest nesting of objects and arrays that Parse accepts and Dump writes (a flat array is
    // 1 deep). Deeper texts are refused rather than risking the stack in code that walks values.
    static constexpr size_t MAX_DEPTH = 512;

    // Parses one JSON text in time linear in its length. Never throws; on failure ok is false,
    // value is null and error says where the text went wrong (line, column and byte offset). Besides
    // syntax errors it refuses a NUL byte anywhere, a number out of the double range, a key used
    // twice in one object and nesting deeper than MAX_DEPTH.
    static JsonParseResult Parse(std::string_view text);

    JsonKind Kind() const;
    bool IsNull() const { return mValue.is_null(); }
    bool IsBool() const { return mValue.is_boolean(); }
    bool IsWhole() const { return mValue.is_number_integer(); }  // signed and unsigned alike
    bool IsReal() const { return mValue.is_number_float(); }
    bool IsNumber() const { return mValue.is_number(); }
    bool IsString() const { return mValue.is_string(); }
    bool IsArray() const { return mValue.is_array(); }
    bool IsObject() const { return mValue.is_object(); }

    // Typed getters: true and the value written to out when this value is of the getter's kind;
    // false with out left as it was otherwise.
    bool GetBool(bool& out) const;
    // Any whole number representable as int64_t (an unsigned above INT64_MAX fails).
    bool GetWhole(int64_t& out) const;
    // Any non-negative whole number.
    bool GetUnsigned(uint64_t& out) const;
    // Only reals: a whole number fails even where it would convert exactly.
    bool GetReal(double& out) const;
    // A real or a whole number as a float; fails on other kinds and on reals outside the float
    // range (never narrowed into infinity).
    bool GetFloat(float& out) const;
    bool GetString(std::string& out) const;
    // The text without a copy; null when this is not a string.
    const std::string* StringPtr() const { return mValue.get_ptr<const std::string*>(); }

    // Objects. Contains and Find are false/null on values that are not objects.
    bool Contains(std::string_view key) const;
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);
    // Sets a member (replacing an existing one in place). A null value becomes an object first;
    // on any other kind the call is logged and ignored. Returns the stored value.
    Json& Set(std::string_view key, Json value);

    // Arrays. Size counts elements of an array or members of an object, 0 for anything else.
    size_t Size() const;
    bool Empty() const { return Size() == 0; }
    // The element at index; a shared null value when this is not an array or index is past the end.
    const Json& At(size_t index) const;
    // Appends an element. A null value becomes an array first; on any other kind the call is
    // logged and ignored. Returns the stored value.
    Json& PushBack(Json value);

    // Text: compact when indent < 0, else pretty with that many spaces per level. Invalid UTF-8
    // in strings is replaced by U+FFFD. A value nested deeper than MAX_DEPTH is logged as an error
    // and written as null.
    std::string Dump(int indent = -1) const;

    // Deep equality that keeps kinds apart: 1 and 1.0 differ, signed and unsigned whole numbers
    // of the same value are equal, objects compare member by member in order.
    friend bool operator==(const Json& a, const Json& b);

    // Underlying document, for engine code that needs the full library.
    const Document& Raw() const { return mValue; }
    Document& Raw() { return mValue; }

    // Iteration over array elements (empty for other kinds).
    class ElementIterator;
    class ElementRange;
    ElementRange Elements() const;
    // Iteration over object members in order (empty for other kinds).
    class MemberIterator;
    class MemberRange;
    MemberRange Members() const;

    // A view of a document node as a Json. Json holds nothing but the node, so the cast is a
    // change of static type only.
    static const Json& View(const Document& node) { return *reinterpret_cast<const Json*>(&node); }
    static Json& View(Document& node) { return *reinterpret_cast<Json*>(&node); }

private:
    Document mValue;  // the node itself; must stay the only field (see View)
};

static_assert(sizeof(Json) == sizeof(Json::Document));
static_assert(std::is_standard_layout_v<Json>);

struct JsonParseResult {
    bool ok = false;         // the whole text was one valid JSON value
    Json value;              // the parsed value; null on failure
    std::string error;       // empty on success, else what went wrong with line, column and offset
    size_t errorOffset = 0;  // 0-based byte offset of the byte where parsing stopped (failure only)
};

class Json::ElementIterator {
public:
    using Base = Document::array_t::const_iterator;
    explicit ElementIterator(Base it) : mIt(it) {}
    const Json& operator*() const { return View(*mIt); }
    ElementIterator& operator++() {
        ++mIt;
        return *this;
    }
    bool operator==(const ElementIterator& other) const { return mIt == other.mIt; }

private:
    Base mIt;  // position in the array's storage
};

class Json::ElementRange {
public:
    ElementRange(ElementIterator b, ElementIterator e) : mBegin(b), mEnd(e) {}
    ElementIterator begin() const { return mBegin; }
    ElementIterator end() const { return mEnd; }

private:
    ElementIterator mBegin;  // first element
    ElementIterator mEnd;    // one past the last element
};

class Json::MemberIterator {
public:
    using Base = Document::object_t::const_iterator;
    explicit MemberIterator(Base it) : mIt(it) {}
    JsonMember operator*() const { return JsonMember{mIt->first, View(mIt->second)}; }
    MemberIterator& operator++() {
        ++mIt;
        return *this;
    }
    bool operator==(const MemberIterator& other) const { return mIt == other.mIt; }

private:
    Base mIt;  // position in the object's ordered storage
};

class Json::MemberRange {
public:
    MemberRange(MemberIterator b, MemberIterator e) : mBegin(b), mEnd(e) {}
    MemberIterator begin() const { return mBegin; }
    MemberIterator end() const { return mEnd; }

private:
    MemberIterator mBegin;  // first member
    MemberIterator mEnd;    // one past the last member
};

}  // namespace engine
