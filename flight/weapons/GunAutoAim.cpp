/*
 * Picks one target for the guns while fire is held and passes it to them; the guns do the turning
 * themselves. The weapon system's press and release events set mIsFirePressed, and Update repeats
 * the choice every frame in between. Start must run first, since it collects the guns, subscribes
 * to the events and works out the screen scale.
 */
#include "flight/weapons/GunAutoAim.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "flight/weapons/AircraftWeaponGun.hpp"
#include "flight/weapons/AircraftWeaponSystem.hpp"

ENGINE_REGISTER_COMPONENT(GunAutoAim) {
    type.ENGINE_FIELD(mIsFirePressed)
        .ENGINE_FIELD(mClosest)
        .ENGINE_FIELD(mGuns)
        .ENGINE_FIELD(mHeightFact)
        .ENGINE_FIELD(mWidthFact);
}

namespace {
constexpr uint64_t kPressTag = 1;    // listener tag of OnFirePressed
constexpr uint64_t kReleaseTag = 2;  // listener tag of OnFireReleased
}  // namespace

void GunAutoAim::Start() {
    mGuns.clear();
    if (engine::Runtime* rt = engine::Runtime::Current()) {
        // Searches every loaded scene, so the list is not limited to guns on this object.
        for (engine::Scene* scene : rt->GetScenes()) {
            if (!scene->IsLoaded()) continue;
            for (size_t i = 0; i < scene->RootCount(); ++i) {
                for (AircraftWeaponGun* g :
                     scene->GetRoot(i)->GetComponentsInChildren<AircraftWeaponGun>(false)) {
                    mGuns.emplace_back(g);
                }
            }
        }
    }
    if (AircraftWeaponSystem* ws = GetComponent<AircraftWeaponSystem>()) {
        mSystem = ws;
        // The callbacks hold a bare this, so OnDestroy must remove them with the same owner and
        // tags before the object is gone.
        ws->mFirePressed.AddListener(this, kPressTag, [this] { OnFirePressed(); });
        ws->mFireReleased.AddListener(this, kReleaseTag, [this] { OnFireReleased(); });
    }
    // Scales mPixOffCenter from a 1280 by 720 screen: at 1920 by 1080 both factors are 1.5, so an
    // offset of 100 becomes 150 pixels.
    mHeightFact = static_cast<float>(engine::Screen::Height()) / 720.0f;
    mWidthFact = static_cast<float>(engine::Screen::Width()) / 1280.0f;
}

void GunAutoAim::OnDestroy() {
    if (AircraftWeaponSystem* ws = mSystem.Get()) {
        ws->mFirePressed.RemoveListener(this, kPressTag);
        ws->mFireReleased.RemoveListener(this, kReleaseTag);
    }
}

void GunAutoAim::OnFirePressed() {
    mIsFirePressed = true;
    Refresh();
}

void GunAutoAim::OnFireReleased() {
    mIsFirePressed = false;
}

void GunAutoAim::Update() {
    if (gAutoAimOn && mIsFirePressed) Refresh();
}

void GunAutoAim::Refresh() {
    // With auto-aim off the pick stays null, which sends the guns back to their parent's rotation;
    // mClosest keeps its old value.
    DamageTaker* pick = nullptr;
    if (gAutoAimOn) {
        pick = FindClosestToCenter();
        mClosest = pick;
    }
    for (auto& g : mGuns) {
        if (AircraftWeaponGun* gun = g.Get()) gun->FireTowards(pick);
    }
}

// The centre serves only as a filter: a target must project into a box around it, and of those the
// one nearest to this object in space wins. Gives null without a main camera or when no target
// qualifies.
DamageTaker* GunAutoAim::FindClosestToCenter() const {
    const engine::Camera* cam = engine::Camera::Main();
    if (!cam) return nullptr;
    const engine::Rect px = cam->GetPixelRect();
    const float cx = px.x + px.width * 0.5f;
    const float cy = px.y + px.height * 0.5f;
    const float halfW = mWidthFact * static_cast<float>(mPixOffCenter);
    const float halfH = mHeightFact * static_cast<float>(mPixOffCenter);
    const engine::Vector3 self = GetTransform()->GetPosition();
    DamageTaker* best = nullptr;
    float bestSq = 0;
    for (DamageTaker* t = DamageTaker::Head(); t; t = t->Next()) {
        if (t->GetCurHitPoints() <= 0) continue;
        const engine::Vector3 pos = t->GetTransform()->GetPosition();
        const engine::Vector3 sp = cam->WorldToScreenPoint(pos);
        // A point behind the camera could still project into the box, so its depth is checked
        // first.
        if (sp.z < 0) continue;
        if (sp.x < cx - halfW || sp.x > cx + halfW || sp.y < cy - halfH || sp.y > cy + halfH) continue;
        const float dSq = (pos - self).SqrMagnitude();
        // Squares are compared to spare the square root: a minimum of 50 rejects a dSq below 2500.
        if (dSq < mMinDist * mMinDist || dSq > mMaxDist * mMaxDist) continue;
        if (!best || dSq <= bestSq) {
            best = t;
            bestSq = dSq;
        }
    }
    return best;
}
