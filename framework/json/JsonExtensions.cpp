#include "framework/json/JsonExtensions.hpp"

#include <cmath>

namespace {

using engine::Json;

// Reals at or beyond this magnitude round to infinity as a float (the midpoint between FLT_MAX
// and the next power of two). Anything below it narrows to a finite float, so FLT_MAX written
// with its shortest digits ("3.4028235e+38", slightly above FLT_MAX as a double) still reads back.
constexpr double kFloatLimit = 0x1.ffffffp127;

// The bits of any whole number: unsigned values as stored, signed ones in two's complement.
bool WholeBits(const Json& value, uint64_t& bits) {
    if (value.GetUnsigned(bits)) return true;
    int64_t s = 0;
    if (!value.GetWhole(s)) return false;
    bits = static_cast<uint64_t>(s);
    return true;
}

// A number as a float: a real within the float range or any whole number; false otherwise.
bool NumberAsFloat(const Json& value, float& out) {
    double real = 0;
    if (value.GetReal(real)) {
        if (!std::isnan(real) && !(std::fabs(real) < kFloatLimit)) return false;
        out = static_cast<float>(real);
        return true;
    }
    int64_t whole = 0;
    if (value.GetWhole(whole)) {
        out = static_cast<float>(whole);
        return true;
    }
    uint64_t big = 0;
    if (value.GetUnsigned(big)) {
        out = static_cast<float>(big);
        return true;
    }
    return false;
}

// Reads count components under key + "." + suffixes[i] into out, all or nothing. An absent first
// key is success with out untouched; after it, a missing or non-numeric component is a failure.
bool ReadComponents(const Json& doc, std::string_view key, const char* suffixes, int count, float* out) {
    std::string name(key);
    name += '.';
    name += ' ';
    float values[4] = {};
    for (int i = 0; i < count; ++i) {
        name.back() = suffixes[i];
        const Json* v = doc.Find(name);
        if (i == 0 && !v) return true;
        if (!v || !NumberAsFloat(*v, values[i])) return false;
    }
    for (int i = 0; i < count; ++i)
        out[i] = values[i];
    return true;
}

// Upper case first, then lower case over it; the target changes only when both succeed.
bool ReadFlattened(const Json& doc, std::string_view key, const char* upper, const char* lower, int count,
                   float* target) {
    float staged[4] = {};
    for (int i = 0; i < count; ++i)
        staged[i] = target[i];
    if (!ReadComponents(doc, key, upper, count, staged)) return false;
    if (!ReadComponents(doc, key, lower, count, staged)) return false;
    for (int i = 0; i < count; ++i)
        target[i] = staged[i];
    return true;
}

void WriteFlattened(engine::JsonWriter& writer, std::string_view key, const char* suffixes,
                    const float* values, int count) {
    std::string name(key);
    name += '.';
    name += ' ';
    for (int i = 0; i < count; ++i) {
        name.back() = suffixes[i];
        writer.WritePropertyName(name);
        writer.WriteValue(values[i]);
    }
}

}  // namespace

const Json* JsonExtensions::FindObject(const Json& doc, std::string_view key) {
    const Json* v = doc.Find(key);
    return v && v->IsObject() ? v : nullptr;
}

bool JsonExtensions::ReadString(const Json& doc, std::string& target, std::string_view key) {
    const Json* v = doc.Find(key);
    if (!v) return true;
    return v->GetString(target);
}

bool JsonExtensions::Read(const Json& doc, std::string_view key, std::string& target) {
    return ReadString(doc, target, key);
}

bool JsonExtensions::ReadInt(const Json& doc, int& target, std::string_view key) {
    const Json* v = doc.Find(key);
    if (!v) return true;
    uint64_t bits = 0;
    if (!WholeBits(*v, bits)) return false;
    target = static_cast<int>(static_cast<uint32_t>(bits));  // modular since C++20
    return true;
}

