// The controller's hangar display: the selected aircraft's two templates (the flyable aircraft and
// its locked display under a camouflage net), their instances at the hangar's start point, the
// hangar cameras, the supply crates and the preview camera's touch orbit.
#include <string>
#include <utility>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/Transform.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/aircraft/AircraftStartPoint.hpp"
#include "flight/cameras/CamPreviewOrbitTestInput.hpp"
#include "framework/behaviours/ChildActivator.hpp"
#include "framework/camera/CameraManager.hpp"
#include "game/Bootup.hpp"
#include "game/GameLogic.hpp"
#include "game/LockedHelper.hpp"
#include "game/catalogue/AircraftInfoList.hpp"
#include "game/catalogue/MissionInfo.hpp"
#include "game/services/Bundle.hpp"
#include "game/services/BundleManager.hpp"

namespace {

// A start-up status line (see GameLogicSpawn.cpp).
void Status(const std::string& text) {
    Bootup::WriteStatus(text);
}

engine::GameObject* BuiltInTemplate(const std::string& name) {
    // An empty name gives null without asking Resources, so callers treat a record without a name
    // like a missing template.
    return name.empty() ? nullptr : engine::Resources::LoadTemplate(name);
}

// The held bundle manager, else the scene's; none without one.
BundleManager* FindBundles(const engine::Ref<BundleManager>& held) {
    // The held reference is tried first, which spares the scene search; the result can still be
    // null and has to be tested.
    if (BundleManager* manager = held.Get()) return manager;
    return engine::FindInLiveScenes<BundleManager>();
}

void ActivateCamera(const char* name) {
    if (Zenn::CameraManager* registry = Zenn::CameraManager::instance())
        registry->Activate(name, Zenn::CameraManager::Transition::IMMEDIATE);
}

}  // namespace

AircraftBase* GameLogic::HangarAircraft() const {
    return mHangarAircraft.Get();
}

