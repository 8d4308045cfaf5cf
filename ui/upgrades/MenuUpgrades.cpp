/*
 * Compares the purchasables catalogue with the profile to find, per category, the best step owned
 * and the step after it, and drives the buttons, the purchase panel and the Fly lock from that.
 * RefreshInterface is the centre: it runs when the screen has opened and after a purchase result,
 * and fills mBestOwned and mNextAvail through ShowCategory. ShowUpgradInfo opens the panel and
 * records its category in mCurCat; the confirm handlers buy mNextAvail of that category and hand
 * the result to HandleConfirmPurchaseResult, which refreshes again. Panel and purchase therefore
 * rely on an earlier refresh.
 */
#include "ui/upgrades/MenuUpgrades.hpp"

#include <algorithm>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/text/Localization.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/carousel/ZennScrollRect2.hpp"
#include "framework/widgets/ConfirmationBox.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/AircraftInfoList.hpp"
#include "game/catalogue/MissionInfo.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/GameServices.hpp"
#include "ui/aircraft/PriceText.hpp"
#include "ui/frame/CatalogueText.hpp"
#include "ui/frame/LayoutCheck.hpp"
#include "ui/frame/MenuDialogNotification.hpp"
#include "ui/frame/ScreenNames.hpp"
#include "ui/upgrades/UiUpgradeButton.hpp"

// mOnPurchaseSuccess is registered here but is not among the required links below: it is an event,
// not a link to an object.
ENGINE_REGISTER_COMPONENT(MenuUpgrades) {
    type.Base<MenuBaseGame>();
    type.ENGINE_FIELD(mContent)
        .ENGINE_FIELD(mScrollRect2)
        .ENGINE_FIELD(mGoNoPlayWarning)
        .ENGINE_FIELD(mUiUpgradeEngine)
        .ENGINE_FIELD(mUiUpgradeArmor)
        .ENGINE_FIELD(mUiUpgradeGuns)
        .ENGINE_FIELD(mUiUpgradeBombs)
        .ENGINE_FIELD(mUiUpgradeRadio)
        .ENGINE_FIELD(mUiUpgradeRadar)
        .ENGINE_FIELD(mUiUpgradeRockets)
        .ENGINE_FIELD(mUiUpgradeTorpedos)
        .ENGINE_FIELD(mUiUpgradeDepthCharges)
        .ENGINE_FIELD(mUiUpgradeCamera)
        .ENGINE_FIELD(mUiUpgradeDrops)
        .ENGINE_FIELD(mBtnFly)
        .ENGINE_FIELD(mBtnLocked)
        .ENGINE_FIELD(mTxtLocked)
        .ENGINE_FIELD(mConfirmGroup)
        .ENGINE_FIELD(mConfirmBoxNext)
        .ENGINE_FIELD(mConfirmBoxCur)
        .ENGINE_FIELD(mUpgradePlus)
        .ENGINE_FIELD(mBtnCurrentItemClose)
        .ENGINE_FIELD(mOnPurchaseSuccess);
    type.Method("OnEngines", &MenuUpgrades::OnEngines)
        .Method("OnArmor", &MenuUpgrades::OnArmor)
        .Method("OnGuns", &MenuUpgrades::OnGuns)
        .Method("OnBombs", &MenuUpgrades::OnBombs)
        .Method("OnRockets", &MenuUpgrades::OnRockets)
        .Method("OnTorpedos", &MenuUpgrades::OnTorpedos)
        .Method("OnDepthCharges", &MenuUpgrades::OnDepthCharges)
        .Method("OnCameras", &MenuUpgrades::OnCameras)
        .Method("OnDrops", &MenuUpgrades::OnDrops)
        .Method("OnSpecial1", &MenuUpgrades::OnSpecial1)
        .Method("OnSpecial2", &MenuUpgrades::OnSpecial2)
        .Method("OnSpecial3", &MenuUpgrades::OnSpecial3)
        .Method("OnLocked", &MenuUpgrades::OnLocked)
        .Method("OnConfirmPurchaseSilver", &MenuUpgrades::OnConfirmPurchaseSilver)
        .Method("OnConfirmPurchaseGold", &MenuUpgrades::OnConfirmPurchaseGold)
        .Method("HideConfirmPurchase", &MenuUpgrades::HideConfirmPurchase)
        .Method("OnPurchaseBack", &MenuUpgrades::OnPurchaseBack)
        .Method("OnBack", &MenuUpgrades::OnBack)
        .Method("OnSelect", &MenuUpgrades::OnSelect)
        .Method("OnFly", &MenuUpgrades::OnFly);
}

