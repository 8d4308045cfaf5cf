/*
 * Leads the player through three primary targets and scores everything else shot on the way.
 * HandleTargetDestroyed does the sorting: a primary sets the flag MainScript waits for and raises
 * one counter, a secondary raises another, and the stray balloon gives its star directly. The
 * script uses only the flags, while star 4 uses only the sum of the counters. StartRestart resets
 * both sets, so they start each attempt in step.
 */
#include "missions/campaign/Mission0105.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "missions/campaign/CountingTable.hpp"

ENGINE_REGISTER_COMPONENT(Mission0105) {
    type.Base<MissionBase>()
        .ENGINE_FIELD(mTargetA1)
        .ENGINE_FIELD(mTargetB1)
        .ENGINE_FIELD(mTargetC1)
        .ENGINE_FIELD(mStrayBalloon)
        .ENGINE_FIELD(mTargetA2)
        .ENGINE_FIELD(mTargetA3)
        .ENGINE_FIELD(mTargetB2)
        .ENGINE_FIELD(mTargetB3)
        .ENGINE_FIELD(mTargetB4)
        .ENGINE_FIELD(mTargetC2)
        .ENGINE_FIELD(mTargetC3)
        .ENGINE_FIELD(mTargetC4)
        .ENGINE_FIELD(mCheckpointFinal)
        .ENGINE_FIELD(mTargetAHit)
        .ENGINE_FIELD(mTargetBHit)
        .ENGINE_FIELD(mTargetCHit)
        .ENGINE_FIELD(mFinalCheckpointHit)
        .ENGINE_FIELD(mTargetsHit)
        .ENGINE_FIELD(mSecondaryTargetsHit);
}

// The final ring is hidden until MainScript has seen all three primary flags.
void Mission0105::StartRestart() {
    MissionBase::StartRestart();
    mTargetAHit = mTargetBHit = mTargetCHit = mFinalCheckpointHit = false;
    DisableObject(mCheckpointFinal.Get());
    mTargetsHit = mSecondaryTargetsHit = 0;
}

engine::Routine Mission0105::MainScript() {
    using engine::WaitForSeconds;
    using engine::WaitUntil;
    co_await StartScript(StandardOpening());

    StandardStartOfFlight();
    TargetIndicatorOn(mTargetA1.Get());
    PointerTo(mTargetA1.Get(), CLR_PRIMARY);
    MissionMessage("MissionMessages/R1_M5_DESTROY_WOODEN");
    co_await WaitUntil([this] { return mTargetAHit; });

    MissionMessage("MissionMessages/R1_M5_NEXT_RIDGELINE");
    TargetIndicatorOn(mTargetB1.Get());
    PointerTo(mTargetB1.Get(), CLR_PRIMARY);
    co_await WaitUntil([this] { return mTargetBHit; });

    MissionMessage("MissionMessages/R1_M5_FINAL_TARGET");
    TargetIndicatorOn(mTargetC1.Get());
    PointerTo(mTargetC1.Get(), CLR_PRIMARY);
    co_await WaitUntil([this] { return mTargetCHit; });

    MissionMessage("MissionMessages/R1_M5_HEAD_TO_FINAL_CHECKPOINT");
    OpenFinalCheckpoint(mCheckpointFinal.Get());
    // The secondaries are marked only now, but HandleTargetDestroyed counts them from the start of
    // the flight, so those shot earlier are already in the total.
    for (auto* t :
         {&mTargetA2, &mTargetA3, &mTargetB2, &mTargetB3, &mTargetB4, &mTargetC2, &mTargetC3, &mTargetC4})
        TargetIndicatorOn(t->Get());
    GotStar1();
    co_await WaitUntil([this] { return mFinalCheckpointHit; });

    const int courseTime = StandardEnding();
    co_await WaitForSeconds{ENDING_DELAY};
    DisableObject(mCheckpointFinal.Get());
    // The limit is inclusive, and the time was taken before the delay. Stars 3 and 4 come from the
    // kill handler, which leaves this as the one star to settle here.
    if (courseTime <= STAR2_TIME) GotStar2();
    HandOver();
}