bool GameLogic::LoadHangarAircraftAsync(uint32_t uuid, HangarAircraftData::LoadComplete callback) {
    // Fetches both templates but puts nothing in the scene; ShowHangarAircraftLoaded and
    // ShowHangarLocked do that afterwards. Success is told through the callback, not the return
    // value: finish returns true for failures as well, meaning that the request is over. A load
    // from a bundle may call back later, through OnLoadBundleAssetComplete.
    HangarAircraftData& data = mHangerData;
    // The same aircraft again, loaded in full: done at once, through the earlier request's callback
    // (the new one when the earlier was forgotten after a failure). A request that ended without
    // both templates is loaded afresh, so its caller hears back.
    if (uuid == data.mUuid && uuid != 0 && data.mAircraftPrefab && data.mLockedPrefab) {
        if (!data.mOnLoadComplete) data.mOnLoadComplete = std::move(callback);
        // A copy is called, not the member, because the callback may start another request and so
        // replace mOnLoadComplete while it is still running. Uuid 0 never takes this short way.
        if (HangarAircraftData::LoadComplete earlier = data.mOnLoadComplete) earlier(true);
        return true;
    }
    Status("Loading Hangar Aircraft.");
    // The uuid and the callback are stored before any loading starts, since a completion reads the
    // callback from the shared data and not from its own request.
    data.mUuid = uuid;
    data.mOnLoadComplete = std::move(callback);
    data.mAirplaneBundleAsset.reset();  // an earlier request's bundle loads no longer count
    data.mLockedBundleAsset.reset();
    // A failed request's callback is told once and then forgotten, so a later request can never
    // report success to it.
    auto finish = [&data](bool success) {
        // The copy lets the member be cleared before the call. Cleared afterwards, it could wipe
        // the callback of a new request that this one had just started.
        HangarAircraftData::LoadComplete told = data.mOnLoadComplete;
        if (!success) data.mOnLoadComplete = nullptr;
        if (told) told(success);
        return true;
    };

    const AircraftInfoList* list = mAircraftInfoList ? mAircraftInfoList : AircraftInfoList::Instance();
    const AircraftInfo* asked = list ? list->GetItemFromUuid(uuid) : nullptr;
    // The default record is looked up in advance because it stands in twice: for a uuid without a
    // record, and for a record whose built-in aircraft template does not load.
    const AircraftInfo* fallback = list ? list->GetItemFromUuid(TEXAN_UUID) : nullptr;
    const AircraftInfo* record = asked;
    if (!record) {
        // No record (an aircraft dropped from a downloaded catalogue, a damaged profile): the default
        // aircraft is shown instead and the caller hears that it did not get what it asked for.
        Status("No aircraft found: " + std::to_string(uuid));
        engine::Log::Error("GameLogic: no aircraft record for " + std::to_string(uuid) +
                           "; the hangar shows the default aircraft");
        record = fallback;
    }
    // Reached without a catalogue, or when even the default has no record. Both templates are
    // emptied so that the previous aircraft can't be shown under the new uuid.
    if (!record) {
        data.mAircraftPrefab.Reset();
        data.mLockedPrefab.Reset();
        engine::Log::Error("No aircraft prefab found: " + std::to_string(TEXAN_UUID));
        return finish(false);
    }
    // Only the aircraft asked for is loaded from its bundle. The default standing in for a missing
    // record goes straight to the built-in templates, even if its record names a bundle.
    if (asked && !record->mBundle.empty()) {
        Status("Loading aircraft from bundle " + record->mBundle);
        if (BundleManager* bundles = FindBundles(mBundleManager)) {
            // Both templates from the bundle; the callback hears back once both are done.
            engine::Ref<GameLogic> self(this);
            auto done = [self](bool success, const std::shared_ptr<BundleAsset>& asset) {
                if (GameLogic* logic = self.Get()) logic->OnLoadBundleAssetComplete(success, asset);
            };
            // Emptied while the load is pending, so that ShowHangarAircraftLoaded can't show the
            // previous aircraft and a repeated request for this uuid doesn't take the short way
            // above.
            data.mAircraftPrefab.Reset();
            data.mLockedPrefab.Reset();
            std::shared_ptr<BundleAsset> aircraft =
                bundles->LoadAssetFromBundle(record->mBundle, record->mPrefabName, record->mVersion, done);
            std::shared_ptr<BundleAsset> locked =
                bundles->LoadAssetFromBundle(record->mBundle, record->mPrefabLocked, record->mVersion, done);
            // The handles are stored only after both calls. A completion that fires inside one of
            // the calls finds them empty and is ignored, hence the direct call below. If only one
            // was done by then, the other's later completion reports for both.
            data.mAirplaneBundleAsset = aircraft;
            data.mLockedBundleAsset = locked;
            // Both may have finished inside the calls, before they were pending.
            if (aircraft && locked && aircraft->isDone && locked->isDone)
                OnLoadBundleAssetComplete(!aircraft->isError && !locked->isError, locked);
            return aircraft && aircraft->isDone;
        }
        engine::Log::Error("GameLogic: no bundle manager for bundle " + record->mBundle +
                           "; the built-in templates of the same names stand in");
    }
    // Also the way on for a bundled aircraft when no bundle manager was found.
    Status("Loading prefab " + record->mPrefabName);
    engine::GameObject* aircraft = BuiltInTemplate(record->mPrefabName);
    // The default is tried once: if the failed record already was the default, a second attempt
    // would ask for the same template again.
    if (!aircraft && record != fallback && fallback) {
        engine::Log::Error("No aircraft prefab found: " + record->mPrefabName +
                           "; showing the default aircraft");
        record = fallback;
        aircraft = BuiltInTemplate(record->mPrefabName);
    }
    data.mAircraftPrefab = aircraft;
    if (!aircraft) {
        data.mLockedPrefab.Reset();
        Status("No prefab found " + record->mPrefabName);
        engine::Log::Error("No aircraft prefab found: " + record->mPrefabName);
        return finish(false);
    }
    Status("Loading prefab lock " + record->mPrefabLocked);
    // The locked name is read from record, which may have become the default by now, so aircraft
    // and locked display come from the same record.
    engine::GameObject* locked = BuiltInTemplate(record->mPrefabLocked);
    data.mLockedPrefab = locked;
    // A missing locked display fails the whole request, but mAircraftPrefab stays set, so
    // ShowHangarAircraftLoaded can still show the aircraft.
    if (!locked) {
        Status("No prefab lock " + record->mPrefabLocked);
        engine::Log::Error("No locked prefab found: " + record->mPrefabLocked);
        return finish(false);
    }
    Status("Done loading aircraft.");
    if (!asked) {
        // The templates are the default aircraft's: a later request for the missing uuid tries
        // again (and fails again) instead of completing as if it had been found.
        data.mUuid = record->mUUID;
        return finish(false);
    }
    return finish(true);
}