// The constant exists for its initialiser, which hands over the required names during static
// initialisation. The compiler does not check these strings against the fields, so a renamed field
// must be renamed here too.
static const bool kUpgradesLinks = LayoutCheck::RequireLinks("MenuUpgrades", {"mContent",
                                                                              "mScrollRect2",
                                                                              "mGoNoPlayWarning",
                                                                              "mUiUpgradeEngine",
                                                                              "mUiUpgradeArmor",
                                                                              "mUiUpgradeGuns",
                                                                              "mUiUpgradeBombs",
                                                                              "mUiUpgradeRadio",
                                                                              "mUiUpgradeRadar",
                                                                              "mUiUpgradeRockets",
                                                                              "mUiUpgradeTorpedos",
                                                                              "mUiUpgradeDepthCharges",
                                                                              "mUiUpgradeCamera",
                                                                              "mUiUpgradeDrops",
                                                                              "mBtnFly",
                                                                              "mBtnLocked",
                                                                              "mTxtLocked",
                                                                              "mConfirmGroup",
                                                                              "mConfirmBoxNext",
                                                                              "mConfirmBoxCur",
                                                                              "mUpgradePlus",
                                                                              "mBtnCurrentItemClose"});

namespace {

using CAT = PurchasablesInfo::CATEGORIES;

void SetActive(const engine::Ref<engine::GameObject>& ref, bool active) {
    if (engine::GameObject* object = ref.Get()) object->SetActive(active);
}

// Switches the whole object the component sits on, not the component itself. Links to components
// reach this overload through Get(), and a null one is skipped.
void SetActive(engine::Component* component, bool active) {
    if (component) component->GetGameObject()->SetActive(active);
}

// Guards the arrays of CAT::MAX entries. Categories also come from catalogue and mission data, so
// they are checked before they serve as an index; MAX itself is already out of range.
bool InCategoryRange(int32_t category) {
    return category >= 0 && category < CAT::MAX;
}

}  // namespace

// The strings are handed to Localization::Get and are not the finished label text. For an empty
// one RefreshInterface leaves the label as it is.
const char* MenuUpgrades::RequirementTerm(int32_t category) {
    switch (category) {
        case CAT::GUNS:
            return "Purchase Guns To Continue";
        case CAT::BOMBS:
            return "Purchase Bombs To Continue";
        case CAT::DROPS:
            return "Purchase Drops To Continue";
        case CAT::ENGINES:
            return "Purchase Engines To Continue";
        case CAT::ARMOR:
            return "Purchase Armor To Continue";
        case CAT::RADAR:
            return "Purchase Radar To Continue";
        case CAT::RADIO:
            return "Purchase Radio To Continue";
        case CAT::CAMERA:
            return "Purchase Camera To Continue";
        case CAT::ROCKETS:
            return "Purchase Rockets To Continue";
        case CAT::TORPEDOS:
            return "Purchase Torpedos To Continue";
        case CAT::DEPTHCHARGES:
            return "Purchase DepthCharges To Continue";
        default:
            return "";
    }
}

// DROPS has no entry, so a drops button with nothing owned gets an empty short name.
const char* MenuUpgrades::NoUpgradeTerm(int32_t category) {
    switch (category) {
        case CAT::GUNS:
            return "No Guns";
        case CAT::BOMBS:
            return "No Bombs";
        case CAT::ENGINES:
            return "Base Engine";
        case CAT::ARMOR:
            return "No Armor";
        case CAT::RADAR:
            return "No Radar";
        case CAT::RADIO:
            return "No Radio";
        case CAT::CAMERA:
            return "No Camera";
        case CAT::ROCKETS:
            return "No Rockets";
        case CAT::TORPEDOS:
            return "No Torpedos";
        case CAT::DEPTHCHARGES:
            return "No Depth Charges";
        default:
            return "";
    }
}