void Mission0105::HandleTargetDestroyed(engine::GameObject* target, engine::GameObject*, ProjectileType) {
    // Needed because of the link clearing below: a cleared link holds null, and a null target
    // would match it and count again.
    if (!target) return;
    // A primary counts once: its link is cleared.
    struct Primary {
        // Pointers to the members, so the loop can clear the real link and set the real flag
        // instead of changing copies.
        engine::Ref<engine::GameObject>* link;
        bool* hit;
    };
    for (const Primary& p : {Primary{&mTargetA1, &mTargetAHit}, Primary{&mTargetB1, &mTargetBHit},
                             Primary{&mTargetC1, &mTargetCHit}}) {
        if (target != p.link->Get()) continue;
        *p.hit = true;
        *p.link = engine::Ref<engine::GameObject>();
        PrimaryDestroyed();
    }
    // Clearing the link here does the work of a flag: a second report for the same balloon finds
    // no match and gives no second star.
    if (target == mStrayBalloon.Get()) {
        GotStar3();
        FlashMessage("FlashMessages/FLASH_BALLOON_DESTROYED");
        mStrayBalloon = engine::Ref<engine::GameObject>();
    }
    // Runs before the sum is tested, so the kill that completes the set earns star 4 in the same
    // call: 3 primaries and 7 secondaries make 10, and the eighth secondary makes 11.
    for (auto* s :
         {&mTargetA2, &mTargetA3, &mTargetB2, &mTargetB3, &mTargetB4, &mTargetC2, &mTargetC3, &mTargetC4})
        if (target == s->Get()) SecondaryDestroyed();
    // On every destroyed target while the sum is eleven, so the star 4 notice repeats.
    if (mTargetsHit + mSecondaryTargetsHit == ALL_TARGETS) GotStar4();
}

// No row has an action, because star 1 comes from MainScript when the third flag is set. The count
// follows the order of the kills, so the first primary shot shows 1 of 3 whichever it is.
void Mission0105::PrimaryDestroyed() {
    const CountingTable primaries({
        {1, "FlashMessages/FLASH_PRIMARY_1_3", {}},
        {2, "FlashMessages/FLASH_PRIMARY_2_3", {}},
        {3, "FlashMessages/FLASH_PRIMARY_3_3", {}},
    });
    primaries.Count(mTargetsHit, *this);
}

// The rows match the eight links that HandleTargetDestroyed loops over. Adding a secondary means
// extending that list, the indicator list in MainScript, this table and ALL_TARGETS together.
void Mission0105::SecondaryDestroyed() {
    const CountingTable secondaries({
        {1, "FlashMessages/FLASH_SECONDARY_1_8", {}},
        {2, "FlashMessages/FLASH_SECONDARY_2_8", {}},
        {3, "FlashMessages/FLASH_SECONDARY_3_8", {}},
        {4, "FlashMessages/FLASH_SECONDARY_4_8", {}},
        {5, "FlashMessages/FLASH_SECONDARY_5_8", {}},
        {6, "FlashMessages/FLASH_SECONDARY_6_8", {}},
        {7, "FlashMessages/FLASH_SECONDARY_7_8", {}},
        {8, "FlashMessages/FLASH_SECONDARY_8_8", {}},
    });
    secondaries.Count(mSecondaryTargetsHit, *this);
}

// Passing the ring is what releases MainScript's last wait; any other ring matches nothing here.
void Mission0105::HandlePlayerHitCheckpoint(engine::GameObject*, engine::GameObject* checkpoint, bool, bool) {
    CheckpointPassed(checkpoint, mCheckpointFinal.Get(), mFinalCheckpointHit,
                     "FlashMessages/FLASH_FINAL_CHECKPOINT");
}
