#pragma once
// Camera: a view into the world as state. It turns world points into viewport and screen points
// (and back, and into rays), tests boxes against its frustum with per-layer cull distances, and
// each frame, from the runtime's Render hook (step 8), raises its "about to render" notices and
// hands itself to the pluggable render back end. Nothing is drawn here.
//
// Conventions: the camera looks along its transform's +z (left-handed frame). Its worldToCamera
// matrix maps into the -z-forward camera space of the projection (z flipped), and the projection
// maps the view volume onto -1..1 in x, y and depth. Viewport coordinates run 0..1 from the
// bottom-left of the camera's rectangle; screen coordinates are pixels from the bottom-left of the
// screen. A returned z is the depth along the view direction in world units (negative behind).
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/TagRegistry.hpp"
#include "engine/math/Bounds.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Matrix4x4.hpp"
#include "engine/math/Plane.hpp"
#include "engine/math/Ray.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/math/Vector4.hpp"

namespace engine {

class Camera;
class CubeRenderTexture;

// What a camera clears its target to before drawing.
enum class CameraClearFlags {
    Skybox = 1,      // the skybox of RenderSettings
    SolidColor = 2,  // the background colour
    Depth = 3,       // depth only; colour kept from cameras drawn before
    Nothing = 4,     // nothing cleared
};

// A component on a camera's object that wants the camera's render notices derives from this too.
// The notices reach it while it is enabled and its object active, in component order.
class CameraNotices {
public:
    virtual ~CameraNotices() = default;
    // Right before the camera is handed to the render back end; Camera::Current() is the camera.
    virtual void OnPreRender() {}
    // Right after the back end returned.
    virtual void OnPostRender() {}
};

// Draws what a camera sees. Headless runs have none; a drawing back end plugs in here.
class RenderBackEnd {
public:
    virtual ~RenderBackEnd() = default;
    virtual void Render(Camera& camera) = 0;
};

class Camera : public Component {
public:
    using Listener = std::function<void(Camera&)>;

    Camera();
    ~Camera() override;

    // ---- the cameras of the running world ----
    // The first enabled camera tagged "MainCamera" on an active object, in scene query order
    // (scenes in load order, then depth-first hierarchy order); null when there is none.
    // The answer is kept while nothing it depends on changes (see TagRegistry::Version).
    static Camera* Main() { return sMainKnownAt == TagRegistry::Version() ? sMain : FindMain(); }
    // The camera whose render notices or back-end call are running; null otherwise.
    static Camera* Current();
    // Every enabled camera on an active object, in scene query order.
    static std::vector<Camera*> AllCameras();
    // Runs the render step: for every enabled camera, in depth order (lower first; equal depths
    // in scene query order): its pre-render notices (components on its object, then its
    // listeners, then the global listeners), the back end, then its post-render notices. The
    // Render hook of the runtime calls this each frame once a camera has been enabled in it.
    static void RenderAll();
    // The back end cameras are handed to (not owned); null (the default) draws nothing.
    static void SetRenderBackEnd(RenderBackEnd* backEnd);
    static RenderBackEnd* GetRenderBackEnd();
    // A pre-render listener for every camera, called while `owner` lives; returns an id.
    static int AddGlobalPreRenderListener(Object* owner, Listener fn);
    static void RemoveGlobalPreRenderListener(int id);

    // A pre-render listener of this camera, called while `owner` lives (null owner: always);
    // returns an id for removal.
    int AddPreRenderListener(Object* owner, Listener fn);
    void RemovePreRenderListener(int id);

    // ---- lens and clipping ----
    float GetFieldOfView() const { return mFieldOfView; }
    // Vertical field of view in degrees, kept within 0.00001..179.
    void SetFieldOfView(float degrees);
    float GetNearClipPlane() const { return mNearClipPlane; }
    void SetNearClipPlane(float metres) { mNearClipPlane = metres; }
    float GetFarClipPlane() const { return mFarClipPlane; }
    void SetFarClipPlane(float metres) { mFarClipPlane = metres; }
    bool GetOrthographic() const { return mOrthographic; }
    void SetOrthographic(bool on) { mOrthographic = on; }
    float GetOrthographicSize() const { return mOrthographicSize; }
    void SetOrthographicSize(float halfHeight) { mOrthographicSize = halfHeight; }
    float GetDepth() const { return mDepth; }
    void SetDepth(float depth) { mDepth = depth; }
    CameraClearFlags GetClearFlags() const { return mClearFlags; }
    void SetClearFlags(CameraClearFlags flags) { mClearFlags = flags; }
    const Color& GetBackgroundColor() const { return mBackgroundColor; }
    void SetBackgroundColor(const Color& c) { mBackgroundColor = c; }
    int GetCullingMask() const { return mCullingMask; }
    void SetCullingMask(int mask) { mCullingMask = mask; }

    // Per-layer cull distances in metres (0 = the far clip plane), 32 of them.
    std::array<float, 32> GetLayerCullDistances() const;
    // A list of another length than 32 is logged; the missing layers read 0, extra ones are dropped.
    void SetLayerCullDistances(const std::vector<float>& distances);
    // The distance beyond which objects of the layer are culled: its cull distance when that is
    // above 0 and nearer than the far plane, else the far plane.
    float GetCullDistance(int layer) const;
    bool GetLayerCullSpherical() const { return mLayerCullSpherical; }
    // true: cull distances are measured from the camera position; false: along the view.
    void SetLayerCullSpherical(bool on) { mLayerCullSpherical = on; }

