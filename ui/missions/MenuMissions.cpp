/*
 * Lists the missions of one mode as toggles in a paged view, and takes the chosen one to the
 * objectives screen or through a purchase. Each opening discards the old items and rebuilds them
 * from the catalogue and the profile. mButtons holds items and spacers in display order, while an
 * item's id is its index in the catalogue, so the two numbers must not be mixed. A toggle leads to
 * OnValueChanged, which may load a bundle first; a MsgBuyMission leads to the purchase, which
 * updates the item in place.
 */
#include "ui/missions/MenuMissions.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "framework/carousel/ZennScrollRect2.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/messages/Messages.hpp"
#include "framework/util/SpriteHelpers.hpp"
#include "framework/widgets/CanvasGroupFader.hpp"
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
#include "ui/missions/UiMissionItem.hpp"
#include "ui/rewards/MenuAds.hpp"

// Static, so the page outlives the screen object and the next opening snaps back to it. Each mode
// has its own, so paging through one list does not move the other.
int MenuMissions::gCurPageId = 0;
int MenuSpecialOps::gCurPageId = 0;

ENGINE_REGISTER_COMPONENT(MenuMissions) {
    type.Base<MenuBaseGame>();
    type.ENGINE_FIELD(mHelpDialog)
        .ENGINE_FIELD(mRegionFadeTime)
        .ENGINE_FIELD(mRegionDotTemplate)
        .ENGINE_FIELD(mRegionDots)
        .ENGINE_FIELD(mMissionItemTemplate)
        .ENGINE_FIELD(mContent)
        .ENGINE_FIELD(mToggleGroup)
        .ENGINE_FIELD(mScrollRect2)
        .ENGINE_FIELD(mDummySpacerTemplate)
        .ENGINE_FIELD(mRegionSpacing)
        .ENGINE_FIELD(mHeading)
        .ENGINE_FIELD(mConfirmationBox)
        .ENGINE_FIELD(mLoadingBox)
        .ENGINE_FIELD(mErrorBox)
        .ENGINE_FIELD(mNewRegion)
        .ENGINE_FIELD(mBtnPrev)
        .ENGINE_FIELD(mBtnNext)
        .ENGINE_FIELD(mOnPurchaseSuccess);
    type.Method("OnBack", &MenuMissions::OnBack)
        .Method("PreviousMissions", &MenuMissions::PreviousMissions)
        .Method("NextMissions", &MenuMissions::NextMissions)
        .Method("OnErrorOk", &MenuMissions::OnErrorOk)
        .Method("OnConfirmationClose", &MenuMissions::OnConfirmationClose);
}

// Adds no fields of its own: the links and methods come from the MenuMissions registration through
// Base.
ENGINE_REGISTER_COMPONENT(MenuSpecialOps) {
    type.Base<MenuMissions>();
}

// The campaign mode's dots, arrows and banner are optional links (the special-ops layout has none).
static const bool kMissionsLinks = LayoutCheck::RequireLinks(
    "MenuMissions",
    {"mMissionItemTemplate", "mContent", "mToggleGroup", "mScrollRect2", "mDummySpacerTemplate", "mHeading"});

namespace {

int32_t Language(GameLogic* logic) {
    return logic ? logic->GetProfile().mLanguage : 0;
}

// Falls back to mRegionName when TextForLanguage finds nothing, so the result can be used without
// a null test.
std::string RegionName(int32_t language, const MissionInfo& m) {
    const std::string* text = TextForLanguage(language, m.mRegionName, m.mRegionNameF, m.mRegionNameI,
                                              m.mRegionNameG, m.mRegionNameS);
    return text ? *text : m.mRegionName;
}

void Show(const engine::Ref<engine::GameObject>& object, bool flag) {
    if (engine::GameObject* o = object.Get()) o->SetActive(flag);
}

}  // namespace

// Returns a reference because callers both read the page and assign it.
int& MenuMissions::CurPage() {
    return mMode == MODE::SPECIALOPS ? MenuSpecialOps::gCurPageId : gCurPageId;
}

// The fallback of 5 also keeps the result above zero, which the page divisions and the remainder
// in SetupButtons2 rely on.
int MenuMissions::ItemsPerPage() const {
    const ZennScrollRect2* view = mScrollRect2.Get();
    return view && view->mNumItemsPerPage > 0 ? view->mNumItemsPerPage : 5;
}

