/*
 * Carries the tip, the spinner and the start of the routine for both world-swapping screens, which
 * supply only their own Worker and poll WorldsLoaded from it.
 */
#include "ui/launch/MenuWorldLoading.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/world/WorldManager.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/TipInfoList.hpp"
#include "game/profile/Profile.hpp"

void MenuWorldLoading::Awake() {
    MenuBaseGame::Awake();
    mTipInfoList = TipInfoList::CreateFromResource(kTipsResource);
}

void MenuWorldLoading::OpenComplete() {
    MenuBaseGame::OpenComplete();
    GameLogic* logic = Game();
    // Without a catalogue or game logic the label keeps its layout text, and the load below starts
    // all the same.
    if (mTipInfoList && logic)
        if (engine::TextLabel* tip = mTipTxt.Get())
            tip->SetText(mTipInfoList->GetItemRandom(logic->GetProfile().mLanguage));
    mWorker = StartCoroutine(Worker());
}

void MenuWorldLoading::Update() {
    MenuBaseGame::Update();
    // At 30 degrees a frame a full turn takes 12 frames, so the speed follows the frame rate.
    if (engine::GameObject* spinner = mProgressSpinner.Get())
        spinner->GetTransform()->Rotate(engine::Vector3{0, 0, kSpinnerStep});
}

bool MenuWorldLoading::WorldsLoaded() {
    Zenn::WorldManager* worlds = Zenn::WorldManager::Instance();
    if (worlds) return worlds->LoadDone();
    if (!mReportedNoWorlds) engine::Log::Error("MenuWorldLoading: no world manager; nothing to wait for");
    mReportedNoWorlds = true;
    return true;
}
