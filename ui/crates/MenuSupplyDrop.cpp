/*
 * Runs a screen that turns supply-drop tokens into prizes through a four-state machine.
 * ChangeState stores the state and repaints through RefreshInterface. RequestDrop starts a timed
 * coroutine that ends in the crate choice. A crate button stores its slot in mChoice and calls
 * OnDropped, which spends the token, draws and awards the prize, reports and saves, and then shows
 * the results until OnCollect returns to idle. The winning and losing records are pointers into
 * the catalogue loaded in Awake, so that list has to outlive them.
 */
#include "ui/crates/MenuSupplyDrop.hpp"

#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Random.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/messages/Messages.hpp"
#include "framework/util/GameObjectTools.hpp"
#include "framework/util/SpriteHelpers.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/GameServices.hpp"
#include "ui/crates/UiSupplyDropItem.hpp"
#include "ui/frame/CatalogueText.hpp"
#include "ui/frame/LayoutCheck.hpp"
#include "ui/frame/MenuDialogNotification.hpp"

ENGINE_REGISTER_COMPONENT(MenuSupplyDrop) {
    type.Base<MenuBaseGame>();
    type.ENGINE_FIELD(mTxtBronzeTitle)
        .ENGINE_FIELD(mTxtSilverTitle)
        .ENGINE_FIELD(mTxtGoldTitle)
        .ENGINE_FIELD(mTxtBronzePrice)
        .ENGINE_FIELD(mTxtSilverPrice)
        .ENGINE_FIELD(mTxtGoldPrice)
        .ENGINE_FIELD(mTxtNumDrops)
        .ENGINE_FIELD(mBtnRequestDrop)
        .ENGINE_FIELD(mBtnCollect)
        .ENGINE_FIELD(mBtnGetMoreDrops)
        .ENGINE_FIELD(mGroupDrops)
        .ENGINE_FIELD(mGroupCrateButtons)
        .ENGINE_FIELD(mLostGo)
        .ENGINE_FIELD(mWinGo)
        .ENGINE_FIELD(mOnPurchaseSuccess)
        .ENGINE_FIELD(mNextMenu);
    // Handlers are registered under string names, so renaming a C++ method here does not rename
    // what a lookup by name finds. OnDropped stays out because it relies on one of the three
    // OnDrop handlers having set mChoice first.
    type.Method("OnBack", &MenuSupplyDrop::OnBack)
        .Method("RequestDrop", &MenuSupplyDrop::RequestDrop)
        .Method("OnDrop1", &MenuSupplyDrop::OnDrop1)
        .Method("OnDrop2", &MenuSupplyDrop::OnDrop2)
        .Method("OnDrop3", &MenuSupplyDrop::OnDrop3)
        .Method("OnCollect", &MenuSupplyDrop::OnCollect)
        .Method("GetMoreSupplyDrops", &MenuSupplyDrop::GetMoreSupplyDrops)
        .Method("BuySupplyDrop", &MenuSupplyDrop::BuySupplyDrop)
        .Method("OnCameraPlane", &MenuSupplyDrop::OnCameraPlane)
        .Method("OnCameraCrates", &MenuSupplyDrop::OnCameraCrates)
        .Method("OnCameraHangar", &MenuSupplyDrop::OnCameraHangar)
        .Method("ChangeState", &MenuSupplyDrop::ChangeState);
}

// The constant exists so that the call runs during static initialisation. mTxtNumDrops, mLostGo
// and mWinGo are not in the list: SetText skips an empty label, and ShowResults checks the vector
// sizes before indexing.
static const bool kSupplyDropLinks = LayoutCheck::RequireLinks(
    "MenuSupplyDrop", {"mTxtBronzeTitle", "mTxtSilverTitle", "mTxtGoldTitle", "mTxtBronzePrice",
                       "mTxtSilverPrice", "mTxtGoldPrice", "mBtnRequestDrop", "mBtnCollect",
                       "mBtnGetMoreDrops", "mGroupDrops", "mGroupCrateButtons"});

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool flag) {
    if (engine::GameObject* o = object.Get()) o->SetActive(flag);
}

void SetText(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (engine::TextLabel* l = label.Get()) l->SetText(text);
}

// The result can be null, so callers test it and fall back to an empty string.
const std::string* PurchasableName(int32_t language, const PurchasablesInfo& item) {
    return TextForLanguage(language, item.mNameE, item.mNameF, item.mNameI, item.mNameG, item.mNameS);
}

}  // namespace

