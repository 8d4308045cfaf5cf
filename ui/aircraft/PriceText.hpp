#pragma once
// A price with thousands separators ("12,500"), as the shop screens show it.
#include <cstdint>
#include <string>

inline std::string PriceText(int64_t amount) {
    const bool negative = amount < 0;
    std::string digits = std::to_string(negative ? -amount : amount);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return negative ? "-" + digits : digits;
}
