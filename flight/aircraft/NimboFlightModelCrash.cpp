// NimboFlightModel ending a flight and what it reports on the way: the contact and trigger tests,
// the four crash routines, self-destruct, damage and armour, the Mach sound and message, the
// long-stall message, trails, the impact prediction, the map-position text and model hiding.
#include <cmath>
#include <cstdio>
#include <limits>
#include <typeindex>

#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "flight/damage/DamageInfo.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "flight/parts/TrailController.hpp"
#include "framework/audio/ZennUiAudioManager.hpp"
#include "framework/interact/InterActMaterial.hpp"
#include "framework/messages/Messages.hpp"
#include "framework/util/GameObjectExtensions.hpp"

using engine::Vector3;

namespace {
constexpr float kLowThrottle = 0.3f;  // below it water contact keeps the water drag on

// True when the object carries a component registered under that type name, or of a class
// derived from it. Used for the projectile and damage classes, which build on this tier.
bool HasComponentNamed(const engine::GameObject* go, std::string_view typeName) {
    if (!go) return false;
    for (engine::Component* c : go->GetComponents<engine::Component>()) {
        for (const engine::TypeInfo* t = engine::TypeRegistry::Find(std::type_index(typeid(*c))); t;
             t = t->Base()) {
            if (t->Name() == typeName) return true;
        }
    }
    return false;
}

// The collision agent of a collider: on its own object, else on its body's object.
Zenn::InterActMaterial* AgentOf(engine::Collider* c) {
    engine::GameObject* go = c->GetGameObject();
    if (auto* a = go->GetComponent<Zenn::InterActMaterial>()) return a;
    if (engine::Rigidbody* rb = c->GetAttachedRigidbody())
        return rb->GetGameObject()->GetComponent<Zenn::InterActMaterial>();
    return nullptr;
}
}  // namespace

void NimboFlightModel::PlayOneShot(engine::AudioClip* clip, float volume) const {
    if (!clip) return;
    if (auto* pool = Zenn::Audio::ZennUiAudioManager::Instance()) pool->PlayClip(clip, volume);
}

// ---- contact and trigger ----

void NimboFlightModel::OnCollisionEnter(const engine::Collision& collision) {
    TestContact(collision);
}

void NimboFlightModel::OnCollisionStay(const engine::Collision& collision) {
    // Taxiing slowly on water keeps the water drag on.
    if (collision.collider && collision.collider->GetGameObject()->GetLayer() == engine::Layer::Water &&
        GetThrottle() < kLowThrottle) {
        mWaterDragTimer = mWaterDragTime;
    }
}

void NimboFlightModel::TestContact(const engine::Collision& collision) {
    if (crashState != CrashState::NONE) return;
    engine::GameObject* other = collision.gameObject;
    // The aircraft's own bombs never crash it, nor a supply crate it lets go of (the crate falls
    // from rest right under the fuselage).
    if (HasComponentNamed(other, "ProjectileBomb") || HasComponentNamed(other, "ProjectileSupplyDrop"))
        return;
    const float dv = collision.contacts.empty()
                         ? 0.0f
                         : Vector3::Dot(collision.relativeVelocity, collision.contacts.front().normal);
    const bool onWater =
        collision.collider && collision.collider->GetGameObject()->GetLayer() == engine::Layer::Water;
    if (onWater) mWaterDragTimer = mWaterDragTime;
    const Vector3 up = GetTransform()->Up();
    if (dv > mAsdDestructVelocity || up.y < 0) {
        InitiateCrash(other);
    } else if (Vector3::Dot(up, Vector3::up()) < UPRIGHT_DOT) {
        InitiateSkidStop(other);
    } else if (onWater ? !mAsdWaterWheel : !mGearDown) {
        InitiateSkidStop(other);
    }
    // Otherwise a landing: nothing changes.
}

void NimboFlightModel::TestWheelTouchdowns() {
    TestWheelTouchdown(mFrontLeft.Get(), mLeftWheelTouching);
    TestWheelTouchdown(mFrontRight.Get(), mRightWheelTouching);
    TestWheelTouchdown(mCenter.Get(), mCenterWheelTouching);
}

