// The mission base's work with the objects of its scene: objects on and off, checkpoint modes,
// screen markers, landings, the photo test, start points and script damage.
#include <limits>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Physics.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/aircraft/AircraftStartPoint.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "flight/targets/TargetBase.hpp"
#include "flight/zones/PlayerZoneTrigger.hpp"
#include "missions/MissionBase.hpp"
#include "ui/hud/aids/IndicatorAdder.hpp"

namespace {

// Handles three kinds of marker independently: a target's, a zone trigger's and an indicator
// adder's. One component of each kind is looked up on the object or below it, so for a group with
// several targets only one of them changes; call it for each target instead. Components without an
// indicator are skipped.
void SetIndicators(engine::GameObject* g, TargetIndicator2::MODE mode) {
    if (!g) return;
    if (auto* t = g->GetComponentInChildren<TargetBase>(true); t && t->mTargetIndicator)
        t->SetIndicatorMode(mode);
    if (auto* z = g->GetComponentInChildren<PlayerZoneTrigger>(true); z && z->mTargetIndicator) {
        z->SetIndicatorMode(mode);
    }
    if (auto* a = g->GetComponentInChildren<IndicatorAdderBase>(true); a && a->Indicator())
        a->SetIndicatorMode(mode);
}

// A target that is gone, being destroyed, or killed and not yet reset.
engine::GameObject* LiveTarget(const engine::Ref<engine::GameObject>& ref) {
    engine::GameObject* go = ref.Get();
    if (!go || go->IsDestroying()) return nullptr;
    // The search goes up through the parents, so a part of a target can be passed in and still
    // counts as gone once the whole target is destroyed.
    if (const auto* t = go->GetComponentInParent<TargetBase>(); t && t->mDestroyed) return nullptr;
    return go;
}

}  // namespace

void MissionBase::EnableObject(engine::GameObject* go) {
    if (go) go->SetActive(true);
}

void MissionBase::DisableObject(engine::GameObject* go) {
    if (go) go->SetActive(false);
}

void MissionBase::EnableObject(const std::string& name) {
    // A name that is not found gives null, which the pointer overload ignores.
    EnableObject(engine::GameObject::Find(name));
}

void MissionBase::DisableObject(const std::string& name) {
    DisableObject(engine::GameObject::Find(name));
}

void MissionBase::SetCheckpointCurrent(engine::GameObject* g) {
    // The Checkpoint must sit on the object itself, as children are not searched. If there is
    // none, the overload for Checkpoint pointers receives null and does nothing.
    if (g) SetCheckpointCurrent(g->GetComponent<Checkpoint>());
}

void MissionBase::SetCheckpointNormal(engine::GameObject* g) {
    if (g) SetCheckpointNormal(g->GetComponent<Checkpoint>());
}

void MissionBase::SetCheckpoint(const std::string& name, Checkpoint::MODE mode) {
    engine::GameObject* go = engine::GameObject::Find(name);
    if (Checkpoint* c = go ? go->GetComponent<Checkpoint>() : nullptr) c->SetMode(mode);
}

void MissionBase::SetCheckpointCurrent(Checkpoint* c) {
    if (c) c->SetMode(Checkpoint::MODE::CURRENT);
}

void MissionBase::SetCheckpointNormal(Checkpoint* c) {
    if (c) c->SetMode(Checkpoint::MODE::NORMAL);
}

void MissionBase::TargetIndicatorOn(engine::GameObject* g) {
    SetIndicators(g, TargetIndicator2::MODE::ALWAYS_ON);
}

void MissionBase::TargetIndicatorOff(engine::GameObject* g) {
    SetIndicators(g, TargetIndicator2::MODE::ALWAYS_OFF);
}

void MissionBase::TargetIndicatorAuto(engine::GameObject* g) {
    SetIndicators(g, TargetIndicator2::MODE::AUTO);
}

// One switch drives both flags, so turning off the play area tests also clears mCanCrashAircraft.
// StandardEnding() uses this once the course is over.
void MissionBase::EnablePlayAreaTests(bool flag) {
    mPlayAreaTestsEnabled = flag;
    mCanCrashAircraft = flag;
}

// The caller supplies the zone state; this adds that the aircraft has come to rest. Throttle and
// airspeed must both be low, so a slow aircraft still under power does not count. The negative
// test is needed because a reading of -1 would otherwise pass as below LANDED_MAX_KNOTS.
bool MissionBase::LandedInZone(bool zoneFlag) const {
    if (!zoneFlag) return false;
    const AircraftBase* aircraft = PlayerAircraft();
    if (!aircraft) return false;
    const float knots = aircraft->Airspeed();
    // An aircraft that cannot tell its airspeed has not shown that it stopped.
    if (knots < 0) return false;
    return aircraft->GetThrottle() <= LANDED_MAX_THROTTLE && knots <= LANDED_MAX_KNOTS;
}