void MenuMissions::Awake() {
    MenuBaseGame::Awake();
    mMissionInfoList = MissionInfoList::CreateFromResource("Databases/Missions");
    mPurchaseableInfoList = PurchasablesInfoList::CreateFromResource("Databases/Purchasable");
    // Paired with the Remove in OnDestroy. The subscription does not depend on the screen being
    // open, which is one reason OnBuyMission checks that the item is its own.
    MsgBuyMission::Add(this, &MenuMissions::OnBuyMission);
}

void MenuMissions::OnDestroy() {
    MsgBuyMission::Remove(this, &MenuMissions::OnBuyMission);
    MenuBaseGame::OnDestroy();
}

void MenuMissions::Start() {
    MenuBase::Start();
    if (ZennScrollRect2* view = mScrollRect2.Get())
        view->OnPageChanged.AddListener([this](int page) { OnPageChanged(page); });
}

void MenuMissions::Update() {
    MenuBaseGame::Update();
    // While the new-region banner's time runs, the view stays inactive and ActivateInput leaves it
    // so. The step that brings the timer to zero or below activates it, once, because the outer
    // test fails from then on.
    if (mMode == MODE::CAMPAIGN && mNewRegionTimer > 0) {
        mNewRegionTimer -= ZennTime::deltaGameTime;
        if (mNewRegionTimer <= 0)
            if (ZennScrollRect2* view = mScrollRect2.Get()) view->Activate(true);
    }
}

void MenuMissions::ActivateInput() {
    if (ZennScrollRect2* view = mScrollRect2.Get())
        if (mMode == MODE::SPECIALOPS || mNewRegionTimer <= 0) view->Activate(true);
    MenuBaseGame::ActivateInput();
}

void MenuMissions::DeactivateInput() {
    if (ZennScrollRect2* view = mScrollRect2.Get()) view->Activate(false);
    MenuBaseGame::DeactivateInput();
}

// Each toggle leaves its group before Destroy, so ActiveToggles cannot hand an old item to
// OnValueChanged, whenever the destruction takes effect. Spacers are in mButtons too; an entry
// without a toggle just skips that step.
void MenuMissions::ClearItems() {
    for (auto& ref : mButtons)
        if (engine::GameObject* object = ref.Get()) {
            if (auto* toggle = object->GetComponent<engine::Toggle>()) toggle->SetGroup(nullptr);
            object->SetActive(false);
            object->SetName("Removed");
            engine::Destroy(object);
        }
    mButtons.clear();
}

void MenuMissions::OpenInitiate() {
    MenuBaseGame::OpenInitiate();
    ClearItems();
    // The selection would otherwise still refer to an item that ClearItems has just destroyed.
    mCurrentSelection.Reset();
    SetupButtons2();
    if (ZennScrollRect2* view = mScrollRect2.Get())
        view->SetUiScale(GetGameObject()->GetTransform()->GetLocalScale().x);
    Show(mErrorBox, false);
    Show(mLoadingBox, false);
}

// At most one of three things appears per opening, in this order: the help on the first visit, the
// rating request, an advertisement. Without game logic nothing appears and the visit is not
// counted.
void MenuMissions::OpenComplete() {
    MenuBaseGame::OpenComplete();
    GameLogic* logic = Game();
    if (!logic) return;
    logic->EnableBackgroundScene(false);
    AppNavigation& nav = logic->GetProfile().mAppNavigation;
    int32_t& visits = mMode == MODE::SPECIALOPS ? nav.mMenuSpecialOpsVisits : nav.mMenuMissionsVisits;
    if (visits == 0) {
        if (CanvasGroupFader* help = mHelpDialog.Get()) help->FadeIn();
    } else if (logic->NeedShowRateUs()) {
        // Cleared before the prompt is shown, so the same request does not bring it up again at
        // the next opening.
        logic->mRequestShowRateUs = false;
        if (GameServices* services = GameServices::Instance())
            services->ShowRateUs();
        else if (MenuManager* manager = MenuManager::Instance())
            manager->Push(ScreenNames::MenuRateUs);
    } else if ((mMode == MODE::SPECIALOPS || mNewRegionTimer <= 0) && logic->CheckForAds()) {
        // Reached in campaign mode only when no new-region banner is running; CheckForAds is not
        // even called while one is.
        if (MenuAds* ads = PushScreenAs<MenuAds>(ScreenNames::MenuAds)) ads->ShowInterstitial();
    }
    // Incremented last, because the test above needs the count from before this opening: 0 means
    // the first visit.
    visits += 1;
}