void NimboFlightModel::TestWheelTouchdown(const engine::WheelCollider* w, bool& wasGrounded) {
    engine::WheelHit hit;
    const bool grounded = WheelGrounded(w) && w->GetGroundHit(hit) && hit.collider;
    const bool touchdown = grounded && !wasGrounded;
    wasGrounded = grounded;
    if (!touchdown || crashState != CrashState::NONE) return;
    // The suspension has already pushed back in the step that found the ground: the sink rate is
    // the one that step began with (mVelocity, not yet updated for this step).
    engine::GameObject* other = hit.collider->GetGameObject();
    engine::Rigidbody* groundBody = hit.collider->GetAttachedRigidbody();
    if (groundBody) other = groundBody->GetGameObject();
    if (HasComponentNamed(other, "ProjectileBomb")) return;
    const Vector3 groundVel = groundBody ? groundBody->GetPointVelocity(hit.point) : Vector3::zero();
    const float dv = Vector3::Dot(groundVel - mVelocity, hit.normal);
    if (dv > mAsdDestructVelocity) InitiateCrash(other);
}

void NimboFlightModel::TestTrigger(engine::Collider* other) {
    if (crashState != CrashState::NONE || !other) return;
    engine::GameObject* go = other->GetGameObject();
    const int layer = go->GetLayer();
    if (layer == engine::Layer::Water || layer == engine::Layer::Terrain) return;
    const Zenn::InterActMaterial* agent = AgentOf(other);
    if (!agent || !agent->mDetectTrigger) return;
    // Damage volumes (blasts, flak) hurt through the damage model instead.
    if (HasComponentNamed(go, "DamageDoer") || HasComponentNamed(agent->GetGameObject(), "DamageDoer"))
        return;
    InitiateCrash(go);
}

// ---- the four routines ----

void NimboFlightModel::EndFlight(float elevatorMin, float elevatorMax, float rudderRange) {
    // With input off the multiplexer leaves the state alone: the random controls and the zero
    // throttle stay, and the physics step keeps flying the wreck with them.
    EnableInput(false);
    AircraftState* s = inputState.Get();
    if (!s) return;
    s->Reset();
    s->aileron = engine::Random::Range(-1.0f, 1.0f);
    s->elevator = elevatorMin == elevatorMax ? elevatorMin : engine::Random::Range(elevatorMin, elevatorMax);
    if (rudderRange > 0) s->rudder = engine::Random::Range(-rudderRange, rudderRange);
}

void NimboFlightModel::SetCrashBody(float angularDrag, float drag) {
    // The engine's gravity now adds to the model's own weight.
    engine::Rigidbody* rb = mRb.Get();
    if (!rb) return;
    rb->SetIsKinematic(false);
    rb->SetUseGravity(true);
    rb->SetAngularDrag(angularDrag);
    rb->SetDrag(drag);
}

void NimboFlightModel::InitiateCrash(engine::GameObject* other) {
    if (crashState != CrashState::NONE) return;
    engine::Log::Info("Player crashed!!/n");
    crashState = CrashState::CRASH;
    if (GetCurHitPoints() > 0) DoDamagePct(2);  // a sure kill
    EndFlight(-1, -0.5f, 0.2f);
    MsgPlayerCrashed::Send(GetGameObject(), other);
    if (engine::GameObject* efx = mEfxCrashPrefab.Get()) {
        engine::Instantiate(efx, GetTransform()->GetPosition(), engine::Quaternion::identity());
    }
    SetCrashBody(0.2f, 0.5f);
}

void NimboFlightModel::InitiateSkidStop(engine::GameObject* other) {
    if (crashState != CrashState::NONE) return;
    engine::Log::Info("Player belly Land!!/n");
    crashState = CrashState::BELLYLAND;
    EndFlight(-1, -0.5f, 0);
    MsgPlayerCrashed::Send(GetGameObject(), other);
    SetCrashBody(0.2f, 0.2f);
}

void NimboFlightModel::InitiateShotDown() {
    if (crashState != CrashState::NONE) return;
    engine::Log::Info("Player shot down!!/n");
    crashState = CrashState::SHOTDOWN;
    EndFlight(0, 0, 0.2f);
    SetCrashBody(0.5f, 0.1f);
}

