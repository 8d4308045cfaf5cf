/*
 * Carries a supply run from loading to landing point and back, with a short cut scene in the
 * middle. MainScript waits on mPackageDropped and mFinalCheckpointHit, which the trigger and
 * checkpoint handlers set as things happen in the world. Zone entries feed a separate count of
 * ship passes and start two help routines that run beside the script. Star 1 is given right after
 * the scene, star 3 from the ship count, and the other two at the end.
 */
#include "missions/campaign/Mission0104.hpp"

#include <utility>
#include <vector>
#include "engine/base/Log.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "game/catalogue/PurchasablesInfo.hpp"
#include "missions/campaign/CountingTable.hpp"

ENGINE_REGISTER_COMPONENT(Mission0104) {
    type.Base<MissionBase>()
        .ENGINE_FIELD(mWaypointGroupA)
        .ENGINE_FIELD(mWaypointGroupB)
        .ENGINE_FIELD(mTargetDropZone)
        .ENGINE_FIELD(mSupplyDrop)
        .ENGINE_FIELD(mCheckpointFinal)
        .ENGINE_FIELD(mWeaponSelectZone)
        .ENGINE_FIELD(mActivateWeaponZone)
        .ENGINE_FIELD(mDroppedSupplyCrate)
        .ENGINE_FIELD(mBuzzShipATrigger)
        .ENGINE_FIELD(mBuzzShipBTrigger)
        .ENGINE_FIELD(mPackageDropped)
        .ENGINE_FIELD(mHelpShown)
        .ENGINE_FIELD(mHelpShown2)
        .ENGINE_FIELD(mFinalCheckpointHit)
        .ENGINE_FIELD(mShipsBuzzed);
}

// Everything that MainScript reveals by stages is hidden here, so a restart after the drop does
// not begin with the crate or the return markers in view.
void Mission0104::StartRestart() {
    MissionBase::StartRestart();
    mPackageDropped = mHelpShown = mHelpShown2 = mFinalCheckpointHit = false;
    for (auto* o : {&mDroppedSupplyCrate, &mWaypointGroupA, &mWaypointGroupB, &mTargetDropZone, &mSupplyDrop,
                    &mCheckpointFinal})
        DisableObject(o->Get());
    mShipsBuzzed = 0;
}

engine::Routine Mission0104::MainScript() {
    using engine::WaitForSeconds;
    using engine::WaitUntil;
    co_await StartScript(StandardOpening());

    StandardStartOfFlight();
    CreateDrops(SUPPLY_DROPS);
    EnableObject(mWaypointGroupA.Get());
    EnableObject(mTargetDropZone.Get());
    MissionMessage("MissionMessages/R1_M4_DELIVER_CRITICAL_SUPPLIES");
    co_await WaitForSeconds{MIN_MESSAGE_DELAY};
    MissionMessage("MissionMessages/R1_M4_USE_DROP_LOCATION");
    co_await WaitForSeconds{MIN_MESSAGE_DELAY};

    MissionMessage("MissionMessages/R1_M4_MAKE_WAY_DROP_ZONE");
    // The drop can happen during the fixed waits below. A drop 10 s into the 30 s wait is kept in
    // mPackageDropped, but the scene starts only when that wait has run out.
    co_await WaitUntil([this] { return Airborne(); });
    co_await WaitForSeconds{1};
    FlashMessage("FlashMessages/FLASH_AIRBORNE");
    co_await WaitForSeconds{30};

    PointerTo(mTargetDropZone.Get(), CLR_FRIEND);
    co_await WaitUntil([this] { return mPackageDropped; });
    DirectionPointerClear();
    co_await WaitForSeconds{3};

    // The drop scene.
    ShowGameplayHud(false);
    co_await WaitForSeconds{0.5f};
    // Brings time back to normal speed before the scene, so a faster rate chosen in flight does
    // not carry over into it.
    SetTimeMultiplier(1);
    DisableObject(mTargetDropZone.Get());
    EnableObject(mSupplyDrop.Get());
    ActivateCamera("CamSupplyDrop");
    DisableAircraft(true);
    co_await WaitForSeconds{3};

    // The aircraft is levelled while still disabled, so the player gets control back in level
    // flight.
    LevelAircraft();
    ActivateCamera("CamPlayer");
    EnableAircraft();
    ShowGameplayHud(true);
    EnableObject(mDroppedSupplyCrate.Get());
    DisableObject(mSupplyDrop.Get());
    EnableObject(mWaypointGroupB.Get());
    SetCheckpointCurrent(mCheckpointFinal.Get());
    EnableObject(mCheckpointFinal.Get());
    GotStar1();
    co_await WaitForSeconds{STAR_AWARD_DELAY};

    MissionMessage("MissionMessages/R1_M4_MEDICAL_SUPPLIES_NEEDED");
    co_await WaitForSeconds{MIN_MESSAGE_DELAY};
    MissionMessage("MissionMessages/R1_M4_HEAD_BACK_TO_FINAL_CHECKPOINT");
    // The final ring is already enabled during this wait. Passing it early sets the flag, and the
    // wait after the pointer then ends without a second pass.
    co_await WaitForSeconds{15};
    PointerToFinal(mCheckpointFinal.Get());
    co_await WaitUntil([this] { return mFinalCheckpointHit; });

    const int courseTime = StandardEnding();
    co_await WaitForSeconds{ENDING_DELAY};
    DisableObject(mCheckpointFinal.Get());
    DisableObject(mWaypointGroupB.Get());
    const bool premium = PlayerAircraftType() == PurchasablesInfo::ITEMS::TEXAN_PREMIUM;
    // Star 1 is missing from the list because it was given after the drop scene. A time of 150 s
    // in the premium aircraft gives {2, 4}; 151 s in another gives {0, 0}.
    std::vector<int> stars{courseTime <= STAR2_TIME ? 2 : 0, premium ? 4 : 0};
    co_await StartScript(AwardStarsApart(std::move(stars)));
    HandOver();
}

