/*
 * Turns misuse reports from the math types into log warnings, so their headers need not include
 * the logger.
 */
#include "engine/math/MathError.hpp"

#include <string>

#include "engine/base/Log.hpp"

namespace engine::detail {

void ReportBadIndex(std::string_view type, int index) {
    Log::Warning(std::string(type) + ": component index " + std::to_string(index) + " out of range");
}

void ReportMathWarning(std::string_view text) {
    Log::Warning(text);
}

}  // namespace engine::detail
