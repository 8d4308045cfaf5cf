/*
 * Formats floats and ints through ToStrCommas and compares the text with tables of expected
 * strings, from plain rounding up to the largest magnitudes and the non-finite values. The last
 * test then installs a global locale with other separators and formats one value of each kind
 * again, so the text must not pick up process-wide state.
 */
#include "framework/util/FloatExtension.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <locale>
#include <sstream>

namespace {

// 2.5 giving 3 rules out rounding ties to even, and -0.4 must lose its sign along with its
// fraction. Rounding has to come before grouping: 999.5 becomes 1000 and only then gains a
// separator. The large rows print the exact value the float stores, which is why 1e20f does not
// end in zeros.
TEST(FloatExtension, FloatsRoundHalvesAwayFromZeroAndGroupDigits) {
    const struct {
        float value;           // input
        const char* expected;  // text
    } cases[] = {
        {0.0f, "0"},
        {0.49f, "0"},
        {0.5f, "1"},
        {2.5f, "3"},
        {-2.5f, "-3"},
        {-0.4f, "0"},
        {999.4f, "999"},
        {999.5f, "1,000"},
        {-1234.4f, "-1,234"},
        {1234567.0f, "1,234,567"},
        {999999.5f, "1,000,000"},
        {16777216.0f, "16,777,216"},
        {1e20f, "100,000,002,004,087,734,272"},
        {FLT_MAX, "340,282,346,638,528,859,811,704,183,484,516,925,440"},
        {-FLT_MAX, "-340,282,346,638,528,859,811,704,183,484,516,925,440"},
        {INFINITY, "Infinity"},
        {-INFINITY, "-Infinity"},
        {NAN, "NaN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatExtension::ToStrCommas(c.value), c.expected) << c.value;
    }
}

// INT_MIN has no positive counterpart in int, so code that negates the value before taking its
// digits would overflow on that row.
TEST(FloatExtension, IntsGroupDigitsIncludingTheExtremes) {
    const struct {
        int value;             // input
        const char* expected;  // text
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {-7, "-7"},
        {999, "999"},
        {1000, "1,000"},
        {-1000, "-1,000"},
        {-100000, "-100,000"},
        {123456789, "123,456,789"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatExtension::ToStrCommas(c.value), c.expected) << c.value;
    }
}

// A locale that groups with '.' and uses ',' as the decimal mark.
struct DottedGroups : std::numpunct<char> {
    char do_thousands_sep() const override { return '.'; }
    char do_decimal_point() const override { return ','; }
    // The byte value 3 is a group size, not the character '3'; the last size given repeats for all
    // higher groups.
    std::string do_grouping() const override { return "\3"; }
};

TEST(FloatExtension, TextDoesNotDependOnTheGlobalLocale) {
    // The new locale owns the facet and deletes it, so there is no matching delete here.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new DottedGroups));
    // A stream takes the global locale when it is constructed, so the probe must come after the
    // switch.
    std::ostringstream probe;  // proof that the global locale now formats differently
    probe << 1234567;
    const std::string localized = probe.str();
    const std::string f = FloatExtension::ToStrCommas(1234567.4f);
    const std::string i = FloatExtension::ToStrCommas(-1234567);
    // Restored before the checks, so that the other tests and any failure output run under the
    // earlier locale.
    std::locale::global(previous);
    EXPECT_EQ(localized, "1.234.567");
    EXPECT_EQ(f, "1,234,567");
    EXPECT_EQ(i, "-1,234,567");
}

}  // namespace
