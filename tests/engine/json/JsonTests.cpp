/*
 * Checks engine::Json from both ends: text goes through Json::Parse into a value tree that is
 * queried, changed and dumped, and trees built in code go out through Dump. ParseOk serves texts
 * that must parse, while tests of refused input call Json::Parse directly and inspect ok, error
 * and errorOffset. Whole numbers and reals stay distinct in the kinds, the typed getters and
 * equality. Misuse is expected to yield a false, null or empty result, in some cases with a log
 * entry that LogCapture counts. The tests share no documents, so they don't depend on their order.
 */
#include "engine/json/Json.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.hpp"

namespace engine {
namespace {

// The check is non-fatal: after a failed parse the test goes on with r.value, which the error
// tests below expect to be null.
Json ParseOk(std::string_view text) {
    JsonParseResult r = Json::Parse(text);
    EXPECT_TRUE(r.ok) << text << ": " << r.error;
    return r.value;
}

struct KindCase {
    const char* name;  // row name
    const char* text;  // JSON text
    JsonKind kind;     // expected kind
};

TEST(Json, ParsedKindsKeepWholeNumbersAndRealsApart) {
    // The spelling decides between the number kinds, not the value: 7.0 and 1e3 are integral yet
    // Real, and UINT64_MAX stays Whole although it does not fit an int64.
    const KindCase cases[] = {
        {"null", "null", JsonKind::Null},
        {"bool", "true", JsonKind::Bool},
        {"small whole", "7", JsonKind::Whole},
        {"negative whole", "-7", JsonKind::Whole},
        {"unsigned above int64", "18446744073709551615", JsonKind::Whole},
        {"real with fraction", "7.0", JsonKind::Real},
        {"real with exponent", "1e3", JsonKind::Real},
        {"string", "\"7\"", JsonKind::String},
        {"array", "[1]", JsonKind::Array},
        {"object", "{\"a\":1}", JsonKind::Object},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        Json v = ParseOk(c.text);
        // Every predicate is checked on every row, so one that also accepts a foreign kind fails
        // there. IsNumber is the only one that covers two kinds.
        EXPECT_EQ(v.Kind(), c.kind);
        EXPECT_EQ(v.IsNull(), c.kind == JsonKind::Null);
        EXPECT_EQ(v.IsBool(), c.kind == JsonKind::Bool);
        EXPECT_EQ(v.IsWhole(), c.kind == JsonKind::Whole);
        EXPECT_EQ(v.IsReal(), c.kind == JsonKind::Real);
        EXPECT_EQ(v.IsNumber(), c.kind == JsonKind::Whole || c.kind == JsonKind::Real);
        EXPECT_EQ(v.IsString(), c.kind == JsonKind::String);
        EXPECT_EQ(v.IsArray(), c.kind == JsonKind::Array);
        EXPECT_EQ(v.IsObject(), c.kind == JsonKind::Object);
    }
}

TEST(Json, TypedGettersFailOnOtherKindsAndLeaveTheOutput) {
    struct Case {
        const char* text;  // JSON text
        bool boolOk;       // GetBool succeeds
        bool wholeOk;      // GetWhole succeeds
        bool unsignedOk;   // GetUnsigned succeeds
        bool realOk;       // GetReal succeeds
        bool stringOk;     // GetString succeeds
    };
    // The rows sit on the range borders: 9223372036854775807 is INT64_MAX and fits both whole
    // getters, one more fits only GetUnsigned, and -1 fits only GetWhole. GetReal does not convert
    // whole numbers, nor GetWhole a real such as 1.0.
    const Case cases[] = {
        {"true", true, false, false, false, false},
        {"1", false, true, true, false, false},
        {"-1", false, true, false, false, false},
        {"9223372036854775807", false, true, true, false, false},
        {"9223372036854775808", false, false, true, false, false},
        {"1.0", false, false, false, true, false},
        {"\"1\"", false, false, false, false, true},
        {"null", false, false, false, false, false},
        {"[1]", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Json v = ParseOk(c.text);
        bool b = false;
        // The start values 42 and "keep" occur in no row, so a getter that writes its output
        // before failing is caught below.
        int64_t w = 42;
        uint64_t u = 42;
        double d = 42;
        std::string s = "keep";
        EXPECT_EQ(v.GetBool(b), c.boolOk);
        EXPECT_EQ(v.GetWhole(w), c.wholeOk);
        EXPECT_EQ(v.GetUnsigned(u), c.unsignedOk);
        EXPECT_EQ(v.GetReal(d), c.realOk);
        EXPECT_EQ(v.GetString(s), c.stringOk);
        if (!c.wholeOk) {
            EXPECT_EQ(w, 42);
        }
        if (!c.unsignedOk) {
            EXPECT_EQ(u, 42u);
        }
        if (!c.realOk) {
            EXPECT_EQ(d, 42);
        }
        if (!c.stringOk) {
            EXPECT_EQ(s, "keep");
        }
    }
    // The extremes must come through exactly; a detour through double would round UINT64_MAX.
    int64_t w = 0;
    uint64_t u = 0;
    ASSERT_TRUE(ParseOk("-9223372036854775808").GetWhole(w));
    EXPECT_EQ(w, INT64_MIN);
    ASSERT_TRUE(ParseOk("18446744073709551615").GetUnsigned(u));
    EXPECT_EQ(u, UINT64_MAX);
}

TEST(Json, ParseErrorsAreReportedWithPositionAndNeverThrow) {
    const char* bad[] = {"", "{", "{\"a\":1,}", "[1 2]", "{\"a\":1} x", "tru", "{\"a\":\"\\q\"}"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        JsonParseResult r = Json::Parse(text);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.value.IsNull());
        EXPECT_NE(r.error.find("line 1, column"), std::string::npos) << r.error;
    }
    JsonParseResult r = Json::Parse("{\n  \"a\": 1,\n  \"b\": ?\n}");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("line 3, column 8"), std::string::npos) << r.error;
    EXPECT_EQ(r.errorOffset, 19u);
}

// Texts the library alone would take or report without a place: each is refused with the line,
// column and byte offset of the fault.
TEST(Json, UnsafeTextsAreRefusedWithTheirPosition) {
    using namespace std::string_view_literals;
    struct Case {
        const char* name;       // row name
        // A view carries its length, so with the sv suffix a row can hold a NUL in the middle; a
        // plain literal converted to a view would end there.
        std::string_view text;  // JSON text
        const char* what;       // part of the error message
        size_t offset;          // expected errorOffset
        const char* where;      // expected line and column
    };
    const Case cases[] = {
        {"NUL after the value", "{\"a\":1}\0{\"b\":2}"sv, "NUL byte", 7, "line 1, column 8"},
        {"NUL inside a text", "[\"ab\0c\"]"sv, "NUL byte", 4, "line 1, column 5"},
        {"real above the double range", "[1, 1e400]", "number overflow parsing '1e400'", 4,
         "line 1, column 5"},
        {"real below the double range", "\n\n  -1e999", "number overflow", 4, "line 3, column 3"},
        {"duplicate key", "{\"a\":1,\"b\":2,\"a\":3}", "duplicate key \"a\"", 13, "line 1, column 14"},
        {"duplicate escaped key, nested", "{\"o\":{\n\"k\\\"\":1,\"k\\\"\":2}}", "duplicate key \"k\"\"", 15,
         "line 2, column 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JsonParseResult r = Json::Parse(c.text);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.value.IsNull());
        EXPECT_NE(r.error.find(c.what), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.where), std::string::npos) << r.error;
        EXPECT_EQ(r.errorOffset, c.offset) << r.error;
    }
    // The same key in different objects is no duplicate.
    Json ok = ParseOk(R"({"a":{"a":1},"b":{"a":2}})");
    EXPECT_EQ(ok.Find("b")->Find("a")->Dump(), "2");
}

TEST(Json, NestingIsBoundedForReadingAndWriting) {
    // nested(2) gives "[[]]": the innermost array is empty and the depth equals the number of
    // opening brackets.
    const auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    Json deepest = ParseOk(nested(Json::MAX_DEPTH));
    EXPECT_EQ(deepest.Dump(), nested(Json::MAX_DEPTH));

    JsonParseResult r = Json::Parse(nested(Json::MAX_DEPTH + 1));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("nested deeper than 512 levels"), std::string::npos) << r.error;
    // Brackets 0 to MAX_DEPTH - 1 are the allowed levels, so the first one too many sits at offset
    // MAX_DEPTH.
    EXPECT_EQ(r.errorOffset, Json::MAX_DEPTH);
    // Far too deep for the stack of a recursive reader.
    EXPECT_FALSE(Json::Parse(nested(100000)).ok);

