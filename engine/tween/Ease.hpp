#pragma once
// Easing curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1; Back and Elastic overshoot
// in between). The usual Penner family in, out and in-out forms.
#include <string_view>

namespace engine {

enum class Ease {
    Linear = 0,         // constant speed
    InQuad = 1,         // t^2: starts slow
    OutQuad = 2,        // ends slow
    InOutQuad = 3,      // slow at both ends
    InCubic = 4,        // t^3
    OutCubic = 5,       // mirror of InCubic
    InOutCubic = 6,     // cubic at both ends
    InSine = 7,         // quarter cosine
    OutSine = 8,        // quarter sine
    InOutSine = 9,      // half cosine
    InExpo = 10,        // 2^(10(t-1)): very slow start
    OutExpo = 11,       // very slow end
    InOutExpo = 12,     // exponential at both ends
    InBack = 13,        // pulls back below 0 before going
    OutBack = 14,       // overshoots past 1 and settles
    InOutBack = 15,     // both
    InElastic = 16,     // winds up with growing oscillation
    OutElastic = 17,    // springs past the end and rings down
    InOutElastic = 18,  // both
    InBounce = 19,      // bounces at the start
    OutBounce = 20,     // bounces at the end like a dropped ball
    InOutBounce = 21,   // both
};

// The eased value of progress t (t is clamped to 0..1 first).
float EaseValue(Ease ease, float t);

}  // namespace engine