void GameLogic::ShowHangarAircraftLoaded() {
    // Needs a loaded aircraft template and an AircraftStartPoint in a live scene. Without either
    // it writes a status line and leaves the scene as it is.
    HangarAircraftData& data = mHangerData;
    Status("Showing hangar aircraft.");
    engine::GameObject* tmpl = data.mAircraftPrefab.Get();
    if (!tmpl) {
        // The record is looked up only to give the status line a name; nothing is loaded here.
        const AircraftInfoList* list = mAircraftInfoList ? mAircraftInfoList : AircraftInfoList::Instance();
        const AircraftInfo* record = list ? list->GetItemFromUuid(data.mUuid) : nullptr;
        Status(record ? "No hangar prefab available. Name: " + record->mPrefabName
                      : "No hangar prefab available. Uuid: " + std::to_string(data.mUuid));
        return;
    }
    AircraftStartPoint* startPoint = engine::FindInLiveScenes<AircraftStartPoint>();
    if (!startPoint) {
        Status("No aircraft startpoint.");
        return;
    }
    // An aircraft already on show stays, even if another template has been loaded since.
    // DestroyHangarAircraft has to run before a different one can appear.
    if (data.mAircraftInstance) return;
    Status("Instantiating aircraft prefab.");
    engine::GameObject* go = engine::Instantiate(tmpl);
    if (!go) {
        Status("Could not instantiate object.");
        engine::Log::Error("Could not instantiate object: " + tmpl->GetName());
        return;
    }
    // Stored before the component test, so that DestroyHangarAircraft can also remove an object
    // that turns out to have no AircraftBase.
    data.mAircraftInstance = go;
    AircraftBase* aircraft = go->GetComponent<AircraftBase>();
    mHangarAircraft = aircraft;
    if (!aircraft) {
        Status("Gameobject is not an AircraftBase.");
        engine::Log::Error("Gameobject is not an AircraftBase: " + go->GetName());
        return;
    }
    Status("Setting up aircraft settings.");
    // The start point supplies the state, whether the aircraft stands on the ground, and the
    // choice of cruise speed; the flight code's own start values are not used here.
    aircraft->SetStateSnapshot(startPoint->mState, startPoint->OnGround(),
                               startPoint->mUseAircraftCruiseSpeed);
    go->GetTransform()->SetParent(startPoint->GetTransform(), true);
    // The aircraft is on display, not flown, so input and engine are switched off before the
    // weapons are added.
    aircraft->EnableInput(false);
    aircraft->EngineOn(false, false);
    Status("Creating aircraft weapons.");
    CreateWeapons(aircraft, false);
}

void GameLogic::ShowHangarLocked(bool showCamoNet) {
    // Unlike the aircraft, the locked display is replaced on each call. The old one is destroyed
    // at once, so two never stand at the start point together; without a start point the old one
    // is gone and none follows.
    HangarAircraftData& data = mHangerData;
    Status("Loading Locked Mesh...");
    if (engine::GameObject* old = data.mLockedInstance.Get()) engine::DestroyImmediate(old);
    data.mLockedInstance.Reset();
    AircraftStartPoint* startPoint = engine::FindInLiveScenes<AircraftStartPoint>();
    if (!startPoint) return;
    Status("Loading Locked Prefab...");
    // Without a locked template the instance stays empty from the reset above, and the net step
    // below is skipped.
    if (engine::GameObject* tmpl = data.mLockedPrefab.Get()) {
        engine::GameObject* go = engine::Instantiate(tmpl, startPoint->GetTransform());
        if (!go) {
            engine::Log::Error("Could not instantiate object: " + tmpl->GetName());
            return;
        }
        data.mLockedInstance = go;
    }
    Status("Loading Showing Net...");
    if (engine::GameObject* shown = data.mLockedInstance.Get()) {
        if (LockedHelper* helper = shown->GetComponent<LockedHelper>()) helper->ShowCamoNet(showCamoNet);
    }
    Status("Done Showing Hangar Locks...");
}

