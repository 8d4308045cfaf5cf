/*
 * Turns objects toward a camera in two ways and builds the quad mesh for them. One component aims
 * at the camera's transform, the other copies the camera's view direction and ignores where the
 * camera stands.
 */
#include "framework/environment/Billboards.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"

ENGINE_REGISTER_COMPONENT(BillboardFaceCamera) {
    type.ENGINE_FIELD(mCamera);
}
ENGINE_REGISTER_COMPONENT(BillboardMesh) {}
ENGINE_REGISTER_COMPONENT(FaceCamera) {
    type.ENGINE_FIELD(mReverseFace).ENGINE_FIELD(mAxis);
}

// ---- BillboardFaceCamera ----

void BillboardFaceCamera::Start() {
    Face();
}

void BillboardFaceCamera::LateUpdate() {
    Face();
}

void BillboardFaceCamera::Face() {
    std::vector<engine::Camera*> cams = engine::Camera::AllCameras();
    engine::Camera* target = nullptr;
    if (!cams.empty())
        target = cams.front();
    else
        target = mCamera ? mCamera.Get() : engine::Camera::Current();
    // With no enabled, assigned or current camera the object keeps its rotation.
    if (target) GetTransform()->LookAt(target->GetTransform());
}

// ---- BillboardMesh ----

void BillboardMesh::Start() {
    mMeshFilter.Reset(GetGameObject()->GetComponent<engine::MeshFilter>());
    mVerts = {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    mUv.clear();
    for (const engine::Vector3& v : mVerts)
        mUv.emplace_back(v.x, v.y);
    // Both triangles share the diagonal from corner 0 to corner 2 and run the same way round, so
    // they face the same side.
    mTris = {0, 1, 2, 0, 2, 3};
    mMesh = std::make_shared<engine::Mesh>();
    mMesh->SetVertices(mVerts);
    mMesh->SetUVs(mUv);
    mMesh->SetTriangles(mTris);
    mMesh->RecalculateBounds();
    if (engine::MeshFilter* mf = mMeshFilter.Get()) mf->SetSharedMesh(mMesh);
}

// ---- FaceCamera ----

engine::Vector3 FaceCamera::GetAxis(Axis axis) {
    switch (axis) {
        case Axis::up:
            return {0, 1, 0};
        case Axis::down:
            return {0, -1, 0};
        case Axis::left:
            return {-1, 0, 0};
        case Axis::right:
            return {1, 0, 0};
        case Axis::forward:
            return {0, 0, 1};
        case Axis::back:
            return {0, 0, -1};
    }
    // Reached only by a number outside the enum, which then counts as up.
    return {0, 1, 0};
}

void FaceCamera::Update() {
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return;
    const engine::Transform* ct = cam->GetTransform();
    engine::Transform* t = GetTransform();
    const engine::Vector3 dir = mReverseFace ? ct->Forward() : -ct->Forward();
    // LookAt takes a point, so the direction is added to the object's own position. The axis is
    // turned from the camera's frame into world space, which lets the object roll with the camera.
    t->LookAt(t->GetPosition() + dir, ct->TransformDirection(GetAxis(mAxis)));
}