bool JsonExtensions::Read(const Json& doc, std::string_view key, uint32_t& target) {
    const Json* v = doc.Find(key);
    if (!v) return true;
    uint64_t bits = 0;
    if (!WholeBits(*v, bits)) return false;
    target = static_cast<uint32_t>(bits);
    return true;
}

bool JsonExtensions::ReadLong(const Json& doc, int64_t& target, std::string_view key) {
    const Json* v = doc.Find(key);
    if (!v) return true;
    return v->GetWhole(target);
}

bool JsonExtensions::Read(const Json& doc, std::string_view key, uint64_t& target) {
    const Json* v = doc.Find(key);
    if (!v) return true;
    return WholeBits(*v, target);
}

bool JsonExtensions::Read(const Json& doc, bool& target, std::string_view key) {
    const Json* v = doc.Find(key);
    if (!v) return true;
    if (v->GetBool(target)) return true;
    if (v->IsWhole()) {
        int64_t whole = 0;
        target = v->GetWhole(whole) && whole == 1;  // a whole number above INT64_MAX is not 1
    }
    return true;
}

bool JsonExtensions::ReadFloat(const Json& doc, float& target, std::string_view key) {
    const Json* v = doc.Find(key);
    if (!v) return true;
    if (!v->IsNumber()) return true;  // other kinds leave the field
    return NumberAsFloat(*v, target);
}

bool JsonExtensions::ReadVector3(const Json& doc, Vector3& target, std::string_view key) {
    float xyz[3] = {target.x, target.y, target.z};
    if (!ReadFlattened(doc, key, "XYZ", "xyz", 3, xyz)) return false;
    target = Vector3(xyz[0], xyz[1], xyz[2]);
    return true;
}

bool JsonExtensions::Read(const Json& doc, std::string_view key, Color& target) {
    float rgba[4] = {target.r, target.g, target.b, target.a};
    if (!ReadFlattened(doc, key, "RGBA", "rgba", 4, rgba)) return false;
    target = Color(rgba[0], rgba[1], rgba[2], rgba[3]);
    return true;
}

void JsonExtensions::WriteObjectStart(JsonWriter& writer, std::string_view key) {
    writer.WritePropertyName(key);
    writer.WriteObjectStart();
}

void JsonExtensions::WriteArrayStart(JsonWriter& writer, std::string_view key) {
    writer.WritePropertyName(key);
    writer.WriteArrayStart();
}

void JsonExtensions::Write(JsonWriter& writer, std::string_view key, bool value) {
    writer.WritePropertyName(key);
    writer.WriteValue(value);
}

void JsonExtensions::Write(JsonWriter& writer, std::string_view key, float value) {
    writer.WritePropertyName(key);
    writer.WriteValue(value);
}

void JsonExtensions::Write(JsonWriter& writer, std::string_view key, int value) {
    writer.WritePropertyName(key);
    writer.WriteValue(value);
}

void JsonExtensions::Write(JsonWriter& writer, std::string_view key, uint64_t value) {
    writer.WritePropertyName(key);
    writer.WriteValue(value);
}

void JsonExtensions::Write(JsonWriter& writer, std::string_view key, std::string_view value) {
    writer.WritePropertyName(key);
    writer.WriteValue(value);
}

void JsonExtensions::Write(JsonWriter& writer, std::string_view key, const Vector3& value) {
    const float v[3] = {value.x, value.y, value.z};
    WriteFlattened(writer, key, "xyz", v, 3);
}

void JsonExtensions::Write(JsonWriter& writer, std::string_view key, const Color& value) {
    const float v[4] = {value.r, value.g, value.b, value.a};
    WriteFlattened(writer, key, "rgba", v, 4);
}

void JsonExtensions::Write(JsonWriter& writer, std::string_view key, const Quaternion& value) {
    const float v[4] = {value.x, value.y, value.z, value.w};
    WriteFlattened(writer, key, "xyzw", v, 4);
}
