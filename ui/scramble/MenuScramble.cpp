/*
 * Builds one tile per enabled scramble mission on every opening and turns a tile's selection into
 * either a purchase or a move to the briefing. OpenInitiate discards the old tiles and
 * SetupButtons creates new ones, each carrying its catalogue index. OnValueChanged follows that
 * index back to the mission and makes it current, which OnConfirmationPurchase relies on. An
 * unlocked mission then goes to GoToMission directly, or through CoLoadBundleMission when its
 * scenes come from a bundle. The background scene is switched off while the screen is open.
 */
#include "ui/scramble/MenuScramble.hpp"

#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "framework/carousel/ZennScrollRect2.hpp"
#include "framework/util/SpriteHelpers.hpp"
#include "framework/widgets/CanvasGroupFader.hpp"
#include "framework/world/WorldManager.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/Bundle.hpp"
#include "game/services/BundleManager.hpp"
#include "game/services/GameServices.hpp"
#include "game/stats/StatManager.hpp"
#include "ui/frame/CatalogueText.hpp"
#include "ui/frame/LayoutCheck.hpp"
#include "ui/frame/MenuDialogNotification.hpp"
#include "ui/frame/ScreenNames.hpp"
#include "ui/rewards/MenuAds.hpp"
#include "ui/scramble/UIStarLock.hpp"
#include "ui/scramble/UiScrambleItem.hpp"

ENGINE_REGISTER_COMPONENT(MenuScramble) {
    type.Base<MenuBaseGame>();
    type.ENGINE_FIELD(mHelpDialog)
        .ENGINE_FIELD(mScrambleItemTemplate)
        .ENGINE_FIELD(mContent)
        .ENGINE_FIELD(mScrollRect2)
        .ENGINE_FIELD(mToggleGroup)
        .ENGINE_FIELD(mLoadingBox)
        .ENGINE_FIELD(mErrorBox)
        .ENGINE_FIELD(mConfirmationBox)
        .ENGINE_FIELD(mOnPurchaseSuccess);
    type.Method("OnBack", &MenuScramble::OnBack)
        .Method("OnNoScrambleTouch", &MenuScramble::OnNoScrambleTouch)
        .Method("OnErrorOk", &MenuScramble::OnErrorOk)
        .Method("OnConfirmationClose", &MenuScramble::OnConfirmationClose)
        .Method("OnConfirmationPurchase", &MenuScramble::OnConfirmationPurchase);
}

static const bool kScrambleLinks = LayoutCheck::RequireLinks(
    "MenuScramble", {"mHelpDialog", "mScrambleItemTemplate", "mContent", "mScrollRect2", "mToggleGroup",
                     "mLoadingBox", "mErrorBox", "mConfirmationBox"});

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool flag) {
    if (engine::GameObject* o = object.Get()) o->SetActive(flag);
}

