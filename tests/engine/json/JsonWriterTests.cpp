/*
 * Drives JsonWriter call by call and checks the text it produces, both literally and by parsing it
 * again with Json through ReadBack. The writer puts in commas and escapes itself and tracks what
 * is open, so the tests cover correct call orders as well as wrong ones, which must be logged and
 * still leave valid JSON.
 */
#include "engine/json/JsonWriter.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/base/Log.hpp"
#include "engine/json/Json.hpp"

namespace engine {
namespace {

Json ReadBack(const JsonWriter& w) {
    JsonParseResult r = Json::Parse(w.ToString());
    EXPECT_TRUE(r.ok) << w.ToString() << ": " << r.error;
    return r.value;
}

TEST(JsonWriter, WritesNestedStructureWithCommas) {
    JsonWriter w;
    w.WriteObjectStart();
    w.WritePropertyName("name");
    w.WriteValue("Spit \"fire\"\\\n\t\x01");
    w.WritePropertyName("list");
    w.WriteArrayStart();
    w.WriteValue(1);
    w.WriteValue(true);
    // Empty containers between other elements show that a comma follows a closed container but
    // none appears inside it.
    w.WriteObjectStart();
    w.WriteObjectEnd();
    w.WriteArrayStart();
    w.WriteArrayEnd();
    w.WriteNull();
    w.WriteArrayEnd();
    w.WritePropertyName("min");
    w.WriteValue(std::numeric_limits<int64_t>::min());
    w.WritePropertyName("max");
    w.WriteValue(std::numeric_limits<uint64_t>::max());
    w.WriteObjectEnd();
    EXPECT_TRUE(w.IsComplete());
    EXPECT_EQ(w.ToString(), R"({"name":"Spit \"fire\"\\\n\t\u0001","list":[1,true,{},[],null],)"
                            R"("min":-9223372036854775808,"max":18446744073709551615})");
    std::string name;
    // The parsed document is a temporary that lives until the end of this expression, so the text
    // is copied into name instead of keeping the pointer from Find.
    ASSERT_TRUE(ReadBack(w).Find("name")->GetString(name));
    EXPECT_EQ(name, "Spit \"fire\"\\\n\t\x01");
}

TEST(JsonWriter, FloatsAreWrittenAsRealsThatReadBackExactly) {
    const float floats[] = {1.0f,  0.0f,   -3.0f,   0.1f,     1.0f / 3.0f,
                            1e20f, 1e-30f, FLT_MAX, -FLT_MIN, 16777216.0f};
    for (float f : floats) {
        SCOPED_TRACE(f);
        JsonWriter w;
        w.WriteValue(f);
        Json v = ReadBack(w);
        double d = 0;
        // GetReal refuses whole numbers, so writing 1.0f as "1" would fail here.
        ASSERT_TRUE(v.GetReal(d)) << w.ToString();  // never a whole number
        // The text only has to identify the float; the double read from it may differ until it is
        // rounded back.
        EXPECT_EQ(static_cast<float>(d), f);
    }
    const double doubles[] = {1.0, 0.1, 1e300, -2.5e-300};
    for (double x : doubles) {
        SCOPED_TRACE(x);
        JsonWriter w;
        w.WriteValue(x);
        double d = 0;
        ASSERT_TRUE(ReadBack(w).GetReal(d)) << w.ToString();
        EXPECT_EQ(d, x);
    }
    JsonWriter one;
    one.WriteValue(1.0f);
    EXPECT_EQ(one.ToString(), "1.0");
}

TEST(JsonWriter, MisuseIsLoggedAndTheTextStaysValid) {
    LogCapture log;
    JsonWriter w;
    w.WriteArrayEnd();  // nothing open
    w.WriteObjectStart();
    w.WriteValue(5);  // no property name
    w.WritePropertyName("a");
    w.WritePropertyName("b");     // a name after a name
    w.WriteValue(std::nanf(""));  // no NaN in JSON
    w.WritePropertyName("c");
    w.WriteArrayEnd();   // the object is open, not an array
    w.WriteObjectEnd();  // "c" has no value
    w.WriteValue(1);     // second top-level value
    // The refused name "b" leaves "a" waiting, so the null written for NaN belongs to "a". Closing
    // the object fills in null for "c".
    EXPECT_EQ(w.ToString(), R"({"a":null,"c":null})");
    EXPECT_TRUE(w.IsComplete());
    EXPECT_EQ(log.Count(LogLevel::Warning), 7u);
    ReadBack(w);
}

}  // namespace
}  // namespace engine
