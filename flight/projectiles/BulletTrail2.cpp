/*
 * Draws the streak behind a bullet as a four-corner mesh whose object sits at the tail and whose
 * far edge follows the head. Initialize starts a shot; Update then counts one timer down through
 * emitting and fading, after which Despawn hands the object back. Shutdown is the way into fading,
 * called by Update when time runs out or the head is lost, and by the bullet when its flight ends.
 * Awake must run first, as it makes the mesh and random looks that Initialize leaves alone.
 */
#include "flight/projectiles/BulletTrail2.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Random.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/Renderer.hpp"
#include "flight/projectiles/ProjectileBullet.hpp"

ENGINE_REGISTER_COMPONENT(BulletTrail2) {
    type.ENGINE_FIELD(mHeadObj)
        .ENGINE_FIELD(mTailObj)
        .ENGINE_FIELD(mEmitTime)
        .ENGINE_FIELD(mFadeTime)
        .ENGINE_FIELD(mHeadWidth)
        .ENGINE_FIELD(mTailExpandRate)
        .ENGINE_FIELD(mTailVelocity)
        .ENGINE_FIELD(mTailPos)
        .ENGINE_FIELD(mCurEmitTime)
        .ENGINE_FIELD(mCurFadeTime)
        .ENGINE_FIELD(mHeadPos)
        .ENGINE_FIELD(mTimer)
        .ENGINE_FIELD(mState)
        .ENGINE_FIELD(mColorInitial)
        .ENGINE_FIELD(mColorCurrent)
        .ENGINE_FIELD(mUOffset)
        .ENGINE_FIELD(mEndColor)
        .ENGINE_FIELD(mStartColor);
}

std::vector<int32_t> BulletTrail2::gTris;
std::vector<engine::Vector3> BulletTrail2::gNormals;
std::vector<engine::Vector2> BulletTrail2::gUV2;

namespace {
constexpr const char* kPool = "ProjectileBullet";
constexpr float kTailLag = 0.8f;     // share of the platform velocity the tail drifts with
constexpr float kUPerMetre = 0.02f;  // texture repeats every 50 m along the tracer
}  // namespace

void BulletTrail2::Awake() {
    if (gTris.empty()) {
        // Corners 0 and 3 lie at the tail, 1 and 2 at the head; the triangles share the diagonal
        // from 0 to 2.
        gTris = {0, 1, 2, 0, 2, 3};
        gNormals.assign(4, engine::Vector3::up());
        gUV2 = {{0.01f, 0}, {1, 0}, {1, 1}, {0.01f, 1}};
    }
    mMeshFilter = GetComponent<engine::MeshFilter>();
    mMeshRenderer = GetComponent<engine::MeshRenderer>();
    engine::MeshRenderer* r = mMeshRenderer.Get();
    mMaterial = r ? r->GetMaterial() : nullptr;
    if (mMaterial) mColorInitial = mMaterial->GetColor("_Color");
    mColorCurrent = mColorInitial;
    const float w = mHeadWidth;
    // Both ends start at the tail, a quad of no area until the first emitting Update stretches it.
    mVerts = {engine::Vector3(0, w, 0), engine::Vector3(0, w, 0), engine::Vector3(0, -w, 0),
              engine::Vector3(0, -w, 0)};
    // Picks one texture row: a draw of 2 gives v from 0.5 to 0.75.
    const float v = static_cast<float>(engine::Random::Range(0, 4)) * gVSize;
    mUOffset = engine::Random::Range(0.0f, 1.0f);
    const float u = mUOffset;
    mUV1 = {engine::Vector2(u, v), engine::Vector2(u + 1, v), engine::Vector2(u + 1, v + gVSize),
            engine::Vector2(u, v + gVSize)};
    // Update rewrites the vertices, so a mesh shared between tracers would give them all one
    // shape.
    mMesh = std::make_shared<engine::Mesh>();
    mMesh->SetVertices({mVerts.begin(), mVerts.end()});
    mMesh->SetUVs({mUV1.begin(), mUV1.end()});
    mMesh->SetTriangles(gTris);
    mMesh->SetNormals(gNormals);
    mMesh->RecalculateBounds();
    if (engine::MeshFilter* f = mMeshFilter.Get()) f->SetSharedMesh(mMesh);
    mStartColor = engine::Random::Range(0.5f, 1.0f);
    mEndColor = engine::Random::Range(0.2f, 0.4f);
}