void MenuUpgrades::Awake() {
    MenuBaseGame::Awake();
    // Both lists are held as plain pointers and are not deleted here. mBestOwned and mNextAvail
    // point at entries of mPurchaseList, so those entries must stay in place while the screen is
    // in use.
    mPurchaseList = PurchasablesInfoList::CreateFromResource("Databases/Purchasable");
    mMissionList = MissionInfoList::CreateFromResource("Databases/Missions");
}

void MenuUpgrades::OpenInitiate() {
    MenuBaseGame::OpenInitiate();
    // Taken at every opening, so the view works with the scale the screen has at that moment; only
    // x is read.
    if (ZennScrollRect2* view = mScrollRect2.Get())
        view->SetUiScale(GetGameObject()->GetTransform()->GetLocalScale().x);
}

void MenuUpgrades::OpenComplete() {
    MenuBaseGame::OpenComplete();
    if (GameLogic* logic = Game()) logic->EnableBackgroundScene(true);
    // Until this refresh has run, mNextAvail and mBestOwned hold what an earlier opening left, or
    // null.
    RefreshInterface();
}

void MenuUpgrades::ActivateInput() {
    MenuBaseGame::ActivateInput();
    // The warning shows when a required category can be met neither by an owned upgrade nor by one
    // the player can pay for.
    ShowNoPlayWarning(!AnyUpgradesAvailToPlay());
}

// Gives 0 without a game or a current aircraft. The catalogue loops compare the result with
// mParentUUID to pick out the items of this aircraft.
uint32_t MenuUpgrades::AircraftUuid() const {
    const GameLogic* logic = Game();
    return logic && logic->mCurAircraftInfo ? logic->mCurAircraftInfo->mUUID : 0;
}

// One pass over the catalogue collects the best owned item per category; then the buttons, the Fly
// lock and the seen marks are settled, in that order. ShowCategory makes its own pass for each
// category to find the next step.
void MenuUpgrades::RefreshInterface() {
    GameLogic* logic = Game();
    if (!logic) return;
    Profile& profile = logic->GetProfile();
    const uint32_t aircraft = AircraftUuid();
    std::array<const PurchasablesInfo*, CAT::MAX> best{};
    std::vector<uint32_t> unseen;
    if (mPurchaseList)
        for (const PurchasablesInfo& item : mPurchaseList->Items()) {
            if (item.mParentUUID != aircraft || !InCategoryRange(item.mCategory)) continue;
            const Purchaseable* record = profile.GetPurchasable(item.mUUID);
            // No record in the profile means that the item is not owned.
            if (!record) continue;
            const auto c = static_cast<size_t>(item.mCategory);
            // The highest mSortOrder wins whatever the order of the catalogue: owned steps met as
            // 0, 2, 1 leave step 2. On a tie the first one met is kept.
            if (!best[c] || item.mSortOrder > best[c]->mSortOrder) best[c] = &item;
            // Only collected here, because ShowCategory still has to read the flag to draw the new
            // star as unseen.
            if (!record->seen) unseen.push_back(item.mUUID);
        }
    const auto show = [&](int32_t category, const engine::Ref<UiUpgradeButton>& button) {
        return ShowCategory(best[static_cast<size_t>(category)], category, button.Get());
    };
    // ShowCategory returns 1 for a category it shows and 0 for one it hides, so the sum is the
    // number of categories on display.
    int32_t shown = 0;
    shown += show(CAT::ENGINES, mUiUpgradeEngine);
    shown += show(CAT::ARMOR, mUiUpgradeArmor);
    shown += show(CAT::GUNS, mUiUpgradeGuns);
    shown += show(CAT::BOMBS, mUiUpgradeBombs);
    shown += show(CAT::CAMERA, mUiUpgradeCamera);
    shown += show(CAT::ROCKETS, mUiUpgradeRockets);
    shown += show(CAT::TORPEDOS, mUiUpgradeTorpedos);
    shown += show(CAT::DEPTHCHARGES, mUiUpgradeDepthCharges);
    shown += show(CAT::RADAR, mUiUpgradeRadar);
    shown += show(CAT::RADIO, mUiUpgradeRadio);
    shown += show(CAT::DROPS, mUiUpgradeDrops);
    // Up to five categories give 0, and each one beyond that adds 1: 8 shown give 3.
    if (ZennScrollRect2* view = mScrollRect2.Get()) view->mNumPages = std::max(0, shown - 5);

    // Fly starts unlocked and an unmet requirement below locks it again, so the refresh after the
    // purchase that meets the last one frees it.
    SetActive(mBtnFly, true);
    SetActive(mBtnLocked, false);
    if (const MissionInfo* mission = logic->mCurMissionInfo)
        for (const int32_t category : mission->mCatReq) {
            // A category outside the range cannot be looked up and counts as unmet.
            if (InCategoryRange(category) && best[static_cast<size_t>(category)]) continue;
            SetActive(mBtnFly, false);
            SetActive(mBtnLocked, true);
            // With several unmet categories the last one in mCatReq wins. If guns and bombs are
            // both missing, in that order, the label and OnLocked point to bombs; once bombs are
            // bought, the next refresh points to guns.
            mCurReqCat = category;
            const std::string term = RequirementTerm(category);
            if (!term.empty())
                if (engine::TextLabel* label = mTxtLocked.Get())
                    label->SetText(engine::Localization::Get(term));
        }

    // Marked after the buttons are drawn, so a new item shows as unseen for one refresh and as
    // owned from the next. This changes the profile in memory only; nothing is saved here.
    for (const uint32_t uuid : unseen)
        if (Purchaseable* record = profile.GetPurchasable(uuid)) record->seen = true;
}

