/*
 * Runs a guided first flight as one long routine: take-off instructions, three checkpoints in
 * turn, then the ending with its stars. The routine waits on the hit flags, and the checkpoint
 * handler sets them, so the two meet only through those members. The tower star lies outside this
 * sequence and is handled on entering its zone. StartRestart() puts the checkpoints back to their
 * opening state.
 */
#include "missions/campaign/Mission0101.hpp"

#include <utility>
#include <vector>

#include "engine/core/TypeRegistry.hpp"
#include "game/catalogue/PurchasablesInfo.hpp"

ENGINE_REGISTER_COMPONENT(Mission0101) {
    type.Base<MissionBase>()
        .ENGINE_FIELD(mCheckpointA)
        .ENGINE_FIELD(mCheckpointB)
        .ENGINE_FIELD(mCheckpointFinal)
        .ENGINE_FIELD(mBuzzTowerTrigger)
        .ENGINE_FIELD(mCheckpointAHit)
        .ENGINE_FIELD(mCheckpointBHit)
        .ENGINE_FIELD(mFinalCheckpointHit)
        .ENGINE_FIELD(mBuzzedTower);
}

void Mission0101::StartRestart() {
    MissionBase::StartRestart();
    EnableObject(mCheckpointA.Get());
    EnableObject(mCheckpointB.Get());
    // The final checkpoint stays off until MainScript() reaches OpenFinalCheckpoint(), while A and
    // B are both enabled from the start.
    DisableObject(mCheckpointFinal.Get());
    SetCheckpointCurrent(mCheckpointA.Get());
    SetCheckpointNormal(mCheckpointB.Get());
}

engine::Routine Mission0101::MainScript() {
    using engine::WaitForSeconds;
    using engine::WaitUntil;
    co_await StartScript(StandardOpening());

    StandardStartOfFlight();
    MissionMessage("MissionMessages/R1_M1_TAKEOFF");
    co_await WaitForSeconds{MIN_MESSAGE_DELAY};
    MissionMessage("MissionMessages/R1_M1_READY_PLANE");
    co_await WaitForSeconds{MIN_MESSAGE_DELAY};

    MissionMessage("MissionMessages/R1_M1_FULL_THROTTLE");
    ShowThrottleHelp(true);
    // Keeps the instruction up for at least three seconds, even if the throttle is already open
    // when it appears.
    co_await WaitForSeconds{3};
    co_await WaitUntil([this] { return !CheckThrottleAirspeed(); });
    co_await WaitForSeconds{MIN_MESSAGE_DELAY};

    MissionMessage("MissionMessages/R1_M1_TILT_BACK");
    co_await WaitForSeconds{3};
    co_await WaitUntil([this] { return Airborne(); });
    co_await WaitForSeconds{1};
    FlashMessage("MissionMessages/R1_M1_AIRBORNE");
    co_await WaitForSeconds{4};

    // The two listed types skip the gear instruction and its prompt, and wait 5 seconds in all
    // instead of 7.
    const uint32_t aircraft = PlayerAircraftType();
    if (aircraft != PurchasablesInfo::ITEMS::SENTINEL_PREMIUM &&
        aircraft != PurchasablesInfo::ITEMS::SENTINEL) {
        MissionMessage("MissionMessages/R1_M1_RAISE_LANDING_GEAR");
        ShowLandingGearHelp(true);
        co_await WaitForSeconds{3};
        ShowLandingGearHelp(false);
        co_await WaitForSeconds{4};
    } else {  // fixed gear: nothing to raise
        co_await WaitForSeconds{1};
        co_await WaitForSeconds{4};
    }

    PointerTo(mCheckpointA.Get(), CLR_CHECKPOINT);
    MissionMessage("MissionMessages/R1_M1_FLY_FIRST_WPT");
    co_await WaitUntil([this] { return mCheckpointAHit; });

    SetCheckpointNormal(mCheckpointA.Get());
    SetCheckpointCurrent(mCheckpointB.Get());
    PointerTo(mCheckpointB.Get(), CLR_CHECKPOINT);
    co_await WaitForSeconds{1};
    MissionMessage("MissionMessages/R1_M1_NEXT_WPT");
    // If B was already passed before A, its flag is set and this wait ends at once.
    co_await WaitUntil([this] { return mCheckpointBHit; });

    SetCheckpointNormal(mCheckpointA.Get());
    SetCheckpointNormal(mCheckpointB.Get());
    OpenFinalCheckpoint(mCheckpointFinal.Get());
    co_await WaitForSeconds{1};
    MissionMessage("MissionMessages/R1_M1_FINAL_WPT");
    co_await WaitUntil([this] { return mFinalCheckpointHit; });

    // The time is taken at the final checkpoint, before the ending delay, so that pause does not
    // count against the player.
    const int courseTime = StandardEnding();
    co_await WaitForSeconds{ENDING_DELAY};
    DisableObject(mCheckpointFinal.Get());
    // Star 1 is given for finishing, and stars 4 and 2 depend on the time. Meeting both limits
    // gives {1, 4, 2}, awarded with two pauses; meeting only the limit for star 2 gives {1, 0, 2},
    // with one pause.
    std::vector<int> stars{1, courseTime <= STAR4_TIME ? 4 : 0, courseTime <= STAR2_TIME ? 2 : 0};
    co_await StartScript(AwardStarsApart(std::move(stars)));
    HandOver();
}

// Tests the throttle only, in spite of its name, and returns true while it is below FULL_THROTTLE.
// It also hides the throttle prompt once the throttle is above that value, so the wait in
// MainScript() must keep polling it.
bool Mission0101::CheckThrottleAirspeed() {
    if (GetThrottle() > FULL_THROTTLE) ShowThrottleHelp(false);
    return GetThrottle() < FULL_THROTTLE;
}

// All three links are tested on every event, but CheckpointPassed() acts only on the one that
// matches, so the results can be ignored.
void Mission0101::HandlePlayerHitCheckpoint(engine::GameObject*, engine::GameObject* checkpoint, bool, bool) {
    CheckpointPassed(checkpoint, mCheckpointA.Get(), mCheckpointAHit, "FlashMessages/FLASH_CHECKPOINT");
    CheckpointPassed(checkpoint, mCheckpointB.Get(), mCheckpointBHit, "FlashMessages/FLASH_CHECKPOINT");
    CheckpointPassed(checkpoint, mCheckpointFinal.Get(), mFinalCheckpointHit,
                     "FlashMessages/FLASH_FINAL_CHECKPOINT");
}

void Mission0101::HandlePlayerEnterZone(engine::GameObject* player, engine::GameObject* zone) {
    // The base handler runs first for every zone, the tower's included.
    MissionBase::HandlePlayerEnterZone(player, zone);
    if (FirstEntry(zone, mBuzzTowerTrigger.Get(), mBuzzedTower)) {
        GotStar3();
        FlashMessage("FlashMessages/FLASH_BUZZ_TOWER");
    }
}
