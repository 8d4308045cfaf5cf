/*
 * Two separate records of the same kills drive this mission. HandleTargetDestroyed sets a flag for
 * each of the three linked primary balloons, which moves MainScript from target to target, and it
 * also counts kills by group bit, which drives the flash messages and the stars. Zone entries and
 * hits without damage start help routines that run beside the main script, each guarded by its own
 * flag. StartRestart clears flags and counters together, since a leftover in either would skip a
 * step or shift a count.
 */
#include "missions/campaign/Mission0103.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "missions/campaign/CountingTable.hpp"

ENGINE_REGISTER_COMPONENT(Mission0103) {
    type.Base<MissionBase>()
        .ENGINE_FIELD(mPrimaryTargetA)
        .ENGINE_FIELD(mPrimaryTargetB)
        .ENGINE_FIELD(mPrimaryTargetC)
        .ENGINE_FIELD(mLightBarrageBalloonA)
        .ENGINE_FIELD(mLightBarrageBalloonB)
        .ENGINE_FIELD(mLightBarrageBalloonC)
        .ENGINE_FIELD(mMediumBarrageBalloonA)
        .ENGINE_FIELD(mMediumBarrageBalloonB)
        .ENGINE_FIELD(mHeavyBarrageBalloon)
        .ENGINE_FIELD(mCheckpointFinal)
        .ENGINE_FIELD(mTargetAHit)
        .ENGINE_FIELD(mTargetBHit)
        .ENGINE_FIELD(mTargetCHit)
        .ENGINE_FIELD(mPrimaryBalloonsDestroyed)
        .ENGINE_FIELD(mLightBalloonsDestroyed)
        .ENGINE_FIELD(mHeavyTargetHit)
        .ENGINE_FIELD(mFinalCheckpointHit)
        .ENGINE_FIELD(mHelpShown)
        .ENGINE_FIELD(mHelpShown2)
        .ENGINE_FIELD(mPrimaryTargetDestroyed)
        .ENGINE_FIELD(mLightTargetDestroyed)
        .ENGINE_FIELD(mMediumTargetDestroyed)
        .ENGINE_FIELD(mHeavyTargetDestroyed);
}

// The counters have to go back to 0 with the flags: CountingTable rows are picked by the running
// count, so a leftover 2 would make the first kill of a new attempt show the 3 of 3 message.
void Mission0103::StartRestart() {
    MissionBase::StartRestart();
    mTargetAHit = mTargetBHit = mTargetCHit = false;
    mPrimaryBalloonsDestroyed = mLightBalloonsDestroyed = mHeavyTargetHit = false;
    mFinalCheckpointHit = mHelpShown = mHelpShown2 = false;
    DisableObject(mCheckpointFinal.Get());
    mPrimaryTargetDestroyed = mLightTargetDestroyed = mMediumTargetDestroyed = mHeavyTargetDestroyed = 0;
}

engine::Routine Mission0103::MainScript() {
    using engine::WaitForSeconds;
    using engine::WaitUntil;
    // The opening gets a callback that marks the first target; the same indicator is switched on
    // again once the flight starts.
    co_await StartScript(StandardOpening([this] { TargetIndicatorOn(mPrimaryTargetA.Get()); }));

    StandardStartOfFlight();
    MissionMessage("MissionMessages/R1_M3_FLY_TOWARDS_TARGET");
    TargetIndicatorOn(mPrimaryTargetA.Get());
    PointerTo(mPrimaryTargetA.Get(), CLR_PRIMARY);
    // The flags latch, so the kill order is not enforced. If balloon B goes down while the script
    // still waits for A, the later wait for B finds its flag already set.
    co_await WaitUntil([this] { return mTargetAHit; });

    MissionMessage("MissionMessages/R1_M3_DESTROY_MORE_BLIMPS");
    TargetIndicatorOn(mPrimaryTargetB.Get());
    PointerTo(mPrimaryTargetB.Get(), CLR_PRIMARY);
    co_await WaitForSeconds{MIN_MESSAGE_DELAY};
    MissionMessage("MissionMessages/R1_M3_CLEAR_RIDGELINE");
    co_await WaitUntil([this] { return mTargetBHit; });

    MissionMessage("MissionMessages/R1_M3_HEAD_TO_TARGET_AREA");
    TargetIndicatorOn(mPrimaryTargetC.Get());
    PointerTo(mPrimaryTargetC.Get(), CLR_PRIMARY);
    co_await WaitUntil([this] { return mTargetCHit; });

    DirectionPointerClear();
    MissionMessage("MissionMessages/R1_M3_ALL_PRIMARY_DESTROYED");
    GotStar1();
    co_await WaitForSeconds{2};
    OpenFinalCheckpoint(mCheckpointFinal.Get());
    co_await WaitForSeconds{1};
    MissionMessage("MissionMessages/R1_M3_FLY_TO_FINAL_CHECKPOINT");
    co_await WaitUntil([this] { return mFinalCheckpointHit; });

    // No star of this mission depends on the course time, so the returned value is not used.
    StandardEnding(false);  // the clock runs on until the end-of-mission sequence pauses it
    co_await WaitForSeconds{ENDING_DELAY};
    DisableObject(mCheckpointFinal.Get());
    HandOver();
}

