#pragma once
// BulletTrail2: a tracer, a stretched quad from the point where a bullet left its gun (the tail,
// drifting at 80 % of the firing object's velocity) to the bullet (the head). It emits for a random
// time, then fades and returns to the pool "ProjectileBullet". It steps on the engine frame delta,
// which follows the game clock's scale.
//
// The tracer follows its head only while the head is in flight: once the bullet is back in its
// pool (despawned, or inactive) the tracer keeps the last head position it read, starts fading if
// it was still emitting, and forgets the bullet, so a bullet reused for another shot never drags
// an old tracer along.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "framework/core/FloatRange.hpp"

namespace engine {
class GameObject;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Transform;
}  // namespace engine

class BulletTrail2 : public engine::Component {
public:
    // Phase of a tracer.
    enum class STATE : int32_t {
        EMITTING = 0,  // stretched between tail and head, grey level moving
        FADING = 1,    // frozen shape, alpha falling to 0
        DONE = 2,      // back in the pool
    };

    engine::Ref<engine::Transform> mHeadObj;          // the bullet; none once it left flight
    engine::Ref<engine::Transform> mTailObj;          // the firing object (stored, not used further)
    FloatRange mEmitTime{0.2f, 0.4f};                 // range of the emitting time, seconds
    FloatRange mFadeTime{0.2f, 0.4f};                 // range of the fading time, seconds
    float mHeadWidth = 0.25f;                         // half height of the quad, metres
    float mTailExpandRate = 0;                        // not used
    engine::Vector3 mTailVelocity;                    // drift of the tail, m/s (platform velocity)
    engine::Vector3 mTailPos;                         // world position of the tail, metres
    float mCurEmitTime = 0;                           // emitting time drawn for this shot, seconds
    float mCurFadeTime = 0;                           // fading time drawn for this shot, seconds
    engine::Ref<engine::MeshFilter> mMeshFilter;      // filter holding the quad
    engine::Ref<engine::MeshRenderer> mMeshRenderer;  // renderer drawing it
    engine::Vector3 mHeadPos;                         // last world position read from the head, metres
    std::array<engine::Vector3, 4> mVerts;            // quad corners relative to the tail, metres
    std::array<engine::Vector2, 4> mUV1;              // texture coordinates of the corners
    std::shared_ptr<engine::Mesh> mMesh;              // this tracer's own quad mesh
    engine::Ref<engine::Material> mMaterial;          // the renderer's material (own copy)
    float mTimer = 0;                                 // time left in the current phase, seconds
    STATE mState = STATE::DONE;                       // current phase
    engine::Color mColorInitial;                      // material colour when created
    engine::Color mColorCurrent;                      // colour written to the material each frame
    float mUOffset = 0;                               // u coordinate of the tail corners
    float mEndColor = 0.3f;                           // grey level when freshly fired (0..1)
    float mStartColor = 0.75f;                        // grey level at the end of emitting (0..1)

    // Shared by all tracers, built by the first one.
    static std::vector<int32_t> gTris;             // {0, 1, 2, 0, 2, 3}
    static std::vector<engine::Vector3> gNormals;  // four times up
    static std::vector<engine::Vector2> gUV2;      // second texture set (kept; the mesh has one set)
    static constexpr float gVSize = 0.25f;         // height of one tracer texture row (texture space)

    // Starts emitting from the head's position, the tail drifting at platformVelocity.
    void Initialize(engine::GameObject* head, engine::GameObject* tail, engine::Vector3 platformVelocity);
    // Starts fading and stops following the head.
    void Shutdown();
    // Returns the tracer to the pool "ProjectileBullet".
    void Despawn();

    void Awake() override;
    void Update() override;

private:
    // True while the head bullet is in flight (active and, for a bullet, alive).
    bool HeadInFlight() const;
};
