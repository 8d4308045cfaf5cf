// The controller's player aircraft: spawn from the current aircraft record, the loadout of the best
// owned items, placement at a start point, and the input, tilt, collision-effect and auto-aim
// switches.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "flight/aircraft/AircraftAutoLevel.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/aircraft/AircraftInputMultiplexer.hpp"
#include "flight/aircraft/AircraftStartPoint.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/cameras/CamAircraft.hpp"
#include "flight/cameras/CamSourceToTarget.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "flight/input/AircraftControllerAccelerometer.hpp"
#include "flight/input/AircraftControllerScreen.hpp"
#include "flight/weapons/AircraftWeaponSystem.hpp"
#include "flight/weapons/GunAutoAim.hpp"
#include "flight/weapons/WeaponPackage.hpp"
#include "flight/zones/ContextManager.hpp"
#include "framework/camera/CameraHelper.hpp"
#include "framework/core/Classify.hpp"
#include "framework/interact/InterActManager.hpp"
#include "game/Bootup.hpp"
#include "game/GameLogic.hpp"
#include "game/MissionScript.hpp"
#include "game/catalogue/AircraftInfoList.hpp"
#include "game/catalogue/MissionInfo.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/Bundle.hpp"
#include "game/services/BundleManager.hpp"
#include "game/services/GameServices.hpp"

namespace {

using Cat = PurchasablesInfo::CATEGORIES;

// Weapon categories fitted: every one, and the hangar's (no supply drops, no camera).
constexpr std::array<int, 7> kFullSet = {Cat::GUNS,    Cat::BOMBS,    Cat::DROPS,       Cat::CAMERA,
                                         Cat::ROCKETS, Cat::TORPEDOS, Cat::DEPTHCHARGES};
// Engines and armor are in neither set, because SetupAircraftEngineArmor handles them as values on
// the aircraft and not as fitted packages.
constexpr std::array<int, 5> kHangarSet = {Cat::GUNS, Cat::BOMBS, Cat::ROCKETS, Cat::TORPEDOS,
                                           Cat::DEPTHCHARGES};

// Besides choosing the set, this check guards the slot array in CreateWeapons: a category that
// passes is one of the listed constants and can be used as an index there.
bool InSet(int category, bool hangar) {
    if (hangar) return std::find(kHangarSet.begin(), kHangarSet.end(), category) != kHangarSet.end();
    return std::find(kFullSet.begin(), kFullSet.end(), category) != kFullSet.end();
}

// A start-up status line. The start-up screen shows these while it exists; afterwards they go
// nowhere.
void Status(const std::string& text) {
    Bootup::WriteStatus(text);
}

// The held bundle manager, else the scene's; none without one.
BundleManager* FindBundles(const engine::Ref<BundleManager>& held) {
    // A manager found by the scene search is not stored in the held reference, so the search runs
    // again on each call while that reference is empty.
    if (BundleManager* manager = held.Get()) return manager;
    return engine::FindInLiveScenes<BundleManager>();
}

// The asset out of a ready bundle at the bundle's version, synchronously; none when the bundle is
// not ready or lacks it.
engine::GameObject* BundleTemplate(Bundle& bundle, const std::string& name) {
    // The request names the bundle, the asset and the version together. The name goes through
    // CutName first, so callers pass the catalogue's resource name unchanged.
    auto asset = std::make_shared<BundleAsset>();
    asset->bundleName = bundle.GetBundleName();
    asset->assetName = BundleAsset::CutName(name);
    asset->version = bundle.GetVersion();
    return bundle.LoadAsset(asset);
}

// A template of the built-in resources, or none (logged by the resource loader).
engine::GameObject* BuiltInTemplate(const std::string& name) {
    // An empty name returns null without asking the loader, so the caller's own message is the one
    // that reports it.
    return name.empty() ? nullptr : engine::Resources::LoadTemplate(name);
}

}  // namespace

void GameLogic::DescribeSpawnCameraFields(engine::TypeBuilder<GameLogic>& type) {
    type.ENGINE_FIELD(mPlayerInputMultiplexer)
        .ENGINE_FIELD(mPlayerControllerScreen)
        .ENGINE_FIELD(mPlayerAutoLevel)
        .ENGINE_FIELD(mCamContext)
        .ENGINE_FIELD(mEmptyGunPrefab)
        .ENGINE_FIELD(mHudIndicatorPool)
        .ENGINE_FIELD(mInterActManager)
        .ENGINE_FIELD(mBundleManager)
        .ENGINE_FIELD(mCamPlayer)
        .ENGINE_FIELD(mCamHelperPlayer)
        .ENGINE_FIELD(mContextManager);
}

