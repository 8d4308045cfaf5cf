#pragma once
// CloudRotator: a layer of camera-facing cloud quads in one mesh. The clouds are placed at random
// in a box centred on the object, drift on the game clock (so they stop while the world is paused)
// and are wrapped back into the box, so a long flight never leaves the layer behind. Each time a
// camera is about to render the layer the quads are turned to face along the camera's view
// (optionally sorted farthest first) and fade out near the camera; with no drawing back end
// plugged in only that camera is noted (the quads feed nothing), and UpdateMesh does it on asking.
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/Mesh.hpp"
#include "framework/core/FloatRange.hpp"
#include "framework/environment/RenderObjectNotice.hpp"

namespace engine {
class Camera;
class MeshFilter;
class Transform;
}  // namespace engine

class CloudRotator : public engine::Component {
public:
    // One cloud quad.
    struct CloudInf {
        float width = 0;        // half-width of the quad, metres
        float height = 0;       // half-height of the quad, metres
        engine::Vector3 pos;    // centre relative to the object, metres
        float distSquared = 0;  // squared distance to the last rendering camera, square metres
    };

    // Draws new clouds, rebuilds the mesh and the layer's drift speeds.
    void Rebuild();
    // Editor button for Rebuild.
    void BtnRebuild() { Rebuild(); }
    // Turns, sorts and fades the quads for a camera (null: unturned, unsorted) and uploads them.
    void UpdateMesh(engine::Camera* camera);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    int mNumClouds = 0;               // clouds in the layer
    engine::Vector3 mBounds;          // size of the box the clouds live in, metres, centred on the object
    FloatRange mWidth;                // range of a quad's half-width, metres
    FloatRange mHeight;               // range of a quad's half-height, metres
    std::vector<CloudInf> mCloudInf;  // the clouds, in mesh order
    engine::Ref<engine::MeshFilter> mMeshFilter;  // the filter that shows the mesh
    bool mDepthSort = true;                       // sort the clouds farthest first for each camera
    FloatRange mXSpeed;                           // range of the layer's drift along x, metres per second
    FloatRange mZSpeed;                           // range of the layer's drift along z, metres per second
    engine::Color mTopColor = engine::Color::white();     // colour of the quads' upper edges
    engine::Color mBottomColor = engine::Color::white();  // colour of the quads' lower edges
    bool mDistanceFading = false;                         // fade clouds near the camera
    float mMin = 0;                                       // distance below which a cloud is invisible, metres
    float mMinRange = 0;                             // distance over which it fades in beyond mMin, metres
    float mMax = 0;                                  // kept for the scenes; nothing reads it
    float mMaxRange = 0;                             // kept for the scenes; nothing reads it
    std::vector<engine::Vector3> mVerts;             // mesh positions, four per cloud
    std::vector<engine::Vector2> mUVs;               // texture coordinates, four per cloud
    std::vector<engine::Color> mColors;              // vertex colours, four per cloud
    std::vector<int32_t> mIndices;                   // two triangles per cloud
    std::vector<engine::Vector3> mNormals;           // all (0, 1, 0)
    std::shared_ptr<engine::Mesh> mMesh;             // the layer's mesh
    engine::Ref<engine::Transform> mCurCameraTrans;  // transform of the last rendering camera, or none
    float mDistance = 0;                             // kept for the scenes; nothing reads it
    float mSpeedCurX = 0;  // this layer's drift along x, metres per second (game clock)
    float mSpeedCurZ = 0;  // this layer's drift along z, metres per second (game clock)

private:
    Zenn::RenderObjectNotice mRenderNotice;  // calls UpdateMesh for each rendering camera
};
