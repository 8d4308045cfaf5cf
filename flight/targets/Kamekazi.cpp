#include "flight/targets/Kamekazi.hpp"

#include "engine/core/Instantiate.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "flight/damage/DamageDoer.hpp"
#include "flight/projectiles/ProjectileBase.hpp"
#include "framework/core/ColliderOwner.hpp"
#include "framework/core/Tags.hpp"
#include "framework/messages/Messages.hpp"
#include "framework/world/WorldManager.hpp"

ENGINE_REGISTER_COMPONENT(Kamekazi) {
    type.ENGINE_FIELD(mTarget)
        .ENGINE_FIELD(mInitSpeed)
        .ENGINE_FIELD(mBlastPrefab)
        .ENGINE_FIELD(mYAdjust)
        .Method("Detonate", &Kamekazi::Detonate)
        .Method("DamageReport", static_cast<void (Kamekazi::*)(float)>(&Kamekazi::DamageReport));
}

void Kamekazi::Start() {
    mDamaged = false;
    mOrdinance = true;
    engine::Transform* t = GetTransform();
    if (const engine::GameObject* target = mTarget.Get())
        t->LookAt(target->GetTransform()->GetPosition() + engine::Vector3(0, mYAdjust, 0));
    mRb = GetComponent<engine::Rigidbody>();
    mClassify = GetComponent<Classify>();
    mDamageTaker = GetComponent<DamageTaker>();
    if (engine::Rigidbody* rb = mRb.Get()) {
        rb->SetIsKinematic(false);
        rb->SetUseGravity(false);
        rb->SetVelocity(t->Forward() * mInitSpeed);
    }
}

void Kamekazi::OnTriggerEnter(engine::Collider* other) {
    if (!mOrdinance || !other) return;
    const engine::GameObject* go = other->GetGameObject();
    if (Zenn::ColliderOwner::WithTag(other, Tags::WaterZone) ||
        Zenn::ColliderOwner::WithTag(other, Tags::NavalTarget) || go->GetLayer() == engine::Layer::Terrain) {
        Detonate();
    }
}

void Kamekazi::Detonate() {
    // Only once: a second trigger in the same physics step, or a script, finds it spent.
    if (!mOrdinance) return;
    mOrdinance = false;
    MsgKamekaziDestroyed::Send(GetGameObject());
    if (const engine::GameObject* blastTemplate = mBlastPrefab.Get()) {
        // Under the dynamic-object root of the current world, so it goes with that world.
        Zenn::WorldManager* worlds = Zenn::WorldManager::Instance();
        const engine::Transform* t = GetTransform();
        if (engine::GameObject* blast = engine::Instantiate(blastTemplate, t->GetPosition(), t->GetRotation(),
                                                            worlds ? worlds->DynamicObjectRoot() : nullptr)) {
            ProjectileBase::StampDamageDoer(blast->GetComponent<DamageDoer>(), mClassify.Get(), nullptr,
                                            GetGameObject(), ProjectileType::KAMEKAZI);
        }
    }
    engine::Destroy(GetGameObject());
}

bool Kamekazi::OnDamageInfoCall(std::string_view method, const DamageInfo& info) {
    if (method != "DamageReport") return false;
    DamageReport(info);
    return true;
}

void Kamekazi::DamageReport(float pct) {
    DamageInfo info;
    info.pct = pct;
    DamageReport(info);
}

void Kamekazi::DamageReport(const DamageTaker::DamageInfo& info) {
    // A spent kamikaze is still there until the end of the frame, inside its own blast: that hit
    // must not report it shot down.
    if (mDamaged || !mOrdinance) return;
    if (info.pct <= 0) {
        ShotDown();
        return;
    }
    if (info.projectileType != ProjectileType::BULLET && info.projectileType != ProjectileType::CANNON)
        return;
    // One gun hit is fatal: the taker reports the kill with health 0, which lands in ShotDown
    // inside this call. A taker that drops the hit (one hit per frame) or is missing reports
    // nothing, so the kill is taken here instead.
    if (DamageTaker* taker = mDamageTaker.Get()) taker->DoDamagePct(nullptr, 1);
    if (!mDamaged) ShotDown();
    MsgTargetScoreHit::Send(GetGameObject());
}

void Kamekazi::ShotDown() {
    mDamaged = true;
    MsgNewContext::Send(GetGameObject(), engine::Vector3::zero(), 0);
    if (engine::Rigidbody* rb = mRb.Get()) {
        rb->AddTorque(GetTransform()->Forward() * SHOT_DOWN_TORQUE);
        rb->SetUseGravity(true);
    }
}