AircraftBase* GameLogic::PlayerAircraft() const {
    return mPlayerAircraft.Get();
}

// Builds the player aircraft in a fixed order: template, instance, held reference, base
// parameters, weapons, engine and armor, cameras, placement, input. Each early return leaves
// mPlayerAircraft as it was, so callers must be ready for a missing aircraft. PrepMission calls
// this before each flight, and the world loading has by then destroyed the aircraft of the flight
// before.
void GameLogic::SpawnAndSetupPlayerAircraft() {
    const AircraftInfo* info = mCurAircraftInfo;
    if (!info) {
        engine::Log::Error("GameLogic: no aircraft selected; no player aircraft spawned");
        return;
    }
    if (GameServices* services = GameServices::Instance()) {
        // The started mission is reported before any template is looked up. Region and mission are
        // sent as 0 when no mission is selected.
        const int32_t region = mCurMissionInfo ? mCurMissionInfo->mRegion : 0;
        const int32_t mission = mCurMissionInfo ? mCurMissionInfo->mSeq : 0;
        services->StoreStartedMission(region, mission, mProfile->CalcTotalStars());
    }
    AircraftStartPoint* startPoint = GetRandomStartPoint();

    engine::GameObject* tmpl = nullptr;
    // An aircraft that names a bundle is looked up there first. A missing manager, a missing
    // bundle or an asset the bundle can't give leaves tmpl null, and the built-in resources are
    // then tried under the same prefab name.
    if (!info->mBundle.empty()) {
        engine::Log::Info("Getting Bundle: " + info->mBundle);
        BundleManager* bundles = FindBundles(mBundleManager);
        std::shared_ptr<Bundle> bundle = bundles ? bundles->GetBundleByName(info->mBundle) : nullptr;
        if (!bundle) {
            engine::Log::Warning("Bundle is null?");
        } else {
            tmpl = BundleTemplate(*bundle, info->mPrefabName);
            engine::Log::Info("Bundle Asset: " + info->mPrefabName);
        }
    }
    if (!tmpl) tmpl = BuiltInTemplate(info->mPrefabName);
    if (!tmpl) {
        engine::Log::Error("GameLogic: aircraft template \"" + info->mPrefabName + "\" of aircraft " +
                           std::to_string(info->mUUID) + " not found; no player aircraft spawned");
        return;
    }
    engine::GameObject* go = engine::Instantiate(tmpl);
    AircraftBase* aircraft = go ? go->GetComponent<AircraftBase>() : nullptr;
    if (!aircraft) {
        engine::Log::Error("GameLogic: \"" + info->mPrefabName +
                           "\" made no aircraft; no player aircraft spawned");
        // A copy without an AircraftBase is destroyed here, since no reference to it is kept and
        // it would otherwise stay in the scene.
        if (go) engine::Destroy(go);
        return;
    }
    // The reference must be set before the calls below: SetupAircraftEngineArmor and
    // PositionAircraftAtStartpoint both work on mPlayerAircraft and would find no aircraft, or an
    // earlier one, if it were set later.
    mPlayerAircraft = aircraft;
    go->SetTag("Player");
    // The base values of the aircraft record go in first. The owned engine and armor follow in
    // SetupAircraftEngineArmor, so the purchased values are applied after the standard ones.
    ApplyAircraftParameters(aircraft, info);
    CreateWeapons(aircraft, false);
    SetupAircraftEngineArmor();
    if (CamAircraft* cam = mCamPlayer.Get()) cam->SetTargetAircraft(aircraft);
    if (CamSourceToTarget* context = mCamContext.Get()) context->SetSource(go->GetTransform());
    PositionAircraftAtStartpoint(aircraft, startPoint);
    // The link is made in both directions: the multiplexer gets the input state of this aircraft,
    // and the aircraft gets the multiplexer. Input itself is still off at this point, because the
    // placement above disabled it; EnablePlayerInput turns it on.
    if (AircraftInputMultiplexer* im = mPlayerInputMultiplexer.Get()) {
        im->SetState(aircraft->inputState.Get());
        aircraft->InputMultiplexer(im);
    }
    if (AircraftAutoLevel* level = mPlayerAutoLevel.Get()) level->SetAircraft(aircraft);
}