    // A value built in code deeper than the reader accepts is not written.
    LogCapture log;
    Json built;
    // PushBack returns a reference to the element it added, so inner steps one level down each
    // round. Each array gets a single element, so no later append to a parent can move the one
    // inner points to.
    Json* inner = &built;
    for (size_t i = 0; i < 100000; ++i)
        inner = &inner->PushBack(Json::Array());
    // The whole value is given up, not cut at the limit, and the result is still valid JSON.
    EXPECT_EQ(built.Dump(), "null");
    EXPECT_TRUE(log.Contains("deeper than 512", LogLevel::Error));
}

// Members are appended in order without a lookup per key (a large object parses in linear time;
// the engine benchmark times it).
TEST(Json, LargeObjectsKeepEveryMemberInOrder) {
    // Builds {"k0":0,"k1":1,...}; the comma precedes each member but the first.
    std::string text = "{";
    for (int i = 0; i < 20000; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    text += "}";
    Json doc = ParseOk(text);
    ASSERT_EQ(doc.Size(), 20000u);
    int64_t i = 0, v = -1;
    for (auto m : doc.Members()) {
        ASSERT_EQ(m.key, "k" + std::to_string(i));
        ASSERT_TRUE(m.value.GetWhole(v));
        // i moves on only here, after key and value were both compared with the same number.
        ASSERT_EQ(v, i++);
    }
    // Drops the closing brace and repeats the last key, so a duplicate must be noticed even behind
    // 20000 members.
    EXPECT_FALSE(Json::Parse(text.substr(0, text.size() - 1) + ",\"k19999\":0}").ok);
}

TEST(Json, ObjectsKeepMemberOrderAndHandOutViewsNotCopies) {
    Json doc = ParseOk(R"({"zeta":1,"alpha":{"inner":[10,20,30]},"mid":"m"})");
    std::vector<std::string> keys;
    for (JsonMember m : doc.Members())
        keys.push_back(m.key);
    // The keys are not in alphabetical order, so a container that sorts them would fail here.
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));

    const Json* alpha = doc.Find("alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(doc.Find("alpha"), alpha);  // same node each time
    const Json* inner = alpha->Find("inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(&inner->At(1), &inner->At(1));
    // A view reads the document itself: a change through one path is seen through the other.
    doc.Find("alpha")->Find("inner")->Raw()[1] = 99;
    int64_t second = 0;
    ASSERT_TRUE(inner->At(1).GetWhole(second));
    EXPECT_EQ(second, 99);

    std::vector<int64_t> values;
    for (const Json& e : inner->Elements()) {
        int64_t v = 0;
        EXPECT_TRUE(e.GetWhole(v));
        values.push_back(v);
    }
    EXPECT_EQ(values, (std::vector<int64_t>{10, 99, 30}));
    EXPECT_EQ(inner->Size(), 3u);
    EXPECT_EQ(doc.Size(), 3u);

    EXPECT_TRUE(doc.Contains("mid"));
    EXPECT_FALSE(doc.Contains("Mid"));
    // Find signals absence with a null pointer, At with a null value, and Elements and Members
    // with an empty range. Chained Find calls therefore need a check, loops do not.
    EXPECT_EQ(doc.Find("missing"), nullptr);
    EXPECT_EQ(inner->Find("x"), nullptr);  // not an object
    EXPECT_TRUE(inner->At(3).IsNull());    // past the end
    EXPECT_TRUE(doc.At(0).IsNull());       // not an array
    EXPECT_EQ(doc.Find("mid")->Elements().begin(), doc.Find("mid")->Elements().end());
    EXPECT_EQ(inner->Members().begin(), inner->Members().end());
}

TEST(Json, BuildersSetAndAppendInOrder) {
    Json doc = Json::Object();
    doc.Set("b", 1);
    // Set returns the stored value, so filling list changes doc itself. The appends are done
    // before the next Set adds a member to doc.
    Json& list = doc.Set("a", Json::Array());
    list.PushBack(true);
    list.PushBack(nullptr);
    list.PushBack("x");
    list.PushBack(1.5);
    doc.Set("u", uint64_t{18446744073709551615ull});
    doc.Set("i", int64_t{-5});
    doc.Set("b", std::string("replaced"));  // keeps its place
    EXPECT_EQ(doc.Dump(), R"({"b":"replaced","a":[true,null,"x",1.5],"u":18446744073709551615,"i":-5})");

    Json grown;  // null turns into the container the first call asks for
    grown.PushBack(1);
    EXPECT_TRUE(grown.IsArray());
    EXPECT_EQ(grown.Dump(2), "[\n  1\n]");

    LogCapture log;
    // Only null turns into a container. A number keeps its value, and each of the two refused
    // calls logs a warning.
    Json number(3);
    number.Set("k", 1);
    number.PushBack(2);
    EXPECT_EQ(number.Dump(), "3");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST(Json, EqualityKeepsKindsApart) {
    EXPECT_EQ(ParseOk("7"), Json(7));  // parsed unsigned, built signed
    EXPECT_EQ(ParseOk("-7"), Json(int64_t{-7}));
    EXPECT_FALSE(Json(1) == Json(1.0));
    EXPECT_FALSE(Json(true) == Json(1));
    // Both have the same 64 bits, so a comparison that casts one side to the other's type would
    // call them equal.
    EXPECT_FALSE(Json(-1) == Json(UINT64_MAX));
    EXPECT_FALSE(ParseOk(R"({"a":1,"b":2})") == ParseOk(R"({"b":2,"a":1})"));
    EXPECT_FALSE(ParseOk("[1,2]") == ParseOk("[1,2,3]"));

    const char* text =
        R"({"name":"Spit\u00e9","list":[1,-2,3.25,true,null,{"x":[]}],"big":18446744073709551615})";
    Json once = ParseOk(text);
    // Compares values, not texts: the dump need not spell the escaped letter as the source did,
    // and indentation must not matter.
    EXPECT_EQ(ParseOk(once.Dump()), once);
    EXPECT_EQ(ParseOk(once.Dump(4)), once);
}

TEST(Json, DumpReplacesInvalidUtf8InsteadOfFailing) {
    // 0xFF never occurs in UTF-8 and becomes U+FFFD, the bytes EF BF BD. The literal is split
    // because b is a hex digit and would be read as part of the escape.
    Json v(
        std::string("a\xff"
                    "b"));
    EXPECT_EQ(v.Dump(),
              "\"a\xEF\xBF\xBD"
              "b\"");
}

}  // namespace
}  // namespace engine

// GetFloat takes reals and whole numbers alike, and refuses other kinds and reals a float
// cannot hold.
TEST(JsonGetFloatTest, RealsAndWholeNumbersOnly) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    // 1e300 is a valid double but far above FLT_MAX, so it parses and only GetFloat refuses it.
    // The largest uint64 is accepted although a float can only hold it rounded.
    const Case cases[] = {{"2.5", true, 2.5f}, {"3", true, 3.0f},
                          {"-7", true, -7.0f}, {"18446744073709551615", true, 1.8446744e19f},
                          {"1e300", false, 0}, {"\"3\"", false, 0},
                          {"true", false, 0},  {"null", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = engine::Json::Parse(c.text);
        ASSERT_TRUE(parsed.ok);
        // Refused rows expect 0, the start value, so a failed call must not leave anything else in
        // out.
        float out = 0;
        EXPECT_EQ(parsed.value.GetFloat(out), c.ok);
        EXPECT_FLOAT_EQ(out, c.value);
    }
}
