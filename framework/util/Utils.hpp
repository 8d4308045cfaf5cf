#pragma once
// Wrap-around counters over 0 .. max - 1.
namespace Zenn {

class Utils {
public:
    // v + 1, or 0 when v + 1 would pass max - 1 (so any v at or above max - 1 wraps to 0).
    static int IncCycle(int v, int max);
    // v - 1, or max - 1 when v - 1 would go below 0.
    static int DecCycle(int v, int max);
};

}  // namespace Zenn