void MenuMissions::CloseInitiate() {
    // CreateRegionDots appends a fresh set at each opening, so the old dots must go here or they
    // would pile up and the index of a dot would no longer be its page. The mission items stay
    // until the next OpenInitiate.
    if (mMode == MODE::CAMPAIGN) {
        for (auto& icon : mSelectionIcons)
            if (engine::Image* image = icon.Get()) {
                engine::GameObject* dot = image->GetGameObject();
                dot->SetActive(false);
                engine::Destroy(dot);
            }
        mSelectionIcons.clear();
    }
    MenuBaseGame::CloseInitiate();
    if (GameLogic* logic = Game()) logic->EnableBackgroundScene(true);
}

void MenuMissions::OnBack() {
    ReplaceScreen(ScreenNames::MenuMain);
}

// Returns indices into the catalogue's Items(), not display positions. With item 0 disabled, item
// 1 a campaign mission and item 2 a special operation, campaign mode gets {1} and the other mode
// {2}. SetupButtons2 and CheckForNewRegions both walk this list, which keeps their page counts in
// step.
std::vector<int> MenuMissions::ListedMissions() const {
    std::vector<int> listed;
    if (!mMissionInfoList) return listed;
    const auto& items = mMissionInfoList->Items();
    for (size_t i = 0; i < items.size(); ++i) {
        const MissionInfo& m = items[i];
        if (!m.mEnabled) continue;
        const bool special = m.mType == MissionInfo::SPECIALOPS;
        // Campaign mode takes what is left after three types are excluded, so GOLD, SPECIAL and
        // COMINGSOON entries appear there, and a newly added type would too.
        if (mMode == MODE::SPECIALOPS
                ? special
                : !special && m.mType != MissionInfo::SCRAMBLE && m.mType != MissionInfo::FREEFLIGHT)
            listed.push_back(static_cast<int>(i));
    }
    return listed;
}

// Registers the item in mButtons at once, so ClearItems and OwnsItem know it whatever the caller
// does next. Returns null when a link is missing or the clone fails; callers then stop building.
UiMissionItem* MenuMissions::CreateItem() {
    UiMissionItem* prototype = mMissionItemTemplate.Get();
    engine::Transform* content = mContent.Get();
    if (!prototype || !content) return nullptr;
    UiMissionItem* item = engine::Instantiate(prototype, content);
    if (!item) return nullptr;
    mButtons.emplace_back(item->GetGameObject());
    item->SetToggleGroup(mToggleGroup.Get());
    item->AddListener([this](bool f) { OnValueChanged(f); });
    return item;
}

// The spacer takes a slot in mButtons as well, which is why GetPageHeader steps by ItemsPerPage()
// + 1.
void MenuMissions::AddSpacer() {
    engine::GameObject* prototype = mDummySpacerTemplate.Get();
    engine::Transform* content = mContent.Get();
    if (!prototype || !content) return;
    if (engine::GameObject* spacer = engine::Instantiate(prototype, content)) {
        spacer->SetName("Spacer");
        mButtons.emplace_back(spacer);
    }
}

