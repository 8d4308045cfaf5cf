#pragma once
// The key conventions of every data file and backend reply of the game: each record reads its
// fields one key at a time through these readers, and the writers produce the same shapes.
//
// Readers (doc is an object, the target is the caller's field):
// - an absent key leaves the target and reads as success (records keep their defaults);
// - ints, longs and texts need a value of exactly that kind; any other kind, null included, is a
//   failure: false is returned and the target left, and the caller decides what to do;
// - a float takes a real or a whole number; a real beyond the float range is a failure;
//   other kinds leave the target and still read as success;
// - a bool takes true/false, or a whole number (true only for 1); other kinds leave the target
//   and read as success;
// - vectors and colours are stored flattened, one key per component ("key.x" ... or "key.r" ...),
//   read from the upper-case suffixes first and then the lower-case ones, so lower case wins.
//   Once the first key of a letter case is present, every component of that case must be a
//   number (real or whole, within the float range); otherwise the read fails and the target is
//   left untouched.
//
// Both argument orders exist, (doc, target, key) and (doc, key, target), and behave alike. A
// text target with a std::string key variable is ambiguous between the two: use ReadString then.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/json/Json.hpp"
#include "engine/json/JsonWriter.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

class JsonExtensions {
public:
    using Json = engine::Json;
    using JsonWriter = engine::JsonWriter;
    using Vector3 = engine::Vector3;
    using Color = engine::Color;
    using Quaternion = engine::Quaternion;

    // The member under key when it is an object, else null.
    static const Json* FindObject(const Json& doc, std::string_view key);

    // Text.
    static bool ReadString(const Json& doc, std::string& target, std::string_view key);
    static bool Read(const Json& doc, std::string_view key, std::string& target);
    static bool Read(const Json& doc, std::string& target, std::string_view key) {
        return ReadString(doc, target, key);
    }

    // Signed 32-bit: the low 32 bits of any whole number.
    static bool ReadInt(const Json& doc, int& target, std::string_view key);
    static bool Read(const Json& doc, std::string_view key, int& target) { return ReadInt(doc, target, key); }
    static bool Read(const Json& doc, int& target, std::string_view key) { return ReadInt(doc, target, key); }

    // Unsigned 32-bit (item uuids): the low 32 bits of any whole number.
    static bool Read(const Json& doc, std::string_view key, uint32_t& target);
    static bool Read(const Json& doc, uint32_t& target, std::string_view key) {
        return Read(doc, key, target);
    }

    // Signed 64-bit: a whole number that fits; an unsigned value above INT64_MAX fails.
    static bool ReadLong(const Json& doc, int64_t& target, std::string_view key);
    static bool Read(const Json& doc, std::string_view key, int64_t& target) {
        return ReadLong(doc, target, key);
    }
    static bool Read(const Json& doc, int64_t& target, std::string_view key) {
        return ReadLong(doc, target, key);
    }

    // Unsigned 64-bit: the 64 bits of any whole number (a negative one wraps).
    static bool Read(const Json& doc, std::string_view key, uint64_t& target);
    static bool Read(const Json& doc, uint64_t& target, std::string_view key) {
        return Read(doc, key, target);
    }

    // Bool: true/false, or a whole number (true when it equals 1). Never fails.
    static bool Read(const Json& doc, bool& target, std::string_view key);
    static bool Read(const Json& doc, std::string_view key, bool& target) { return Read(doc, target, key); }

    // Float: a real within the float range or a whole number. Fails only on a real out of range.
    static bool ReadFloat(const Json& doc, float& target, std::string_view key);
    static bool Read(const Json& doc, std::string_view key, float& target) {
        return ReadFloat(doc, target, key);
    }
    static bool Read(const Json& doc, float& target, std::string_view key) {
        return ReadFloat(doc, target, key);
    }

    // Flattened 3-vector under key.X/Y/Z, then key.x/y/z.
    static bool ReadVector3(const Json& doc, Vector3& target, std::string_view key);
    static bool Read(const Json& doc, std::string_view key, Vector3& target) {
        return ReadVector3(doc, target, key);
    }
    static bool Read(const Json& doc, Vector3& target, std::string_view key) {
        return ReadVector3(doc, target, key);
    }

    // Flattened colour under key.R/G/B/A, then key.r/g/b/a.
    static bool Read(const Json& doc, std::string_view key, Color& target);
    static bool Read(const Json& doc, Color& target, std::string_view key) { return Read(doc, key, target); }

    // Writers: a property name followed by an open object or array, or by a value. Composite
    // values are flattened with the lower-case suffixes, one float per component.
    static void WriteObjectStart(JsonWriter& writer, std::string_view key);
    static void WriteArrayStart(JsonWriter& writer, std::string_view key);
    static void Write(JsonWriter& writer, std::string_view key, bool value);
    static void Write(JsonWriter& writer, std::string_view key, float value);
    static void Write(JsonWriter& writer, std::string_view key, int value);
    static void Write(JsonWriter& writer, std::string_view key, uint64_t value);
    static void Write(JsonWriter& writer, std::string_view key, std::string_view value);
    static void Write(JsonWriter& writer, std::string_view key, const char* value) {
        Write(writer, key, std::string_view(value ? value : ""));
    }
    static void Write(JsonWriter& writer, std::string_view key, const std::string& value) {
        Write(writer, key, std::string_view(value));
    }
    static void Write(JsonWriter& writer, std::string_view key, const Vector3& value);
    static void Write(JsonWriter& writer, std::string_view key, const Color& value);
    static void Write(JsonWriter& writer, std::string_view key, const Quaternion& value);
};
