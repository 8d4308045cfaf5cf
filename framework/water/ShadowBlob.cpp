/*
 * Draws a flat blob where a ray from the aircraft along the sunlight meets terrain or water. Start
 * builds the quad and looks up the sun; Update then casts the ray and sets the blob's visibility,
 * position, tilt, heading and scale from the hit. The length of the ray drives both the scale and
 * the cutoff beyond mMaxDistance.
 */
#include "framework/water/ShadowBlob.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/core/ComponentLog.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/Renderer.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(ShadowBlob) {
    type.ENGINE_FIELD(mBlobOffset)
        .ENGINE_FIELD(mMinScale)
        .ENGINE_FIELD(mMaxScale)
        .ENGINE_FIELD(mMinDistance)
        .ENGINE_FIELD(mMaxDistance)
        .ENGINE_FIELD(mOffset)
        .ENGINE_FIELD(mSpeed);
}

// Blends linearly from mMinScale to mMaxScale across the distance range and holds the end values
// outside it. With distances 0 to 100 and scales 1 to 3, a distance of 50 gives 2. A range of zero
// or negative width gives mMinScale and avoids the division.
float ShadowBlob::ScaleForDistance(float distance) const {
    const float span = mMaxDistance - mMinDistance;
    const float d = engine::Mathf::Clamp(distance, mMinDistance, mMaxDistance);
    const float t = span > 0 ? engine::Mathf::Clamp01((d - mMinDistance) / span) : 0;
    return mMinScale + (mMaxScale - mMinScale) * t;
}

void ShadowBlob::Start() {
    engine::GameObject* self = GetGameObject();
    mMeshRenderer.Reset(self->GetComponent<engine::MeshRenderer>());
    mMeshFilter.Reset(self->GetComponent<engine::MeshFilter>());
    mTerMask = engine::LayerMask::GetMask({"Terrain", "Water"});
    mMesh = std::make_shared<engine::Mesh>();
    // A unit square in the local XZ plane, centred on the origin: its flat side faces along local
    // Y, the axis Update aligns with the ground, and the local scale is its width.
    mMesh->SetVertices({{-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}});
    mMesh->SetUVs({{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    mMesh->SetTriangles({0, 1, 2, 0, 2, 3});
    mMesh->RecalculateNormals();
    mMesh->RecalculateBounds();
    if (engine::MeshFilter* mf = mMeshFilter.Get()) mf->SetSharedMesh(mMesh);
    // The sun: the last light named "Sun".
    mLight.Reset();
    // The search runs only here, and Update just reads mLight.
    for (engine::Light* light : engine::FindAllInLiveScenes<engine::Light>())
        if (light->GetGameObject()->GetName() == "Sun") mLight.Reset(light->GetTransform());
    mFirstTimeSetup = true;
}

void ShadowBlob::Update() {
    engine::Transform* plane = mBlobOffset.Get();
    if (!plane) {
        // The warning is written once per absence: the Reset below arms it again when the
        // reference is back. The sun's warning works the same way.
        if (!mLoggedNoAirplane.Written()) mLoggedNoAirplane.Warning(engine::LogPrefix(this) + "No airplane.");
        return;
    }
    mLoggedNoAirplane.Reset();
    engine::Transform* sun = mLight.Get();
    if (!sun) {
        if (!mLoggedNoSun.Written())
            mLoggedNoSun.Warning(engine::LogPrefix(this) + "Cannot find Sun Light for shadow.");
        return;
    }
    mLoggedNoSun.Reset();

    engine::RaycastHit hit;
    // The ray has no length limit, so a distant hit is still reported and can be told apart by its
    // distance below.
    if (!engine::Physics::Raycast(plane->GetPosition(), sun->Forward(), hit, engine::Physics::Infinity,
                                  mTerMask))
        return;
    engine::MeshRenderer* renderer = mMeshRenderer.Get();
    if (hit.distance > mMaxDistance) {
        if (renderer) renderer->SetEnabled(false);
        return;
    }
    if (renderer) renderer->SetEnabled(true);
    engine::Transform* t = GetTransform();
    // The lift is along world Y, not along the surface normal, and keeps the quad off the ground
    // it lies on.
    t->SetPosition(hit.point + engine::Vector3(0, 1, 0) * mOffset);

    engine::Vector3 up = hit.normal;
    // The first placement takes the ground normal directly; later ones turn toward it gradually,
    // so the blob does not snap at each change of slope.
    if (!mFirstTimeSetup) {
        const engine::Vector3 current = t->Up();
        // The share of the remaining turn made in this update: mSpeed 5 with a delta of 0.02
        // covers a tenth. The clamp stops a long frame from turning past the normal.
        const float f = engine::Mathf::Clamp01(mSpeed * ZennTime::deltaGameTime);
        up = engine::Quaternion::Slerp(engine::Quaternion::identity(),
                                       engine::Quaternion::FromToRotation(current, hit.normal), f) *
             current;
    }
    mFirstTimeSetup = false;
    t->SetUp(up);
    // Must follow SetUp: the turn is about the blob's own up axis, so it takes the aircraft's
    // heading without tilting away from the ground.
    t->Rotate(engine::Vector3(0, plane->GetEulerAngles().y, 0), engine::Space::Self);

    const float s = ScaleForDistance(hit.distance);
    mFinalScale = engine::Vector3(s, s, s);
    t->SetLocalScale(mFinalScale);
}
