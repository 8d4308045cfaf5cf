/*
 * Routes the control state's requests to one weapon package at a time and feeds that package the
 * flight data for its shots. Update handles a weapon change first, then the fire edges, then the
 * push of velocity, aim point and height, so a package that has just become current gets both the
 * press and the data in the same call. mFireDown turns a held request into single press and
 * release calls. The loaders build a package from a template and append it to the list that
 * mCurWeaponIndex points into.
 */
#include "flight/weapons/AircraftWeaponSystem.hpp"

#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "flight/weapons/AircraftWeaponBase.hpp"
#include "flight/weapons/WeaponPackage.hpp"
#include "framework/core/Classify.hpp"

ENGINE_REGISTER_COMPONENT(AircraftWeaponSystem) {
    type.ENGINE_FIELD(mInputState)
        .ENGINE_FIELD(mRb)
        .ENGINE_FIELD(mFlightModel)
        .ENGINE_FIELD(mWeaponPackages)
        .ENGINE_FIELD(mCurWeaponIndex)
        .ENGINE_FIELD(mFireDown)
        .ENGINE_FIELD(mClassify);
}

void AircraftWeaponSystem::PressCurrent() {
    if (mCurWeaponIndex < 0 || mCurWeaponIndex >= GetNumWeaponPackages()) return;
    if (WeaponPackage* p = GetActiveWeaponPackage()) p->FireWeaponsPressed();
}

void AircraftWeaponSystem::ReleaseCurrent() {
    if (mCurWeaponIndex < 0 || mCurWeaponIndex >= GetNumWeaponPackages()) return;
    if (WeaponPackage* p = GetActiveWeaponPackage()) p->FireWeaponsReleased();
}

void AircraftWeaponSystem::Update() {
    AircraftState* state = mInputState.Get();
    if (state && state->cycleWeaponRequest) {
        // The old package is released before the index moves, since ReleaseCurrent reaches only
        // the current one. Clearing mFireDown makes a request that is still held count as a new
        // press below: with packages 0 and 1, held fire is released on 0 and pressed on 1 in this
        // same call. mFireReleased is not raised for this change.
        mFireDown = false;
        ReleaseCurrent();
        CycleWeapon();
        state->cycleWeaponRequest = false;
    }
    // A lost control state reads as fire let go, so a held package is released.
    const bool fire = state && state->primaryFireRequest;
    if (fire && !mFireDown) {
        mFireDown = true;
        PressCurrent();
        if (!mFirePressed.Empty()) mFirePressed.Invoke();
    } else if (!fire && mFireDown) {
        mFireDown = false;
        ReleaseCurrent();
        if (!mFireReleased.Empty()) mFireReleased.Invoke();
    }
    WeaponPackage* p = GetActiveWeaponPackage();
    if (!p) return;
    const engine::Rigidbody* rb = mRb.Get();
    const NimboFlightModel* fm = mFlightModel.Get();
    const engine::Vector3 vel = rb ? rb->GetVelocity() : engine::Vector3();
    // The aim point's height is the ground under a release now: the prediction's when it is
    // fresh, else what lies below (an old prediction over a hill would fuse the bomb in mid-air).
    engine::Vector3 aim = fm ? fm->GetCalculatedImpactPoint() : engine::Vector3();
    if (fm) aim.y = fm->GetBombAimHeight();
    for (auto& w : p->mWeapons) {
        AircraftWeaponBase* m = w.Get();
        if (!m) continue;
        m->SetVelocity(vel);
        m->SetTargetPos(aim);
        if (fm) m->SetAgl(fm->testAltitudeAGL);
    }
}

void AircraftWeaponSystem::OnDisable() {
    // Update sends no release while the component is disabled, so held mounts are let go here.
    ReleaseCurrent();
}

void AircraftWeaponSystem::AddWeaponPackage(WeaponPackage* p) {
    if (!p) return;
    mWeaponPackages.emplace_back(p);
    // A request still held then counts as a new press in the next Update, so a package fitted as
    // the current one also receives it.
    mFireDown = false;
}

