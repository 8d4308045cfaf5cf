/*
 * Keeps the shared list of enabled cameras, finds the main one, renders the cameras in depth order
 * and does the lens, coordinate and visibility maths. Enabling a camera puts it in the list and
 * makes sure the runtime's Render hook exists; that hook calls RenderAll, which hands each live
 * camera to RenderNotices for its callbacks and the back end. Callbacks may destroy cameras or
 * change listener lists, so those paths hold Refs and snapshots instead of bare pointers. The
 * maths starts from the projection and world-to-camera matrices, worked out from the current
 * fields on each call unless an override is set.
 */
#include "engine/render/Camera.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TagRegistry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/render/Cubemap.hpp"
#include "engine/render/Screen.hpp"

namespace engine {
namespace {

constexpr int LAYER_COUNT = 32;

Camera* gCurrent = nullptr;         // camera whose notices are running
RenderBackEnd* gBackEnd = nullptr;  // not owned
// One counter serves both lists, so an id from a camera's own list never matches an entry in the
// global one.
int gNextListenerId = 1;            // ids for both listener lists

// One render hook per runtime, installed with the runtime's first camera; it goes with the runtime.
struct CameraRenderService {
    explicit CameraRenderService(Runtime& rt) {
        rt.AddHook(Runtime::Hook::Render, [] { Camera::RenderAll(); });
    }
};

// Called on every enable. Without a current runtime nothing is installed, and the next OnEnable
// tries again.
void EnsureRenderHook() {
    if (Runtime* rt = Runtime::Current()) rt->Service<CameraRenderService>();
}

// Plane from a row combination of a clip matrix (a x + b y + c z + d >= 0 inside), normalised.
Plane PlaneFrom(Vector4 r) {
    Plane p;
    const Vector3 n(r.x, r.y, r.z);
    const float len = n.Magnitude();
    // A row without a direction becomes a zero plane: every point is at distance 0 from it, so
    // TestPlanesAABB never rejects a box because of it.
    if (len <= 0) {
        p.normal = Vector3::zero();
        p.distance = 0;
        return p;
    }
    p.normal = n / len;
    // The offset is divided by the same length as the normal, so distances come out in world
    // units: row (0, 0, 2, 6) gives normal (0, 0, 1) and distance 3.
    p.distance = r.w / len;
    return p;
}

}  // namespace

std::vector<Camera::Listen>& Camera::GlobalListeners() {
    static std::vector<Listen> list;
    return list;
}

// The aspect and matrix overrides and the listeners are not registered here.
ENGINE_REGISTER_COMPONENT(Camera) {
    type.ENGINE_FIELD(mFieldOfView)
        .ENGINE_FIELD(mNearClipPlane)
        .ENGINE_FIELD(mFarClipPlane)
        .ENGINE_FIELD(mOrthographic)
        .ENGINE_FIELD(mOrthographicSize)
        .ENGINE_FIELD(mDepth)
        .ENGINE_FIELD(mClearFlags)
        .ENGINE_FIELD(mBackgroundColor)
        .ENGINE_FIELD(mCullingMask)
        .ENGINE_FIELD(mLayerCullDistances)
        .ENGINE_FIELD(mLayerCullSpherical)
        .ENGINE_FIELD(mViewportRect);
}

// One slot per layer; 0 means the layer has no distance of its own and uses the far plane.
Camera::Camera() : mLayerCullDistances(LAYER_COUNT, 0.0f) {}

void Camera::OnEnable() {
    // Touch moves the registry version on, which ends the validity of the answer FindMain stored.
    TagRegistry::Touch();
    EnsureRenderHook();
    // A second entry would make AllCameras return this camera twice and render it twice.
    if (std::find(EnabledCameras().begin(), EnabledCameras().end(), this) == EnabledCameras().end())
        EnabledCameras().push_back(this);
}

// ---- the cameras of the running world ----

std::vector<Camera*>& Camera::EnabledCameras() {
    static std::vector<Camera*> list;
    return list;
}

void Camera::OnDisable() {
    TagRegistry::Touch();
    std::erase(EnabledCameras(), this);
}

Camera::~Camera() {
    TagRegistry::Touch();
    // Covers a camera that is still listed when it is destroyed, since the list holds plain
    // pointers. Erasing an absent entry does nothing.
    std::erase(EnabledCameras(), this);
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    for (Camera* c : EnabledCameras())
        if (c->GetEnabled() && TagRegistry::IsQueryable(c->GetGameObject())) out.push_back(c);
    if (out.size() < 2) return out;
    // Scene query order; cameras sharing an object in component order.
    const Runtime* rt = Runtime::Current();
    const std::vector<Scene*> scenes = rt ? rt->GetScenes() : std::vector<Scene*>();
    std::vector<std::pair<std::vector<int>, Camera*>> keyed;
    keyed.reserve(out.size());
    for (Camera* c : out) {
        const GameObject* go = c->GetGameObject();
        // The component index goes last, so it decides between cameras on one object: if the
        // object's key is {0, 2}, cameras at components 1 and 3 get {0, 2, 1} and {0, 2, 3}, and
        // the first one wins.
        std::vector<int> key = TagRegistry::OrderKey(go, scenes);
        const auto& comps = go->Components();
        for (size_t i = 0; i < comps.size(); ++i)
            if (comps[i].get() == c) key.push_back(static_cast<int>(i));
        keyed.emplace_back(std::move(key), c);
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = keyed[i].second;
    return out;
}

namespace {
// The first enabled camera on the object, in component order.
Camera* EnabledCameraOn(const GameObject* go) {
    for (const auto& c : go->Components()) {
        if (c->IsDestroying()) continue;
        if (auto* cam = detail::ComponentAs<Camera>(c.get()); cam && cam->GetEnabled()) return cam;
    }
    return nullptr;
}
}  // namespace

// Counts the queryable tagged objects that have an enabled camera. With none or one, the result is
// stored together with the registry version. With several, the first in hierarchy order is
// returned and nothing is stored, so the next call sorts again.
Camera* Camera::FindMain() {
    static const int kMainTag = TagRegistry::Intern(Tag::MainCamera);
    // Usually one object carries the tag: no list and no sort then.
    GameObject* only = nullptr;
    int count = 0;
    for (GameObject* go : TagRegistry::Listed(kMainTag)) {
        if (!TagRegistry::IsQueryable(go) || !EnabledCameraOn(go)) continue;
        only = go;
        ++count;
    }
    if (count <= 1) {
        // None or one: the answer holds until the registry version moves on.
        sMain = count == 0 ? nullptr : EnabledCameraOn(only);
        sMainKnownAt = TagRegistry::Version();
        return sMain;
    }
    std::vector<GameObject*> all;
    for (GameObject* go : TagRegistry::Listed(kMainTag))
        if (TagRegistry::IsQueryable(go) && EnabledCameraOn(go)) all.push_back(go);
    TagRegistry::HierarchyOrder(all);
    return EnabledCameraOn(all.front());
}

Camera* Camera::Current() {
    return gCurrent;
}

void Camera::SetRenderBackEnd(RenderBackEnd* backEnd) {
    gBackEnd = backEnd;
}
RenderBackEnd* Camera::GetRenderBackEnd() {
    return gBackEnd;
}

void Camera::RenderAll() {
    std::vector<Camera*> cams = AllCameras();
    // The stable sort keeps the order of AllCameras for equal depths: A, B, C with depths 1, 0, 1
    // render as B, A, C.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->mDepth < b->mDepth; });
    std::vector<Ref<Camera>> refs(cams.begin(), cams.end());
    for (const Ref<Camera>& ref : refs) {
        Camera* cam = ref.Get();
        // A notice of an earlier camera may have switched this one off or destroyed it.
        if (!cam || cam->IsDestroying() || !cam->IsActiveAndEnabled()) continue;
        cam->RenderNotices();
    }
}

// Order: OnPreRender on the components, this camera's listeners, global listeners, the back end,
// then OnPostRender. Any step may destroy the camera, so `self` is tested before each later one.
void Camera::RenderNotices() {
    Camera* saved = gCurrent;
    gCurrent = this;
    Ref<Camera> self(this);
    // A snapshot, because a notice may add or remove components while the loop runs. Components
    // added meanwhile get neither notice in this render.
    std::vector<Ref<Component>> comps;
    for (const auto& c : GetGameObject()->Components())
        comps.emplace_back(c.get());
    auto notify = [&](bool pre) {
        for (const Ref<Component>& r : comps) {
            Component* c = r.Get();
            if (!c || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
            if (auto* n = detail::ComponentAs<CameraNotices>(c)) pre ? n->OnPreRender() : n->OnPostRender();
        }
    };
    notify(true);
    if (self) CallListeners(mListeners, *this);
    if (self) CallListeners(GlobalListeners(), *this);
    if (self && gBackEnd) gBackEnd->Render(*this);
    if (self) notify(false);
    // Uses no member, so it is valid even when the camera is gone. Restoring the saved value
    // instead of null lets renders nest, as when a notice calls RenderToCubemap.
    gCurrent = saved;
}

void Camera::CallListeners(std::vector<Listen>& list, Camera& camera) {
    // `owned` tells a listener whose owner has died from one added without an owner; both hold an
    // empty Ref.
    std::erase_if(list, [](const Listen& l) { return l.owned && !l.owner; });
    // Listeners added meanwhile wait for the next render; removed ones are skipped.
    std::vector<int> ids;
    for (const Listen& l : list)
        ids.push_back(l.id);
    Ref<Camera> self(&camera);
    for (int id : ids) {
        // Must come before any use of `list`, which may be a member of the camera and vanish with
        // it.
        if (!self) return;
        // Looked up again by id each time, because an earlier call may have grown or shrunk the
        // vector and invalidated iterators and indexes.
        auto it = std::find_if(list.begin(), list.end(), [id](const Listen& l) { return l.id == id; });
        if (it == list.end() || (it->owned && !it->owner)) continue;
        Listener fn = it->fn;  // the call may change the list
        fn(camera);
    }
}

// The returned id is the handle for RemovePreRenderListener. With a null owner the listener stays
// until it is removed or the camera goes; otherwise it also ends with its owner.
int Camera::AddPreRenderListener(Object* owner, Listener fn) {
    const int id = gNextListenerId++;
    mListeners.push_back({id, Ref<Object>(owner), owner != nullptr, std::move(fn)});
    return id;
}

void Camera::RemovePreRenderListener(int id) {
    std::erase_if(mListeners, [id](const Listen& l) { return l.id == id; });
}

int Camera::AddGlobalPreRenderListener(Object* owner, Listener fn) {
    const int id = gNextListenerId++;
    GlobalListeners().push_back({id, Ref<Object>(owner), owner != nullptr, std::move(fn)});
    return id;
}

void Camera::RemoveGlobalPreRenderListener(int id) {
    std::erase_if(GlobalListeners(), [id](const Listen& l) { return l.id == id; });
}

// ---- lens and clipping ----

void Camera::SetFieldOfView(float degrees) {
    // At 0 or 180 degrees the tangent of the half angle is zero or unbounded and gives no usable
    // projection.
    mFieldOfView = Mathf::Clamp(degrees, 0.00001f, 179.0f);
}

std::array<float, 32> Camera::GetLayerCullDistances() const {
    std::array<float, 32> out{};
    // The field may hold another number of entries than 32; missing ones read as 0.
    for (size_t i = 0; i < out.size() && i < mLayerCullDistances.size(); ++i)
        out[i] = mLayerCullDistances[i];
    return out;
}

void Camera::SetLayerCullDistances(const std::vector<float>& distances) {
    if (distances.size() != LAYER_COUNT)
        Log::Warning("Camera: " + std::to_string(distances.size()) +
                     " layer cull distances given, expected 32");
    // A wrong count is still applied: three values fill layers 0 to 2 and the other 29 become 0,
    // while values past the 32nd are dropped.
    mLayerCullDistances.assign(LAYER_COUNT, 0.0f);
    for (size_t i = 0; i < distances.size() && i < LAYER_COUNT; ++i)
        mLayerCullDistances[i] = distances[i];
}

float Camera::GetCullDistance(int layer) const {
    float d = 0;
    if (layer >= 0 && static_cast<size_t>(layer) < mLayerCullDistances.size())
        d = mLayerCullDistances[static_cast<size_t>(layer)];
    // With a far plane of 1000, a layer distance of 200 gives 200, while 0, a negative value or
    // 5000 gives 1000. A layer out of range also gets the far plane.
    return d > 0 && d < mFarClipPlane ? d : mFarClipPlane;
}

// ---- rectangles ----

Rect Camera::GetRect() const {
    const float x0 = Mathf::Clamp01(mViewportRect.x);
    const float y0 = Mathf::Clamp01(mViewportRect.y);
    // The edges are clamped, not the size: x = -0.25 with width 1 becomes 0 to 0.75. The max below
    // turns a negative size into an empty rectangle.
    const float x1 = Mathf::Clamp01(mViewportRect.x + mViewportRect.z);
    const float y1 = Mathf::Clamp01(mViewportRect.y + mViewportRect.w);
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

Rect Camera::GetPixelRect() const {
    const Rect r = GetRect();
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    return {r.x * w, r.y * h, r.width * w, r.height * h};
}

void Camera::SetPixelRect(const Rect& pixels) {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    SetRect({pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h});
}

int Camera::GetPixelWidth() const {
    return Mathf::RoundToInt(GetPixelRect().width);
}
int Camera::GetPixelHeight() const {
    return Mathf::RoundToInt(GetPixelRect().height);
}

float Camera::GetAspect() const {
    if (mAspectOverride > 0) return mAspectOverride;
    const Rect p = GetPixelRect();
    // An empty rectangle yields 1, which keeps a zero or infinite aspect out of the projection.
    return p.height > 0 && p.width > 0 ? p.width / p.height : 1.0f;
}

// ---- matrices ----

Matrix4x4 Camera::GetProjectionMatrix() const {
    // An override is returned as it is; lens fields, clip planes and aspect then have no effect on
    // the matrix.
    if (mHasProjectionOverride) return mProjectionOverride;
    // Degenerate lens values are kept out of the matrix: a tiny positive near plane, a far plane
    // beyond it.
    const float zNear = mOrthographic ? mNearClipPlane : std::max(mNearClipPlane, 1e-4f);
    // Keeps far minus near above zero, as the matrix divides by it: near 0.3 with far 0.1 uses
    // 0.301 as far.
    const float zFar = std::max(mFarClipPlane, zNear + 1e-3f);
    const float aspect = GetAspect();
    if (mOrthographic) {
        // The size is half the view height: size 5 at aspect 2 covers -10 to 10 across and -5 to 5
        // up.
        const float h = mOrthographicSize;
        return Matrix4x4::Ortho(-h * aspect, h * aspect, -h, h, zNear, zFar);
    }
    // Clamped here as well, because mFieldOfView can be written without going through
    // SetFieldOfView.
    return Matrix4x4::Perspective(Mathf::Clamp(mFieldOfView, 0.00001f, 179.0f), aspect, zNear, zFar);
}

void Camera::SetProjectionMatrix(const Matrix4x4& m) {
    mProjectionOverride = m;
    mHasProjectionOverride = true;
}

Matrix4x4 Camera::GetWorldToCameraMatrix() const {
    if (mHasWorldToCameraOverride) return mWorldToCameraOverride;
    const Transform* t = GetTransform();
    const Vector3 pos = t ? t->GetPosition() : Vector3::zero();
    const Quaternion rot = t ? t->GetRotation() : Quaternion::identity();
    // Rigid inverse of the pose, then z flipped so that forward becomes -z.
    const Quaternion inv = Quaternion::Inverse(rot);
    // Applied from right to left. For an unrotated camera at (0, 0, -10), the world origin moves
    // to (0, 0, 10) and flips to (0, 0, -10), which is depth 10.
    return Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::Rotate(inv) * Matrix4x4::Translate(-pos);
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4& m) {
    mWorldToCameraOverride = m;
    mHasWorldToCameraOverride = true;
}

// ---- conversions ----

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 view = GetWorldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = GetProjectionMatrix() * Vector4(view.x, view.y, view.z, 1);
    const float depth = -view.z;
    // A point with w 0 has no projection, so the centre of the view stands in. Points behind the
    // camera still get an x and y; their negative depth tells them apart.
    if (clip.w == 0) return {0.5f, 0.5f, depth};
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, depth};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    const Rect p = GetPixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    const Rect p = GetPixelRect();
    // An empty pixel rectangle gives 0 instead of a division by zero; z carries the depth through
    // unchanged.
    return {p.width != 0 ? (s.x - p.x) / p.width : 0.0f, p.height != 0 ? (s.y - p.y) / p.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

void Camera::ViewportNearFar(float x, float y, Vector3& nearPoint, Vector3& farPoint) const {
    // Maps viewport 0..1 to clip -1..1 and unprojects it at both ends of the depth range. The
    // results are in view space, so callers still have to apply the camera-to-world matrix.
    const Matrix4x4 inv = GetProjectionMatrix().Inverse();
    nearPoint = inv.MultiplyPoint({2 * x - 1, 2 * y - 1, -1});
    farPoint = inv.MultiplyPoint({2 * x - 1, 2 * y - 1, 1});
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    Vector3 a, b;
    ViewportNearFar(v.x, v.y, a, b);
    // The point on the near-to-far line at depth v.z (depth = -z in view space).
    const float da = -a.z, db = -b.z;
    // With near depth 1 and far depth 101, v.z = 51 gives t = 0.5. t is not clamped, so depths
    // outside the clip range extend the line.
    const float t = db != da ? (v.z - da) / (db - da) : 0.0f;
    const Vector3 view = a + (b - a) * t;
    return GetCameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    Vector3 a, b;
    ViewportNearFar(v.x, v.y, a, b);
    const Matrix4x4 toWorld = GetCameraToWorldMatrix();
    const Vector3 wa = toWorld.MultiplyPoint3x4(a);
    const Vector3 wb = toWorld.MultiplyPoint3x4(b);
    // The ray starts on the near plane, not at the eye, which also gives orthographic cameras
    // parallel rays.
    return Ray(wa, wb - wa);
}

Ray Camera::ScreenPointToRay(const Vector3& s) const {
    return ViewportPointToRay(ScreenToViewportPoint(s));
}

// ---- visibility ----

std::array<Plane, 6> Camera::GetFrustumPlanes() const {
    // A point is inside when -w <= x, y, z <= w in clip space, so each bound is the last row plus
    // or minus another row. The order is left, right, bottom, top, near, far; IsVisible relies on
    // far being index 5.
    const Matrix4x4 m = GetProjectionMatrix() * GetWorldToCameraMatrix();
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    return {PlaneFrom(r3 + r0), PlaneFrom(r3 - r0), PlaneFrom(r3 + r1),
            PlaneFrom(r3 - r1), PlaneFrom(r3 + r2), PlaneFrom(r3 - r2)};
}

bool TestPlanesAABB(const Plane* planes, int count, const Bounds& b) {
    for (int i = 0; i < count; ++i) {
        const Plane& p = planes[i];
        // Half the box's size along the plane normal: extents (1, 2, 3) against normal (0, 1, 0)
        // give 2, so the box is rejected once its centre is more than 2 outside. A box near a
        // frustum corner can pass without being in view, as planes are tested one at a time.
        const float r = std::fabs(p.normal.x) * b.extents.x + std::fabs(p.normal.y) * b.extents.y +
                        std::fabs(p.normal.z) * b.extents.z;
        if (p.GetDistanceToPoint(b.center) + r < 0) return false;
    }
    return true;
}

bool Camera::IsVisible(const Bounds& bounds, int layer) const {
    std::array<Plane, 6> planes = GetFrustumPlanes();
    const float cull = GetCullDistance(layer);
    if (cull < mFarClipPlane) {
        const Matrix4x4 toWorld = GetCameraToWorldMatrix();
        const Vector3 eye = toWorld.MultiplyPoint3x4(Vector3::zero());
        if (mLayerCullSpherical) {
            // Measured to the nearest point of the box, in squares to avoid a root.
            if (bounds.SqrDistance(eye) > cull * cull) return false;
        } else {
            const Vector3 forward = toWorld.MultiplyVector({0, 0, -1}).Normalized();
            // Replaces the far plane with a nearer one facing the eye. With cull 50, a box centred
            // at depth 60 and reaching 5 towards the camera gives -10 + 5 < 0 and is culled.
            planes[5] = Plane(-forward, eye + forward * cull);
        }
    }
    return TestPlanesAABB(planes.data(), 6, bounds);
}

bool Camera::IsLayerRendered(int layer) const {
    // The range test comes first because shifting by a negative amount or by 32 and more is
    // undefined. Mask 5 renders layers 0 and 2.
    return layer >= 0 && layer < LAYER_COUNT && (static_cast<uint32_t>(mCullingMask) >> layer) & 1u;
}

// Renders the faces picked by faceMask, bit i for face i, so 5 renders faces 0 and 2. Rotation,
// field of view, aspect and active target are borrowed and put back afterwards.
bool Camera::RenderToCubemap(CubeRenderTexture* target, int faceMask) {
    if (!target || !target->Create()) {
        Log::Error("Camera '" + GetGameObject()->GetName() + "': RenderToCubemap without a usable target");
        return false;
    }
    Transform* t = GetTransform();
    const Quaternion savedRotation = t->GetRotation();
    const float savedFov = mFieldOfView;
    const float savedAspect = mAspectOverride;
    RenderTexture* savedTarget = RenderTexture::Active();
    Ref<Camera> self(this);
    for (int i = 0; i < 6 && self; ++i) {
        if ((faceMask & (1 << i)) == 0) continue;
        const auto face = static_cast<CubemapFace>(i);
        RenderTexture& faceTarget = target->Face(face);
        // Set again for every face, since the notices of the previous face may have changed them.
        // Six square views of 90 degrees cover every direction without overlap.
        t->SetRotation(CubemapFaceRotation(face));
        mFieldOfView = 90;
        mAspectOverride = 1;
        RenderTexture::SetActive(&faceTarget);
        const bool clearColor =
            mClearFlags == CameraClearFlags::Skybox || mClearFlags == CameraClearFlags::SolidColor;
        const bool clearDepth = mClearFlags != CameraClearFlags::Nothing;
        faceTarget.Clear(clearDepth, clearColor, mBackgroundColor, 1.0f);
        // Runs the full sequence per face, so listeners and components may be called up to six
        // times in one RenderToCubemap.
        RenderNotices();
    }
    // The transform and the fields may be gone if a notice destroyed the camera; the active target
    // below is global and is put back either way.
    if (self) {
        t->SetRotation(savedRotation);
        mFieldOfView = savedFov;
        mAspectOverride = savedAspect;
    }
    RenderTexture::SetActive(savedTarget);
    return true;
}

}  // namespace engine
