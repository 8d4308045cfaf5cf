#include "framework/util/FloatExtension.hpp"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Inserts the separators into a run of decimal digits, with a leading minus when negative.
std::string Group(const std::string& digits, bool negative) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative) out += '-';
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string Digits(uint64_t magnitude) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    return digits;
}

// Exact decimal digits of a whole float of any size (mantissa x 2^exponent, exponent >= 0).
std::string Digits(uint64_t mantissa, int exponent) {
    std::vector<int> little;  // decimal digits, least significant first
    for (uint64_t m = mantissa; m != 0; m /= 10)
        little.push_back(static_cast<int>(m % 10));
    if (little.empty()) little.push_back(0);
    for (int e = 0; e < exponent; ++e) {
        int carry = 0;
        for (int& d : little) {
            const int twice = d * 2 + carry;
            d = twice % 10;
            carry = twice / 10;
        }
        if (carry) little.push_back(carry);
    }
    std::string digits;
    digits.reserve(little.size());
    for (auto it = little.rbegin(); it != little.rend(); ++it)
        digits += static_cast<char>('0' + *it);
    return digits;
}

}  // namespace

std::string FloatExtension::ToStrCommas(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    const float r = std::round(v);  // halves away from zero, whatever the rounding mode
    const bool negative = r < 0;    // -0 (from -0.4) shows as "0"
    const float a = std::fabs(r);
    if (a < 9007199254740992.0f) return Group(Digits(static_cast<uint64_t>(a)), negative);  // below 2^53
    int exponent = 0;
    const float fraction = std::frexp(a, &exponent);  // a = fraction * 2^exponent, fraction in [0.5, 1)
    const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 24));
    return Group(Digits(mantissa, exponent - 24), negative);
}

std::string FloatExtension::ToStrCommas(int v) {
    const bool negative = v < 0;
    // Widen before negating so INT_MIN has a magnitude.
    const int64_t wide = v;
    return Group(Digits(static_cast<uint64_t>(negative ? -wide : wide)), negative);
}
