/*
 * Tables of JSON snippets check how values convert into C++ scalars, colours and vectors, and a
 * round trip checks that what is written can be read back. A scalar row is turned into a small
 * document, RunRead picks the reader for its Target, and Both repeats the read with key and target
 * swapped. The rows share one contract: an absent key counts as success and keeps the target's
 * value, while a failed read returns false and keeps it too. The last test is separate and looks
 * at what constructing a ZennTableLoader logs.
 */
#include "framework/json/JsonExtensions.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <string>

#include "engine/base/Log.hpp"
#include "framework/json/ZennTableLoader.hpp"

namespace {

using engine::Color;
using engine::Json;
using engine::JsonWriter;
using engine::Vector3;

// A parse failure is recorded without stopping the test, and the caller goes on with whatever
// value the result holds. The message carries the text and the parser's error, which tells a
// malformed row from a misbehaving reader.
Json Doc(const std::string& text) {
    engine::JsonParseResult r = Json::Parse(text);
    EXPECT_TRUE(r.ok) << text << ": " << r.error;
    return r.value;
}

// Which reader a row exercises, and the target's value before the read.
enum class Target {
    Int,        // int, starts at 42
    UInt,       // uint32_t, starts at 42
    Long,       // int64_t, starts at 42
    ULong,      // uint64_t, starts at 42
    // Bool needs two starting values because a read that succeeds without writing shows only when
    // the result follows the start: the text "1" leaves false as false and true as true.
    BoolFalse,  // bool, starts false
    BoolTrue,   // bool, starts true
    Float,      // float, starts at 42
    String,     // std::string, starts "def"
};

std::string Show(float v) {
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%.9g", static_cast<double>(v));
    return buf;
}

// Reads "v" (or "missing" when the row has no value) through both argument orders; both must
// agree. Returns the reader's result and the target as text.
template <typename T, typename ReadA, typename ReadB, typename ShowT>
std::pair<bool, std::string> Both(const Json& doc, std::string_view key, T initial, ReadA a, ReadB b,
                                  ShowT show) {
    // Each argument order gets its own copy of the starting value, so a write by the first read
    // cannot hide a missing write by the second.
    T first = initial;
    T second = initial;
    const bool okA = a(doc, first, key);
    const bool okB = b(doc, key, second);
    // A disagreement between the two orders is reported here, because the returned pair carries
    // the first order's outcome alone.
    EXPECT_EQ(okA, okB);
    EXPECT_EQ(first, second);
    return {okA, show(first)};
}

// Each branch gives its lambdas a target parameter of the exact type, and that type selects the
// Read overload. Int, Long, Float and String go through the named reader in the target-first order
// and through Read in the key-first order, so the two names are held to the same behaviour.
std::pair<bool, std::string> RunRead(Target target, const Json& doc, std::string_view key) {
    using JE = JsonExtensions;
    // std::to_string is chosen by the argument's type, so a uint32_t holding 4294967295 prints as
    // that number and not as -1.
    auto num = [](auto v) { return std::to_string(v); };
    auto boolText = [](bool v) { return std::string(v ? "true" : "false"); };
    auto same = [](const std::string& v) { return v; };
    switch (target) {
        case Target::Int:
            return Both(
                doc, key, 42, [](auto& d, int& t, auto k) { return JE::ReadInt(d, t, k); },
                [](auto& d, auto k, int& t) { return JE::Read(d, k, t); }, num);
        case Target::UInt:
            return Both(
                doc, key, uint32_t{42}, [](auto& d, uint32_t& t, auto k) { return JE::Read(d, t, k); },
                [](auto& d, auto k, uint32_t& t) { return JE::Read(d, k, t); }, num);
        case Target::Long:
            return Both(
                doc, key, int64_t{42}, [](auto& d, int64_t& t, auto k) { return JE::ReadLong(d, t, k); },
                [](auto& d, auto k, int64_t& t) { return JE::Read(d, k, t); }, num);
        case Target::ULong:
            return Both(
                doc, key, uint64_t{42}, [](auto& d, uint64_t& t, auto k) { return JE::Read(d, t, k); },
                [](auto& d, auto k, uint64_t& t) { return JE::Read(d, k, t); }, num);
        // A whole number gives true only when it is exactly 1, so 2 gives false. 4294967297 is
        // 2^32 + 1 and gives false as well, which shows that the full value is compared and not
        // its low 32 bits. Text, reals and null succeed without touching the target.
        case Target::BoolFalse:
        case Target::BoolTrue:
            return Both(
                doc, key, target == Target::BoolTrue,
                [](auto& d, bool& t, auto k) { return JE::Read(d, t, k); },
                [](auto& d, auto k, bool& t) { return JE::Read(d, k, t); }, boolText);
        // Range is judged after rounding to float: 3.4028235e+38 lies slightly above FLT_MAX yet
        // rounds to it and is accepted, while 3.5e38 fails. Being too small is no failure, so
        // 1e-50 succeeds and gives 0.
        case Target::Float:
            return Both(
                doc, key, 42.0f, [](auto& d, float& t, auto k) { return JE::ReadFloat(d, t, k); },
                [](auto& d, auto k, float& t) { return JE::Read(d, k, t); }, Show);
        case Target::String:
            return Both(
                doc, key, std::string("def"),
                [](auto& d, std::string& t, auto k) { return JE::ReadString(d, t, k); },
                [](auto& d, auto k, std::string& t) { return JE::Read(d, k, t); }, same);
    }
    // Each enumerator returns inside the switch; this line serves a value outside them. The empty
    // text matches no row's expected value.
    return {false, ""};
}

// The result and the final value are separate expectations, since success does not imply a write.
// A value of the wrong kind makes the integer and string readers fail, but the float reader
// returns true and keeps 42.
struct ReadCase {
    const char* name;      // row name
    Target target;         // reader and starting value
    const char* value;     // JSON text stored under "v"; null: the key is absent
    bool ok;               // expected reader result
    const char* expected;  // target afterwards, as text
};

// Narrow integers keep the low bits instead of failing. 4294967297 is 2^32 + 1, so int receives 1;
// 2147483648 is 2^31 and becomes -2147483648; 18446744073709551615 has all 64 bits set and becomes
// -1. The 64-bit signed reader differs: 9223372036854775808 is one above its maximum and is
// refused. The unsigned readers accept negatives by wrapping, so -1 becomes the type's maximum.
const ReadCase kReadCases[] = {
    {"int from whole", Target::Int, "7", true, "7"},
    {"int from negative", Target::Int, "-7", true, "-7"},
    {"int rejects real", Target::Int, "7.0", false, "42"},
    {"int rejects text", Target::Int, "\"7\"", false, "42"},
    {"int rejects null", Target::Int, "null", false, "42"},
    {"int rejects bool", Target::Int, "true", false, "42"},
    {"int absent keeps default", Target::Int, nullptr, true, "42"},
    {"int keeps low 32 bits", Target::Int, "4294967297", true, "1"},
    {"int wraps 2^31", Target::Int, "2147483648", true, "-2147483648"},
    {"int low bits of max unsigned", Target::Int, "18446744073709551615", true, "-1"},
    {"uint from whole", Target::UInt, "7", true, "7"},
    {"uint from negative", Target::UInt, "-1", true, "4294967295"},
    {"uint keeps low 32 bits", Target::UInt, "4294967296", true, "0"},
    {"uint rejects real", Target::UInt, "7.0", false, "42"},
    {"long from int64 max", Target::Long, "9223372036854775807", true, "9223372036854775807"},
    {"long from int64 min", Target::Long, "-9223372036854775808", true, "-9223372036854775808"},
    {"long rejects above int64", Target::Long, "9223372036854775808", false, "42"},
    {"long rejects real", Target::Long, "5.0", false, "42"},
    {"long absent keeps default", Target::Long, nullptr, true, "42"},
    {"ulong from max", Target::ULong, "18446744073709551615", true, "18446744073709551615"},
    {"ulong wraps negative", Target::ULong, "-1", true, "18446744073709551615"},
    {"ulong rejects real", Target::ULong, "1.5", false, "42"},
    {"bool from true", Target::BoolFalse, "true", true, "true"},
    {"bool from false", Target::BoolTrue, "false", true, "false"},
    {"bool from whole 1", Target::BoolFalse, "1", true, "true"},
    {"bool from whole 2", Target::BoolTrue, "2", true, "false"},
    {"bool from whole 0", Target::BoolTrue, "0", true, "false"},
    {"bool 2^32+1 is not 1", Target::BoolTrue, "4294967297", true, "false"},
    {"bool ignores text 1", Target::BoolFalse, "\"1\"", true, "false"},
    {"bool ignores text 1 keeping true", Target::BoolTrue, "\"1\"", true, "true"},
    {"bool ignores real 1.0", Target::BoolFalse, "1.0", true, "false"},
    {"bool ignores null", Target::BoolTrue, "null", true, "true"},
    {"bool absent keeps default", Target::BoolTrue, nullptr, true, "true"},
    {"float from whole", Target::Float, "3", true, "3"},
    {"float from negative whole", Target::Float, "-7", true, "-7"},
    {"float from real", Target::Float, "0.25", true, "0.25"},
    {"float narrows real", Target::Float, "0.1", true, "0.100000001"},
    {"float from big whole", Target::Float, "18446744073709551615", true, "1.84467441e+19"},
    {"float ignores text", Target::Float, "\"3\"", true, "42"},
    {"float ignores null", Target::Float, "null", true, "42"},
    {"float ignores bool", Target::Float, "true", true, "42"},
    {"float absent keeps default", Target::Float, nullptr, true, "42"},
    {"float accepts FLT_MAX as written", Target::Float, "3.4028235e+38", true, "3.40282347e+38"},
    {"float rejects real above range", Target::Float, "3.5e38", false, "42"},
    {"float rejects real below range", Target::Float, "-1e39", false, "42"},
    {"float rejects huge real", Target::Float, "1e300", false, "42"},
    {"float keeps tiny real", Target::Float, "1e-50", true, "0"},
    {"string from text", Target::String, "\"Spitfire\"", true, "Spitfire"},
    {"string rejects whole", Target::String, "1", false, "def"},
    {"string rejects null", Target::String, "null", false, "def"},
    {"string absent keeps default", Target::String, nullptr, true, "def"},
};

TEST(JsonExtensions, ScalarReadersFollowTheKeyConventions) {
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.name);
        // The "other" member keeps the document valid and non-empty when "v" is left out. A row
        // value of 7 gives {"other":1,"v":7}, and a null pointer gives {"other":1}.
        const std::string text =
            c.value ? std::string(R"({"other":1,"v":)") + c.value + "}" : R"({"other":1})";
        // The temporary document lives until the end of this statement, which is long enough
        // because the pair that comes back owns its text.
        auto [ok, value] = RunRead(c.target, Doc(text), "v");
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(value, c.expected);
    }
}

