#include "engine/json/Json.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Log.hpp"

namespace engine {
namespace {

const Json::Document::array_t& EmptyArray() {
    static const Json::Document::array_t empty;
    return empty;
}

const Json::Document::object_t& EmptyObject() {
    static const Json::Document::object_t empty;
    return empty;
}

bool WholeEqual(const Json::Document& a, const Json::Document& b) {
    // Signed and unsigned storage of the same integer are the same whole number.
    const bool aUnsigned = a.is_number_unsigned();
    const bool bUnsigned = b.is_number_unsigned();
    if (aUnsigned == bUnsigned) {
        return aUnsigned ? a.get<uint64_t>() == b.get<uint64_t>() : a.get<int64_t>() == b.get<int64_t>();
    }
    const Json::Document& u = aUnsigned ? a : b;
    const Json::Document& s = aUnsigned ? b : a;
    const int64_t sv = s.get<int64_t>();
    return sv >= 0 && static_cast<uint64_t>(sv) == u.get<uint64_t>();
}

bool DeepEqual(const Json::Document& a, const Json::Document& b) {
    const JsonKind ka = Json::View(a).Kind();
    if (ka != Json::View(b).Kind()) return false;
    switch (ka) {
        case JsonKind::Null:
            return true;
        case JsonKind::Bool:
            return a.get<bool>() == b.get<bool>();
        case JsonKind::Whole:
            return WholeEqual(a, b);
        case JsonKind::Real:
            return a.get<double>() == b.get<double>();
        case JsonKind::String:
            return *a.get_ptr<const std::string*>() == *b.get_ptr<const std::string*>();
        case JsonKind::Array: {
            const auto& ea = *a.get_ptr<const Json::Document::array_t*>();
            const auto& eb = *b.get_ptr<const Json::Document::array_t*>();
            if (ea.size() != eb.size()) return false;
            for (size_t i = 0; i < ea.size(); ++i) {
                if (!DeepEqual(ea[i], eb[i])) return false;
            }
            return true;
        }
        case JsonKind::Object: {
            const auto& ma = *a.get_ptr<const Json::Document::object_t*>();
            const auto& mb = *b.get_ptr<const Json::Document::object_t*>();
            if (ma.size() != mb.size()) return false;
            for (auto ia = ma.begin(), ib = mb.begin(); ia != ma.end(); ++ia, ++ib) {
                if (ia->first != ib->first || !DeepEqual(ia->second, ib->second)) return false;
            }
            return true;
        }
    }
    return false;
}

// A pointer into the text that leaves, at each step, how far the reader has read: the parser
// hands its events no position, and errors of our own must say where they are.
class ReadIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    ReadIterator(const char* at, const char** read) : mAt(at), mRead(read) {}
    const char& operator*() const { return *mAt; }
    ReadIterator& operator++() {
        *mRead = ++mAt;
        return *this;
    }
    bool operator==(const ReadIterator& other) const { return mAt == other.mAt; }

private:
    const char* mAt;     // the next byte to read
    const char** mRead;  // where the reader's progress is left
};

// Line and column (both from 1) of a byte offset in a text.
std::string Where(std::string_view text, size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
    const size_t lastBreak = before.rfind('\n');
    const size_t column = lastBreak == std::string_view::npos ? offset + 1 : offset - lastBreak;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Builds the document from the parser's events. Members are appended to the object's ordered
// storage (the library's own builder looks every key up first, which makes a large object cost
// the square of its size); duplicate keys are found through a hash of the keys seen so far in
// each open object, and a text nested deeper than Json::MAX_DEPTH is refused.
class DocumentBuilder {
public:
    using Document = Json::Document;

    explicit DocumentBuilder(std::string_view text) : mText(text), mRead(text.data()) {}

    std::string_view mText;   // the whole text
    Document mRoot;           // the value built so far
    const char* mRead;        // the reader's progress in the text
    bool mFailed = false;     // the text was refused
    std::string mError;       // what was wrong, with line, column and offset
    size_t mErrorOffset = 0;  // 0-based byte offset of the error

    void Fail(size_t offset, const std::string& what) {
        mFailed = true;
        mErrorOffset = offset;
        mError = "parse error at " + Where(mText, offset) + ": " + what + " (byte offset " +
                 std::to_string(offset) + ")";
    }

    bool null() { return Put(Document(nullptr)); }
    bool boolean(bool v) { return Put(Document(v)); }
    bool number_integer(Document::number_integer_t v) { return Put(Document(v)); }
    bool number_unsigned(Document::number_unsigned_t v) { return Put(Document(v)); }
    bool number_float(Document::number_float_t v, const std::string&) { return Put(Document(v)); }
    bool string(std::string& v) { return Put(Document(std::move(v))); }
    bool binary(Document::binary_t&) { return true; }  // never in a JSON text
    bool start_object(size_t) { return Open(Document::object()); }
    bool start_array(size_t) { return Open(Document::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(std::string& k) {
        Frame& f = mOpen.back();
        auto& members = *f.node->get_ptr<Document::object_t*>();
        const size_t hash = std::hash<std::string_view>{}(k);
        auto [first, last] = f.keys.equal_range(hash);
        for (auto it = first; it != last; ++it) {
            if ((members.begin() + static_cast<std::ptrdiff_t>(it->second))->first == k) {
                Fail(KeyStart(), "duplicate key \"" + k + "\"");
                return false;
            }
        }
        f.keys.emplace(hash, members.size());
        members.emplace_back(std::move(k), nullptr);
        mPending = &members.back().second;
        return true;
    }

    bool parse_error(size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        if (const auto* pe = dynamic_cast<const nlohmann::detail::parse_error*>(&e)) {
            // The library counts the bytes it read, so the offending byte is the last one of them.
            mFailed = true;
            mErrorOffset = pe->byte > 0 ? pe->byte - 1 : 0;
            mError = std::string(e.what()) + " (byte offset " + std::to_string(mErrorOffset) + ")";
        } else {
            // A number out of range: reported where it starts.
            const size_t start = position >= token.size() ? position - token.size() : 0;
            std::string what = e.what();
            if (const size_t cut = what.find("] "); cut != std::string::npos) what.erase(0, cut + 2);
            Fail(start, what);
        }
        return false;
    }

private:
    struct Frame {
        Document* node;                                // the open object or array
        std::unordered_multimap<size_t, size_t> keys;  // objects: key hash to member index
    };

    size_t Offset() const { return static_cast<size_t>(mRead - mText.data()); }

    // Offset of the opening quote of the key just read (the reader stands past its closing quote).
    size_t KeyStart() const {
        size_t i = Offset() >= 2 ? Offset() - 2 : 0;
        while (i > 0) {
            if (mText[i] == '"') {
                size_t slashes = 0;
                while (slashes < i && mText[i - 1 - slashes] == '\\')
                    ++slashes;
                if (slashes % 2 == 0) break;
            }
            --i;
        }
        return i;
    }

    // Stores a value where the document expects the next one; returns where it went.
    Document* Place(Document value) {
        if (mOpen.empty()) {
            mRoot = std::move(value);
            return &mRoot;
        }
        Document* parent = mOpen.back().node;
        if (auto* a = parent->get_ptr<Document::array_t*>()) {
            a->push_back(std::move(value));
            return &a->back();
        }
        *mPending = std::move(value);
        return mPending;
    }

    bool Put(Document value) {
        Place(std::move(value));
        return true;
    }

    bool Open(Document container) {
        if (mOpen.size() >= Json::MAX_DEPTH) {
            Fail(Offset() > 0 ? Offset() - 1 : 0,
                 "nested deeper than " + std::to_string(Json::MAX_DEPTH) + " levels");
            return false;
        }
        mOpen.push_back(Frame{Place(std::move(container)), {}});
        return true;
    }

    bool Close() {
        mOpen.pop_back();
        return true;
    }

    std::vector<Frame> mOpen;      // open objects and arrays, innermost last
    Document* mPending = nullptr;  // the value slot of the member whose key was read last
};

// Depth of a value: 0 for a scalar, 1 for a flat object or array. Walks without recursion.
size_t DepthOf(const Json::Document& root) {
    std::vector<std::pair<const Json::Document*, size_t>> todo{{&root, 0}};
    size_t deepest = 0;
    while (!todo.empty()) {
        auto [node, depth] = todo.back();
        todo.pop_back();
        if (!node->is_structured()) continue;
        deepest = std::max(deepest, depth + 1);
        if (node->is_array()) {
            for (const auto& e : *node->get_ptr<const Json::Document::array_t*>())
                todo.emplace_back(&e, depth + 1);
        } else {
            for (const auto& [k, v] : *node->get_ptr<const Json::Document::object_t*>())
                todo.emplace_back(&v, depth + 1);
        }
    }
    return deepest;
}

}  // namespace

const char* JsonKindName(JsonKind kind) {
    switch (kind) {
        case JsonKind::Null:
            return "null";
        case JsonKind::Bool:
            return "bool";
        case JsonKind::Whole:
            return "whole";
        case JsonKind::Real:
            return "real";
        case JsonKind::String:
            return "string";
        case JsonKind::Array:
            return "array";
        case JsonKind::Object:
            return "object";
    }
    return "unknown";
}

Json Json::Object() {
    return Json(Document::object());
}
Json Json::Array() {
    return Json(Document::array());
}

JsonParseResult Json::Parse(std::string_view text) {
    JsonParseResult result;
    DocumentBuilder builder(text);
    const size_t nul = text.find('\0');
    try {
        if (nul != std::string_view::npos) {
            // The library would take a NUL byte for the end of the text and drop the rest.
            builder.Fail(nul, "a NUL byte is not allowed in a JSON text");
        } else {
            Document::sax_parse(ReadIterator(text.data(), &builder.mRead),
                                ReadIterator(text.data() + text.size(), &builder.mRead), &builder);
        }
    } catch (const std::exception& e) {
        // Anything else the library may raise (for example running out of memory on a huge text).
        builder.mError = e.what();
        builder.mFailed = true;
    }
    if (builder.mFailed) {
        result.error = std::move(builder.mError);
        result.errorOffset = builder.mErrorOffset;
    } else {
        result.value.mValue = std::move(builder.mRoot);
        result.ok = true;
    }
    return result;
}

JsonKind Json::Kind() const {
    switch (mValue.type()) {
        case nlohmann::json::value_t::boolean:
            return JsonKind::Bool;
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return JsonKind::Whole;
        case nlohmann::json::value_t::number_float:
            return JsonKind::Real;
        case nlohmann::json::value_t::string:
            return JsonKind::String;
        case nlohmann::json::value_t::array:
            return JsonKind::Array;
        case nlohmann::json::value_t::object:
            return JsonKind::Object;
        default:
            return JsonKind::Null;  // null, and the library's "discarded" marker
    }
}

bool Json::GetBool(bool& out) const {
    if (const bool* p = mValue.get_ptr<const bool*>()) {
        out = *p;
        return true;
    }
    return false;
}

bool Json::GetWhole(int64_t& out) const {
    // The library hands out its integer slot for unsigned values too, so test the stored type.
    if (mValue.is_number_unsigned()) {
        const uint64_t u = mValue.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        out = static_cast<int64_t>(u);
        return true;
    }
    if (mValue.is_number_integer()) {
        out = mValue.get<int64_t>();
        return true;
    }
    return false;
}

bool Json::GetUnsigned(uint64_t& out) const {
    if (mValue.is_number_unsigned()) {
        out = mValue.get<uint64_t>();
        return true;
    }
    if (mValue.is_number_integer()) {
        const int64_t s = mValue.get<int64_t>();
        if (s < 0) return false;
        out = static_cast<uint64_t>(s);
        return true;
    }
    return false;
}

bool Json::GetReal(double& out) const {
    if (const auto* p = mValue.get_ptr<const Document::number_float_t*>()) {
        out = *p;
        return true;
    }
    return false;
}

bool Json::GetFloat(float& out) const {
    double d = 0;
    int64_t w = 0;
    uint64_t u = 0;
    if (GetReal(d)) {
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
            return false;
        out = static_cast<float>(d);
        return true;
    }
    if (GetWhole(w)) {
        out = static_cast<float>(w);
        return true;
    }
    if (GetUnsigned(u)) {
        out = static_cast<float>(u);
        return true;
    }
    return false;
}

bool Json::GetString(std::string& out) const {
    if (const std::string* p = StringPtr()) {
        out = *p;
        return true;
    }
    return false;
}

bool Json::Contains(std::string_view key) const {
    return Find(key) != nullptr;
}

const Json* Json::Find(std::string_view key) const {
    const auto* members = mValue.get_ptr<const Document::object_t*>();
    if (!members) return nullptr;
    // The ordered object is a flat list; a linear scan without building a key string.
    for (const auto& [k, v] : *members) {
        if (k == key) return &View(v);
    }
    return nullptr;
}

Json* Json::Find(std::string_view key) {
    return const_cast<Json*>(static_cast<const Json*>(this)->Find(key));
}

Json& Json::Set(std::string_view key, Json value) {
    if (mValue.is_null()) mValue = Document::object();
    if (!mValue.is_object()) {
        Log::Warning("Json::Set(\"" + std::string(key) + "\") on a " + JsonKindName(Kind()) +
                     " value ignored");
        static Json sink;
        sink = Json();
        return sink;
    }
    if (Json* existing = Find(key)) {
        existing->mValue = std::move(value.mValue);
        return *existing;
    }
    auto& members = *mValue.get_ptr<Document::object_t*>();
    members.emplace_back(std::string(key), std::move(value.mValue));
    return View(members.back().second);
}

size_t Json::Size() const {
    if (const auto* a = mValue.get_ptr<const Document::array_t*>()) return a->size();
    if (const auto* o = mValue.get_ptr<const Document::object_t*>()) return o->size();
    return 0;
}

const Json& Json::At(size_t index) const {
    static const Json null;
    const auto* a = mValue.get_ptr<const Document::array_t*>();
    if (!a || index >= a->size()) return null;
    return View((*a)[index]);
}

Json& Json::PushBack(Json value) {
    if (mValue.is_null()) mValue = Document::array();
    auto* a = mValue.get_ptr<Document::array_t*>();
    if (!a) {
        Log::Warning(std::string("Json::PushBack on a ") + JsonKindName(Kind()) + " value ignored");
        static Json sink;
        sink = Json();
        return sink;
    }
    a->push_back(std::move(value.mValue));
    return View(a->back());
}

std::string Json::Dump(int indent) const {
    // The library writes nested values by recursion; a value built deeper than the reader accepts
    // would overflow the stack.
    if (const size_t depth = DepthOf(mValue); depth > MAX_DEPTH) {
        Log::Error("Json::Dump: the value nests " + std::to_string(depth) + " levels, deeper than " +
                   std::to_string(MAX_DEPTH) + "; null written");
        return "null";
    }
    try {
        return mValue.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception& e) {
        Log::Error(std::string("Json::Dump failed: ") + e.what());
        return "null";
    }
}

bool operator==(const Json& a, const Json& b) {
    return DeepEqual(a.mValue, b.mValue);
}

Json::ElementRange Json::Elements() const {
    const auto* a = mValue.get_ptr<const Document::array_t*>();
    const auto& elements = a ? *a : EmptyArray();
    return ElementRange(ElementIterator(elements.begin()), ElementIterator(elements.end()));
}

Json::MemberRange Json::Members() const {
    const auto* o = mValue.get_ptr<const Document::object_t*>();
    const auto& members = o ? *o : EmptyObject();
    return MemberRange(MemberIterator(members.begin()), MemberIterator(members.end()));
}

}  // namespace engine
