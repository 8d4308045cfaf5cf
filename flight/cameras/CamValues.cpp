/*
 * Exposes the per-aircraft camera numbers and transform references to the type registry by field
 * name; the component only holds data and runs no logic of its own.
 */
#include "flight/cameras/CamValues.hpp"

#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(CamValues) {
    type.ENGINE_FIELD(mCockpitPosition)
        .ENGINE_FIELD(mLookAtOffset)
        .ENGINE_FIELD(mFollowElevation)
        .ENGINE_FIELD(mFollowAzimuth)
        .ENGINE_FIELD(mFollowRadius)
        .ENGINE_FIELD(mSmoothTime)
        .ENGINE_FIELD(mSmoothRollTime)
        .ENGINE_FIELD(mHangarViewRadius)
        .ENGINE_FIELD(mMinZoom)
        .ENGINE_FIELD(mMaxZoom)
        .ENGINE_FIELD(mOrbitCentroid);
}