// Fits the best owned item of each allowed category to the aircraft. A first pass over the
// catalogue picks one item per category, then the old weapons are deleted and the picked ones
// instantiated under the aircraft. The items are those of the current aircraft record, so the
// aircraft passed in must be of that type. With hangar set, the smaller category set applies.
void GameLogic::CreateWeapons(AircraftBase* aircraft, bool hangar) {
    if (!aircraft) return;
    Status("Finding best weapons on the aircraft.");
    // One slot per category, indexed by the category number. The slots point into the catalogue's
    // own items, so the list must not be replaced while this method runs.
    std::array<const PurchasablesInfo*, Cat::MAX> slots{};
    const uint32_t parent = CurrentAircraftUuid();
    // Without a catalogue or a current aircraft the slots stay empty, and the aircraft ends up
    // with just the empty gun package.
    if (const PurchasablesInfoList* list = Purchasables(); list && parent != 0) {
        for (const PurchasablesInfo& item : list->Items()) {
            if (item.mParentUUID != parent || !InSet(item.mCategory, hangar)) continue;
            if (!mProfile->HasPurchasable(item.mUUID)) continue;
            const PurchasablesInfo*& slot = slots[static_cast<size_t>(item.mCategory)];
            // The highest sort order wins. With owned guns of sort order 1, 3 and 2, the slot goes
            // from 1 to 3 and stays there; on equal orders the item listed first is kept.
            if (!slot || slot->mSortOrder < item.mSortOrder) slot = &item;
        }
    }
    AircraftWeaponSystem* weapons = aircraft->GetWeaponSystem();
    if (!weapons) {
        engine::Log::Error("GameLogic: aircraft \"" + aircraft->GetGameObject()->GetName() +
                           "\" has no weapon system; no weapons fitted");
        return;
    }
    // Old packages go before new ones are added, so a second call on the same aircraft replaces
    // the loadout and doesn't add to it. The check for a weapon system comes first, so nothing is
    // deleted or made without one.
    weapons->DeleteAllWeapons();

    Status("Creating best weapons.");
    engine::Transform* under = aircraft->GetTransform();
    const bool bundled = mCurAircraftInfo && !mCurAircraftInfo->mBundle.empty();
    // Makes one package from a template and hands it to the weapon system. Null means that nothing
    // was fitted, either because there was no template or because the copy had no WeaponPackage;
    // in the second case the copy is destroyed. One bad item therefore doesn't stop the others.
    auto fit = [&](engine::GameObject* tmpl, const std::string& name) -> WeaponPackage* {
        Status("Instantiating weapon");
        if (!tmpl) {
            engine::Log::Warning("GameLogic: weapon template \"" + name + "\" not found; skipped");
            return nullptr;
        }
        engine::GameObject* copy = engine::Instantiate(tmpl, under);
        WeaponPackage* package = copy ? copy->GetComponent<WeaponPackage>() : nullptr;
        if (!package) {
            engine::Log::Warning("GameLogic: weapon template \"" + name +
                                 "\" carries no weapon package; skipped");
            if (copy) engine::Destroy(copy);
            return nullptr;
        }
        weapons->AddWeaponPackage(package);
        return package;
    };
    bool gunsFitted = false;
    // Slots are walked in order of category number, so packages are added in that order and not in
    // catalogue order. Empty slots and items without a resource name are passed over.
    for (const PurchasablesInfo* item : slots) {
        if (!item || item->mResource.empty()) continue;
        engine::GameObject* tmpl = nullptr;
        // Weapons come from the bundle of the aircraft, not from one of their own. As with the
        // aircraft, a failed bundle lookup falls through to the built-in template below.
        if (bundled) {
            const std::string& name = mCurAircraftInfo->mBundle;
            Status("Getting Bundle: " + name);
            engine::Log::Info("Getting Bundle: " + name);
            BundleManager* bundles = FindBundles(mBundleManager);
            std::shared_ptr<Bundle> bundle = bundles ? bundles->GetBundleByName(name) : nullptr;
            if (!bundle) {
                Status("Bundle is null: " + name);
                engine::Log::Warning("Bundle is null?");
            } else {
                Status("Bundle Asset: " + item->mResource);
                engine::Log::Info("Bundle Asset: " + item->mResource);
                tmpl = BundleTemplate(*bundle, item->mResource);
            }
        } else {
            Status("Loading weapon: " + item->mResource);
        }
        if (!tmpl) tmpl = BuiltInTemplate(item->mResource);
        // Owning guns is not enough: the flag is set when the gun package was really made. If its
        // template is missing, the empty gun package still takes its place.
        if (fit(tmpl, item->mResource) && item->mCategory == Cat::GUNS) gunsFitted = true;
    }

    Status("Creating guns");
    // An aircraft without guns gets the empty gun package, and the guns category is selected only
    // if that package could be made.
    if (!gunsFitted) {
        if (fit(mEmptyGunPrefab.Get(), "empty gun package")) weapons->SetWeapon(Cat::GUNS);
    }
    Status("Setting classify");
    // This comes after the last AddWeaponPackage, when the complete set of packages is in the
    // weapon system.
    weapons->SetClasify(aircraft->GetComponent<Classify>());
    Status("Done creating weapons.");
}