void BulletTrail2::Initialize(engine::GameObject* head, engine::GameObject* tail,
                              engine::Vector3 platformVelocity) {
    mHeadObj = head ? head->GetTransform() : nullptr;
    mTailObj = tail ? tail->GetTransform() : nullptr;
    if (engine::Transform* h = mHeadObj.Get()) {
        mHeadPos = h->GetPosition();
        mTailPos = mHeadPos;
    }
    GetTransform()->SetPosition(mTailPos);
    mTailVelocity = platformVelocity;
    mState = STATE::EMITTING;
    mCurEmitTime = mEmitTime.Random();
    mTimer = mCurEmitTime;
}

// Nothing here checks the state: a second call would restart the fade. Update calls it only while
// emitting, and the bullet only while mHeadObj is still its own transform.
void BulletTrail2::Shutdown() {
    // One last reading while the head may still be in flight, then the tracer keeps that shape.
    if (HeadInFlight()) mHeadPos = mHeadObj->GetPosition();
    // Cleared after the reading above, which needs it. The bullet compares this reference to tell
    // whether the tracer is still its own.
    mHeadObj = nullptr;
    mState = STATE::FADING;
    mCurFadeTime = mFadeTime.Random();
    mTimer = mCurFadeTime;
}

void BulletTrail2::Despawn() {
    engine::GameObject* go = GetGameObject();
    if (!engine::ObjectPools::Get(kPool).Despawn(go)) go->SetActive(false);
}

bool BulletTrail2::HeadInFlight() const {
    engine::Transform* h = mHeadObj.Get();
    if (!h || !h->GetGameObject()->ActiveInHierarchy()) return false;
    const ProjectileBullet* b = h->GetComponent<ProjectileBullet>();
    return !b || b->IsAlive();
}

void BulletTrail2::Update() {
    const float dt = engine::Time::DeltaTime();
    mTimer -= dt;
    // At 100 m/s and a 0.02 s step the tail moves 1.6 m. This goes on while fading, so the frozen
    // quad drifts as a whole.
    mTailPos += mTailVelocity * (dt * kTailLag);
    bool inFlight = HeadInFlight();
    if (mState == STATE::EMITTING && !mHeadObj.IsUnset() && !inFlight) {
        // The bullet went back to its pool without shutting its tracer down: stop following it
        // here, with the shape of the last frame it flew.
        Shutdown();
        inFlight = HeadInFlight();
    }
    if (inFlight) mHeadPos = mHeadObj->GetPosition();
    GetTransform()->SetPosition(mTailPos);

    if (mState == STATE::EMITTING) {
        const engine::Vector3 d = mHeadPos - mTailPos;
        const float w = mHeadWidth;
        mVerts = {engine::Vector3(0, w, 0), engine::Vector3(d.x, d.y + w, d.z),
                  engine::Vector3(d.x, d.y - w, d.z), engine::Vector3(0, -w, 0)};
        // With the tail at u 0.4 and the head 100 m away, the head edge gets u 2.4, so the texture
        // repeats instead of stretching.
        const float uHead = mUOffset + d.Magnitude() * kUPerMetre;
        mUV1[1].x = uHead;
        mUV1[2].x = uHead;
        if (mMesh) {
            mMesh->SetVertices({mVerts.begin(), mVerts.end()});
            mMesh->SetUVs({mUV1.begin(), mUV1.end()});
            mMesh->RecalculateBounds();
        }
        mColorCurrent.a = mColorInitial.a;
        // t falls from 1 to 0, taking the grey from mEndColor to mStartColor: with 0.3 and 0.75 it
        // is 0.525 halfway. An emitting time of 0 gives t = 0, avoiding a division by zero.
        const float t = mCurEmitTime > 0 ? engine::Mathf::Clamp01(mTimer / mCurEmitTime) : 0;
        const float grey = mStartColor + (mEndColor - mStartColor) * t;
        mColorCurrent.r = mColorCurrent.g = mColorCurrent.b = grey;
        if (mTimer < 0) Shutdown();
    } else if (mState == STATE::FADING) {
        const float t = mCurFadeTime > 0 ? engine::Mathf::Clamp01(mTimer / mCurFadeTime) : 0;
        mColorCurrent.a = mColorInitial.a * t;
        // With the timer below 0, t is already 0, so the colour written after Despawn has alpha 0.
        if (mTimer < 0) {
            mState = STATE::DONE;
            Despawn();
        }
    }
    static const int kColorId = engine::Shader::PropertyToID("_Color");
    if (mMaterial) mMaterial->SetColor(kColorId, mColorCurrent);
}