// A null list is tolerated later: the package panel stays unfilled, draws return null and parent
// names come out empty.
void MenuSupplyDrop::Awake() {
    MenuBaseGame::Awake();
    mPurchasableInfoList = PurchasablesInfoList::CreateFromResource(kCatalogue);
}

void MenuSupplyDrop::Start() {
    MenuBaseGame::Start();
    RefreshNumDrops();
}

// The state goes back to idle on every opening, so results or a package panel left from the last
// visit do not reappear.
void MenuSupplyDrop::OpenInitiate() {
    MenuBaseGame::OpenInitiate();
    if (GameLogic* logic = Game()) {
        logic->EnableBackgroundScene(true);
        logic->SetHangarCameraMode(GameLogic::HangarCamMode::SUPPLY_PLANE);
    }
    mState = ST_IDLE;
    RefreshNumDrops();
    RefreshInterface();
}

void MenuSupplyDrop::CloseInitiate() {
    MenuBaseGame::CloseInitiate();
    // A routine left running would resume after the close, move the state to the crate choice and
    // turn the camera to the crates. Closing during the wait costs no token, since OnDropped is
    // what spends it.
    if (mDropRoutine) StopCoroutine(mDropRoutine);
    mDropRoutine = {};
    if (GameLogic* logic = Game()) logic->SetHangarCameraMode(GameLogic::HangarCamMode::HANGAR);
}

// All draws in this class pass through here, so a function set in mRandomRange determines the
// whole outcome of a drop.
int MenuSupplyDrop::Random(int minInclusive, int maxExclusive) {
    return mRandomRange ? mRandomRange(minInclusive, maxExclusive)
                        : engine::Random::Range(minInclusive, maxExclusive);
}

// Callable by name with any integer. A value outside the four states is stored but repaints
// nothing, because RefreshInterface ignores it.
void MenuSupplyDrop::ChangeState(int32_t newState) {
    mState = newState;
    RefreshInterface();
}

void MenuSupplyDrop::RefreshInterface() {
    switch (mState) {
        case ST_IDLE:
            ShowIdle();
            break;
        case ST_BUYMORE:
            ShowBuyMore();
            break;
        case ST_CHOOSECRATE:
            ShowChoosing();
            break;
        case ST_RESULTS:
            ShowResults();
            break;
        default:
            break;
    }
}

void MenuSupplyDrop::RefreshNumDrops() {
    GameLogic* logic = Game();
    if (logic) SetText(mTxtNumDrops, std::to_string(logic->GetProfile().mDrops));
}

void MenuSupplyDrop::ShowIdle() {
    GameLogic* logic = Game();
    if (logic) logic->SetHangarCameraMode(GameLogic::HangarCamMode::SUPPLY_PLANE);
    SetActive(mGroupCrateButtons, false);
    SetActive(mGroupDrops, false);
    SetActive(mBtnCollect, false);
    // Exactly one of the two buttons is offered: request with at least one token, get more with
    // none. A missing game logic counts as no token.
    const bool hasToken = logic && logic->GetProfile().mDrops > 0;
    SetActive(mBtnRequestDrop, hasToken);
    SetActive(mBtnGetMoreDrops, !hasToken);
    // Cards of both sets are hidden, because the last results may have left a winning card and two
    // losing ones on show.
    for (const auto& card : mLostGo)
        if (UiSupplyDropItem* c = card.Get()) c->GetGameObject()->SetActive(false);
    for (const auto& card : mWinGo)
        if (UiSupplyDropItem* c = card.Get()) c->GetGameObject()->SetActive(false);
}

void MenuSupplyDrop::ShowBuyMore() {
    SetActive(mBtnGetMoreDrops, false);
    SetActive(mGroupDrops, true);
    if (!mPurchasableInfoList) return;
    const int32_t language = Game() ? Game()->GetProfile().mLanguage : 0;
    const engine::Ref<engine::TextLabel>* titles[3] = {&mTxtBronzeTitle, &mTxtSilverTitle, &mTxtGoldTitle};
    const engine::Ref<engine::TextLabel>* prices[3] = {&mTxtBronzePrice, &mTxtSilverPrice, &mTxtGoldPrice};
    // Only the package records fill the panel: no item of another category shares its slots.
    for (const PurchasablesInfo* item : mPurchasableInfoList->FindItemsByCat(DROPS_CATEGORY)) {
        // The sort order picks the row of the panel: 0 bronze, 1 silver, 2 gold. Other values are
        // skipped, as they would index past the three-element arrays.
        if (item->mSortOrder < 0 || item->mSortOrder > 2) continue;
        const size_t slot = static_cast<size_t>(item->mSortOrder);
        const std::string* name = PurchasableName(language, *item);
        SetText(*titles[slot], name ? *name : std::string());
        SetText(*prices[slot], std::to_string(item->mGold));
    }
}

