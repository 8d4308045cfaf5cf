#include "flight/cameras/CamValues.hpp"

#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(CamValues) {
    type.Field("mCockpitPosition", &CamValues::mCockpitPosition)
        .Field("mLookAtOffset", &CamValues::mLookAtOffset)
        .Field("mFollowElevation", &CamValues::mFollowElevation)
        .Field("mFollowAzimuth", &CamValues::mFollowAzimuth)
        .Field("mFollowRadius", &CamValues::mFollowRadius)
        .Field("mSmoothTime", &CamValues::mSmoothTime)
        .Field("mSmoothRollTime", &CamValues::mSmoothRollTime)
        .Field("mHangarViewRadius", &CamValues::mHangarViewRadius)
        .Field("mMinZoom", &CamValues::mMinZoom)
        .Field("mMaxZoom", &CamValues::mMaxZoom)
        .Field("mOrbitCentroid", &CamValues::mOrbitCentroid);
}