void MenuMissions::SetupButtons2() {
    // Must come first: it may change CurPage(), which the end of this method uses to choose the
    // page and the dot.
    if (mMode == MODE::CAMPAIGN) CheckForNewRegions();
    GameLogic* logic = Game();
    const int32_t language = Language(logic);
    const int perPage = ItemsPerPage();
    int count = 0;
    for (int i : ListedMissions()) {
        const MissionInfo& m = mMissionInfoList->Items()[static_cast<size_t>(i)];
        UiMissionItem* item = CreateItem();
        if (!item) break;
        item->GetGameObject()->SetName(m.mUUID);
        if (auto thumb = LoadMissionThumbnail(m.mSpriteSheet, m.mRegion, m.mSeq)) item->SetThumbnail(*thumb);
        if (const std::string* name =
                TextForLanguage(language, m.mName, m.mNameF, m.mNameI, m.mNameG, m.mNameS))
            item->SetName(*name);
        item->SetRegionName(RegionName(language, m));
        if (mMode == MODE::SPECIALOPS)
            item->SetNumber(m.mSeq);
        else
            item->SetNumber(m.mRegion, m.mSeq);
        item->SetMissionInfo(&m);
        // The catalogue index, which OnValueChanged uses to find the mission again.
        item->SetId(i);
        // Complete means all four stars are held; without game logic it starts false and the loop
        // does not run.
        bool all = logic != nullptr;
        for (int s = 0; s < 4 && logic; ++s)
            all = all && logic->GetProfile().HasStar(m.mRegion, m.mSeq, s);
        item->ShowMissionComplete(all);
        // Clears the panels first, so that the type's panel and then the lock state are applied to
        // a clean item.
        item->HidePanels();
        if (m.mType == MissionInfo::GOLD) item->ShowGoldPanel();
        if (m.mType == MissionInfo::COMINGSOON) item->ShowComingSoon();
        if (m.mType == MissionInfo::SPECIAL) item->ShowSpecialPanel();
        SetupButtonState(&m, item);
        ++count;
        for (int s = 0; s < 4; ++s)
            item->EnableStar(s, logic && logic->GetProfile().HasStar(m.mRegion, m.mSeq, s));
        // A spacer follows each full page. With 5 per page and 12 missions, spacers come after the
        // 5th and the 10th, and the last 2 get none.
        if (count % perPage == 0) AddSpacer();
    }
    if (ZennScrollRect2* view = mScrollRect2.Get()) view->CacheChildObjects();
    if (mMode == MODE::CAMPAIGN) {
        // Counts the five placeholders in advance, since both calls below expect the total
        // including them. Ten missions give 15, hence three pages at 5 per page.
        count += 5;
        CreateComingSoon(count);
        CreateRegionDots(count);
        if (ZennScrollRect2* view = mScrollRect2.Get()) view->CacheChildObjects();
        RefreshHeading(CurPage());
    } else {
        // Rounds up, then stores the last page's index rather than the number of pages: 12
        // missions at 5 per page give (12 + 4) / 5 = 3 pages and mNumPages = 2.
        const int pages = (count + perPage - 1) / perPage;
        if (ZennScrollRect2* view = mScrollRect2.Get()) view->mNumPages = std::max(0, pages - 1);
        RefreshHeading(0);
    }
    // Done after the children are cached and mNumPages is set, so the view already knows its pages
    // when it jumps to the remembered one.
    if (ZennScrollRect2* view = mScrollRect2.Get()) view->SnapToPage(CurPage());
    DisableAllPageSelectionIcons();
    const int page = CurPage();
    // Special operations create no dots, so the size test skips this step there.
    if (page >= 0 && static_cast<size_t>(page) < mSelectionIcons.size())
        if (engine::Image* icon = mSelectionIcons[static_cast<size_t>(page)].Get()) icon->SetEnabled(true);
    if (mMode == MODE::CAMPAIGN) OnPageArrows(page);
}

void MenuMissions::CreateComingSoon(int numButtons) {
    const int perPage = ItemsPerPage();
    // The total already includes the placeholders, so rounding up gives the number of the page
    // they fill: 15 at 5 per page is region 3, numbered 3-1 to 3-5.
    const int region = (numButtons + perPage - 1) / perPage;
    for (int mission = 1; mission <= 5; ++mission) {
        UiMissionItem* item = CreateItem();
        if (!item) return;
        item->GetGameObject()->SetName("ComingSoon" + std::to_string(mission));
        item->ShowMissionComplete(false);
        // Also becomes the heading of this page, because GetPageHeader reads the region name of a
        // page's first item.
        item->SetRegionName("Coming Soon");
        for (int s = 0; s < 4; ++s)
            item->EnableStar(s, false);
        item->SetNumber(region, mission);
        // Marks a placeholder with no catalogue entry; OnValueChanged ignores a tap on it.
        item->SetId(-1);
        item->HidePanels();
        item->ShowComingSoon();
    }
    AddSpacer();
}