struct ColorCase {
    const char* name;  // row name
    const char* doc;   // the document
    bool ok;           // expected reader result
    Color expected;    // colour afterwards; the start is (9, 9, 9, 9)
};

// No row stores 9 as a component, so finding it afterwards proves that the colour was left alone
// or restored.
constexpr Color kStart(9, 9, 9, 9);

// Components are flat keys such as "c.r", not a nested object. The upper-case set is handled
// before the lower-case one, and each is gated by its first key: without it the set is skipped
// successfully, even if the other three exist. Once the first key is there, all four must be
// numbers within float range. In the last row the upper-case set is complete, but a lone "c.r"
// starts the lower-case set, and its failure also discards the values already read.
const ColorCase kColorCases[] = {
    {"neither case leaves the colour", R"({"other.r":0.5})", true, kStart},
    {"lower case", R"({"c.r":0.1,"c.g":0.2,"c.b":0.3,"c.a":0.4})", true, Color(0.1f, 0.2f, 0.3f, 0.4f)},
    {"upper case", R"({"c.R":0.1,"c.G":0.2,"c.B":0.3,"c.A":0.4})", true, Color(0.1f, 0.2f, 0.3f, 0.4f)},
    {"lower case wins over upper",
     R"({"c.R":0.2,"c.G":0.2,"c.B":0.2,"c.A":0.2,"c.r":0.8,"c.g":0.7,"c.b":0.6,"c.a":0.5})", true,
     Color(0.8f, 0.7f, 0.6f, 0.5f)},
    {"whole-number component", R"({"c.r":0.5,"c.g":0,"c.b":-1,"c.a":1})", true, Color(0.5f, 0, -1, 1)},
    {"first key absent ignores the rest", R"({"c.g":0.5,"c.b":0.5,"c.a":0.5})", true, kStart},
    {"missing component fails", R"({"c.r":0.5,"c.g":0.5,"c.b":0.5})", false, kStart},
    {"text component fails", R"({"c.r":0.5,"c.g":"0.5","c.b":0.5,"c.a":0.5})", false, kStart},
    {"null component fails", R"({"c.r":null,"c.g":0.5,"c.b":0.5,"c.a":0.5})", false, kStart},
    {"out-of-range component fails", R"({"c.r":0.5,"c.g":0.5,"c.b":1e39,"c.a":0.5})", false, kStart},
    {"failing upper case stops before lower", R"({"c.R":0.5,"c.r":0.1,"c.g":0.2,"c.b":0.3,"c.a":0.4})", false,
     kStart},
    {"failing lower case undoes upper", R"({"c.R":0.1,"c.G":0.2,"c.B":0.3,"c.A":0.4,"c.r":0.8})", false,
     kStart},
};