void MenuSupplyDrop::ShowChoosing() {
    SetActive(mGroupCrateButtons, true);
    SetActive(mGroupDrops, false);
    SetActive(mBtnRequestDrop, false);
}

void MenuSupplyDrop::ShowResults() {
    SetActive(mGroupCrateButtons, false);
    // The counter losing numbers the slots that were not picked, in order. With mChoice 1 and
    // mLosingSwapped set, slot 0 shows mLosingInfos[1] and slot 2 shows mLosingInfos[0]. mChoice
    // must be 0 to 2; otherwise three slots would count as losing and the index would leave the
    // two-element array.
    for (int slot = 0, losing = 0; slot < 3; ++slot) {
        const size_t s = static_cast<size_t>(slot);
        UiSupplyDropItem* win = s < mWinGo.size() ? mWinGo[s].Get() : nullptr;
        UiSupplyDropItem* lost = s < mLostGo.size() ? mLostGo[s].Get() : nullptr;
        if (win) win->GetGameObject()->SetActive(slot == mChoice);
        if (lost) lost->GetGameObject()->SetActive(slot != mChoice);
        if (slot == mChoice) {
            ShowCard(win, mWinningInfo, true);
        } else {
            const int index = mLosingSwapped ? 1 - losing : losing;
            ShowCard(lost, mLosingInfos[index], false);
            ++losing;
        }
    }
    SetActive(mGroupDrops, false);
    SetActive(mBtnCollect, true);
}

// An item with a parent takes the parent's name, so an upgrade is headed by the thing it belongs
// to. A parent that cannot be found gives an empty name, not the item's own.
std::string MenuSupplyDrop::ItemName(const PurchasablesInfo& item) const {
    const int32_t language = Game() ? Game()->GetProfile().mLanguage : 0;
    const PurchasablesInfo* named = &item;
    if (item.mParentUUID != 0)
        named = mPurchasableInfoList ? mPurchasableInfoList->FindItemByUuid(item.mParentUUID) : nullptr;
    if (!named) return {};
    const std::string* name = PurchasableName(language, *named);
    return name ? *name : std::string();
}

void MenuSupplyDrop::ShowCard(UiSupplyDropItem* card, const PurchasablesInfo* item, bool winning) {
    if (!card || !item) return;
    const auto sprite =
        Zenn::SpriteHelpers::LoadFromSheetResource(item->mDropSpriteSheet.c_str(), item->mDropSprite.c_str());
    // The pointer refers to the local sprite and is valid only during this call. The card copies
    // the picture by assignment, so nothing keeps the pointer.
    const engine::Sprite* image = sprite ? &*sprite : nullptr;
    const std::string name = ItemName(*item);
    GameLogic* logic = Game();
    switch (item->mDropCategory) {
        case PLANE:
            card->ShowPlane(name, image);
            break;
        case UPGRADE: {
            // Finds the top sort order among upgrades with the same parent and category. Orders
            // count from 0, so a highest of 3 is passed on as 4 levels; starting at -1 makes an
            // empty search give 0 levels.
            int32_t highest = -1;
            if (mPurchasableInfoList)
                for (const PurchasablesInfo& other : mPurchasableInfoList->Items())
                    if (other.mCategory < 32 && other.mParentUUID == item->mParentUUID &&
                        other.mCategory == item->mCategory && other.mSortOrder > highest)
                        highest = other.mSortOrder;
            const int32_t language = logic ? logic->GetProfile().mLanguage : 0;
            const std::string* group = PurchasableName(language, *item);
            card->ShowUpgrade(name, group ? *group : std::string(), highest + 1, item->mSortOrder, image);
            break;
        }
        case SILVER: {
            // Uses the same multiplier call as the award in CalcDropItems, so the card shows the
            // multiplied amount. The losing card gets that total too, but without the base amount
            // to roll up from.
            const int32_t total = logic ? logic->CalcMultipliedValue(static_cast<float>(item->mAwardSilver))
                                        : item->mAwardSilver;
            if (winning)
                card->ShowSilverWin(name, item->mAwardSilver, total, image);
            else
                card->ShowSilverLose(name, total, image);
            break;
        }
        default:
            break;
    }
}

