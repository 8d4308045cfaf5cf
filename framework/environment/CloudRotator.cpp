/*
 * Draws a drifting field of cloud quads as a single mesh that is refitted to each camera about to
 * render. Rebuild rolls the clouds and creates the mesh, Update only moves the stored positions,
 * and UpdateMesh turns those positions into vertices facing the given camera. Sorting reorders the
 * cloud list itself, so vertices and colours are written after it, by the same index.
 */
#include "framework/environment/CloudRotator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Random.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "framework/core/ZennTime.hpp"

// A range in content: {"min": a, "max": b}.
ENGINE_REGISTER_STRUCT(FloatRange) {
    type.ENGINE_FIELD(min).ENGINE_FIELD(max);
}

ENGINE_REGISTER_COMPONENT(CloudRotator) {
    using C = CloudRotator;
    type.ENGINE_FIELD(mNumClouds)
        .ENGINE_FIELD(mBounds)
        .ENGINE_FIELD(mWidth)
        .ENGINE_FIELD(mHeight)
        .ENGINE_FIELD(mDepthSort)
        .ENGINE_FIELD(mXSpeed)
        .ENGINE_FIELD(mZSpeed)
        .ENGINE_FIELD(mTopColor)
        .ENGINE_FIELD(mBottomColor)
        .ENGINE_FIELD(mDistanceFading)
        .ENGINE_FIELD(mMin)
        .ENGINE_FIELD(mMinRange)
        .ENGINE_FIELD(mMax)
        .ENGINE_FIELD(mMaxRange)
        .Method("BtnRebuild", &C::BtnRebuild);
}

namespace {

// The value moved by whole box lengths into [-size / 2, size / 2); unchanged inside the box (no
// rounding of positions that need no wrap) and for a flat box.
float WrapIntoBox(float v, float size) {
    const float half = size * 0.5f;
    if (size <= 0 || (v >= -half && v < half)) return v;
    // With size 100, a value of 53 becomes Repeat(103, 100) - 50 = -47, re-entering from the
    // opposite side.
    const float wrapped = engine::Mathf::Repeat(v + half, size) - half;
    // Rounding can make the result land exactly on half, which lies outside the half-open range,
    // so it is moved to the equivalent lower edge.
    return wrapped < half ? wrapped : -half;
}

}  // namespace

void CloudRotator::Awake() {
    mMeshFilter.Reset(GetGameObject()->GetComponent<engine::MeshFilter>());
}

void CloudRotator::Start() {
    Rebuild();
}

void CloudRotator::OnEnable() {
    mRenderNotice.Attach(this, [this](engine::Camera& camera) {
        // The quads only feed a drawing back end: without one the layer notes the camera alone.
        if (engine::Camera::GetRenderBackEnd()) {
            UpdateMesh(&camera);
        } else {
            mCurCameraTrans.Reset(camera.GetTransform());
        }
    });
}

void CloudRotator::OnDisable() {
    // The callback captures this component, so it must not stay attached while the component is
    // disabled.
    mRenderNotice.Detach();
}

