/*
 * Guides the player through a chain of rings by pairing one coroutine with event handlers.
 * MainScript sleeps on one flag per ring, and HandlePlayerHitCheckpoint hands those flags to
 * CheckpointPassed, so the two sides meet only in the booleans. StartRestart has to clear the
 * flags before the script runs, or a wait would fall through on a value left from the last
 * attempt. The tower star stands apart: HandlePlayerEnterZone gives it without the script taking
 * part.
 */
#include "missions/campaign/Mission0102.hpp"

#include <utility>
#include <vector>

#include "engine/core/TypeRegistry.hpp"

// One chained expression, so a new member goes in before the closing semicolon. The time limits
// are static constants and stay out of the list.
ENGINE_REGISTER_COMPONENT(Mission0102) {
    type.Base<MissionBase>()
        .ENGINE_FIELD(mCheckpointA)
        .ENGINE_FIELD(mCheckpointB)
        .ENGINE_FIELD(mCheckpointC)
        .ENGINE_FIELD(mCheckpointD)
        .ENGINE_FIELD(mCheckpointE)
        .ENGINE_FIELD(mCheckpointF)
        .ENGINE_FIELD(mCheckpointFinal)
        .ENGINE_FIELD(mBuzzTowerTrigger)
        .ENGINE_FIELD(mPlaneTakeoff)
        .ENGINE_FIELD(mCheckpointAHit)
        .ENGINE_FIELD(mCheckpointBHit)
        .ENGINE_FIELD(mCheckpointCHit)
        .ENGINE_FIELD(mCheckpointDHit)
        .ENGINE_FIELD(mCheckpointEHit)
        .ENGINE_FIELD(mCheckpointFHit)
        .ENGINE_FIELD(mFinalCheckpointHit)
        .ENGINE_FIELD(mBuzzedTower);
}

// The base restart comes first, so the ring states set here are the last word. The final ring and
// the scenery stay hidden until MainScript has seen ring F passed.
void Mission0102::StartRestart() {
    MissionBase::StartRestart();
    mCheckpointAHit = mCheckpointBHit = mCheckpointCHit = false;
    mCheckpointDHit = mCheckpointEHit = mCheckpointFHit = false;
    mFinalCheckpointHit = mBuzzedTower = false;
    SetCheckpointCurrent(mCheckpointA.Get());
    for (auto* c : {&mCheckpointB, &mCheckpointC, &mCheckpointD, &mCheckpointE, &mCheckpointF})
        SetCheckpointNormal(c->Get());
    DisableObject(mCheckpointFinal.Get());
    DisableObject(mPlaneTakeoff.Get());
}