// Identifies the target twice, first by link for the script and then by group bit for the counts.
// The group tests are separate ifs rather than an else chain, so one balloon can advance several
// counters.
void Mission0103::HandleTargetDestroyed(engine::GameObject* target, engine::GameObject*, ProjectileType) {
    // The null test on the link keeps an unassigned link from matching a null target and setting
    // the flag.
    if (mPrimaryTargetA.Get() && target == mPrimaryTargetA.Get()) mTargetAHit = true;
    if (mPrimaryTargetB.Get() && target == mPrimaryTargetB.Get()) mTargetBHit = true;
    if (mPrimaryTargetC.Get() && target == mPrimaryTargetC.Get()) mTargetCHit = true;

    if (GameObjectExtensions::Is(target, mPrimaryBalloon)) {
        // The table is built anew for each kill and holds no progress of its own; the running
        // count lives in the member passed to Count. Rows with {} only show their message, while
        // the third also runs its action.
        const CountingTable primary({
            {1, "FlashMessages/FLASH_PRIMARY_1_3", {}},
            {2, "FlashMessages/FLASH_PRIMARY_2_3", {}},
            {3, "FlashMessages/FLASH_PRIMARY_3_3",
             [this] {
                 mPrimaryBalloonsDestroyed = true;
                 // Started without waiting, because this handler is a plain function and cannot
                 // co_await; the rest of it carries on at once.
                 StartScript(ShowStar1());
             }},
        });
        primary.Count(mPrimaryTargetDestroyed, *this);
    }
    if (GameObjectExtensions::Is(target, mLightBalloon)) {
        const CountingTable light({
            {1, "FlashMessages/FLASH_SMALL_1_3", {}},
            {2, "FlashMessages/FLASH_SMALL_2_3", {}},
            {3, "FlashMessages/FLASH_SMALL_3_3", [this] { mLightBalloonsDestroyed = true; }},
        });
        light.Count(mLightTargetDestroyed, *this);
    }
    if (GameObjectExtensions::Is(target, mMediumBalloon)) {
        const CountingTable medium({
            {1, "FlashMessages/FLASH_MEDIUM_1_2", {}},
            {2, "FlashMessages/FLASH_MEDIUM_2_2", [this] { GotStar3(); }},
        });
        medium.Count(mMediumTargetDestroyed, *this);
    }
    if (GameObjectExtensions::Is(target, mHeavyBalloon)) {
        const CountingTable heavy({{1, "FlashMessages/FLASH_HEAVY_1_1", [this] { GotStar4(); }}});
        heavy.Count(mHeavyTargetDestroyed, *this);
    }
    // On every destroyed target once both groups are down, so the star 2 notice repeats.
    if (mPrimaryBalloonsDestroyed && mLightBalloonsDestroyed) GotStar2();
}

engine::Routine Mission0103::ShowStar1() {
    GotStar1();
    co_await engine::WaitForSeconds{STAR_AWARD_DELAY};
}

// Zones are matched by object name here, not by link, so renaming either zone object in the scene
// would stop its help.
void Mission0103::HandlePlayerEnterZone(engine::GameObject* player, engine::GameObject* zone) {
    MissionBase::HandlePlayerEnterZone(player, zone);
    if (!zone) return;
    // The message depends on StartHelpOnce's result, so it comes with the help and is not repeated
    // on later entries.
    if (zone->GetName() == "WeaponSelectZone" && StartHelpOnce(mHelpShown, DoWeaponSelectHelp()))
        MissionMessage("MissionMessages/R1_M3_SHOOT_DOWN_PRIMARY_TARGET");
    if (zone->GetName() == "RudderControlZone") StartHelpOnce(mHelpShown2, DoRudderSelectHelp());
}

void Mission0103::HandleTargetHit(engine::GameObject*, float damageDone, engine::GameObject*,
                                  engine::GameObject*, ProjectileType) {
    // Only a damage of exactly 0 counts; a hit of 0.5 leaves the help unused. The target is not
    // looked at, so despite the flag's name a hit on any target can start it.
    if (damageDone == 0) StartHelpOnce(mHeavyTargetHit, DoUpgradeWeaponHelp());
}

// Not a coroutine itself: it passes on the routine made by HelpFor, which gets the show/hide
// switch as a callback taking a bool. The two help methods below are built alike.
engine::Routine Mission0103::DoWeaponSelectHelp() {
    return HelpFor([this](bool f) { ShowFireWeaponHelp(f); }, HELP_TIME);
}

engine::Routine Mission0103::DoRudderSelectHelp() {
    return HelpFor([this](bool f) { ShowRudderHelp(f); }, HELP_TIME);
}

engine::Routine Mission0103::DoUpgradeWeaponHelp() {
    return HelpFor([this](bool f) { ShowUpgradeWeaponHelp(f); }, HELP_TIME);
}

void Mission0103::HandlePlayerHitCheckpoint(engine::GameObject*, engine::GameObject* checkpoint, bool, bool) {
    CheckpointPassed(checkpoint, mCheckpointFinal.Get(), mFinalCheckpointHit,
                     "FlashMessages/FLASH_FINAL_CHECKPOINT");
}