void CloudRotator::Rebuild() {
    // A negative count is treated as 0 and gives an empty mesh.
    const int n = std::max(mNumClouds, 0);
    mCloudInf.assign(static_cast<size_t>(n), CloudInf{});
    for (CloudInf& c : mCloudInf) {
        c.width = mWidth.Random();
        c.height = mHeight.Random();
        c.pos = engine::Vector3(engine::Random::Range(-0.5f, 0.5f) * mBounds.x,
                                engine::Random::Range(-0.5f, 0.5f) * mBounds.y,
                                engine::Random::Range(-0.5f, 0.5f) * mBounds.z);
    }
    const size_t verts = static_cast<size_t>(n) * 4;
    mVerts.assign(verts, engine::Vector3::zero());
    mNormals.assign(verts, engine::Vector3(0, 1, 0));
    mUVs.clear();
    mColors.clear();
    mIndices.clear();
    for (int j = 0; j < n; ++j) {
        const int32_t b = 4 * j;
        // Cloud 2 has b = 8 and gets triangles 8, 9, 10 and 8, 10, 11. These indices stay fixed;
        // sorting changes which cloud fills each group of four vertices.
        mIndices.insert(mIndices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        mUVs.insert(mUVs.end(), {{0, 0}, {0.5f, 0}, {0.5f, 0.25f}, {0, 0.25f}});
        // Two bottom colours then two top ones, matching the corner order that UpdateMesh writes.
        mColors.insert(mColors.end(), {mBottomColor, mBottomColor, mTopColor, mTopColor});
    }
    mMesh = std::make_shared<engine::Mesh>();
    mMesh->SetVertices(mVerts);
    mMesh->SetUVs(mUVs);
    mMesh->SetNormals(mNormals);
    mMesh->SetColors(mColors);
    mMesh->SetTriangles(mIndices);
    if (engine::MeshFilter* mf = mMeshFilter.Get()) mf->SetSharedMesh(mMesh);
    // The vertices are still all zero here. This pass places the quads unrotated and computes the
    // bounds without waiting for a camera.
    UpdateMesh(nullptr);
    // One speed per axis is rolled for the whole field, so the clouds keep their spacing as they
    // drift, apart from wrapping.
    mSpeedCurX = mXSpeed.Random();
    mSpeedCurZ = mZSpeed.Random();
}

void CloudRotator::Update() {
    const float dt = ZennTime::deltaGameTime;
    for (CloudInf& c : mCloudInf) {
        c.pos.x = WrapIntoBox(c.pos.x + mSpeedCurX * dt, mBounds.x);
        c.pos.z = WrapIntoBox(c.pos.z + mSpeedCurZ * dt, mBounds.z);
    }
}

void CloudRotator::UpdateMesh(engine::Camera* camera) {
    // A camera can be reported before Rebuild has made the mesh.
    if (!mMesh) return;
    engine::Transform* camTrans = camera ? camera->GetTransform() : nullptr;
    mCurCameraTrans.Reset(camTrans);
    // Distances are needed for sorting and for fading alike.
    if (camTrans && (mDepthSort || mDistanceFading)) {
        // Cloud positions are relative to this object, so its position is added before measuring
        // to the camera.
        const engine::Vector3 origin = GetTransform()->GetPosition();
        const engine::Vector3 camPos = camTrans->GetPosition();
        for (CloudInf& c : mCloudInf)
            c.distSquared = (origin + c.pos - camPos).SqrMagnitude();
        // Farthest first, so nearer quads come later in the index order and blend over those
        // behind. The stable sort keeps equally distant clouds from swapping places between
        // frames.
        if (mDepthSort)
            std::stable_sort(mCloudInf.begin(), mCloudInf.end(), [](const CloudInf& a, const CloudInf& b) {
                return a.distSquared > b.distSquared;
            });
    }
    // The camera's forward is used rather than the direction to each cloud, so one rotation serves
    // all quads and they stay parallel.
    const engine::Quaternion q =
        camTrans ? engine::Quaternion::LookRotation(camTrans->Forward(), engine::Vector3(0, 1, 0))
                 : engine::Quaternion::identity();
    for (size_t j = 0; j < mCloudInf.size(); ++j) {
        const CloudInf& c = mCloudInf[j];
        // Width and height are half extents: a width of 3 gives a quad 6 across.
        mVerts[4 * j + 0] = c.pos + q * engine::Vector3(-c.width, -c.height, 0);
        mVerts[4 * j + 1] = c.pos + q * engine::Vector3(c.width, -c.height, 0);
        mVerts[4 * j + 2] = c.pos + q * engine::Vector3(c.width, c.height, 0);
        mVerts[4 * j + 3] = c.pos + q * engine::Vector3(-c.width, c.height, 0);
    }
    if (mDistanceFading) {
        for (size_t j = 0; j < mCloudInf.size(); ++j) {
            const float d = std::sqrt(mCloudInf[j].distSquared);
            float fade = 1;
            // With mMin 10 and mMinRange 20, a cloud at distance 5 is invisible, at 15 has a
            // quarter of its alpha, and from 30 on has all of it. A zero range never reaches the
            // division, as both tests then compare with mMin.
            if (d < mMin)
                fade = 0;
            else if (d < mMin + mMinRange)
                fade = (d - mMin) / mMinRange;
            // Fading scales copies, so the configured colours are not worn down frame by frame.
            engine::Color bottom = mBottomColor, top = mTopColor;
            bottom.a *= fade;
            top.a *= fade;
            mColors[4 * j + 0] = bottom;
            mColors[4 * j + 1] = bottom;
            mColors[4 * j + 2] = top;
            mColors[4 * j + 3] = top;
        }
        mMesh->SetColors(mColors);
    }
    mMesh->SetVertices(mVerts);
    mMesh->RecalculateBounds();
}
