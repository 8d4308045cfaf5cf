/*
 * Registers the light component's fields by name with the type registry; the light itself is plain
 * state with no behaviour here.
 */
#include "engine/render/Light.hpp"

#include "engine/core/TypeRegistry.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light) {
    type.ENGINE_FIELD(mType)
        .ENGINE_FIELD(mColor)
        .ENGINE_FIELD(mIntensity)
        .ENGINE_FIELD(mRange)
        .ENGINE_FIELD(mSpotAngle)
        .ENGINE_FIELD(mShadows)
        .ENGINE_FIELD(mShadowStrength)
        .ENGINE_FIELD(mCullingMask);
}

}  // namespace engine