void MenuMissions::CreateRegionDots(int numButtons) {
    const int perPage = ItemsPerPage();
    const int pages = (numButtons + perPage - 1) / perPage;
    // Set before the early return, so paging gets its limit even in a layout without dots.
    if (ZennScrollRect2* view = mScrollRect2.Get()) view->mNumPages = std::max(0, pages - 1);
    engine::GameObject* prototype = mRegionDotTemplate.Get();
    engine::GameObject* parent = mRegionDots.Get();
    if (!prototype || !parent) return;
    for (int i = 0; i < pages; ++i) {
        engine::GameObject* dot = engine::Instantiate(prototype, parent->GetTransform());
        if (!dot) continue;
        dot->SetName("Dot" + std::to_string(i));
        // Starts half the row's width left of the centre. Three pages with a spacing of 20 put the
        // dots at -30, -10 and 10.
        const float x =
            mRegionSpacing * static_cast<float>(i) - static_cast<float>(pages) * 0.5f * mRegionSpacing;
        if (auto* rect = dot->GetComponent<engine::RectTransform>())
            rect->anchoredPosition = {x, 10};
        else
            dot->GetTransform()->SetLocalPosition({x, 10, 0});
        engine::Image* icon = dot->GetComponent<engine::Image>();
        if (!icon) icon = dot->GetComponentInChildren<engine::Image>();
        // Stored even when no Image is found, so that such a dot still takes its slot and later
        // indices keep matching their pages.
        mSelectionIcons.emplace_back(icon);
        // A tap goes through OnPageChanged, the same path as a change reported by the view, so
        // dots, arrows and heading are updated alike.
        if (auto* button = dot->GetComponent<engine::Button>())
            button->onClick.AddListener([this, i] { OnPageChanged(i); });
    }
}

const MissionInfo* MenuMissions::FindMission(const std::string& uuid) const {
    return mMissionInfoList ? mMissionInfoList->FindMissionInfoByUuid(uuid) : nullptr;
}

// An id shorter than two characters counts as no prerequisite, so both an empty string and "0" do.
bool MenuMissions::IsUnlockableMission(const MissionInfo& m) const {
    return m.mUnlockableUuid.size() >= 2;
}

// The test is star 0 of the prerequisite mission. A prerequisite missing from the catalogue, or no
// game logic, leaves the mission locked.
bool MenuMissions::IsUnlocked(const MissionInfo& m) const {
    const MissionInfo* prerequisite = FindMission(m.mUnlockableUuid);
    GameLogic* logic = Game();
    return prerequisite && logic && logic->GetProfile().HasStar(prerequisite->mRegion, prerequisite->mSeq, 0);
}

bool MenuMissions::IsPurchasableMission(const MissionInfo& m) const {
    return m.mPurchasableUuid != 0;
}

bool MenuMissions::HasPurchasableMission(const MissionInfo& m) const {
    GameLogic* logic = Game();
    return logic && logic->GetProfile().HasPurchasable(m.mPurchasableUuid);
}

// Looks for the first listed mission whose prerequisite is the one just completed, then opens its
// page under the banner. The count leaves out spacers, as in SetupButtons2: with 10 missions
// before it and 5 per page, the page is 10 / 5 = 2.
bool MenuMissions::CheckForNewRegions() {
    GameLogic* logic = Game();
    if (!logic || !mMissionInfoList) return false;
    Profile& profile = logic->GetProfile();
    int counted = 0;
    for (int i : ListedMissions()) {
        const MissionInfo& m = mMissionInfoList->Items()[static_cast<size_t>(i)];
        const MissionInfo* prerequisite = IsUnlockableMission(m) ? FindMission(m.mUnlockableUuid) : nullptr;
        if (prerequisite && IsUnlocked(m) && prerequisite->mRegion == profile.mLastCompletedRegion &&
            prerequisite->mSeq == profile.mLastCompletedSeq) {
            const int page = counted / ItemsPerPage();
            if (ZennScrollRect2* view = mScrollRect2.Get()) view->SnapToPage(page);
            if (engine::TextLabel* heading = mHeading.Get()) heading->SetText(RegionName(Language(logic), m));
            CurPage() = page;
            // Forgetting the last completed mission makes the banner appear once per completion
            // rather than at each opening.
            profile.mLastCompletedRegion = -1;
            profile.mLastCompletedSeq = -1;
            mNewRegionTimer = kNewRegionSeconds;
            if (ZennScrollRect2* view = mScrollRect2.Get()) {
                // Activated just for this one manual Update, then switched off again, so the view
                // processes the jump now but stays inactive until the timer in Update runs out.
                view->Activate(true);
                view->Update();
                view->Activate(false);
            }
            Show(mNewRegion, true);
            return true;
        }
        ++counted;
    }
    return false;
}