void GameLogic::FadeHangarLocked() {
    // Works on the display that ShowHangarLocked made; without one, or without a LockedHelper on
    // it, nothing happens. The instance stays referenced after the fade, so a later call to
    // DestroyHangarAircraft still removes it.
    if (engine::GameObject* shown = mHangerData.mLockedInstance.Get()) {
        if (LockedHelper* helper = shown->GetComponent<LockedHelper>()) helper->FadeOutCamoNet();
    }
}

void GameLogic::DestroyHangarAircraft() {
    HangarAircraftData& data = mHangerData;
    // mHangarAircraft and mAircraftInstance normally belong to the same object, so the second
    // reference is read only after the first destroy. It matters for an object without an
    // AircraftBase, which only mAircraftInstance knows.
    if (AircraftBase* aircraft = mHangarAircraft.Get()) engine::DestroyImmediate(aircraft->GetGameObject());
    if (engine::GameObject* go = data.mAircraftInstance.Get()) engine::DestroyImmediate(go);
    if (engine::GameObject* go = data.mLockedInstance.Get()) engine::DestroyImmediate(go);
    // The instances are forgotten but the templates are kept, so ShowHangarAircraftLoaded can
    // bring the aircraft back without another load.
    mHangarAircraft.Reset();
    data.mAircraftInstance.Reset();
    data.mLockedInstance.Reset();
}

void GameLogic::SetHangarCameraMode(HangarCamMode mode) {
    // The holder object has to exist in the scene: without it not even the camera changes. If it
    // is there but lacks the ChildActivator, the camera still switches and only the extra scenery
    // is left alone.
    engine::GameObject* holder = engine::GameObject::Find("HangarChildActivator");
    if (!holder) return;
    Zenn::ChildActivator* children = holder->GetComponent<Zenn::ChildActivator>();
    switch (mode) {
        case HangarCamMode::SUPPLY_CRATES:
            ActivateCamera("CamSupplyDrop");
            if (children) children->ActivateExclusive("SupplyDropCrateScene");
            break;
        case HangarCamMode::SUPPLY_PLANE:
            ActivateCamera("CamSupplyPlane");
            if (children) children->ActivateExclusive("SupplyDropPlaneScene");
            break;
        case HangarCamMode::HANGAR:
            ActivateCamera("CamHangar1");
            // The hangar view uses neither supply scene, so all children go off; the two supply
            // modes each leave one on.
            if (children) children->DeactivateAll();
            break;
    }
}

void GameLogic::LaunchHangarCrates() {
    engine::GameObject* plane = engine::GameObject::Find("C-47 Skytrain");
    if (!plane) return;
    // No break after a match: each direct child with this name is switched on, so a plane with
    // several ejectors starts them all. Deeper descendants are not searched.
    for (size_t i = 0; i < plane->ChildCount(); ++i) {
        engine::GameObject* child = plane->GetChild(i);
        if (child->GetName() == "CrateEjector") child->SetActive(true);
    }
}

void GameLogic::EnableTouchOrbit(bool enable) {
    if (CamPreviewOrbitTestInput* orbit = engine::FindInLiveScenes<CamPreviewOrbitTestInput>())
        orbit->SetEnabled(enable);
}