TEST(JsonExtensions, ColoursReadFlattenedComponentsAllOrNothing) {
    for (const ColorCase& c : kColorCases) {
        SCOPED_TRACE(c.name);
        const Json doc = Doc(c.doc);
        Color first = kStart;
        Color second = kStart;
        EXPECT_EQ(JsonExtensions::Read(doc, "c", first), c.ok);
        EXPECT_EQ(JsonExtensions::Read(doc, second, "c"), c.ok);
        // Comparing after both reads lets one loop check the two argument orders against the same
        // expectation.
        for (const Color& got : {first, second}) {
            EXPECT_FLOAT_EQ(got.r, c.expected.r);
            EXPECT_FLOAT_EQ(got.g, c.expected.g);
            EXPECT_FLOAT_EQ(got.b, c.expected.b);
            EXPECT_FLOAT_EQ(got.a, c.expected.a);
        }
    }
}

// One vector passes through three reads, so each starts from the values the previous one left. The
// third lacks "p.z" and fails, and x must still be 4 from the second read rather than the 1 in the
// rejected document.
TEST(JsonExtensions, VectorsReadLikeColours) {
    Vector3 v(9, 9, 9);
    EXPECT_TRUE(JsonExtensions::ReadVector3(Doc(R"({"p.X":1.5,"p.Y":2,"p.Z":-3.5})"), v, "p"));
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.y, 2.0f);
    EXPECT_EQ(v.z, -3.5f);
    // Both spellings are complete here, and the lower-case one decides: x becomes 4, not 1.
    EXPECT_TRUE(JsonExtensions::Read(Doc(R"({"p.X":1,"p.Y":1,"p.Z":1,"p.x":4,"p.y":5,"p.z":6.5})"), "p", v));
    EXPECT_EQ(v.x, 4.0f);
    EXPECT_EQ(v.z, 6.5f);
    EXPECT_FALSE(JsonExtensions::Read(Doc(R"({"p.x":1,"p.y":1})"), v, "p"));
    EXPECT_EQ(v.x, 4.0f);
}