// Finds the best owned engine and armor of the current aircraft in one pass, and the best armor
// that exists for it, owned or not, in mMaxArmor. That last value is worked out even when there is
// no player aircraft.
void GameLogic::SetupAircraftEngineArmor() {
    AircraftBase* aircraft = mPlayerAircraft.Get();
    const PurchasablesInfoList* list = Purchasables();
    const uint32_t parent = CurrentAircraftUuid();
    // Cleared before the early return, so armor of an aircraft selected earlier can't remain when
    // there is no catalogue or no current aircraft.
    mMaxArmor = nullptr;
    if (!list || parent == 0) return;
    const PurchasablesInfo* engineItem = nullptr;
    const PurchasablesInfo* armorOwned = nullptr;
    for (const PurchasablesInfo& item : list->Items()) {
        if (item.mParentUUID != parent) continue;
        const bool owned = mProfile->HasPurchasable(item.mUUID);
        if (item.mCategory == Cat::ENGINES && owned) {
            if (!engineItem || engineItem->mSortOrder < item.mSortOrder) engineItem = &item;
        } else if (item.mCategory == Cat::ARMOR) {
            // Ownership is left out of this comparison on purpose of the field: with armor of sort
            // order 1, 2 and 3 and only the first two owned, mMaxArmor is the third while
            // armorOwned is the second.
            if (!mMaxArmor || mMaxArmor->mSortOrder < item.mSortOrder) mMaxArmor = &item;
            if (owned && (!armorOwned || armorOwned->mSortOrder < item.mSortOrder)) armorOwned = &item;
        }
    }
    if (!aircraft) return;
    // Without an owned engine or armor item the matching setter isn't called, and the aircraft
    // keeps the value it has.
    if (engineItem) aircraft->SetEngineData(engineItem->mFloat1);
    if (armorOwned) aircraft->SetArmorData(armorOwned->mFloat1);
}

// Copies hit points and armor from the aircraft record to the damage taker. An aircraft without a
// damage taker is left unchanged, with no message.
void GameLogic::ApplyAircraftParameters(AircraftBase* aircraft, const AircraftInfo* info) {
    if (!aircraft || !info) return;
    DamageTaker* taker = aircraft->GetComponent<DamageTaker>();
    if (!taker) return;
    taker->HitPointsBase(static_cast<float>(info->mHitPoints));
    taker->mHitPoints = static_cast<float>(info->mHitPoints);
    taker->mArmor = static_cast<float>(info->mArmor);
    // Reset comes last, so that it runs with the new base, hit points and armor already in place.
    taker->Reset();
}

// Works on mPlayerAircraft and not on the argument, so that reference must be set before the call.
void GameLogic::PositionAircraftAtStartpoint(AircraftBase*, AircraftStartPoint* startPoint) {
    AircraftBase* aircraft = mPlayerAircraft.Get();
    if (!aircraft) return;
    if (startPoint) {
        aircraft->SetStateSnapshot(startPoint->mState, startPoint->OnGround(),
                                   startPoint->mUseAircraftCruiseSpeed);
        // The aircraft gets the same parent as the start point, not the start point itself.
        aircraft->GetTransform()->SetParent(startPoint->GetTransform()->GetParent(), true);
    } else {
        engine::Log::Error(
            "GameLogic: the mission has no start point; the player aircraft stays where it "
            "was made, with its physics off");
    }
    // Input is off and the engine on for either outcome. Physics runs only if there is a start
    // point that asks for it; otherwise it stays off until something such as ResumeWorld enables
    // it.
    aircraft->EnableInput(false);
    aircraft->EngineOn(true, false);
    if (startPoint && startPoint->mEnablePhysics) {
        aircraft->EnablePhysics();
    } else {
        aircraft->DisablePhysics();
    }
}