engine::Routine Mission0102::MainScript() {
    using engine::WaitForSeconds;
    using engine::WaitUntil;
    co_await StartScript(StandardOpening());

    StandardStartOfFlight([this] { PointerTo(mCheckpointA.Get(), CLR_CHECKPOINT); });
    MissionMessage("MissionMessages/R1_M2_FLY_ROUTE");
    co_await WaitForSeconds{MIN_MESSAGE_DELAY};

    MissionMessage("MissionMessages/R1_M2_FLY_TO_FIRST_CHECKPOINT");
    co_await WaitUntil([this] { return mCheckpointAHit; });
    AdvanceCheckpoint(mCheckpointA.Get(), mCheckpointB.Get(),
                      "MissionMessages/R1_M2_FLY_TO_SECOND_CHECKPOINT");
    co_await WaitUntil([this] { return mCheckpointBHit; });
    AdvanceCheckpoint(mCheckpointB.Get(), mCheckpointC.Get(),
                      "MissionMessages/R1_M2_FLY_TO_THIRD_CHECKPOINT");
    co_await WaitUntil([this] { return mCheckpointCHit; });

    AdvanceCheckpoint(mCheckpointC.Get(), mCheckpointD.Get(),
                      "MissionMessages/R1_M2_FLY_TO_FOURTH_CHECKPOINT");
    // These waits are part of the leg. If ring D is passed within the first 7 seconds (4 + 3),
    // mCheckpointDHit keeps the pass, but the switch to ring E comes only after the help is
    // hidden. The next leg works the same way for ring E.
    co_await WaitForSeconds{4};
    Show2XTimeHelp(true);
    co_await WaitForSeconds{3};
    Show2XTimeHelp(false);
    co_await WaitUntil([this] { return mCheckpointDHit; });

    AdvanceCheckpoint(mCheckpointD.Get(), mCheckpointE.Get(),
                      "MissionMessages/R1_M2_FLY_TO_FIFTH_CHECKPOINT");
    co_await WaitForSeconds{4};
    Show2XDisableHelp(true);
    co_await WaitForSeconds{3};
    Show2XDisableHelp(false);
    co_await WaitUntil([this] { return mCheckpointEHit; });

    AdvanceCheckpoint(mCheckpointE.Get(), mCheckpointF.Get(),
                      "MissionMessages/R1_M2_FLY_TO_SIXTH_CHECKPOINT");
    co_await WaitUntil([this] { return mCheckpointFHit; });

    // The last switch is written out because it differs from AdvanceCheckpoint's legs: it uses
    // PointerToFinal and has two hidden objects to enable.
    SetCheckpointNormal(mCheckpointF.Get());
    SetCheckpointCurrent(mCheckpointFinal.Get());
    PointerToFinal(mCheckpointFinal.Get());
    MissionMessage("MissionMessages/R1_M2_FLY_TO_FINAL_CHECKPOINT");
    EnableObject(mCheckpointFinal.Get());
    EnableObject(mPlaneTakeoff.Get());
    co_await WaitUntil([this] { return mFinalCheckpointHit; });

    // The course time is fixed before the delay, so ENDING_DELAY does not count against the time
    // stars.
    const int courseTime = StandardEnding();
    co_await WaitForSeconds{ENDING_DELAY};
    DisableObject(mCheckpointFinal.Get());
    // A 0 holds the place of a star that was not earned. Both limits are inclusive: 75 s gives {1,
    // 4, 2}, 76 s gives {1, 0, 2} and 111 s gives {1, 0, 0}.
    std::vector<int> stars{1, courseTime <= STAR4_TIME ? 4 : 0, courseTime <= STAR2_TIME ? 2 : 0};
    co_await StartScript(AwardStarsApart(std::move(stars)));
    HandOver();
}

// Offers the ring to each link and flag pair in turn. A new ring needs its line here as well as
// its wait in MainScript, or the script would stay on that leg.
void Mission0102::HandlePlayerHitCheckpoint(engine::GameObject*, engine::GameObject* checkpoint, bool, bool) {
    const char* flash = "FlashMessages/FLASH_CHECKPOINT";
    CheckpointPassed(checkpoint, mCheckpointA.Get(), mCheckpointAHit, flash);
    CheckpointPassed(checkpoint, mCheckpointB.Get(), mCheckpointBHit, flash);
    CheckpointPassed(checkpoint, mCheckpointC.Get(), mCheckpointCHit, flash);
    CheckpointPassed(checkpoint, mCheckpointD.Get(), mCheckpointDHit, flash);
    CheckpointPassed(checkpoint, mCheckpointE.Get(), mCheckpointEHit, flash);
    CheckpointPassed(checkpoint, mCheckpointF.Get(), mCheckpointFHit, flash);
    CheckpointPassed(checkpoint, mCheckpointFinal.Get(), mFinalCheckpointHit,
                     "FlashMessages/FLASH_FINAL_CHECKPOINT");
}

void Mission0102::HandlePlayerEnterZone(engine::GameObject* player, engine::GameObject* zone) {
    MissionBase::HandlePlayerEnterZone(player, zone);
    if (FirstEntry(zone, mBuzzTowerTrigger.Get(), mBuzzedTower)) {
        GotStar3();
        FlashMessage("FlashMessages/FLASH_BUZZ_TOWER");
    }
}
