/*
 * Turns collider events into HUD texts. The enter and exit handlers each check their own switch,
 * then Counts() filters by tag, and ShowMessage() picks the HUD call that fits mType. Calling
 * ShowMessage() directly skips both the switches and the tag filter.
 */
#include "missions/MissionMessageTrigger.hpp"

#include "engine/core/SceneQuery.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "framework/core/ColliderOwner.hpp"
#include "ui/hud/MenuGameRunning.hpp"

ENGINE_REGISTER_COMPONENT(MissionMessageTrigger) {
    type.ENGINE_FIELD(mType)
        .ENGINE_FIELD(mMessage)
        .ENGINE_FIELD(mTag)
        .ENGINE_FIELD(mOnEnter)
        .ENGINE_FIELD(mOnExit)
        .ENGINE_FIELD(mOnlyOnce);
}

bool MissionMessageTrigger::Counts(const engine::Collider* other) const {
    // A collider of a compound body (an aircraft's fuselage) counts with the tag of its owner.
    return Zenn::ColliderOwner::WithTag(other, mTag) != nullptr;
}

void MissionMessageTrigger::OnTriggerEnter(engine::Collider* other) {
    if (mOnEnter && Counts(other)) ShowMessage();
}

void MissionMessageTrigger::OnTriggerExit(engine::Collider* other) {
    if (mOnExit && Counts(other)) ShowMessage();
}

void MissionMessageTrigger::ShowMessage() {
    mMGR = engine::FindInLiveScenes<MenuGameRunning>();
    MenuGameRunning* hud = mMGR.Get();
    if (!hud) return;
    switch (mType) {
        case TYPE::FLASH_WARNING:
            hud->FlashWarning(mMessage);
            break;
        case TYPE::MISSION_MESSAGE:
            hud->SetHudMessage(mMessage);
            break;
        case TYPE::FLASH_MESSAGE:
            hud->FlashMessage(mMessage);
            break;
    }
    // Reached after either kind of event, so with mOnEnter and mOnExit both set, a text shown on
    // entry already disables the component. An mType outside the enum shows nothing but still gets
    // here.
    if (mOnlyOnce) SetEnabled(false);
}