// Checks angle, then range, then line of sight, and the first failure decides the answer: a target
// both behind the aircraft and too far away reports OFF_ANGLE. A missing target or aircraft gives
// OFF_ANGLE too, so only the log tells these cases apart.
MissionBase::VISIBILITY MissionBase::ObjectInView(const engine::Ref<engine::GameObject>& target,
                                                  float range) {
    engine::GameObject* go = LiveTarget(target);
    AircraftBase* aircraft = PlayerAircraft();
    if (!go || !aircraft) {
        engine::Log::Warning(go ? "ObjectInView(): no player aircraft.)" : "ObjectInView(): no target.)");
        return VISIBILITY::OFF_ANGLE;
    }
    const engine::Transform* from = aircraft->GetTransform();
    const engine::Vector3 origin = from->GetPosition();
    const engine::Vector3 to = go->GetTransform()->GetPosition();
    const engine::Vector3 d = to - origin;
    const float length = d.Magnitude();
    // Guards the division when aircraft and target are at practically the same position.
    const engine::Vector3 dir = length > 0.00001f ? d / length : engine::Vector3();
    const std::string head = "ObjectInView(" + go->GetName();
    // For unit vectors the dot product is the cosine of the angle off the nose: 1 straight ahead,
    // 0.5 at 60 degrees, negative behind. A value below the minimum therefore lies outside the
    // view cone.
    if (engine::Vector3::Dot(dir, from->Forward()) < VIEW_MIN_DOT) {
        engine::Log::Info(head + "): off angle.)");
        return VISIBILITY::OFF_ANGLE;
    }
    if (length > range) {
        engine::Log::Info(head + "): too far.)");
        return VISIBILITY::TOO_FAR;
    }
    engine::RaycastHit hit;
    // Only layers in the terrain mask can block the view. Trigger colliders on those layers block
    // it as well, because the query asks for them explicitly.
    if (engine::Physics::Linecast(origin, to, hit, GetTerrainMask(),
                                  engine::QueryTriggerInteraction::Collide)) {
        engine::Log::Info(head + "): obscured!)");
        return VISIBILITY::OBSCURED;
    }
    engine::Log::Info(head + "): detected!)");
    return VISIBILITY::VISIBLE;
}

std::string MissionBase::VisibilityMessage(VISIBILITY v) {
    switch (v) {
        case VISIBILITY::OFF_ANGLE:
            return "FlashWarning/FLASHWARN_1";
        case VISIBILITY::TOO_FAR:
            return "FlashWarning/FLASHWARN_2";
        case VISIBILITY::OBSCURED:
            return "FlashWarning/FLASHWARN_3";
        // Covers VISIBLE, the one result that is not a failure.
        default:
            return "FlashWarning/FLASHWARN_4";
    }
}

// Casts a single ray along the nose, so the target must be hit exactly, without the cone that
// ObjectInView() allows. Only the CamTarget layer is tested; objects on other layers do not stop
// the ray. The result is the object holding the collider, which may be a part of a larger one.
engine::GameObject* MissionBase::FirstCamTargetInView(float range) {
    AircraftBase* aircraft = PlayerAircraft();
    if (!aircraft) return nullptr;
    const engine::Transform* from = aircraft->GetTransform();
    engine::RaycastHit hit;
    const int mask = engine::LayerMask::GetMask({"CamTarget"});
    if (mask == 0) return nullptr;
    if (!engine::Physics::Raycast(from->GetPosition(), from->Forward(), hit, range, mask)) return nullptr;
    return hit.collider ? hit.collider->GetGameObject() : nullptr;
}

AircraftStartPoint* MissionBase::FindNearestStartPoint() {
    AircraftBase* aircraft = PlayerAircraft();
    if (mStartPoints.empty() || !aircraft) return nullptr;
    const engine::Vector3 at = aircraft->GetTransform()->GetPosition();
    AircraftStartPoint* best = nullptr;
    float bestSqr = std::numeric_limits<float>::infinity();
    for (const auto& ref : mStartPoints) {
        AircraftStartPoint* p = ref.Get();
        if (!p) continue;
        // Squared distances sort the same way as distances and save the root: 5 against 6 units
        // compares as 25 against 36.
        const float sqr = (p->GetTransform()->GetPosition() - at).SqrMagnitude();
        // Testing best as well accepts the first live point even if its squared distance
        // overflowed to infinity. On a tie the earlier entry in mStartPoints stays.
        if (!best || sqr < bestSqr) {
            best = p;
            bestSqr = sqr;
        }
    }
    return best;
}

void MissionBase::DestroyObject(engine::GameObject* go) {
    DamageTaker* taker = go ? go->GetComponent<DamageTaker>() : nullptr;
    if (!taker) return;
    // The damage exceeds full hit points and armor together by one: with 100 and 20 it is 121,
    // whatever damage was taken before. Objects without a DamageTaker of their own are left alone.
    taker->DoDamage(taker->GetTotalHitPoints() + taker->Armor() + 1, nullptr, nullptr, ProjectileType::SCRIPT,
                    true);
}
