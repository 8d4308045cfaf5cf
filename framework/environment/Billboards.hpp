#pragma once
// Billboards: objects that turn toward the camera, and the unit quad they are drawn with.
// - BillboardFaceCamera looks at the first enabled camera (else its own camera, else the camera
//   rendering at that moment) when it starts and late in every frame.
// - BillboardMesh builds a unit quad in its mesh filter when it starts.
// - FaceCamera turns its object to show its face to the main camera every frame, with one of the
//   camera's axes as its up direction.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {
class Camera;
class MeshFilter;
}  // namespace engine

class BillboardFaceCamera : public engine::Component {
public:
    void Start() override;
    void LateUpdate() override;

    engine::Ref<engine::Camera> mCamera;  // camera to face when no camera is enabled (optional)

private:
    void Face();
};

class BillboardMesh : public engine::Component {
public:
    void Start() override;

    std::vector<engine::Vector3> mVerts;          // quad corners (1,0,0), (0,0,0), (0,1,0), (1,1,0)
    std::vector<engine::Vector2> mUv;             // texture coordinates = corners' x and y
    std::vector<int32_t> mTris;                   // (0, 1, 2) and (0, 2, 3)
    std::shared_ptr<engine::Mesh> mMesh;          // the quad
    engine::Ref<engine::MeshFilter> mMeshFilter;  // the own mesh filter
};

class FaceCamera : public engine::Component {
public:
    // A direction of the camera used as the object's up direction.
    enum class Axis : int32_t {
        up = 0,       // (0, 1, 0)
        down = 1,     // (0, -1, 0)
        left = 2,     // (-1, 0, 0)
        right = 3,    // (1, 0, 0)
        forward = 4,  // (0, 0, 1)
        back = 5,     // (0, 0, -1)
    };

    // The unit vector of an axis (in the camera's own frame).
    static engine::Vector3 GetAxis(Axis axis);

    void Update() override;

    bool mReverseFace = false;  // look along the camera's forward instead of back toward it
    Axis mAxis = Axis::up;      // camera direction used as up
};
