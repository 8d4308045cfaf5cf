#include "engine/render/Light.hpp"

#include "engine/core/TypeRegistry.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light) {
    type.Field("mType", &Light::mType)
        .Field("mColor", &Light::mColor)
        .Field("mIntensity", &Light::mIntensity)
        .Field("mRange", &Light::mRange)
        .Field("mSpotAngle", &Light::mSpotAngle)
        .Field("mShadows", &Light::mShadows)
        .Field("mShadowStrength", &Light::mShadowStrength)
        .Field("mCullingMask", &Light::mCullingMask);
}

}  // namespace engine
