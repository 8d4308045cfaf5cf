#include "engine/json/Json.hpp"

#include <cmath>
#include <limits>
#include <utility>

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
    try {
        result.value.mValue = Document::parse(text.begin(), text.end());
        result.ok = true;
    } catch (const nlohmann::json::parse_error& e) {
        result.error = e.what();
        // The library counts the bytes it read, so the offending byte is the last one of them.
        result.errorOffset = e.byte > 0 ? e.byte - 1 : 0;
        result.error += " (byte offset " + std::to_string(result.errorOffset) + ")";
    } catch (const std::exception& e) {
        // Anything else the library may raise (for example running out of memory on a huge text).
        result.error = e.what();
    }
    if (!result.ok) result.value = Json();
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