void NimboFlightModel::InitiateOOBShootDown(engine::GameObject* /*other*/) {
    if (crashState != CrashState::NONE) return;
    engine::Log::Info("Player downed for out of bounds!!/n");
    crashState = CrashState::CRASH;
    if (GetCurHitPoints() > 0) DoDamagePct(2);
    EndFlight(0, 0, 0.2f);
    MsgPlayerCrashed::Send(GetGameObject(), MsgObjectRef{});
    if (engine::GameObject* efx = mEfxCrashPrefab.Get()) {
        engine::Instantiate(efx, GetTransform()->GetPosition(), engine::Quaternion::identity());
    }
    SetCrashBody(0.5f, 0.1f);
}

void NimboFlightModel::SelfDestruct() {
    StartCoroutine(SelfDestructRoutine());
}

engine::Routine NimboFlightModel::SelfDestructRoutine() {
    // Scaled engine seconds: the engine's time scale follows the game clock, so a paused world
    // holds the countdown.
    co_await engine::WaitForSeconds{SELF_DESTRUCT_DELAY};
    InitiateOOBShootDown(nullptr);
}

// ---- damage and armour ----

void NimboFlightModel::DamageReport(float pct) {
    MsgPlayerDamaged::Send(GetGameObject(), pct);
    if (pct <= 0 && crashState == CrashState::NONE) InitiateShotDown();
}

void NimboFlightModel::OnDamage(const DamageInfo& di2) {
    DamageReport(di2.pct);
}

void NimboFlightModel::DoDamage(float hitPoints) {
    if (DamageTaker* taker = mDamageTaker.Get()) {
        taker->DoDamage(hitPoints, nullptr, nullptr, ProjectileType::NONE, false);
        return;
    }
    if (mHitPoints <= 0 || !std::isfinite(hitPoints)) return;
    mHitPointsCur = engine::Mathf::Max(0.0f, mHitPointsCur - hitPoints);
    DamageReport(mHitPointsCur / mHitPoints);
}

void NimboFlightModel::DoDamagePct(float pct) {
    if (DamageTaker* taker = mDamageTaker.Get()) {
        taker->DoDamagePct(nullptr, pct);
        return;
    }
    DoDamage(mHitPoints * pct);
}

float NimboFlightModel::GetTotalHitPoints() const {
    const DamageTaker* taker = mDamageTaker.Get();
    return taker ? taker->GetTotalHitPoints() : mHitPoints;
}

float NimboFlightModel::GetCurHitPoints() const {
    const DamageTaker* taker = mDamageTaker.Get();
    return taker ? taker->GetCurHitPoints() : mHitPointsCur;
}

float NimboFlightModel::GetBaseHitPoints() const {
    const DamageTaker* taker = mDamageTaker.Get();
    return taker ? taker->GetBaseHitPoints() : mHitPointsBase;
}

void NimboFlightModel::SetArmorData(float v) {
    // A negative upgrade would take the total below zero, and a taker without positive hit points
    // drops every hit: the player would be immune. Beyond the field's range the cast is undefined.
    if (!std::isfinite(v) || v < 0 || v > static_cast<float>(std::numeric_limits<int32_t>::max() / 2)) {
        engine::Log::Warning("NimboFlightModel: refused armour " + std::to_string(v));
        return;
    }
    // Called once per spawn, right after the hit points were set: a second call adds it again.
    mAsdMaxArmorHP = static_cast<int32_t>(v);
    const float armour = static_cast<float>(mAsdMaxArmorHP);
    if (DamageTaker* taker = mDamageTaker.Get()) {
        taker->HitPointsBase(taker->GetTotalHitPoints());
        taker->mHitPoints = taker->mHitPointsCur = taker->HitPointsBase() + armour;
        return;
    }
    mHitPointsBase = mHitPoints;
    mHitPoints = mHitPointsCur = mHitPointsBase + armour;
}

// ---- per-frame reports ----

