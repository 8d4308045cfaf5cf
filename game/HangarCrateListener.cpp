/*
 * Swaps a closed crate object for a broken one in answer to two messages. Start subscribes both
 * handlers and OnDestroy removes the same two pairs, so a handler added to one must be added to
 * the other. Both handlers end in Show, which gives the two objects opposite states.
 */
#include "game/HangarCrateListener.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/messages/Messages.hpp"

ENGINE_REGISTER_COMPONENT(HangarCrateListener) {
    type.ENGINE_FIELD(mCrateId).ENGINE_FIELD(mClosedCrate).ENGINE_FIELD(mBrokenCrate);
}

void HangarCrateListener::Start() {
    MsgCrateReset::Add(this, &HangarCrateListener::OnCrateReset);
    MsgCrateOpened::Add(this, &HangarCrateListener::OnCrateOpened);
}

void HangarCrateListener::OnDestroy() {
    MsgCrateReset::Remove(this, &HangarCrateListener::OnCrateReset);
    MsgCrateOpened::Remove(this, &HangarCrateListener::OnCrateOpened);
}

void HangarCrateListener::OnCrateReset(const engine::Message&) {
    Show(false);
}

void HangarCrateListener::OnCrateOpened(const engine::Message& msg) {
    const MsgCrateOpened* opened = msg.As<MsgCrateOpened>();
    // With mCrateId 1, a message for slot 2 changes nothing here.
    if (opened && opened->crateId == mCrateId) Show(true);
}

void HangarCrateListener::Show(bool opened) {
    if (engine::GameObject* closed = mClosedCrate.Get()) closed->SetActive(!opened);
    if (engine::GameObject* broken = mBrokenCrate.Get()) broken->SetActive(opened);
}
