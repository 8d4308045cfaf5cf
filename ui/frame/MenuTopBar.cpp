#include "ui/frame/MenuTopBar.hpp"

#include "engine/core/Device.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/widgets/TickerText.hpp"
#include "game/GameLogic.hpp"
#include "ui/frame/LayoutCheck.hpp"

ENGINE_REGISTER_COMPONENT(MenuTopBar) {
    type.ENGINE_FIELD(mTxtSilverTicker)
        .ENGINE_FIELD(mTxtGoldTicker)
        .ENGINE_FIELD(mTxtGoldUwpTicker)
        .ENGINE_FIELD(mTxtSilver)
        .ENGINE_FIELD(mTxtGold)
        .ENGINE_FIELD(mTxtCurRankBonus)
        .ENGINE_FIELD(mTxtNextRank)
        .ENGINE_FIELD(mTxtRankName)
        .ENGINE_FIELD(mTxtRank)
        .ENGINE_FIELD(mTxtStars)
        .ENGINE_FIELD(mTxtDrops)
        .ENGINE_FIELD(mBtnBack)
        .ENGINE_FIELD(mBtnOptions)
        .ENGINE_FIELD(mBtnWatchAdForGold)
        .ENGINE_FIELD(mImgCrate)
        .ENGINE_FIELD(mImgCrateNotEmpty)
        .ENGINE_FIELD(mRankImage)
        .ENGINE_FIELD(mTxtFreeSpinTime)
        .ENGINE_FIELD(mBtnSilver);
    type.Method("OnSupplyDrop", &MenuTopBar::OnSupplyDrop)
        .Method("OnOptions", &MenuTopBar::OnOptions)
        .Method("OnWatchAdForGold", &MenuTopBar::OnWatchAdForGold)
        .Method("OnSilver", &MenuTopBar::OnSilver)
        .Method("EnableBack", &MenuTopBar::EnableBack);
}

static const bool kTopBarLinks = LayoutCheck::RequireLinks(
    "MenuTopBar", {"mImgCrate", "mImgCrateNotEmpty", "mBtnBack", "mTxtFreeSpinTime"});

void MenuTopBar::Refresh(bool) {}
void MenuTopBar::UpdateTimeForFreeGold() {}
void MenuTopBar::EnableBack(bool flag) {
    if (engine::GameObject* back = mBtnBack.Get()) back->SetActive(flag);
}
void MenuTopBar::OnSupplyDrop() {}
void MenuTopBar::OnOptions() {}
void MenuTopBar::OnWatchAdForGold() {}
void MenuTopBar::OnSilver() {}
void MenuTopBar::OnAdComplete(bool, const AdsInfo*) {}
void MenuTopBar::OnPlayerProfileChanged(const engine::Message&) {}
void MenuTopBar::Awake() {}
void MenuTopBar::Start() {}
void MenuTopBar::Update() {}
void MenuTopBar::OnDestroy() {}
