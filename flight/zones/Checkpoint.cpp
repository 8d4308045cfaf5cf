/*
 * Turns trigger contacts into checkpoint messages and keeps the ring's look in step with its mode.
 * Mode changes all go through SetMode, which swaps the material and the highlight object. A
 * contact is first counted in mInside, then filtered by mode, mReached and the presence of an
 * AircraftBase, and only then measured for roll and reported. Scoring and removal come last, after
 * the message handlers have run.
 */
#include "flight/zones/Checkpoint.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/targets/ScoreBlip.hpp"
#include "framework/core/ColliderOwner.hpp"
#include "framework/core/Tags.hpp"
#include "framework/messages/Messages.hpp"

ENGINE_REGISTER_COMPONENT(Checkpoint) {
    type.ENGINE_FIELD(mOnlyTriggerOnce)
        .ENGINE_FIELD(mVisDistance)
        .ENGINE_FIELD(mFadeRange)
        .ENGINE_FIELD(mMode)
        .ENGINE_FIELD(mNormal)
        .ENGINE_FIELD(mCurrent)
        .ENGINE_FIELD(mInactive)
        .ENGINE_FIELD(mCurrentObject)
        .ENGINE_FIELD(mDestroyAndPointsWhenHit)
        .ENGINE_FIELD(mPoints)
        .ENGINE_FIELD(mPointsPrefab)
        .Method("SetMode", &Checkpoint::SetModeIndex);
}

void Checkpoint::Awake() {
    if (!mRenderer) mRenderer = GetComponent<engine::Renderer>();
    // Hidden first because SetMode returns early without a renderer and would leave the object as
    // it was.
    if (mCurrentObject) mCurrentObject->SetActive(false);
    SetMode(mMode);
}

void Checkpoint::Start() {
    mReached = false;
}

void Checkpoint::SetModeIndex(int m) {
    if (m < 0 || m > 2) {
        engine::Log::Warning("Checkpoint: mode " + std::to_string(m) + " is unknown, ignored");
        return;
    }
    SetMode(static_cast<MODE>(m));
}

void Checkpoint::SetMode(MODE m) {
    // Stored before the renderer check, so a ring without a renderer still changes mode and can
    // report.
    mMode = m;
    if (!mRenderer) return;
    const bool current = m == MODE::CURRENT;
    // INACTIVE shares the normal material; only CURRENT looks different.
    mRenderer->SetSharedMaterial(current ? mCurrent.Get() : mNormal.Get());
    if (mCurrentObject) mCurrentObject->SetActive(current);
}

void Checkpoint::OnTriggerExit(engine::Collider* other) {
    mInside.Exit(Zenn::ColliderOwner::WithTag(other, Tags::Player));
}

void Checkpoint::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* player = Zenn::ColliderOwner::WithTag(other, Tags::Player);
    // One pass per aircraft, however many of its colliders go through.
    if (!player || !mInside.Enter(player)) return;
    // Tested after the overlap is counted, so a player already inside when the ring becomes
    // CURRENT must leave and enter again to be reported.
    if (mReached || mMode != MODE::CURRENT) return;
    auto* aircraft = player->GetComponent<AircraftBase>();
    if (!aircraft) return;
    // Set only after the aircraft check, so a tagged object without an AircraftBase does not use
    // up the single pass.
    if (mOnlyTriggerOnce) mReached = true;

    // The ring's own roll brought into (-180, 180]; the difference itself is not wrapped.
    float ringRoll = GetTransform()->GetLocalEulerAngles().z;
    // A ring angle of 350 becomes -10; an aircraft roll of 5 then gives a difference of 15, which
    // counts as aligned. Exactly 20 does not.
    if (ringRoll > 180) ringRoll -= 360;
    const float diff = aircraft->GetRollInDegrees() - ringRoll;

    MsgPlayerVsCheckpoint data;
    data.mCheckpoint = GetGameObject();
    data.mPlayer = player;
    data.mHitCenter = true;
    data.mHitOrient = diff > -ROLL_TOLERANCE && diff < ROLL_TOLERANCE;
    // A handler may destroy the ring during the sends; this reference then reads none and the
    // scoring step is skipped.
    engine::Ref<engine::GameObject> self(GetGameObject());
    MsgPlyrHitChkPt::Send(data);
    engine::Log::Info("PLYR_HIT_CKPT\n");
    if (data.mHitOrient) {
        MsgPlyrHitChkPtRot::Send(data);
        engine::Log::Info("PLYR_HIT_CKPT_ROTATE\n");
    }
    if (mDestroyAndPointsWhenHit && self) {
        // The points message goes out whatever the value, while the blip needs a template and a
        // positive score. The blip takes the ring's position, so it is spawned before the ring is
        // destroyed.
        MsgAddScramblePoints::Send(mPoints);
        if (mPointsPrefab && mPoints > 0)
            ScoreBlip::Spawn(mPointsPrefab.Get(), GetTransform()->GetPosition(), mPoints);
        engine::Destroy(GetGameObject());
    }
}
