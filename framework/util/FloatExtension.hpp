#pragma once
// Number formatting for prices, currencies, scores and health on screens and the HUD.
#include <string>

class FloatExtension {
public:
    // The number rounded to a whole one (halves away from zero), with "," between groups of three
    // digits and no decimals: 1234567.5 gives "1,234,568", -2.5 gives "-3", -0.4 gives "0".
    // The digits are produced here, so the process locale never changes the text. NaN gives
    // "NaN" and the infinities "Infinity" and "-Infinity".
    static std::string ToStrCommas(float v);
    // The same for a whole number: -1234 gives "-1,234"; INT_MIN is handled.
    static std::string ToStrCommas(int v);
};
