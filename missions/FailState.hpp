#pragma once
// The reasons a mission is lost are the fail screen's own; the mission base names them FailState.
#include "ui/inflight/MenuFail.hpp"

using FailState = MenuFail::FAIL_STATE;

// No failure (yet): the value a mission reports before a fail screen was pushed.
inline constexpr FailState kNoFailState = static_cast<FailState>(-1);