// Finds the next step and the last step of one chain and stores what the panel needs. With steps
// 0, 1 and 2 and step 1 owned, wanted is 2, so next is step 2, numOwned is 1 and highest gives 2.
// With step 2 owned, wanted is 3, next stays null and the button shows as maxed.
int32_t MenuUpgrades::ShowCategory(const PurchasablesInfo* bestOwned, int32_t category,
                                   UiUpgradeButton* button) {
    if (!InCategoryRange(category)) return 0;
    const uint32_t aircraft = AircraftUuid();
    // The next step is matched by its exact number, so steps must run from 0 without gaps: with
    // only steps 0 and 2, owning step 0 makes wanted 1 and nothing is offered.
    const int32_t wanted = bestOwned ? bestOwned->mSortOrder + 1 : 0;
    const PurchasablesInfo* next = nullptr;
    const PurchasablesInfo* highest = nullptr;
    if (mPurchaseList)
        for (const PurchasablesInfo& item : mPurchaseList->Items()) {
            if (item.mParentUUID != aircraft || item.mCategory != category) continue;
            if (!highest || item.mSortOrder > highest->mSortOrder) highest = &item;
            if (!next && item.mSortOrder == wanted) next = &item;
        }
    // Stored before the early return, so a category this aircraft does not have clears the entries
    // left by another aircraft.
    mBestOwned[static_cast<size_t>(category)] = bestOwned;
    mNextAvail[static_cast<size_t>(category)] = next;
    if (!highest) {
        HideButton(button);
        return 0;
    }
    ShowButton(button);
    // -1 marks nothing owned, since 0 is already the first step.
    const int32_t numOwned = bestOwned ? bestOwned->mSortOrder : -1;
    // Stays true when nothing is owned, so no star is drawn as unseen.
    bool seen = true;
    if (bestOwned)
        if (GameLogic* logic = Game())
            if (const Purchaseable* record = logic->GetProfile().GetPurchasable(bestOwned->mUUID))
                seen = record->seen;
    // Comes after ShowButton, so the button is already active when the view caches its children.
    if (ZennScrollRect2* view = mScrollRect2.Get()) view->CacheChildObjects();
    SetupButtonDisplay(button, category, bestOwned, numOwned, highest->mSortOrder, next, seen);
    return 1;
}

