/*
 * Runs the mission load as one routine spread over frames: start the load, wait for the worlds,
 * prepare, then swap to the pre-mission card and fill in its text. The mission counts as not ready
 * from the first step until PrepMission has finished.
 */
#include "ui/launch/MenuLoadMission.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/MissionInfo.hpp"
#include "game/profile/Profile.hpp"
#include "ui/frame/CatalogueText.hpp"
#include "ui/frame/LayoutCheck.hpp"
#include "ui/frame/ScreenNames.hpp"
#include "ui/launch/MenuPreMission.hpp"

ENGINE_REGISTER_COMPONENT(MenuLoadMission) {
    type.Base<MenuBaseGame>();
    type.ENGINE_FIELD(mProgressSpinner).ENGINE_FIELD(mTipTxt);
}

static const bool kLoadLinks = LayoutCheck::RequireLinks("MenuLoadMission", {"mProgressSpinner", "mTipTxt"});

engine::Routine MenuLoadMission::Worker() {
    GameLogic* logic = Game();
    if (!logic) co_return;
    logic->SetMissionReady(false);
    logic->LoadMissionWorldAsync();
    while (!WorldsLoaded())
        co_await engine::WaitForNextFrame{};
    // Stays in force through PrepMission and the two frames after it. The exits for a missing card
    // or text come after the matching enable, so they cannot leave it off.
    logic->DisableInterActions();
    logic->PrepMission();
    logic->SetMissionReady(true);
    co_await engine::WaitForNextFrame{};
    co_await engine::WaitForNextFrame{};
    logic->EnableInterActions();
    // The card must exist before its text can be set. No wait follows, so swap and text fall in
    // the same step of the routine.
    MenuPreMission* card = ReplaceScreenAs<MenuPreMission>(ScreenNames::MenuPreMission);
    const MissionInfo* mission = logic->CurMissionInfo();
    if (!card || !mission) co_return;
    const int32_t language = logic->GetProfile().mLanguage;
    const std::string* title = TextForLanguage(language, mission->mName, mission->mNameF, mission->mNameI,
                                               mission->mNameG, mission->mNameS);
    const std::string* description =
        TextForLanguage(language, mission->mDescription, mission->mDescriptionF, mission->mDescriptionI,
                        mission->mDescriptionG, mission->mDescriptionS);
    // Both texts or neither: if one is missing, the card keeps what its layout holds.
    if (!title || !description) co_return;
    card->SetTitle(*title);
    card->SetDescription(*description);
}