void NimboFlightModel::UpdateMachEffects(float dt) {
    if (mMachNumber < MACH_WHINE_START) {
        mMach1Reset = -1;  // armed
        return;
    }
    engine::AudioSource* whine = mPitchTest.Get();
    if (mMachNumber > 1) {
        if (whine) whine->SetVolume(0);
        if (mMach1End && mMach1Reset == -1) {
            mMach1Reset = 1;
            return;
        }
    }
    const float vol = 10 * mMachNumber - 9;  // 0.5 at Mach 0.95, 1 at Mach 1
    mWhineTimer -= dt;
    if (mWhineTimer <= 0) {
        if (!mOnGround && mMach1Whine && mMach1Reset == -1) {
            auto* pool = Zenn::Audio::ZennUiAudioManager::Instance();
            mPitchTest = pool ? pool->_PlayClip(mMach1Whine.Get(), vol) : nullptr;
        } else if (!mOnGround && mMach1End && mMach1Reset == 1) {
            PlayOneShot(mMach1End.Get(), 1);
            MsgPlayerMach1::Send(MsgObjectRef{});
            mMach1Reset = 0;
        }
        mWhineTimer = WHINE_RETRIGGER;
    }
    if (engine::AudioSource* s = mPitchTest.Get()) s->SetVolume(vol);
}

void NimboFlightModel::UpdateLongStall(float dt) {
    if (!mInStall) {
        mInStallTimer = 0;
        return;
    }
    mInStallTimer += dt;
    if (mInStallTimer > LONG_STALL_TIME) MsgMiscTask::Send(MsgObjectRef{});
}

void NimboFlightModel::UpdateTrails() {
    TrailController* trails = mTrailController.Get();
    if (!trails) return;
    if (crashState != CrashState::NONE) {
        trails->Aoa(0);
        return;
    }
    trails->Speed(mVelocityMag);
    trails->Aoa(mAlphaFraction);
}

void NimboFlightModel::UpdateStallWarning(float dt) {
    if (mWarnTimer >= 0) {
        mWarnTimer -= dt;
        if (mWarnTimer < 0 && !mOnGround) PlayOneShot(testClip.Get(), 1);
    } else if (mAlphaFraction >= 0.7f) {
        mWarnTimer = 2.86f - 2.66f * engine::Mathf::Min(mAlphaFraction, 1.0f);
    }
}

// ---- impact point, position text, model ----

Vector3 NimboFlightModel::GetImpactPoint(int delTime, float numIters) {
    const engine::Rigidbody* rb = mRb.Get();
    if (!rb) return Vector3::zero();
    Vector3 p = rb->GetPosition();
    Vector3 v = rb->GetVelocity() * 0.98f;
    const float t = numIters;
    for (int i = 0; i <= delTime; ++i) {
        const Vector3 next = p + Vector3(v.x * t, v.y * t - 4.9f * t * t, v.z * t);
        v.y -= 9.8f * t;
        engine::RaycastHit hit;
        if (engine::Physics::Linecast(p, next, hit, mTerMask)) {
            mImpactPos = hit.point;
            mImpactFrame = static_cast<int32_t>(engine::Time::FrameCount());
            return hit.point;
        }
        p = next;
    }
    return Vector3::zero();
}

Vector3 NimboFlightModel::GetCCIP() const {
    // The contract's reader is const; the prediction keeps its last hit for the weapon system.
    return const_cast<NimboFlightModel*>(this)->GetImpactPoint(11, 2);
}

float NimboFlightModel::GetBombAimHeight() const {
    const int64_t frame = engine::Time::FrameCount();
    if (mImpactFrame >= 0 && mImpactFrame >= frame - 1) return mImpactPos.y;
    // The last prediction is old (the reticle was hidden, or it found nothing since): ask the
    // ground below now.
    const Vector3 pos = GetPosition();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(pos, Vector3::down(), hit, engine::Mathf::Infinity, mTerMask))
        return hit.point.y;
    return pos.y - testAltitudeAGL;
}

std::string NimboFlightModel::GetXZLocText() const {
    const Vector3 p = GetTransform()->GetPosition();
    // Rounded half away from zero; a value that rounds to zero prints without a sign.
    const long x = std::lround(p.x);
    const long z = std::lround(p.z);
    return std::to_string(x) + ":" + std::to_string(z);
}

void NimboFlightModel::HideModel() {
    Zenn::GameObjectExtensions::ActivateChildren(mAirplaneModel.Get(), false);
}

void NimboFlightModel::ShowModel() {
    Zenn::GameObjectExtensions::ActivateChildren(mAirplaneModel.Get(), true);
}