// Null when the live scenes hold no MissionScript; the placement then reports the missing start
// point.
AircraftStartPoint* GameLogic::GetRandomStartPoint() {
    MissionScript* mission = engine::FindInLiveScenes<MissionScript>();
    return mission ? mission->GetRandomStartPoint() : nullptr;
}

AircraftInputMultiplexer* GameLogic::GetAircraftInputMultiplexer() const {
    return mPlayerInputMultiplexer.Get();
}

AircraftControllerScreen* GameLogic::GetAircraftControllerScreen() const {
    return mPlayerControllerScreen.Get();
}

void GameLogic::RecalibrateAccelerometer() {
    if (AircraftControllerAccelerometer* tilt = mPlayerControllerAccelerometer.Get()) tilt->Recalibrate();
}

void GameLogic::EnableAccelerometer(bool enable) {
    if (AircraftControllerAccelerometer* tilt = mPlayerControllerAccelerometer.Get())
        tilt->SetEnabled(enable);
}

// The accelerometer keeps no link to the profile here: after a change of these settings this must
// be called again, and likewise SetAccelerometerDeadZone.
void GameLogic::SetAccelerometerSensitivity() {
    if (AircraftControllerAccelerometer* tilt = mPlayerControllerAccelerometer.Get())
        tilt->SetSensitivity(mProfile->mAccelXSens, mProfile->mAccelYSens);
}

void GameLogic::SetAccelerometerDeadZone() {
    if (AircraftControllerAccelerometer* tilt = mPlayerControllerAccelerometer.Get())
        tilt->SetDeadZone(mProfile->mAccelXDead, mProfile->mAccelYDead);
}

void GameLogic::EnablePlayerInput(bool enable) {
    // The tilt control is recalibrated just before input goes on, and even when there is no
    // aircraft. Switching input off leaves the calibration alone.
    if (enable) RecalibrateAccelerometer();
    AircraftBase* aircraft = mPlayerAircraft.Get();
    if (!aircraft) {
        engine::Log::Warning("GameLogic: no player aircraft to switch the input of");
        return;
    }
    aircraft->EnableInput(enable);
}

void GameLogic::EnableInterActions() {
    if (Zenn::InterActManager* effects = mInterActManager.Get()) effects->EnableInterActions();
}

void GameLogic::DisableInterActions() {
    if (Zenn::InterActManager* effects = mInterActManager.Get()) effects->DisableInterActions();
}

void GameLogic::UpdateFlightMode() {
    // The switch is a static of GunAutoAim, so it isn't tied to one aircraft, and it follows the
    // profile only when this method is called.
    GunAutoAim::gAutoAimOn = mProfile->mAutoAim;
}

void GameLogic::NullPlayerAircraft() {
    // Drops the reference but doesn't destroy the object. From then on PlayerAircraft returns
    // null, so a mission commit made afterwards finds no weapons and counts no ammunition.
    mPlayerAircraft.Reset();
}

// Returns the spawned HUD indicators to their pool; a pool that doesn't exist means there is
// nothing to return.
void GameLogic::CleanupMissionObjects() {
    if (!engine::ObjectPools::Exists(mHudIndicatorPool)) return;
    engine::ObjectPool& pool = engine::ObjectPools::Get(mHudIndicatorPool);
    std::vector<engine::GameObject*> spawned;
    // The indicators are collected first and despawned in a second loop, so that the pool doesn't
    // change objects while the transforms are still being walked.
    for (engine::Transform* t : engine::FindAllInLiveScenes<engine::Transform>()) {
        if (pool.IsSpawned(t->GetGameObject())) spawned.push_back(t->GetGameObject());
    }
    for (engine::GameObject* go : spawned)
        pool.Despawn(go);
}

void GameLogic::SetupPlayerAircraft() {
    RecalibrateAccelerometer();
    engine::Log::Debug("GameLogic: flight statistics reset");
}