// Pads a single digit to two places: 7 gives "07", 12 stays "12", and a negative number gets no
// padding.
std::string TwoDigits(int32_t n) {
    return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

void MenuScramble::Awake() {
    MenuBaseGame::Awake();
    mMissionInfoList = MissionInfoList::CreateFromResource(kMissions);
    mPurchaseableInfoList = PurchasablesInfoList::CreateFromResource(kPurchasables);
}

void MenuScramble::OpenInitiate() {
    MenuBaseGame::OpenInitiate();
    for (const auto& button : mButtons)
        if (engine::GameObject* tile = button.Get()) {
            // Out of the row at once (destruction completes at the end of the frame), so the new
            // tiles are the only ones found under the view.
            tile->SetActive(false);
            tile->GetTransform()->SetParent(nullptr, false);
            engine::Destroy(tile);
        }
    mButtons.clear();
    // The last selection referred to one of the tiles just removed.
    mCurrentSelection = nullptr;
    // The result is also false when a catalogue, the template, the content parent or the game
    // controller is missing, so the help appears in that case too.
    const bool anyUnlocked = SetupButtons();
    if (CanvasGroupFader* help = mHelpDialog.Get()) {
        if (anyUnlocked)
            help->Hide();
        else
            help->FadeIn();
    }
    if (ZennScrollRect2* view = mScrollRect2.Get()) {
        // The view gets the screen's own horizontal scale before it is asked to snap. Both steps
        // follow SetupButtons, because that is where the view caches the new tiles.
        view->SetUiScale(GetGameObject()->GetTransform()->GetLocalScale().x);
        view->SnapToPage(0);
    }
}

bool MenuScramble::SetupButtons() {
    bool anyUnlocked = false;
    UiScrambleItem* prototype = mScrambleItemTemplate.Get();
    engine::Transform* content = mContent.Get();
    GameLogic* logic = Game();
    if (!mMissionInfoList || !prototype || !content || !logic) return false;
    const Profile& profile = logic->GetProfile();
    // The total is computed once, as it is the same for every tile of this pass.
    const int32_t stars = profile.CalcTotalStars();
    for (int i = 0; i < mMissionInfoList->GetNumItems(); ++i) {
        const MissionInfo* mission = mMissionInfoList->GetItem(i);
        // Skipped entries still use up an index, so a tile's position in the row and its mission
        // index can differ.
        if (!mission || !mission->mEnabled || mission->mType != MissionInfo::SCRAMBLE) continue;
        UiScrambleItem* tile = engine::Instantiate(prototype, content);
        if (!tile) continue;
        tile->GetGameObject()->SetName("Scramble" + TwoDigits(mission->mSeq));
        // Recorded before the tile is filled in, so the next opening removes it whatever happens
        // below.
        mButtons.emplace_back(tile->GetGameObject());
        tile->SetToggleGroup(mToggleGroup.Get());
        // The listener is not told which tile changed; OnValueChanged searches mButtons for the
        // one that is on.
        tile->AddListener([this](bool flag) { OnValueChanged(flag); });
        // The sprite carries the same name as the tile, for example "Scramble07" for sequence
        // number 7. If it cannot be loaded, the tile keeps the template's thumbnail.
        if (const auto sprite = Zenn::SpriteHelpers::LoadFromSheetResource(
                mission->mSpriteSheet.c_str(), ("Scramble" + TwoDigits(mission->mSeq)).c_str()))
            tile->SetThumbnail(*sprite);
        const int32_t language = profile.mLanguage;
        // A null result leaves the template's text in place; the region name below works the same
        // way.
        if (const std::string* name = TextForLanguage(language, mission->mName, mission->mNameF,
                                                      mission->mNameI, mission->mNameG, mission->mNameS))
            tile->SetName(*name);
        if (const std::string* region =
                TextForLanguage(language, mission->mRegionName, mission->mRegionNameF, mission->mRegionNameI,
                                mission->mRegionNameG, mission->mRegionNameS))
            tile->SetRegionName(*region);
        // The catalogue index, not the tile's place in the row: if entries 0 and 1 are filtered
        // out, the first tile gets 2. OnValueChanged passes it back to GetItem.
        tile->SetId(i);
        // Tiles start without a price; only a locked mission with a priced unlock item shows it
        // again below.
        tile->HideGoldButton();
        UIStarLock* lock = tile->GetComponent<UIStarLock>();
        // Either condition is enough. With a requirement of 20, a profile with 20 stars passes,
        // while one with 18 stars passes only if it owns the unlock item.
        const bool unlocked = stars >= mission->mStarReq || profile.HasPurchasable(mission->mPurchasableUuid);
        if (unlocked) {
            if (lock) lock->Unlock();
            anyUnlocked = true;
        } else {
            if (lock) lock->Lock(mission->mStarReq);
            // An identifier of 0 means the mission has no unlock item, so the catalogue is not
            // searched and stars are the only way in.
            const PurchasablesInfo* item =
                mission->mPurchasableUuid != 0 && mPurchaseableInfoList
                    ? mPurchaseableInfoList->FindItemByUuid(mission->mPurchasableUuid)
                    : nullptr;
            if (item && item->mGold > 0) tile->ShowGoldReq(item->mGold);
        }
    }
    // Has to follow the loop, since the view caches the children that exist at this moment.
    if (ZennScrollRect2* view = mScrollRect2.Get()) view->CacheChildObjects();
    return anyUnlocked;
}

void MenuScramble::OpenComplete() {
    MenuBaseGame::OpenComplete();
    GameLogic* logic = Game();
    if (!logic) return;
    // Paired with CloseInitiate, which turns the background scene on again as soon as closing
    // begins.
    logic->EnableBackgroundScene(false);
    AppNavigation& visits = logic->GetProfile().mAppNavigation;
    // Tested before the increment at the end, so the first visit still reads 0. It shows the help
    // even if OpenInitiate has just hidden it because a mission is unlocked.
    if (visits.mMenuScrambleVisits == 0)
        if (CanvasGroupFader* help = mHelpDialog.Get()) help->FadeIn();
    if (logic->CheckForAds())
        if (MenuAds* ads = PushScreenAs<MenuAds>(ScreenNames::MenuAds)) ads->ShowInterstitial();
    ++visits.mMenuScrambleVisits;
}

void MenuScramble::CloseInitiate() {
    MenuBaseGame::CloseInitiate();
    if (GameLogic* logic = Game()) logic->EnableBackgroundScene(true);
}

// The row accepts scrolling exactly as long as the screen accepts input; DeactivateInput is the
// counterpart.
void MenuScramble::ActivateInput() {
    MenuBaseGame::ActivateInput();
    if (ZennScrollRect2* view = mScrollRect2.Get()) view->Activate(true);
}

void MenuScramble::DeactivateInput() {
    MenuBaseGame::DeactivateInput();
    if (ZennScrollRect2* view = mScrollRect2.Get()) view->Activate(false);
}

void MenuScramble::OnBack() {
    ReplaceScreen(ScreenNames::MenuMain);
}

void MenuScramble::OnNoScrambleTouch() {
    ReplaceScreen(ScreenNames::MenuMain);
}

void MenuScramble::OnErrorOk() {
    SetActive(mErrorBox, false);
}

void MenuScramble::OnConfirmationClose() {
    SetActive(mConfirmationBox, false);
}

void MenuScramble::OnValueChanged(bool flag) {
    // Changes during the screen's first frames are dropped, and so are notifications of a tile
    // going off. Moving the selection from one tile to another is therefore handled once, for the
    // tile that went on.
    if (activeFrame < 1 || !flag) return;
    UiScrambleItem* selected = nullptr;
    for (const auto& button : mButtons) {
        engine::GameObject* tile = button.Get();
        engine::Toggle* toggle = tile ? tile->GetComponent<engine::Toggle>() : nullptr;
        if (toggle && toggle->GetIsOn()) {
            selected = tile->GetComponent<UiScrambleItem>();
            break;
        }
    }
    GameLogic* logic = Game();
    if (!selected || !logic || !mMissionInfoList) return;
    mCurrentSelection = selected;
    engine::Log::Info("Mission selected: " + std::to_string(selected->mId));
    const MissionInfo* mission = mMissionInfoList->GetItem(selected->mId);
    if (!mission) return;
    // Set before the lock is examined, because OnConfirmationPurchase takes the mission to buy
    // from the game controller. A locked mission thus becomes current as well.
    logic->SetCurMissionInfo(mission);
    const UIStarLock* lock = selected->GetComponent<UIStarLock>();
    if (lock && lock->IsLocked()) {
        // Locked by stars alone: there is nothing to buy, so the selection ends here.
        if (mission->mPurchasableUuid == 0) return;
        if (!logic->GetProfile().HasPurchasable(mission->mPurchasableUuid)) {
            // This selection ends with the purchase attempt, whatever its result; it does not
            // continue to the mission.
            OnConfirmationPurchase();
            return;
        }
    }
    // Without a bundle, or with bundles simulated, there is nothing to wait for and the scenes are
    // queued at once.
    if (BundleManager::gSimulateBundles || mission->mBundle.empty()) {
        GoToMission(*mission);
        return;
    }
    SetActive(mLoadingBox, true);
    StartCoroutine(CoLoadBundleMission(mission));
}

// Waits for the mission's bundle by checking the request once per frame, then goes to the mission
// or shows the error box. The coroutine keeps only the pointer, so the catalogue entry must
// outlive the wait.
engine::Routine MenuScramble::CoLoadBundleMission(const MissionInfo* mission) {
    GameLogic* logic = Game();
    std::shared_ptr<BundleAsset> request = logic ? logic->LoadSceneFromBundleAsync(mission) : nullptr;
    while (request && !request->isDone)
        co_await engine::WaitForNextFrame{};
    // Hidden before the outcome is examined, so success and failure both clear it.
    SetActive(mLoadingBox, false);
    // A request that was never created counts as a failed load; the loop above ends immediately
    // for it.
    if (!request || request->isError)
        SetActive(mErrorBox, true);
    else
        GoToMission(*mission);
}

void MenuScramble::GoToMission(const MissionInfo& mission) {
    if (Zenn::WorldManager* worlds = Zenn::WorldManager::Instance()) {
        // Scenes queued for an earlier mission would otherwise be loaded along with these.
        worlds->ClearScenesToLoad();
        if (!mission.mScene0.empty()) worlds->AddSceneToLoad(mission.mScene0);
        // The second scene is the environment. A mission that names none gets a random one from
        // the game controller, while the other empty names are just left out.
        if (!mission.mScene1.empty())
            worlds->AddSceneToLoad(mission.mScene1);
        else if (GameLogic* logic = Game())
            worlds->AddSceneToLoad(logic->GetRandomScrambleEnv());
        if (!mission.mScene2.empty()) worlds->AddSceneToLoad(mission.mScene2);
        if (!mission.mMissionHD.empty()) worlds->AddSceneToLoad(mission.mMissionHD);
    }
    ReplaceScreen(ScreenNames::MenuScrambleObjectives);
}

// Buys the unlock item of the current mission. It is reached from the confirmation box and also
// directly from OnValueChanged for a locked tile, so the box may already be hidden when it is
// closed here.
void MenuScramble::OnConfirmationPurchase() {
    SetActive(mConfirmationBox, false);
    GameLogic* logic = Game();
    const MissionInfo* mission = logic ? logic->CurMissionInfo() : nullptr;
    if (!mission) return;
    // Filled in by the purchase call and used for the silver message.
    int32_t shortfall = 0;
    const int32_t result = logic->TryPurchaseItem(mission->mPurchasableUuid, shortfall);
    if (result == static_cast<int32_t>(GameLogic::PURCHASE_RESULT::SHORT_SILVER)) {
        MenuDialogNotification::ShowSilverShort(shortfall);
        return;
    }
    if (result == static_cast<int32_t>(GameLogic::PURCHASE_RESULT::SHORT_GOLD)) return;
    if (result != static_cast<int32_t>(GameLogic::PURCHASE_RESULT::SUCCESS)) {
        // Nothing was bought (the item is missing from the shop): the tile stays locked.
        engine::Log::Error("MenuScramble: the unlock item " + std::to_string(mission->mPurchasableUuid) +
                           " of " + mission->mUUID + " could not be bought");
        return;
    }
    if (StatManager* stats = StatManager::Instance()) stats->CheckForAchievements();
    // Read after the purchase, so the balances reported below are the ones it left behind.
    const Profile& profile = logic->GetProfile();
    if (GameServices* services = GameServices::Instance())
        services->StoreBuyScramble(mission->mUUID, mission->mName, profile.mSilver, profile.mGold,
                                   profile.CalcTotalStars());
    // Updates only the visible tile, and only if it still exists. On the next opening SetupButtons
    // reaches the same state through the profile's ownership of the item.
    if (UiScrambleItem* tile = mCurrentSelection.Get()) {
        tile->HideGoldButton();
        if (UIStarLock* lock = tile->GetComponent<UIStarLock>()) lock->Unlock();
    }
    mOnPurchaseSuccess.Invoke();
}