// With weights 10, 30 and 60 the total is 100 and r runs from 0 to 100: 0 to 10 picks the first
// item, 11 to 40 the second, 41 to 100 the third. Including 0 gives the first eligible item one
// extra chance, even at weight 0.
const PurchasablesInfo* MenuSupplyDrop::CalcRandomItem(int32_t category, int32_t maxContribution) {
    if (!mPurchasableInfoList) return nullptr;
    auto eligible = [&](const PurchasablesInfo& item) {
        return item.mDropCategory == category &&
               (maxContribution < 0 || item.mDropContribution <= maxContribution);
    };
    int64_t total = 0;
    // Kept apart from the total, because eligible items that all weigh 0 still yield a result: r
    // is then 0 and the first one is returned.
    bool any = false;
    for (const PurchasablesInfo& item : mPurchasableInfoList->Items())
        if (eligible(item)) {
            total += item.mDropContribution;
            any = true;
        }
    if (!any) return nullptr;
    // The upper bound of Random is exclusive, so the added 1 makes the total itself reachable.
    const int64_t r = Random(0, static_cast<int>(total) + 1);
    int64_t sum = 0;
    const PurchasablesInfo* last = nullptr;
    for (const PurchasablesInfo& item : mPurchasableInfoList->Items()) {
        if (!eligible(item)) continue;
        sum += item.mDropContribution;
        last = &item;
        if (sum >= r) return &item;
    }
    // Reached when r exceeds the summed weights, which a custom mRandomRange could cause; the last
    // eligible item is then used.
    return last;
}

void MenuSupplyDrop::CalcDropItems() {
    // r is 0 to 99: 0 to 4 gives a plane (5 %), 5 to 44 an upgrade (40 %) and 45 to 99 silver (55
    // %).
    const int r = Random(0, 100);
    const int32_t prize = r < 5 ? PLANE : (r < 45 ? UPGRADE : SILVER);
    mWinningInfo = CalcRandomItem(prize, -1);
    GameLogic* logic = Game();
    if (mWinningInfo && logic) {
        Profile& profile = logic->GetProfile();
        // Consumables are paid out as currency, with the multiplier applied to the silver but not
        // to the gold. Other prizes are recorded in the profile by their UUID.
        if (mWinningInfo->mConsumable) {
            profile.IncGold(mWinningInfo->mAwardGold);
            profile.IncSilver(logic->CalcMultipliedValue(static_cast<float>(mWinningInfo->mAwardSilver)));
        } else {
            profile.AddPurchasable(mWinningInfo->mUUID, false);
        }
    } else if (!mWinningInfo) {
        engine::Log::Warning("MenuSupplyDrop: no item to draw in drop category " + std::to_string(prize));
    }
    MsgProfileChanged::Send();

    // The prize is one of the three categories, so exactly two remain and fill the array. An
    // upgrade prize leaves silver and then plane.
    int32_t others[2];
    int n = 0;
    for (int32_t category : {SILVER, UPGRADE, PLANE})
        if (category != prize) others[n++] = category;
    // One of the two losing draws, chosen at random, is limited to items of weight 50 or less; the
    // other draws from its whole category. Neither is awarded.
    const int flip = Random(0, 2);
    mLosingInfos[0] = CalcRandomItem(others[0], flip == 0 ? MAX_CONTRIB : -1);
    mLosingInfos[1] = CalcRandomItem(others[1], flip == 1 ? MAX_CONTRIB : -1);
    // The categories are always collected in the same order, so without this swap the silver card
    // would sit left of the others whenever it loses.
    mLosingSwapped = Random(0, 2) == 1;
}

void MenuSupplyDrop::OnBack() {
    MenuManager* manager = MenuManager::Instance();
    if (!manager) return;
    // This screen is popped before the next is pushed, so the next one takes its place on the
    // stack instead of covering it.
    manager->Pop();
    if (!mNextMenu.empty()) manager->Push(mNextMenu);
}

void MenuSupplyDrop::RequestDrop() {
    GameLogic* logic = Game();
    // A live routine handle blocks a second request during the wait. The token is checked here but
    // not yet spent.
    if (!logic || logic->GetProfile().mDrops < 1 || mDropRoutine) return;
    mDropRoutine = StartCoroutine(CoRequestDrop());
}