// With a prerequisite, its star or ownership unlocks the item; otherwise it is locked, and a price
// is offered only if the mission can be bought. Without one, a mission with no purchasable id
// returns untouched and the rest depends on ownership. Only the locked but purchasable cases reach
// the price lookup at the end.
void MenuMissions::SetupButtonState(const MissionInfo* mi, UiMissionItem* item) {
    if (!mi || !item) return;
    GameLogic* logic = Game();
    const bool owned =
        logic && mi->mPurchasableUuid != 0 && logic->GetProfile().HasPurchasable(mi->mPurchasableUuid);
    if (IsUnlockableMission(*mi)) {
        if (IsUnlocked(*mi)) {
            item->ShowLocked(false);
            return;
        }
        if (mi->mPurchasableUuid == 0) {
            item->ShowLocked(true);
            return;
        }
        if (owned) {
            item->ShowLocked(false);
            return;
        }
        if (const MissionInfo* prerequisite = FindMission(mi->mUnlockableUuid))
            item->ShowLockedReq(prerequisite->mRegion, prerequisite->mSeq);
        item->ShowLocked(true);
    } else {
        if (mi->mPurchasableUuid == 0) return;
        if (owned) {
            item->ShowLocked(false);
            return;
        }
        item->ShowLocked(true);
        // Follows ShowLocked(true) on purpose: no prerequisite is involved here, so the lock
        // itself is turned off after the locked state is applied.
        item->ShowLock(false);
    }
    const PurchasablesInfo* price =
        mPurchaseableInfoList ? mPurchaseableInfoList->FindItemByUuid(mi->mPurchasableUuid) : nullptr;
    // Only a gold price above zero is shown; an entry without one leaves the gold requirement
    // alone.
    if (price && price->mGold > 0) item->ShowGoldReq(price->mGold);
}

// The flag is ignored and the group is asked which toggle is on, as the callback does not say
// which item changed. If none is on, the previous selection is kept. Changes that arrive while
// activeFrame is not positive, or during a drag, are not treated as a choice.
void MenuMissions::OnValueChanged(bool) {
    if (activeFrame <= 0) return;
    if (ZennScrollRect2* view = mScrollRect2.Get())
        if (view->IsDragging()) return;
    if (engine::ToggleGroup* group = mToggleGroup.Get()) {
        const std::vector<engine::Toggle*> on = group->ActiveToggles();
        if (!on.empty())
            if (UiMissionItem* item = on.front()->GetComponent<UiMissionItem>())
                mCurrentSelection.Reset(item);
    }
    UiMissionItem* item = mCurrentSelection.Get();
    if (!item || !mMissionInfoList) return;
    if (mMode == MODE::CAMPAIGN && item->GetId() == -1) return;
    // The negative test comes before the cast, which would turn a negative id into a huge index.
    if (item->GetId() < 0 || static_cast<size_t>(item->GetId()) >= mMissionInfoList->Items().size()) return;
    const MissionInfo& mission = mMissionInfoList->Items()[static_cast<size_t>(item->GetId())];
    if (mission.mType == MissionInfo::COMINGSOON) return;
    GameLogic* logic = Game();
    if (!logic) return;
    // Set before the playable test, so it also points at a locked mission after a tap. The pointer
    // refers to an element of the catalogue, not to a copy.
    logic->mCurMissionInfo = &mission;
    // With a prerequisite, either its star or a purchase will do; without one, the mission is free
    // unless it has a purchasable id. A mission with id 7 and an unmet prerequisite is therefore
    // playable once 7 is owned.
    const bool playable =
        IsUnlockableMission(mission)
            ? IsUnlocked(mission) || (IsPurchasableMission(mission) && HasPurchasableMission(mission))
            : !IsPurchasableMission(mission) || HasPurchasableMission(mission);
    if (!playable) return;
    if (BundleManager::gSimulateBundles || mission.mBundle.empty()) {
        GoToMission(mission);
        return;
    }
    Show(mLoadingBox, true);
    StartCoroutine(CoLoadBundleMission(&mission));
}

// Polls the load once per frame and holds the shared pointer meanwhile, which keeps the asset
// alive. A null asset skips the wait and ends in the error box like a failed load. The mission
// pointer is used after the waits, so the catalogue's elements must stay in place.
engine::Routine MenuMissions::CoLoadBundleMission(const MissionInfo* mission) {
    GameLogic* logic = Game();
    std::shared_ptr<BundleAsset> asset = logic ? logic->LoadSceneFromBundleAsync(mission) : nullptr;
    while (asset && !asset->isDone)
        co_await engine::WaitForNextFrame{};
    Show(mLoadingBox, false);
    if (!asset || asset->isError) {
        Show(mErrorBox, true);
        co_return;
    }
    GoToMission(*mission);
}

// The argument is unused and the new screen is not handed a mission; the choice was already stored
// in mCurMissionInfo by OnValueChanged.
void MenuMissions::GoToMission(const MissionInfo&) {
    ReplaceScreen(ScreenNames::MenuMissionObjectives);
}

