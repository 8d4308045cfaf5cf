#include "framework/util/Utils.hpp"

namespace Zenn {

int Utils::IncCycle(int v, int max) {
    // Compared as v >= max - 1 so that v = INT_MAX does not overflow.
    return v >= max - 1 ? 0 : v + 1;
}

int Utils::DecCycle(int v, int max) {
    return v <= 0 ? max - 1 : v - 1;
}

}  // namespace Zenn