TEST(JsonExtensions, FindObjectOnlyReturnsObjects) {
    const Json doc = Doc(R"({"o":{"a":1},"n":1,"l":[]})");
    ASSERT_NE(JsonExtensions::FindObject(doc, "o"), nullptr);
    // The pointer equals the one Find returns, so the caller gets the document's own node and not
    // a copy.
    EXPECT_EQ(JsonExtensions::FindObject(doc, "o"), doc.Find("o"));
    EXPECT_EQ(JsonExtensions::FindObject(doc, "n"), nullptr);
    EXPECT_EQ(JsonExtensions::FindObject(doc, "l"), nullptr);
    EXPECT_EQ(JsonExtensions::FindObject(doc, "x"), nullptr);
}

TEST(JsonExtensions, WritersProduceWhatTheReadersRead) {
    JsonWriter w;
    w.WriteObjectStart();
    JsonExtensions::Write(w, "flag", true);
    JsonExtensions::Write(w, "speed", 1.0f);
    JsonExtensions::Write(w, "count", -3);
    // This value is 2^64 - 1, too large for int64_t and not exactly representable as a double, so
    // it comes back intact only if it stays an unsigned integer all the way.
    JsonExtensions::Write(w, "uuid", uint64_t{18446744073709551615ull});
    JsonExtensions::Write(w, "name", "Hurri\"cane");
    JsonExtensions::Write(w, "pos", Vector3(1, 2.5f, -3));
    JsonExtensions::Write(w, "col", Color(0.1f, 0.2f, 0.3f, 1));
    // The quaternion is checked through the text alone; the second half of this test does not read
    // it back.
    JsonExtensions::Write(w, "rot", engine::Quaternion(0, 0, 0, 1));
    // The helper supplies the key and opens the object, while closing is left to the writer
    // itself. Each start therefore needs its own end call before the next member of the outer
    // object.
    JsonExtensions::WriteObjectStart(w, "sub");
    w.WriteObjectEnd();
    JsonExtensions::WriteArrayStart(w, "list");
    w.WriteArrayEnd();
    w.WriteObjectEnd();
    ASSERT_TRUE(w.IsComplete());
    // The comparison fixes member order, compact spacing and number format. Whole floats keep a
    // decimal, so 1.0f gives 1.0, and 0.1f gives 0.1 instead of the longer digits of its double
    // value.
    EXPECT_EQ(w.ToString(),
              R"({"flag":true,"speed":1.0,"count":-3,"uuid":18446744073709551615,"name":"Hurri\"cane",)"
              R"("pos.x":1.0,"pos.y":2.5,"pos.z":-3.0,"col.r":0.1,"col.g":0.2,"col.b":0.3,"col.a":1.0,)"
              R"("rot.x":0.0,"rot.y":0.0,"rot.z":0.0,"rot.w":1.0,"sub":{},"list":[]})");

    const Json doc = Doc(w.ToString());
    // The scalars start at values other than the ones written. An absent key also returns true, so
    // a misspelt one would otherwise go unnoticed.
    bool flag = false;
    float speed = 0;
    int count = 0;
    uint64_t uuid = 0;
    std::string name;
    Vector3 pos;
    Color col;
    EXPECT_TRUE(JsonExtensions::Read(doc, "flag", flag));
    EXPECT_TRUE(JsonExtensions::Read(doc, "speed", speed));
    EXPECT_TRUE(JsonExtensions::Read(doc, "count", count));
    EXPECT_TRUE(JsonExtensions::Read(doc, "uuid", uuid));
    EXPECT_TRUE(JsonExtensions::Read(doc, "name", name));
    EXPECT_TRUE(JsonExtensions::Read(doc, "pos", pos));
    EXPECT_TRUE(JsonExtensions::Read(doc, "col", col));
    EXPECT_TRUE(flag);
    EXPECT_EQ(speed, 1.0f);
    EXPECT_EQ(count, -3);
    EXPECT_EQ(uuid, 18446744073709551615ull);
    EXPECT_EQ(name, "Hurri\"cane");
    EXPECT_EQ(pos.y, 2.5f);
    EXPECT_EQ(col.g, 0.2f);
    // The float writer's reals read back exactly, the extremes included.
    for (float f : {FLT_MAX, -FLT_MAX, 0.1f, 1e-40f}) {
        // The list covers both ends of the range. Decimal text for FLT_MAX may lie slightly above
        // it and must still be accepted, and 1e-40f is a subnormal that must not collapse to 0.
        JsonWriter one;
        one.WriteObjectStart();
        JsonExtensions::Write(one, "f", f);
        one.WriteObjectEnd();
        float back = 0;
        EXPECT_TRUE(JsonExtensions::ReadFloat(Doc(one.ToString()), back, "f")) << one.ToString();
        EXPECT_EQ(back, f);
    }
}

TEST(ZennTableLoader, LogsItsFieldsWhenConstructed) {
    // The capture has to exist before the loader, because the constructor does the logging.
    engine::LogCapture log;
    ZennTableLoader loader;
    // The fatal check protects the indexing below. It also states that the whole listing arrives
    // as one entry with embedded newlines, not one entry per field.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.Entries()[0].text,
              "\nThe fields of class ZennTableLoader are :\n"
              "  mInt is a int.\n  mFloat is a float.\n  mString is a string.\n  mBool is a bool.\n");
}

}  // namespace