void MenuUpgrades::SetupButtonDisplay(UiUpgradeButton* button, int32_t category,
                                      const PurchasablesInfo* bestOwned, int32_t numOwned, int32_t numAvail,
                                      const PurchasablesInfo* next, bool seen) {
    if (!button) return;
    button->SetupStarDisplay(numOwned, numAvail, seen);
    const GameLogic* logic = Game();
    const int32_t language = logic ? const_cast<GameLogic*>(logic)->GetProfile().mLanguage : 0;
    const std::string* shortName =
        bestOwned ? TextForLanguage(language, bestOwned->mShortNameE, bestOwned->mShortNameF,
                                    bestOwned->mShortNameI, bestOwned->mShortNameG, bestOwned->mShortNameS)
                  : nullptr;
    if (shortName) {
        button->SetShortName(*shortName);
    } else {
        // Reached when nothing is owned, and also when TextForLanguage gives no text for the owned
        // item.
        const std::string term = NoUpgradeTerm(category);
        button->SetShortName(term.empty() ? std::string() : engine::Localization::Get(term));
    }
    // Puts the button into the maxed state, which ShowSilver and ShowGold switch to a cost.
    // Without a next step it therefore stays maxed, and a step priced in both currencies shows
    // both prices.
    button->HideGoldSilver();
    if (!next) return;
    if (next->mSilver > 0) {
        button->ShowSilver();
        button->SetSilverPrice(PriceText(next->mSilver));
    }
    if (next->mGold > 0) {
        button->ShowGold();
        button->SetGoldPrice(PriceText(next->mGold));
    }
}

// Opens the panel for the step found by the last refresh. Nothing opens without a next step, which
// covers both a finished chain and a category this aircraft does not have.
void MenuUpgrades::ShowUpgradInfo(int32_t cat) {
    if (!InCategoryRange(cat)) return;
    // A press that is part of dragging the list must not open the panel.
    if (ZennScrollRect2* view = mScrollRect2.Get(); view && view->IsDragging()) return;
    const PurchasablesInfo* next = mNextAvail[static_cast<size_t>(cat)];
    if (!next) return;
    SetActive(mConfirmGroup, true);
    // The parts are reset first because they keep their state from the last opening; those with
    // something to show are switched on again below.
    SetActive(mConfirmBoxNext.Get(), false);
    SetActive(mConfirmBoxCur.Get(), false);
    SetActive(mUpgradePlus, false);
    SetActive(mBtnCurrentItemClose, true);
    GameLogic* logic = Game();
    const int32_t language = logic ? logic->GetProfile().mLanguage : 0;
    const auto fill = [language](ConfirmationBox* box, const PurchasablesInfo& item) {
        if (const std::string* name =
                TextForLanguage(language, item.mNameE, item.mNameF, item.mNameI, item.mNameG, item.mNameS))
            box->SetTitle(*name);
        if (const std::string* text =
                TextForLanguage(language, item.mDescriptionE, item.mDescriptionF, item.mDescriptionI,
                                item.mDescriptionG, item.mDescriptionS))
            box->SetDescription(*text);
    };
    // With nothing owned, the current box and the plus stay hidden and the next step stands alone.
    if (const PurchasablesInfo* best = mBestOwned[static_cast<size_t>(cat)])
        if (ConfirmationBox* box = mConfirmBoxCur.Get()) {
            fill(box, *best);
            SetActive(box, true);
            SetActive(mUpgradePlus, true);
        }
    // The confirm handlers read this to know which chain to buy from.
    mCurCat = cat;
    if (ConfirmationBox* box = mConfirmBoxNext.Get()) {
        fill(box, *next);
        box->SetSilverPrice(next->mSilver);
        // A currency with a price of 0 is hidden: a step at 500 silver and 0 gold offers silver
        // alone.
        box->ShowSilver(next->mSilver > 0);
        box->SetGoldPrice(next->mGold);
        box->ShowGold(next->mGold > 0);
        SetActive(box, true);
        SetActive(mBtnCurrentItemClose, false);
    }
}