void AircraftWeaponSystem::DeleteAllWeapons() {
    for (auto& p : mWeaponPackages) {
        if (WeaponPackage* pkg = p.Get()) engine::Destroy(pkg->GetGameObject());
    }
    mWeaponPackages.clear();
}

WeaponPackage* AircraftWeaponSystem::GetWeaponPackage(int32_t id) const {
    if (id < 0 || id >= GetNumWeaponPackages()) return nullptr;
    return mWeaponPackages[static_cast<size_t>(id)].Get();
}

WeaponPackage* AircraftWeaponSystem::GetActiveWeaponPackage() const {
    return GetWeaponPackage(mCurWeaponIndex);
}

AircraftWeaponBase* AircraftWeaponSystem::GetActiveWeapon() const {
    WeaponPackage* p = GetActiveWeaponPackage();
    return p ? p->GetActiveWeapon() : nullptr;
}

// Moves only the index; Update has released the old package by then. With 3 packages, index 1
// gives 2 and index 2 gives 0, and an empty list also gives 0.
void AircraftWeaponSystem::CycleWeapon() {
    const int32_t count = GetNumWeaponPackages();
    // An index past a list that shrank (packages deleted) starts again at the first package.
    if (mCurWeaponIndex < 0 || mCurWeaponIndex + 1 >= count) {
        mCurWeaponIndex = 0;
    } else {
        ++mCurWeaponIndex;
    }
}

// When two packages share a category the one fitted first wins; the later one can still be reached
// through CycleWeapon.
void AircraftWeaponSystem::SetWeapon(int32_t weaponType) {
    for (size_t i = 0; i < mWeaponPackages.size(); ++i) {
        WeaponPackage* p = mWeaponPackages[i].Get();
        if (p && p->GetCategory() == weaponType) {
            mCurWeaponIndex = static_cast<int32_t>(i);
            return;
        }
    }
}

// Returns null with a warning, and leaves the list as it was, when the template or its
// WeaponPackage is missing.
WeaponPackage* AircraftWeaponSystem::LoadPackage(const char* resource, engine::Transform* parent,
                                                 int32_t clipSize) {
    engine::GameObject* tmpl = engine::Resources::LoadTemplate(resource);
    if (!tmpl) {
        engine::Log::Warning(std::string("AircraftWeaponSystem: package template \"") + resource +
                             "\" missing; nothing added");
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(tmpl, parent);
    WeaponPackage* p = go ? go->GetComponent<WeaponPackage>() : nullptr;
    if (!p) {
        engine::Log::Warning(std::string("AircraftWeaponSystem: \"") + resource +
                             "\" carries no WeaponPackage; nothing added");
        if (go) engine::Destroy(go);
        return nullptr;
    }
    // The loop below sees only gathered mounts, and their clip size must be set before their start
    // hook fills the clip from it.
    p->GatherWeapons();
    for (auto& w : p->mWeapons) {
        if (AircraftWeaponBase* m = w.Get()) m->mClipSize = clipSize;
    }
    AddWeaponPackage(p);
    return p;
}

WeaponPackage* AircraftWeaponSystem::CreateDrops(engine::Transform* parent, int32_t quantity) {
    return LoadPackage(DROP_LOADOUT, parent, quantity);
}

WeaponPackage* AircraftWeaponSystem::CreateCameraRig(engine::Transform* parent) {
    return LoadPackage(CAMERA_LOADOUT, parent, -1);
}

// Reaches the packages fitted at the time of the call; AddWeaponPackage passes no side on.
void AircraftWeaponSystem::SetClasify(Classify* c) {
    mClassify = c;
    for (auto& p : mWeaponPackages) {
        if (WeaponPackage* pkg = p.Get()) pkg->SetClassify(c);
    }
}

void AircraftWeaponSystem::SetDrawWeapons(bool flag) {
    for (auto& p : mWeaponPackages) {
        if (WeaponPackage* pkg = p.Get()) pkg->SetDrawWeapons(flag);
    }
}