void GameLogic::OnLoadBundleAssetComplete(bool success, const std::shared_ptr<BundleAsset>& asset) {
    HangarAircraftData& data = mHangerData;
    // Joins the two bundle loads into one answer. Each completion comes here, and so does
    // LoadHangarAircraftAsync itself when both ended inside its calls. The local copies keep the
    // assets alive after the members are reset.
    const std::shared_ptr<BundleAsset> aircraft = data.mAirplaneBundleAsset;
    const std::shared_ptr<BundleAsset> locked = data.mLockedBundleAsset;
    // Assets are compared by identity, so a late completion of an earlier request, whose handles
    // have been replaced, can't fill in the wrong aircraft.
    if (!asset || !aircraft || !locked || (asset != aircraft && asset != locked)) return;
    // The first of the two completions ends here; the second passes and speaks for both.
    if (!aircraft->isDone || !locked->isDone) return;
    data.mAirplaneBundleAsset.reset();  // reported once, whichever completion comes last
    data.mLockedBundleAsset.reset();
    data.mAircraftPrefab = aircraft->loadedObject.Get();
    data.mLockedPrefab = locked->loadedObject.Get();
    // A completion that succeeded while the other load failed is no success.
    const bool loaded = success && data.mAircraftPrefab && data.mLockedPrefab;
    if (!loaded) engine::Log::Error("GameLogic: the hangar aircraft's bundle assets did not both load");
    // Copied, and on failure cleared, before the call: the callback may ask for another aircraft
    // at once, and that request's own callback must survive.
    HangarAircraftData::LoadComplete callback = data.mOnLoadComplete;
    if (!loaded) data.mOnLoadComplete = nullptr;
    if (callback) callback(loaded);
}

std::shared_ptr<BundleAsset> GameLogic::LoadSceneFromBundleAsync(const MissionInfo* mission) {
    // Only starts the load. No completion callback is passed, so the caller has to watch the
    // returned asset's isDone; a null result means that nothing was requested from here.
    BundleManager* bundles = FindBundles(mBundleManager);
    if (!mission || !bundles) {
        engine::Log::Error("GameLogic: no mission or no bundle manager; no scene asked for");
        return nullptr;
    }
    return bundles->LoadAssetFromBundle(mission->mBundle, mission->mScene0, mission->mVersion, nullptr);
}

// The bundle and the name are taken by value because the coroutine lives on across its waits, when
// the caller's own variables may be gone.
engine::Routine GameLogic::LoadAircraft(std::shared_ptr<Bundle> bundle, std::string name) {
    // An aircraft already in the scene is removed before anything is checked, so it is gone even
    // if the bundle is null or fails to load.
    if (AircraftBase* first = engine::FindInLiveScenes<AircraftBase>())
        engine::Destroy(first->GetGameObject());
    if (!bundle) co_return;
    while (bundle->GetState() == Bundle::BS_DOWNLOADING || bundle->GetState() == Bundle::BS_LOADING)
        co_await engine::WaitForSeconds{0.1f};
    // The wait above ends on any state other than downloading or loading, so a failed bundle
    // arrives here as well and must be told from a ready one.
    if (bundle->GetState() != Bundle::BS_READY) {
        engine::Log::Error("Could not load bundle: " + bundle->GetBundleName());
        co_return;
    }
    // Kept as a Ref because the scene can change during the wait for the asset; it is tested again
    // before the aircraft is placed.
    engine::Ref<AircraftStartPoint> start(engine::FindInLiveScenes<AircraftStartPoint>());
    if (!start) co_return;
    // The asset record is filled in here and shared with the load coroutine, which reports back
    // through it: this routine looks at isDone every 0.1 seconds, then reads loadedObject.
    auto asset = std::make_shared<BundleAsset>();
    asset->bundleName = bundle->GetBundleName();
    asset->assetName = BundleAsset::CutName(name);
    asset->version = bundle->GetVersion();
    StartCoroutine(bundle->LoadAssetAsync(asset));
    while (!asset->isDone)
        co_await engine::WaitForSeconds{0.1f};
    engine::GameObject* tmpl = asset->loadedObject.Get();
    if (!tmpl) {
        engine::Log::Error("No aircraft prefab found: " + name);
        co_return;
    }
    if (!start) co_return;
    engine::GameObject* go = engine::Instantiate(tmpl, start->GetTransform());
    if (!go) {
        engine::Log::Error("Could not instantiate object: " + name);
        co_return;
    }
    AircraftBase* aircraft = go->GetComponent<AircraftBase>();
    if (!aircraft) {
        engine::Log::Error("Gameobject is not an AircraftBase: " + name);
        co_return;
    }
    // Sets the same start state as ShowHangarAircraftLoaded, but records nothing in
    // mHangarAircraft or the hangar data, so DestroyHangarAircraft won't find this aircraft.
    aircraft->SetStateSnapshot(start->mState, start->OnGround(), start->mUseAircraftCruiseSpeed);
    aircraft->EnableInput(false);
}