// Compares game objects against mButtons, so an item of the other mode's list is refused, and so
// is null, which OnBuyMission passes on when the payload or the cast fails.
bool MenuMissions::OwnsItem(const UiMissionItem* item) const {
    if (!item) return false;
    for (const auto& ref : mButtons)
        if (ref.Get() == item->GetGameObject()) return true;
    return false;
}

void MenuMissions::OnBuyMission(const engine::Message& message) {
    const auto* payload = message.As<MsgBuyMission>();
    UiMissionItem* item = payload ? dynamic_cast<UiMissionItem*>(payload->mMissionItem.Get()) : nullptr;
    if (!OwnsItem(item)) return;  // another list's item
    if (ZennScrollRect2* view = mScrollRect2.Get())
        if (view->IsDragging()) return;
    // UnlockMissionButton finds its item through this selection, so it has to be set before the
    // purchase starts.
    mCurrentSelection.Reset(item);
    const MissionInfo* mi = item->GetMissionInfo();
    if (mi && !HasPurchasableMission(*mi)) OnConfirmationPurchase(*mi);
}

void MenuMissions::OnConfirmationPurchase(const MissionInfo& mi) {
    // Closed first, so the box is gone on each path below, including the early returns.
    OnConfirmationClose();
    GameLogic* logic = Game();
    if (!logic || mi.mPurchasableUuid == 0) return;
    int32_t shortfall = 0;
    const int32_t result = logic->TryPurchaseItem(mi.mPurchasableUuid, shortfall);
    // Only a lack of silver opens a dialog, with the missing amount that TryPurchaseItem reported
    // through shortfall. The result -2 ends quietly and other failures are logged.
    if (result == static_cast<int32_t>(GameLogic::PURCHASE_RESULT::SHORT_SILVER)) {
        MenuDialogNotification::ShowSilverShort(shortfall);
        return;
    }
    if (result != static_cast<int32_t>(GameLogic::PURCHASE_RESULT::SUCCESS)) {
        if (result != -2)
            engine::Log::Error("MenuMissions: the purchase of " + mi.mUUID + " failed; nothing unlocked");
        return;  // gold short or an error: nothing changes
    }
    // From here on the purchase has succeeded. The achievements are checked first, and the
    // balances passed to StoreBuyMission are read after the purchase.
    if (StatManager* stats = StatManager::Instance()) stats->CheckForAchievements();
    const Profile& profile = logic->GetProfile();
    if (GameServices* services = GameServices::Instance())
        services->StoreBuyMission(mi.mUUID, mi.mName, mi.mRegion, mi.mSeq, profile.mSilver, profile.mGold,
                                  profile.CalcTotalStars());
    UnlockMissionButton(mi);
    mOnPurchaseSuccess.Invoke();
}

// Changes the one bought item instead of rebuilding the list, so the page and the other items stay
// as they are.
void MenuMissions::UnlockMissionButton(const MissionInfo& mi) {
    UiMissionItem* item = mCurrentSelection.Get();
    if (!item) return;
    if (mMode == MODE::SPECIALOPS)
        item->SetNumber(mi.mSeq);
    else
        item->SetNumber(mi.mRegion, mi.mSeq);
    item->PlayUnlockAnim();
    item->ShowPurchaseButton(false);
}

void MenuMissions::OnErrorOk() {
    Show(mErrorBox, false);
}

void MenuMissions::OnConfirmationClose() {
    Show(mConfirmationBox, false);
}

void MenuMissions::DisableAllPageSelectionIcons() {
    for (auto& icon : mSelectionIcons)
        if (engine::Image* image = icon.Get()) image->SetEnabled(false);
}

// Takes the number of pages from the dots. With three dots, page 0 disables the previous arrow and
// page 2 the next one; with no dots last is -1 and both are disabled at page 0.
void MenuMissions::OnPageArrows(int pageId) {
    const int last = static_cast<int>(mSelectionIcons.size()) - 1;
    if (engine::Button* prev = mBtnPrev.Get()) prev->interactable = pageId > 0;
    if (engine::Button* next = mBtnNext.Get()) next->interactable = pageId < last;
}