// Checks the required categories one by one and stops at the first that is not met. It reads the
// catalogue and the profile directly, so it does not depend on a refresh.
bool MenuUpgrades::AnyUpgradesAvailToPlay() const {
    GameLogic* logic = Game();
    const MissionInfo* mission = logic ? logic->mCurMissionInfo : nullptr;
    // No mission, or a mission without requirements, counts as playable, so no warning appears.
    if (!mission || mission->mCatReq.empty()) return true;
    const Profile& profile = logic->GetProfile();
    const uint32_t aircraft = AircraftUuid();
    for (const int32_t category : mission->mCatReq) {
        bool met = false;
        if (mPurchaseList)
            for (const PurchasablesInfo& item : mPurchaseList->Items()) {
                if (item.mParentUUID != aircraft || item.mCategory != category) continue;
                // An owned item meets the category, and so does one whose silver or gold price is
                // covered. With 100 silver and 5 gold, an item at 300 silver or 5 gold counts
                // through its gold price. The tests for a price above 0 are needed because a
                // balance of 100 would otherwise cover a price of 0, and an item not priced in
                // silver would pass as affordable.
                if (profile.HasPurchasable(item.mUUID) ||
                    (item.mSilver > 0 && profile.mSilver >= item.mSilver) ||
                    (item.mGold > 0 && profile.mGold >= item.mGold)) {
                    met = true;
                    break;
                }
            }
        if (!met) return false;
    }
    return true;
}

// Common end of both confirm handlers. Whatever the result, the panel closes and the screen
// refreshes; only SUCCESS reports the purchase, re-fits the hangar aircraft and fires the event.
// deltaAmt is used for the silver dialog alone.
void MenuUpgrades::HandleConfirmPurchaseResult(int32_t res, int32_t deltaAmt, bool useGold) {
    using RESULT = GameLogic::PURCHASE_RESULT;
    if (res == static_cast<int32_t>(RESULT::SHORT_SILVER)) {
        MenuDialogNotification::ShowSilverShort(deltaAmt);
    } else if (res == static_cast<int32_t>(RESULT::SUCCESS)) {
        // Only an explicit success counts (the purchase itself saved the profile).
        GameLogic* logic = Game();
        // Has to be read before RefreshInterface, which moves mNextAvail on to the following step.
        const PurchasablesInfo* bought =
            InCategoryRange(mCurCat) ? mNextAvail[static_cast<size_t>(mCurCat)] : nullptr;
        if (logic) {
            const Profile& profile = logic->GetProfile();
            // Runs after the purchase call has returned, so the balances reported are those the
            // purchase left.
            if (GameServices* services = GameServices::Instance())
                if (const AircraftInfo* aircraft = logic->mCurAircraftInfo)
                    services->StoreBuyUpgrade(aircraft->mUUID, aircraft->mName, bought ? bought->mNameE : "",
                                              useGold ? 1 : 0, profile.mSilver, profile.mGold,
                                              profile.CalcTotalStars());
            if (AircraftBase* hangar = logic->HangarAircraft()) logic->CreateWeapons(hangar, true);
        }
        mOnPurchaseSuccess.Invoke();
    } else if (res != static_cast<int32_t>(RESULT::SHORT_GOLD)) {
        // Reached by codes other than SUCCESS, SHORT_SILVER and SHORT_GOLD.
        engine::Log::Error("MenuUpgrades: the purchase did not succeed (" + std::to_string(res) + ")");
    }
    HideConfirmPurchase();
    // Comes last, so that stars, prices and the Fly lock take in the new upgrade.
    RefreshInterface();
}

