/*
 * Passes fire, side and draw commands on to the mounts in mWeapons and starts their reload. Start
 * fills that list when it is empty, and the other methods work from it, skipping references that
 * no longer give a mount. A press and its release are tied together by mFirePressed, which decides
 * when mFireIndex moves on to the next mount.
 */
#include "flight/weapons/WeaponPackage.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "flight/weapons/AircraftWeaponBase.hpp"
#include "framework/core/Classify.hpp"

ENGINE_REGISTER_COMPONENT(WeaponPackage) {
    type.ENGINE_FIELD(mParallelFiring)
        .ENGINE_FIELD(mCategory)
        .ENGINE_FIELD(mWeapons)
        .ENGINE_FIELD(mFireIndex)
        .ENGINE_FIELD(mFirePressed)
        .ENGINE_FIELD(mClassify);
}

void WeaponPackage::Start() {
    // A list that is already filled stays as it is, and its mounts get no side or owner here.
    if (mWeapons.empty()) GatherWeapons();
}

void WeaponPackage::Update() {
    AircraftWeaponBase* active = GetActiveWeapon();
    if (!active) return;
    // Unlimited mounts read -1 and are never empty.
    if (active->GetAmmoCount() == 0 && !active->IsAutoReload() && !active->IsReloading()) {
        // The active mount has the highest count, so when it reads 0 no mount has a count above 0
        // and all are asked to reload.
        for (auto& w : mWeapons) {
            if (AircraftWeaponBase* m = w.Get()) m->TryReload();
        }
    }
}

void WeaponPackage::GatherWeapons() {
    mWeapons.clear();
    engine::Transform* parent = GetTransform()->GetParent();
    engine::GameObject* owner = parent ? parent->GetGameObject() : nullptr;
    for (AircraftWeaponBase* w : GetGameObject()->GetComponentsInChildren<AircraftWeaponBase>(true)) {
        w->SetClassify(mClassify.Get());
        if (owner) w->SetOwner(owner);
        mWeapons.emplace_back(w);
    }
}

AircraftWeaponBase* WeaponPackage::GetWeapon(size_t i) const {
    return i < mWeapons.size() ? mWeapons[i].Get() : nullptr;
}

AircraftWeaponBase* WeaponPackage::GetActiveWeapon() const {
    AircraftWeaponBase* best = nullptr;
    for (const auto& w : mWeapons) {
        AircraftWeaponBase* m = w.Get();
        // The first live mount is taken even at 0 or -1; after that only a strictly higher count
        // wins, so counts 2, 5, 5 give the second mount.
        if (m && (!best || m->GetAmmoCount() > best->GetAmmoCount())) best = m;
    }
    return best;
}

int32_t WeaponPackage::GetAmmoCount() const {
    int32_t sum = 0;
    for (const auto& w : mWeapons) {
        const AircraftWeaponBase* m = w.Get();
        if (!m) continue;
        if (m->IsUnlimited()) return -1;
        sum += m->mAmmoCount;
    }
    return sum;
}

void WeaponPackage::FireWeaponsPressed() {
    if (mWeapons.empty()) return;
    if (mParallelFiring) {
        mFirePressed = true;
        for (auto& w : mWeapons) {
            if (AircraftWeaponBase* m = w.Get()) m->FirePressed();
        }
        return;
    }
    const int32_t count = static_cast<int32_t>(mWeapons.size());
    // The index is a public, registered field and the list can change, so it is brought back into
    // range before it is used as a subscript.
    if (mFireIndex < 0 || mFireIndex >= count) mFireIndex = 0;
    if (AircraftWeaponBase* m = mWeapons[static_cast<size_t>(mFireIndex)].Get()) m->FirePressed();
    // Moves on only at the first press since a release, so this test must come before mFirePressed
    // is set. With three mounts, separate presses fire 0, 1, 2, 0.
    if (!mFirePressed) mFireIndex = (mFireIndex + 1) % count;
    mFirePressed = true;
}

void WeaponPackage::FireWeaponsReleased() {
    mFirePressed = false;
    // Every mount is released, because mFireIndex has already moved past the one that fired.
    for (auto& w : mWeapons) {
        if (AircraftWeaponBase* m = w.Get()) m->FireReleased();
    }
}

void WeaponPackage::SetClassify(Classify* c) {
    mClassify = c;
    for (auto& w : mWeapons) {
        if (AircraftWeaponBase* m = w.Get()) m->SetClassify(c);
    }
}

void WeaponPackage::SetDrawWeapons(bool flag) {
    for (auto& w : mWeapons) {
        if (AircraftWeaponBase* m = w.Get()) m->SetDrawWeapons(flag);
    }
}