void MenuMissions::OnPageChanged(int pageId) {
    if (mMode == MODE::CAMPAIGN) {
        DisableAllPageSelectionIcons();
        const int last = std::max(0, static_cast<int>(mSelectionIcons.size()) - 1);
        // Keeps the page within the dots, so a report from beyond either end settles on the first
        // or last page.
        pageId = std::clamp(pageId, 0, last);
        if (static_cast<size_t>(pageId) < mSelectionIcons.size())
            if (engine::Image* icon = mSelectionIcons[static_cast<size_t>(pageId)].Get())
                icon->SetEnabled(true);
        OnPageArrows(pageId);
    }
    if (pageId != CurPage()) {
        if (mMode == MODE::CAMPAIGN) Show(mNewRegion, false);
        // Stored before GoToPage below: if the view then reports this same page, the comparison
        // above fails and the call does not repeat itself.
        CurPage() = pageId;
        // Special operations use the heading of page 0 on each page.
        const std::string header = GetPageHeader(mMode == MODE::SPECIALOPS ? 0 : pageId);
        if (mFirstTimeSetup) {
            if (engine::TextLabel* heading = mHeading.Get()) heading->SetText(header);
        } else {
            // Stops a fade still running, so that two routines do not write the heading's alpha at
            // once when pages change quickly.
            StopCoroutine(mHeadingRoutine);
            mHeadingRoutine = StartCoroutine(CoUpdateHeading(header));
        }
        mFirstTimeSetup = false;
        if (ZennScrollRect2* view = mScrollRect2.Get()) view->GoToPage(pageId);
    } else if (mFirstTimeSetup) {
        // The first report may name the page already stored; the heading is then set directly,
        // without a fade.
        RefreshHeading(mMode == MODE::SPECIALOPS ? 0 : pageId);
        mFirstTimeSetup = false;
    }
}

std::string MenuMissions::GetPageHeader(int pageId) const {
    // Each full page fills ItemsPerPage() items plus one spacer, so with 5 per page, page 2 starts
    // at index 2 * 6 = 12. A negative page counts as 0, and an index past the end gives an empty
    // heading.
    const size_t index = static_cast<size_t>(std::max(0, pageId)) * static_cast<size_t>(ItemsPerPage() + 1);
    if (index >= mButtons.size()) return "";
    const engine::GameObject* object = mButtons[index].Get();
    const UiMissionItem* item = object ? object->GetComponent<UiMissionItem>() : nullptr;
    return item ? item->GetRegionName() : "";
}

void MenuMissions::RefreshHeading(int curPage) {
    if (engine::TextLabel* heading = mHeading.Get()) heading->SetText(GetPageHeader(curPage));
}

// Fades out, swaps the text while it is invisible, then fades in. Each half lasts mRegionFadeTime
// in unscaled time, so a changed game speed does not affect it. The text is taken by value because
// the caller's string is gone before the routine ends. Without a CanvasGroup, or with a time of 0,
// the loops are skipped and the text changes at once.
engine::Routine MenuMissions::CoUpdateHeading(std::string regionName) {
    engine::TextLabel* heading = mHeading.Get();
    engine::CanvasGroup* group =
        heading ? heading->GetGameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
    const float half = mRegionFadeTime;
    for (float t = 0; group && t < half; t += engine::Time::UnscaledDeltaTime()) {
        group->alpha = 1.0f - t / half;
        co_await engine::WaitForNextFrame{};
    }
    // The loop ends on the first frame past the limit, so alpha may not have reached 0; the same
    // holds for the 1 at the end.
    if (group) group->alpha = 0;
    // Fetched again, because the label may have gone during the frames waited.
    if ((heading = mHeading.Get())) heading->SetText(regionName);
    for (float t = 0; group && t < half; t += engine::Time::UnscaledDeltaTime()) {
        group->alpha = t / half;
        co_await engine::WaitForNextFrame{};
    }
    if (group) group->alpha = 1;
}

std::optional<engine::Sprite> MenuMissions::GetThumb(const std::string& sheet, const std::string& name) {
    // An empty sheet name means no picture; the caller then leaves the item's thumbnail unchanged.
    if (sheet.empty()) return std::nullopt;
    return Zenn::SpriteHelpers::LoadFromSheetResource(sheet.c_str(), name.c_str());
}

std::optional<engine::Sprite> MenuMissions::LoadMissionThumbnail(const std::string& sheet, int region,
                                                                 int sequence) {
    char name[32];
    // The sprite names in the sheet must follow this pattern: region 3, sequence 2 gives
    // "Mission03-2", with the region padded to two digits and the sequence not padded.
    std::snprintf(name, sizeof name, "Mission%02d-%d", region, sequence);
    return GetThumb(sheet, name);
}
