#pragma once
// Reporting for misuse of the math types (a bad component index, a singular matrix); the call
// that detects it logs a warning through this hook and carries on with a safe fallback value.
#include <string_view>

namespace engine::detail {

// Logs "<type>: component index <index> out of range" as a warning.
void ReportBadIndex(std::string_view type, int index);
// Logs the text as a warning.
void ReportMathWarning(std::string_view text);

}  // namespace engine::detail