engine::Routine MenuSupplyDrop::CoRequestDrop() {
    MsgCrateReset::Send();
    SetActive(mBtnRequestDrop, false);
    if (GameLogic* logic = Game()) logic->LaunchHangarCrates();
    Zenn::GameObjectTools::SetFirstChildActive("SupplyCrates", true);
    co_await engine::WaitForSeconds{kDropTime};
    // Cleared before the state changes; a handle left set would make RequestDrop refuse every
    // later request.
    mDropRoutine = {};
    ChangeState(ST_CHOOSECRATE);
    if (GameLogic* logic = Game()) logic->SetHangarCameraMode(GameLogic::HangarCamMode::SUPPLY_CRATES);
}

void MenuSupplyDrop::OnDrop1() {
    mChoice = 0;
    OnDropped();
}

void MenuSupplyDrop::OnDrop2() {
    mChoice = 1;
    OnDropped();
}

void MenuSupplyDrop::OnDrop3() {
    mChoice = 2;
    OnDropped();
}

void MenuSupplyDrop::OnDropped() {
    // Ignores presses before the crates are ready and after one has been opened, so one request
    // leads to one draw.
    if (mState != ST_CHOOSECRATE) return;
    GameLogic* logic = Game();
    MsgCrateOpened::Send(mChoice);
    if (logic) logic->GetProfile().DecDrops(1);
    // The draw and its award happen here, once; the results state only shows them.
    CalcDropItems();
    if (logic)
        if (GameServices* services = GameServices::Instance()) {
            // Read after the draw, so the reported silver and gold already include the award. A
            // UUID of 0 reports that nothing was drawn.
            const Profile& profile = logic->GetProfile();
            services->StoreOpenCrate(mChoice, profile.mSilver, profile.mGold, profile.CalcTotalStars(),
                                     mWinningInfo ? mWinningInfo->mUUID : 0);
        }
    ChangeState(ST_RESULTS);
    RefreshNumDrops();
    MsgProfileChanged::Send();
    if (logic) logic->SaveProfile(true);
}

void MenuSupplyDrop::OnCollect() {
    ChangeState(ST_IDLE);
}

void MenuSupplyDrop::GetMoreSupplyDrops() {
    ChangeState(ST_BUYMORE);
}

void MenuSupplyDrop::BuySupplyDrop(int32_t uuid) {
    GameLogic* logic = Game();
    if (!logic) return;
    // The handler takes a signed argument; the cast keeps the bits, so UUIDs above the signed
    // range survive.
    const uint32_t itemUuid = static_cast<uint32_t>(uuid);
    int32_t shortfall = 0;
    const int32_t result = logic->TryPurchaseItem(itemUuid, shortfall);
    if (result == static_cast<int32_t>(GameLogic::PURCHASE_RESULT::SHORT_SILVER)) {
        MenuDialogNotification::ShowSilverShort(shortfall);
        return;
    }
    if (result == static_cast<int32_t>(GameLogic::PURCHASE_RESULT::SHORT_GOLD)) return;
    // The purchase call does not credit the tokens; they are added below from the package record.
    // A record that cannot be found adds 0.
    const PurchasablesInfo* package =
        mPurchasableInfoList ? mPurchasableInfoList->FindItemByUuid(itemUuid) : nullptr;
    const int32_t drops = package ? package->mAwardDrops : 0;
    Profile& profile = logic->GetProfile();
    profile.IncDrops(drops);
    if (GameServices* services = GameServices::Instance())
        services->StoreBuyDrops(drops, profile.mSilver, profile.mGold, profile.CalcTotalStars());
    // The buttons are switched directly and mState is left as it was. RequestDrop still works,
    // since it tests the token count and not the state.
    SetActive(mBtnGetMoreDrops, false);
    SetActive(mBtnRequestDrop, true);
    RefreshNumDrops();
    SetActive(mGroupDrops, false);
    MsgProfileChanged::Send();
    // The gold was saved by the purchase; the tokens it bought are saved with it at once.
    logic->SaveProfile(true);
    mOnPurchaseSuccess.Invoke();
}

// The three camera handlers move only the view; mState and the buttons stay as they are.
void MenuSupplyDrop::OnCameraPlane() {
    if (GameLogic* logic = Game()) logic->SetHangarCameraMode(GameLogic::HangarCamMode::SUPPLY_PLANE);
}

void MenuSupplyDrop::OnCameraCrates() {
    if (GameLogic* logic = Game()) logic->SetHangarCameraMode(GameLogic::HangarCamMode::SUPPLY_CRATES);
}

void MenuSupplyDrop::OnCameraHangar() {
    if (GameLogic* logic = Game()) logic->SetHangarCameraMode(GameLogic::HangarCamMode::HANGAR);
}
