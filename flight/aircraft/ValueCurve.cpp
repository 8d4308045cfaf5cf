/*
 * Evaluates the curve by scanning for the first segment that ends at or after the given time.
 */
#include "flight/aircraft/ValueCurve.hpp"

#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_STRUCT(ValueCurve) {
    type.ENGINE_FIELD(keys);
}

float ValueCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (!(time > keys.front().x)) return keys.front().y;  // also NaN: the first key
    if (time >= keys.back().x) return keys.back().y;
    for (size_t i = 1; i < keys.size(); ++i) {
        const engine::Vector2 a = keys[i - 1];
        const engine::Vector2 b = keys[i];
        if (time <= b.x) {
            // Between keys (0, 0.2) and (1, 1), time 0.5 gives 0.2 + 0.8 * 0.5 = 0.6.
            const float span = b.x - a.x;
            return span > 0 ? a.y + (b.y - a.y) * (time - a.x) / span : b.y;
        }
    }
    return keys.back().y;
}