// The category handlers pass a fixed category and leave the checks for range, dragging and a
// missing next step to ShowUpgradInfo.
void MenuUpgrades::OnEngines() {
    ShowUpgradInfo(CAT::ENGINES);
}
void MenuUpgrades::OnArmor() {
    ShowUpgradInfo(CAT::ARMOR);
}
void MenuUpgrades::OnGuns() {
    ShowUpgradInfo(CAT::GUNS);
}
void MenuUpgrades::OnBombs() {
    ShowUpgradInfo(CAT::BOMBS);
}
void MenuUpgrades::OnRockets() {
    ShowUpgradInfo(CAT::ROCKETS);
}
void MenuUpgrades::OnTorpedos() {
    ShowUpgradInfo(CAT::TORPEDOS);
}
void MenuUpgrades::OnDepthCharges() {
    ShowUpgradInfo(CAT::DEPTHCHARGES);
}
void MenuUpgrades::OnCameras() {
    ShowUpgradInfo(CAT::CAMERA);
}
void MenuUpgrades::OnDrops() {
    ShowUpgradInfo(CAT::DROPS);
}
// Opens RADAR, and OnSpecial2 opens RADIO; the names do not tell the category.
void MenuUpgrades::OnSpecial1() {
    ShowUpgradInfo(CAT::RADAR);
}
void MenuUpgrades::OnSpecial2() {
    ShowUpgradInfo(CAT::RADIO);
}
void MenuUpgrades::OnSpecial3() {}
// Leads from the locked button to the panel of the category RefreshInterface last found unmet.
void MenuUpgrades::OnLocked() {
    ShowUpgradInfo(mCurReqCat);
}

// Buys the step stored by the last refresh instead of searching anew, so the purchase matches the
// step the panel showed. Without a game or a next step it returns before anything is bought and
// the panel stays as it is.
void MenuUpgrades::OnConfirmPurchaseSilver() {
    GameLogic* logic = Game();
    const PurchasablesInfo* next =
        InCategoryRange(mCurCat) ? mNextAvail[static_cast<size_t>(mCurCat)] : nullptr;
    if (!logic || !next) return;
    int32_t shortfall = 0;
    const int32_t res = logic->TryPurchaseItemWithSilver(next->mUUID, shortfall);
    HandleConfirmPurchaseResult(res, shortfall, false);
}

// Same path as for silver; the true passed at the end marks the purchase as paid in gold in the
// report to the backend client.
void MenuUpgrades::OnConfirmPurchaseGold() {
    GameLogic* logic = Game();
    const PurchasablesInfo* next =
        InCategoryRange(mCurCat) ? mNextAvail[static_cast<size_t>(mCurCat)] : nullptr;
    if (!logic || !next) return;
    int32_t shortfall = 0;
    const int32_t res = logic->TryPurchaseItemWithGold(next->mUUID, shortfall);
    HandleConfirmPurchaseResult(res, shortfall, true);
}

// Only the group is switched off. mCurCat and the boxes keep their contents until ShowUpgradInfo
// sets them again.
void MenuUpgrades::HideConfirmPurchase() {
    SetActive(mConfirmGroup, false);
}

void MenuUpgrades::OnPurchaseBack() {
    SetActive(mConfirmGroup, false);
}

void MenuUpgrades::ShowButton(UiUpgradeButton* button) {
    SetActive(button, true);
}

void MenuUpgrades::HideButton(UiUpgradeButton* button) {
    SetActive(button, false);
}

void MenuUpgrades::ShowNoPlayWarning(bool flag) {
    SetActive(mGoNoPlayWarning, flag);
}

void MenuUpgrades::OnBack() {
    ReplaceScreen(ScreenNames::MenuAircraftSelect);
}

void MenuUpgrades::OnSelect() {
    ReplaceScreen(ScreenNames::MenuAircraftSelect);
}

void MenuUpgrades::OnFly() {
    GameLogic* logic = Game();
    if (!logic) return;
    // Saved before leaving, since RefreshInterface sets the seen marks without saving them.
    logic->SaveProfile(true);
    const bool visited = logic->GetProfile().mAppNavigation.mDialogControlStyleVisits != 0;
    // A visit count of 0 leads to MenuFlightMode first; any other value goes straight to
    // MenuLoadMission.
    ReplaceScreen(visited ? ScreenNames::MenuLoadMission : ScreenNames::MenuFlightMode);
}