    // ---- rectangles ----
    // The viewport rectangle as fractions of the screen (default 0, 0, 1, 1), clamped to 0..1.
    Rect GetRect() const;
    void SetRect(const Rect& r) { mViewportRect = {r.x, r.y, r.width, r.height}; }
    // The viewport rectangle in screen pixels.
    Rect GetPixelRect() const;
    void SetPixelRect(const Rect& pixels);
    int GetPixelWidth() const;
    int GetPixelHeight() const;
    // Width over height of the pixel rectangle unless set; a set aspect holds until ResetAspect.
    float GetAspect() const;
    void SetAspect(float aspect) { mAspectOverride = aspect; }
    void ResetAspect() { mAspectOverride = 0; }

    // ---- matrices ----
    // Projection (view space with -z forward onto clip space); computed from the lens unless set.
    Matrix4x4 GetProjectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& m);
    void ResetProjectionMatrix() { mHasProjectionOverride = false; }
    // World into view space: the inverse of the camera's pose without scale, z flipped; computed
    // from the transform unless set.
    Matrix4x4 GetWorldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4& m);
    void ResetWorldToCameraMatrix() { mHasWorldToCameraOverride = false; }
    Matrix4x4 GetCameraToWorldMatrix() const { return GetWorldToCameraMatrix().Inverse(); }

    // ---- conversions ----
    // x, y in pixels from the screen's bottom-left; z the depth along the view in world units.
    // A point behind the camera has a negative z (its x, y mirror through the centre); a point on
    // the camera plane (z == 0) maps to the centre of the rectangle.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // x, y as fractions of the camera's rectangle, z as above.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // The world point at viewport (x, y) and depth z (world units in front of the camera).
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // A ray from the near clip plane through the point (z is ignored).
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    // ---- visibility ----
    // The six frustum planes, normals pointing inward: left, right, bottom, top, near, far.
    std::array<Plane, 6> GetFrustumPlanes() const;
    // True when the box touches the frustum whose far plane is brought in to the layer's cull
    // distance. The culling mask is not consulted (see IsLayerRendered).
    bool IsVisible(const Bounds& bounds, int layer = 0) const;
    // True when the culling mask includes the layer.
    bool IsLayerRendered(int layer) const;

    // Internal: the render step for this camera (see RenderAll).
    void RenderNotices();

    // Renders the faces of faceMask (bit i = CubemapFace i; 63 = all six) into the cube target
    // from the camera's position: for each face the camera turns along the face's axis with a
    // 90-degree square view, the face becomes the active target and is cleared (colour to the
    // background colour unless the clear flags keep it, depth to 1), and the render step runs
    // (notices, back end). Pose, lens and the active target are restored afterwards. False
    // (nothing rendered) without a target or when its buffers cannot be made.
    bool RenderToCubemap(CubeRenderTexture* target, int faceMask = 63);

    void OnEnable() override;
    void OnDisable() override;

    // Fields (registered for content; see the setters for meanings).
    float mFieldOfView = 60;                                         // vertical, degrees
    float mNearClipPlane = 0.3f;                                     // metres
    float mFarClipPlane = 1000;                                      // metres
    bool mOrthographic = false;                                      // orthographic instead of perspective
    float mOrthographicSize = 5;                                     // half the view height, metres
    float mDepth = 0;                                                // render order, lower first
    CameraClearFlags mClearFlags = CameraClearFlags::Skybox;         // what is cleared first
    Color mBackgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0};  // clear colour (SolidColor)
    int mCullingMask = -1;                                           // bit per layer drawn
    std::vector<float> mLayerCullDistances;                          // 32 metres values, 0 = far plane
    bool mLayerCullSpherical = false;                                // distances from the position
    Vector4 mViewportRect{0, 0, 1, 1};                               // x, y, width, height, screen fractions

private:
    struct Listen {
        int id;             // for removal
        Ref<Object> owner;  // the listener ends when this goes (unset: never)
        bool owned;         // whether an owner was given
        Listener fn;        // the call
    };
    static void CallListeners(std::vector<Listen>& list, Camera& camera);
    // Looks the main camera up and keeps the answer when it does not hang on hierarchy order.
    static Camera* FindMain();
    static inline Camera* sMain = nullptr;    // the kept answer of Main
    static inline uint64_t sMainKnownAt = 0;  // the registry version it was found at (0: none)
    // Every camera whose OnEnable ran and no OnDisable since, in any runtime, in enabling order.
    static std::vector<Camera*>& EnabledCameras();
    static std::vector<Listen>& GlobalListeners();
    // Camera-space points on the near and far planes under viewport (x, y).
    void ViewportNearFar(float x, float y, Vector3& nearPoint, Vector3& farPoint) const;

    float mAspectOverride = 0;               // 0 = from the pixel rectangle
    bool mHasProjectionOverride = false;     // mProjectionOverride is used
    Matrix4x4 mProjectionOverride;           // set by SetProjectionMatrix
    bool mHasWorldToCameraOverride = false;  // mWorldToCameraOverride is used
    Matrix4x4 mWorldToCameraOverride;        // set by SetWorldToCameraMatrix
    std::vector<Listen> mListeners;          // this camera's pre-render listeners, in order added
};

// Box-against-planes test: false when the box lies wholly on the negative side of any plane.
bool TestPlanesAABB(const Plane* planes, int count, const Bounds& bounds);

}  // namespace engine