void Mission0104::HandlePlayerEnterZone(engine::GameObject* player, engine::GameObject* zone) {
    MissionBase::HandlePlayerEnterZone(player, zone);
    // A null zone would otherwise equal any link that is unassigned and count as an entry there.
    if (!zone) return;
    if (zone == mBuzzShipATrigger.Get()) BuzzedShip();
    if (zone == mBuzzShipBTrigger.Get()) BuzzedShip();
    if (zone == mWeaponSelectZone.Get()) StartHelpOnce(mHelpShown, DoWeaponSelectHelp());
    if (zone == mActivateWeaponZone.Get()) StartHelpOnce(mHelpShown2, DoWeaponActivateHelp());
}

// Counts passes, not ships: the caller does not say which zone was entered. The first pass takes
// the counter to 1 and shows a message, the second takes it to 2 and gives star 3.
void Mission0104::BuzzedShip() {
    const CountingTable ships({
        {1, "FlashMessages/FLASH_CARGO_1_2", {}},
        {2, "FlashMessages/FLASH_CARGO_2_2", [this] { GotStar3(); }},
    });
    ships.Count(mShipsBuzzed, *this);
}

// Reaching this zone ends the outbound leg, so its markers are removed. The help is tied to a
// condition instead of a time: it runs until the active weapon category is DROPS.
engine::Routine Mission0104::DoWeaponSelectHelp() {
    DisableObject(mWaypointGroupA.Get());
    MissionMessage("MissionMessages/R1_M4_DROP_SUPPLY_CRATE");
    co_await StartScript(
        HelpUntil([this](bool f) { ShowSelectSupplyHelp(f); },
                  [this] { return GetActivateWeaponType() == PurchasablesInfo::CATEGORIES::DROPS; }));
}

engine::Routine Mission0104::DoWeaponActivateHelp() {
    engine::Log::Info("DoWeaponActivateHelp() \n");
    co_await StartScript(HelpFor([this](bool f) { ShowSupplyDropHelp(f); }, HELP_TIME));
}

// The flag test lets one drop count, so further crates landing in the zone show no second message.
// Setting the flag releases MainScript's wait for the drop.
void Mission0104::HandleTriggerEnter(engine::GameObject* trigger, engine::GameObject* obj) {
    MissionBase::HandleTriggerEnter(trigger, obj);
    if (trigger && trigger->GetName() == "DropZone" && !mPackageDropped) {
        FlashMessage("FlashMessages/FLASH_SUPPLIES_DROPPED");
        mPackageDropped = true;
    }
}

void Mission0104::HandlePlayerHitCheckpoint(engine::GameObject*, engine::GameObject* checkpoint, bool, bool) {
    CheckpointPassed(checkpoint, mCheckpointFinal.Get(), mFinalCheckpointHit,
                     "FlashMessages/FLASH_FINAL_CHECKPOINT");
}

// The flag is set at the ring itself, so a crash during ENDING_DELAY or the star awards never
// reaches the base handler. HandlePlayerDamaged uses the same gate.
void Mission0104::HandlePlayerCrashed(engine::GameObject* other) {
    if (!mFinalCheckpointHit) MissionBase::HandlePlayerCrashed(other);
}

void Mission0104::HandlePlayerDamaged(float damage) {
    if (!mFinalCheckpointHit) MissionBase::HandlePlayerDamaged(damage);
}
