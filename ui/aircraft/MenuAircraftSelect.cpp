/*
 * Runs the aircraft selection screen: it lists the aircraft allowed in the current mission, shows
 * the selected one in the hangar and offers it for flying or purchase. Opening starts a coroutine
 * that fills the carousel over several frames. A toggle change goes through OnValueChanged, which
 * stores the choice in GameLogic::mCurAircraftInfo and arms a short countdown; Update runs it down
 * and starts the asynchronous load, which ends in OnLoadComplete. Browsing may leave an aircraft
 * the player doesn't own as the current one, so closing the screen swaps an owned one back in
 * before other screens read it. The mMenuExiting state tracks that swap.
 */
#include "ui/aircraft/MenuAircraftSelect.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "framework/audio/ZennUiAudioPlayer.hpp"
#include "framework/camera/CameraManager.hpp"
#include "framework/carousel/ZennScrollRect.hpp"
#include "framework/carousel/ZennScrollRect2.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/widgets/UiVuMeter.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/AircraftInfoList.hpp"
#include "game/catalogue/MissionInfo.hpp"
#include "game/catalogue/MissionPlanesInfoList.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/GameServices.hpp"
#include "game/stats/StatManager.hpp"
#include "ui/aircraft/PriceText.hpp"
#include "ui/aircraft/UiAircraftItem.hpp"
#include "ui/frame/CatalogueText.hpp"
#include "ui/frame/LayoutCheck.hpp"
#include "ui/frame/MenuDialogNotification.hpp"
#include "ui/frame/ScreenNames.hpp"

// Fields and methods are registered under their C++ names, so a rename here changes the name that
// the registry knows them by.
ENGINE_REGISTER_COMPONENT(MenuAircraftSelect) {
    type.Base<MenuBaseGame>();
    type.ENGINE_FIELD(mLayoutGroup)
        .ENGINE_FIELD(mGoError)
        .ENGINE_FIELD(mLoadingBox)
        .ENGINE_FIELD(mAircraftItemTemplate)
        .ENGINE_FIELD(mContent)
        .ENGINE_FIELD(mToggleGroup)
        .ENGINE_FIELD(mScrollRect)
        .ENGINE_FIELD(mScrollRect2)
        .ENGINE_FIELD(mGoLoading)
        .ENGINE_FIELD(mLoadingSlider)
        .ENGINE_FIELD(mGoNoPlayWarning)
        .ENGINE_FIELD(mBtnFly)
        .ENGINE_FIELD(mBtnBuy)
        .ENGINE_FIELD(mBtnUpgrade)
        .ENGINE_FIELD(mLblBuyInfo)
        .ENGINE_FIELD(mImgSilver)
        .ENGINE_FIELD(mImgGold)
        .ENGINE_FIELD(mSpeed)
        .ENGINE_FIELD(mHandling)
        .ENGINE_FIELD(mAtoA)
        .ENGINE_FIELD(mAtoG)
        .ENGINE_FIELD(mArmor)
        .ENGINE_FIELD(mTxtPlaneInfo)
        .ENGINE_FIELD(mOnPurchaseSuccess)
        .ENGINE_FIELD(mPlaneLoadingDispTime)
        .ENGINE_FIELD(mPlaneLoadingFadeTime);
    // These four are the screen's button actions, reached by name through the registry and not
    // called from the code below.
    type.Method("OnBack", &MenuAircraftSelect::OnBack)
        .Method("OnSelect", &MenuAircraftSelect::OnSelect)
        .Method("OnUpgrade", &MenuAircraftSelect::OnUpgrade)
        .Method("OnPurchase", &MenuAircraftSelect::OnPurchase);
}

// RequireLinks is called during static initialization; the constant just gives the call a place to
// run. Some registered fields are left out, such as mScrollRect, mGoLoading, mLoadingSlider and
// mBtnUpgrade, so code that uses them must cope with an empty reference.
static const bool kAircraftSelectLinks = LayoutCheck::RequireLinks(
    "MenuAircraftSelect",
    {"mLayoutGroup", "mGoError", "mLoadingBox", "mAircraftItemTemplate", "mContent", "mToggleGroup",
     "mScrollRect2", "mGoNoPlayWarning", "mBtnFly", "mBtnBuy", "mLblBuyInfo", "mImgSilver", "mImgGold",
     "mSpeed", "mHandling", "mAtoA", "mAtoG", "mArmor", "mTxtPlaneInfo"});

namespace {

// Resource names carry no file extension.
constexpr const char* kAircraftCatalogue = "Databases/Aircraft";
constexpr const char* kPurchasableCatalogue = "Databases/Purchasable";
constexpr const char* kMissionPlanesCatalogue = "Databases/MissionPlanes";

// An empty reference is skipped, so callers can switch optional objects without checking them
// first.
void SetActive(const engine::Ref<engine::GameObject>& ref, bool active) {
    if (engine::GameObject* object = ref.Get()) object->SetActive(active);
}

void SetButtonShown(const engine::Ref<engine::Button>& ref, bool shown) {
    if (engine::Button* button = ref.Get()) button->GetGameObject()->SetActive(shown);
}

// Falls back to language 0 when there is no game logic. The cast is there because GetProfile is
// called on a const pointer; the profile is just read.
int32_t Language(const GameLogic* logic) {
    return logic ? const_cast<GameLogic*>(logic)->GetProfile().mLanguage : 0;
}

}  // namespace

void MenuAircraftSelect::Awake() {
    MenuBaseGame::Awake();
    // The lists stay null when a catalogue can't be created, which is why later uses test them
    // first.
    mAircraftInfoList = AircraftInfoList::CreateFromResource(kAircraftCatalogue);
    mPurchasableInfoList = PurchasablesInfoList::CreateFromResource(kPurchasableCatalogue);
    mMissionPlaneInfoList = MissionPlanesInfoList::CreateFromResource(kMissionPlanesCatalogue);
    mSprites.clear();
    if (mAircraftInfoList) {
        // Every thumbnail sheet of the catalogue, in the order the records first name it.
        std::vector<std::string> sheets;
        for (int i = 0; i < mAircraftInfoList->GetNumItems(); ++i) {
            const AircraftInfo* info = mAircraftInfoList->GetItem(i);
            if (info && !info->mThumbSheetName.empty() &&
                std::find(sheets.begin(), sheets.end(), info->mThumbSheetName) == sheets.end())
                sheets.push_back(info->mThumbSheetName);
        }
        // Sprites are copied sheet by sheet into one list. GetThumb takes the first name match, so
        // when two sheets hold the same sprite name, the sheet named earlier in the catalogue
        // wins.
        for (const std::string& sheet : sheets) {
            const std::vector<engine::Sprite>& sprites = engine::SpriteSheets::LoadAll(sheet);
            mSprites.insert(mSprites.end(), sprites.begin(), sprites.end());
        }
    }
    // The canvas group is looked up once here, because UpdateLoadingBox sets its alpha on each
    // frame of the fade.
    if (engine::GameObject* box = mLoadingBox.Get())
        mPlaneLoadingCanvas = box->GetComponent<engine::CanvasGroup>();
    if (engine::Transform* content = mContent.Get())
        mContentRect = content->GetComponent<engine::RectTransform>();
}

// Either carousel type may be linked; whichever is present reports its visible children to the
// same handler.
void MenuAircraftSelect::Start() {
    if (ZennScrollRect* view = mScrollRect.Get())
        view->OnItemVisible.AddListener([this](int id) { OnItemVisible(id); });
    if (ZennScrollRect2* view = mScrollRect2.Get())
        view->OnItemVisible.AddListener([this](int id) { OnItemVisible(id); });
    MenuBaseGame::Start();
}

// The exit state is reset first, since a value left from the previous closing would make OnBack
// ignore the button. The warning stays hidden until ActivateInput works out whether it applies.
// SetupPlaneFeatures covers an aircraft that is already in the hangar, for which no load would
// finish and call it.
void MenuAircraftSelect::OpenInitiate() {
    MenuBaseGame::OpenInitiate();
    mMenuExiting = ES_NONE;
    ShowNoPlayWarning(false);
    CreateAirplaneButtons();
    SetupPlaneFeatures();
}

void MenuAircraftSelect::ActivateInput() {
    MenuBaseGame::ActivateInput();
    ShowNoPlayWarning(!AnyPlanesAvailToPlay());
}

void MenuAircraftSelect::OpenComplete() {
    MenuBaseGame::OpenComplete();
    if (GameLogic* logic = Game()) logic->EnableBackgroundScene(true);
}

void MenuAircraftSelect::CloseInitiate() {
    MenuBaseGame::CloseInitiate();
    // Before the next screen opens and reads the current aircraft.
    ShowOldPlane();
}

// The second ShowOldPlane call does nothing if the one in CloseInitiate already made an owned
// aircraft current, because it returns as soon as the current one is owned.
void MenuAircraftSelect::CloseComplete() {
    if (mAircraftInfoList) const_cast<AircraftInfoList*>(mAircraftInfoList)->FreeThumbnails();
    ShowOldPlane();
    MenuBaseGame::CloseComplete();
}

// An aircraft must be in the mission's plane list and also have a purchasable record. The result
// follows catalogue order, not the order of the mission's list, and is empty when the mission or a
// list is missing. The pointers refer to catalogue records and aren't owned by the caller.
std::vector<const AircraftInfo*> MenuAircraftSelect::AllowedAircraft() const {
    std::vector<const AircraftInfo*> allowed;
    const GameLogic* logic = Game();
    const MissionInfo* mission = logic ? logic->mCurMissionInfo : nullptr;
    if (!mission || !mAircraftInfoList || !mMissionPlaneInfoList || !mPurchasableInfoList) return allowed;
    const std::vector<uint32_t>* planes = mMissionPlaneInfoList->GetPlanesInMission(mission->mUUID);
    if (!planes) return allowed;
    for (int i = 0; i < mAircraftInfoList->GetNumItems(); ++i) {
        const AircraftInfo* info = mAircraftInfoList->GetItem(i);
        if (!info || std::find(planes->begin(), planes->end(), info->mUUID) == planes->end()) continue;
        if (!mPurchasableInfoList->FindItemByUuid(info->mUUID)) continue;
        allowed.push_back(info);
    }
    return allowed;
}

bool MenuAircraftSelect::Owns(uint32_t uuid) const {
    GameLogic* logic = Game();
    return logic && logic->GetProfile().HasPurchasable(uuid);
}

// The index serves as the id of a carousel entry, and OnValueChanged passes it back to GetItem. It
// counts through the whole catalogue, so it can differ from the entry's position in mButtons: the
// third allowed aircraft may have index 7.
int32_t MenuAircraftSelect::CatalogueIndex(uint32_t uuid) const {
    for (int i = 0; mAircraftInfoList && i < mAircraftInfoList->GetNumItems(); ++i)
        if (const AircraftInfo* info = mAircraftInfoList->GetItem(i); info && info->mUUID == uuid) return i;
    return -1;
}

// Zero stands for no current aircraft, and OnPurchase refuses it.
uint32_t MenuAircraftSelect::CurrentUuid() const {
    const GameLogic* logic = Game();
    return logic && logic->mCurAircraftInfo ? logic->mCurAircraftInfo->mUUID : 0;
}

void MenuAircraftSelect::CreateAirplaneButtons() {
    mIdx = 0;
    engine::ToggleGroup* group = mToggleGroup.Get();
    // Switching off is permitted while the old entries leave, so the group can pass through a
    // state with no toggle on. The rule is restored before new entries join.
    if (group) group->allowSwitchOff = true;
    for (const auto& ref : mButtons)
        if (UiAircraftItem* item = ref.Get()) {
            // The toggle leaves its group before its object is destroyed, so the group isn't left
            // holding it.
            if (engine::Toggle* toggle = item->mTgl.Get()) toggle->SetGroup(nullptr);
            engine::DestroyImmediate(item->GetGameObject());
        }
    if (group) group->allowSwitchOff = false;
    mButtons.clear();
    // With no selection the previous id in OnValueChanged is -1, so the first entry switched on
    // counts as a change even if it was also selected last time.
    mCurrentSelection = nullptr;
    GameLogic* logic = Game();
    // Remembers the aircraft from before browsing, which ShowOldPlane prefers when it has to put
    // an owned one back.
    mOldPlaneInfo = logic ? logic->mCurAircraftInfo : nullptr;
    if (Zenn::CameraManager* cameras = Zenn::CameraManager::instance())
        cameras->Activate("CamHangar1", Zenn::CameraManager::Transition::IMMEDIATE);
    // A build still running from an earlier opening has to stop, or two coroutines would append to
    // mButtons and the list would show entries twice.
    if (mSetup) StopCoroutine(mSetup);
    mSetup = StartCoroutine(SetupButtons2());
}

// Builds the entries as a coroutine. It first decides which entry to select, then sizes the
// carousel, creates the entries in batches and finally selects a substitute if the current
// aircraft isn't allowed in this mission.
engine::Routine MenuAircraftSelect::SetupButtons2() {
    GameLogic* logic = Game();
    const std::vector<const AircraftInfo*> allowed = AllowedAircraft();
    const int count = static_cast<int>(allowed.size());
    const uint32_t current = CurrentUuid();
    bool currentListed = false;
    int best = 0;
    for (int k = 0; k < count; ++k) {
        if (allowed[static_cast<size_t>(k)]->mUUID == current) currentListed = true;
        // Later matches overwrite earlier ones, so the last owned aircraft in catalogue order
        // wins. With ownership of entries 0, 2 and 3, best ends as 3; with none owned it stays 0.
        if (Owns(allowed[static_cast<size_t>(k)]->mUUID)) best = k;
    }
    // An aircraft that this mission doesn't allow is removed from the hangar at once, before its
    // replacement is selected further down.
    if (!currentListed && logic) logic->DestroyHangarAircraft();
    co_await engine::WaitForNextFrame{};

    ZennScrollRect2* carousel = mScrollRect2.Get();
    // Ten aircraft give 6 pages; four or fewer give 0, as max keeps the count from going negative.
    if (carousel) carousel->mNumPages = std::max(0, count - 4);
    engine::HorizontalLayoutGroup* layout = mLayoutGroup.Get();
    // When the entries don't fill the screen, they are centred and scrolling is turned off. For
    // example, 3 entries of width 300 on a screen of width 1280 get a left padding of (1280 - 900)
    // * 0.5 = 190.
    if (count * mPlaneWidth < mScreenWidth - 1) {
        if (carousel) {
            carousel->SnapToPage(0);
            carousel->SetEnabled(false);
        }
        if (layout) layout->padding.left = static_cast<int>((mScreenWidth - count * mPlaneWidth) * 0.5f);
        if (engine::RectTransform* rect = mContentRect.Get()) rect->anchoredPosition.x = 0;
    } else {
        if (layout) layout->padding.left = 10;
        // The carousel must be enabled again here, because an earlier opening with fewer aircraft
        // may have turned it off.
        if (carousel) carousel->SetEnabled(true);
    }

    const int32_t language = Language(logic);
    UiAircraftItem* prototype = mAircraftItemTemplate.Get();
    engine::Transform* content = mContent.Get();
    for (int k = 0; k < count && prototype && content; ++k) {
        const AircraftInfo& info = *allowed[static_cast<size_t>(k)];
        UiAircraftItem* item = engine::Instantiate(prototype, content);
        if (!item) continue;
        item->GetGameObject()->SetName("Aircraft" + std::to_string(info.mUUID));
        mButtons.emplace_back(item);
        // The carousel's first and last children are spacers: the entries go between them.
        if (engine::Transform* end = content->Find("SpacerEnd")) end->SetAsLastSibling();
        item->SetToggleGroup(mToggleGroup.Get());
        item->AddListener([this](bool f) { OnValueChanged(f); });

        if (const engine::Sprite* thumb = GetThumb(info.mThumbName)) item->SetThumbnail(*thumb);
        // With a language outside 0 to 4 the entry keeps the texts it got from the template.
        if (language >= 0 && language <= 4) {
            item->SetName(info.mName);
            item->SetDesc(info.mDescription);
        }
        item->SetId(CatalogueIndex(info.mUUID));
        item->SetStats(info.mStatSpeed, info.mStatArmor, info.mStatHandling, info.mStatA2A, info.mStatA2G);
        item->mUUID = info.mUUID;
        item->SetOwned(Owns(info.mUUID));
        item->SetAircraftBackground(info.mAircraftType);

        if (info.mUUID == current) {
            // The volume is set to zero around the selection and then restored, so that a
            // selection made by code and not by the player stays silent.
            auto* sound = item->GetComponent<Zenn::Audio::ZennUiAudioPlayer>();
            const float volume = sound ? sound->mVolume : 0;
            if (sound) sound->mVolume = 0;
            item->SetSelected(true);
            if (carousel) carousel->SnapToPage(k);
            if (sound) sound->mVolume = volume;
        } else {
            item->SetSelected(false);
        }

        // Counts the purchasables whose parent is this aircraft. With 5 upgrades, 2 of them owned
        // and one of those not yet seen, the entry gets SetStars(2, 5) and SetSeen(false).
        // Upgrades that aren't owned don't affect the seen mark.
        int owned = 0;
        int available = 0;
        bool unseen = false;
        if (logic && mPurchasableInfoList) {
            Profile& profile = logic->GetProfile();
            for (int i = 0; i < mPurchasableInfoList->GetNumItems(); ++i) {
                const PurchasablesInfo* upgrade = mPurchasableInfoList->GetItem(i);
                if (!upgrade || upgrade->mParentUUID != info.mUUID) continue;
                ++available;
                if (const Purchaseable* record = profile.GetPurchasable(upgrade->mUUID)) {
                    ++owned;
                    if (!record->seen) unseen = true;
                }
            }
        }
        item->SetStars(owned, available);
        item->SetSeen(!unseen);
        // Waits a frame after entries 4, 8, 12 and so on to spread the cost of creating them.
        // Other methods can therefore run while mButtons is still partly filled.
        if ((k + 1) % 4 == 0) co_await engine::WaitForNextFrame{};
    }

    // Must follow the loop, so that the carousel caches the complete set of children.
    if (carousel) carousel->CacheChildObjects();
    // No entry was selected in the loop if the current aircraft isn't listed, so the one found at
    // the start is selected here, again without sound.
    if (!currentListed && !mButtons.empty()) {
        UiAircraftItem* item = mButtons[static_cast<size_t>(best)].Get();
        if (item) {
            auto* sound = item->GetComponent<Zenn::Audio::ZennUiAudioPlayer>();
            const float volume = sound ? sound->mVolume : 0;
            if (sound) sound->mVolume = 0;
            item->SetSelected(true);
            if (sound) sound->mVolume = volume;
        }
        if (carousel) carousel->SnapToPage(best);
    }
    UpdateBuyFlyButton(CurrentUuid());
    co_await engine::WaitForNextFrame{};
}

// The flag is ignored because a change of selection can report both the entry going off and the
// one going on. The handler looks for the entry that is on, and returns if its id equals the
// previous one, so a repeated call doesn't restart the load.
void MenuAircraftSelect::OnValueChanged(bool) {
    SetActive(mGoError, false);
    const int previous = mCurrentSelection ? mCurrentSelection->GetId() : -1;
    for (const auto& ref : mButtons)
        if (UiAircraftItem* item = ref.Get(); item && item->GetIsOn()) {
            mCurrentSelection = item;
            break;
        }
    UiAircraftItem* selection = mCurrentSelection.Get();
    if (!selection || selection->GetId() == previous) return;
    GameLogic* logic = Game();
    const AircraftInfo* info = mAircraftInfoList ? mAircraftInfoList->GetItem(selection->GetId()) : nullptr;
    if (!logic || !info) return;
    logic->mCurAircraftInfo = info;
    UpdateAircraftInfo(info->mUUID);
    UpdateBuyFlyButton(info->mUUID);
    UpdateStatsPanel(*info);
    // If the hangar already holds this aircraft, reloading is skipped. The object is checked as
    // well as the uuid, since a matching uuid alone doesn't show that the aircraft is there.
    if (logic->GetHangarAircraftUuid() == info->mUUID && logic->HangarAircraft()) {
        mPlaneHasLoaded = true;
        return;
    }
    logic->DestroyHangarAircraft();
    // An owned choice becomes the new fallback, so leaving after looking at a locked aircraft
    // returns to the last owned one picked.
    if (Owns(info->mUUID)) mOldPlaneInfo = info;
    // Update lowers this once per call and starts the load at 0, so on the second Update. Picking
    // another aircraft before then sets it back to 2, and quick changes end in a single load of
    // the latest choice.
    mRequestPlaneLoad = 2;
    mPlaneLoadingTimer = mPlaneLoadingDispTime;
    if (!mPlaneHasLoaded) SetActive(mLoadingBox, true);
}

void MenuAircraftSelect::Update() {
    if (mMenuExiting == ES_READYTOEXIT) {
        // Only while the screen is up: a closing screen is leaving already.
        if (state == State::READY || state == State::OPENING) ExitMenu();
        mMenuExiting = ES_NONE;
        return;
    }
    if (ZennScrollRect2* carousel = mScrollRect2.Get())
        carousel->SetUiScale(GetGameObject()->GetTransform()->GetLocalScale().x);
    if (mRequestPlaneLoad > 0) {
        --mRequestPlaneLoad;
        if (mRequestPlaneLoad == 0) {
            mPlaneHasLoaded = false;
            if (GameLogic* logic = Game()) {
                // The load may finish after the screen is gone. The callback holds a reference and
                // not a bare this, and does nothing if the reference has become empty.
                engine::Ref<MenuAircraftSelect> self(this);
                mPlaneHasLoaded = logic->LoadHangarAircraftAsync(CurrentUuid(), [self](bool success) {
                    if (MenuAircraftSelect* screen = self.Get()) screen->OnLoadComplete(success);
                });
            }
        }
    }
    UpdateToggleStates();
    UpdateLoadingBox();
    MenuBaseGame::Update();
}

// Shared end of both kinds of load, the one started in Update and the one in LoadAndExit. For the
// latter, success moves the exit state on, and the next Update acts on it.
void MenuAircraftSelect::OnLoadComplete(bool success) {
    SetActive(mLoadingBox, false);
    if (!success) {
        SetActive(mGoError, true);
        return;
    }
    mPlaneHasLoaded = true;
    if (GameLogic* logic = Game()) logic->ShowHangarAircraftLoaded();
    SetupPlaneFeatures();
    if (mMenuExiting == ES_LOADINGPLANE) mMenuExiting = ES_READYTOEXIT;
}

// Applies the engine, lock and camera state to the aircraft in the hangar. It returns early if
// there is none, as can happen on opening before a load has finished.
void MenuAircraftSelect::SetupPlaneFeatures() {
    GameLogic* logic = Game();
    AircraftBase* aircraft = logic ? logic->HangarAircraft() : nullptr;
    engine::Log::Info(std::string("NEW AIRCRAFT LOADED ") +
                      (aircraft ? aircraft->GetGameObject()->GetName() : ""));
    if (!aircraft) return;
    aircraft->EngineOn(true, false);
    logic->ShowHangarLocked(!Owns(CurrentUuid()));
    UpdateOrbitCamRadius();
}

// Does nothing if the current aircraft is owned. Otherwise it picks the remembered aircraft if
// that is owned, or else the first owned one in the catalogue; if the player owns none, the
// current one stays.
void MenuAircraftSelect::ShowOldPlane() {
    GameLogic* logic = Game();
    if (!logic || !mAircraftInfoList || Owns(CurrentUuid())) return;
    const AircraftInfo* show = mOldPlaneInfo && Owns(mOldPlaneInfo->mUUID) ? mOldPlaneInfo : nullptr;
    for (int i = 0; !show && i < mAircraftInfoList->GetNumItems(); ++i) {
        const AircraftInfo* info = mAircraftInfoList->GetItem(i);
        if (info && Owns(info->mUUID)) show = info;
    }
    if (show) LoadAndExit(show);
}

void MenuAircraftSelect::LoadAndExit(const AircraftInfo* ai) {
    GameLogic* logic = Game();
    if (!logic || !ai) return;
    mMenuExiting = ES_LOADINGPLANE;
    // Set before the load starts, so that a screen opening meanwhile already reads the owned
    // aircraft.
    logic->mCurAircraftInfo = ai;
    logic->DestroyHangarAircraft();
    // Cancels a countdown left by a recent selection, which would otherwise start a second load
    // from Update.
    mRequestPlaneLoad = 0;
    engine::Ref<MenuAircraftSelect> self(this);
    logic->LoadHangarAircraftAsync(ai->mUUID, [self](bool success) {
        if (MenuAircraftSelect* screen = self.Get()) screen->OnLoadComplete(success);
    });
}

void MenuAircraftSelect::UpdateToggleStates() {
    ZennScrollRect2* carousel = mScrollRect2.Get();
    const bool dragging = carousel && carousel->IsDragging();
    // Entries are touched just when dragging starts or ends: they are disabled during a drag and
    // enabled again afterwards.
    if (dragging != mWasDragging)
        for (const auto& ref : mButtons)
            if (UiAircraftItem* item = ref.Get()) item->SetEnable(!dragging);
    mWasDragging = dragging;
}

// The timer controls how long the box is visible, since the box is switched on each frame while
// time remains. Alpha stays 1 until the fade time is reached and then falls in proportion: with a
// fade time of 0.5 and 0.25 left, it is 0.5. The test for a positive fade time avoids a division
// by zero.
void MenuAircraftSelect::UpdateLoadingBox() {
    if (mPlaneLoadingTimer > 0) {
        mPlaneLoadingTimer -= ZennTime::deltaUiTime;
        SetActive(mLoadingBox, true);
        if (engine::CanvasGroup* group = mPlaneLoadingCanvas.Get())
            group->alpha = mPlaneLoadingTimer <= mPlaneLoadingFadeTime && mPlaneLoadingFadeTime > 0
                               ? std::max(0.0f, mPlaneLoadingTimer / mPlaneLoadingFadeTime)
                               : 1.0f;
    }
    if (mPlaneLoadingTimer <= 0) {
        mPlaneLoadingTimer = 0;
        SetActive(mLoadingBox, false);
    }
}

void MenuAircraftSelect::OnBack() {
    // Ignored while an owned aircraft is being put back, because Update handles the exit in that
    // case.
    if (mMenuExiting == ES_NONE) ExitMenu();
}

// Saves the profile, then returns to the screen that matches the mission's type. Without a
// mission, or with a type not tested here, that is the missions screen.
void MenuAircraftSelect::ExitMenu() {
    GameLogic* logic = Game();
    if (logic) logic->SaveProfile(true);
    const MissionInfo* mission = logic ? logic->mCurMissionInfo : nullptr;
    const int32_t type = mission ? mission->mType : MissionInfo::NORMAL;
    const char* next = ScreenNames::MenuMissions;
    if (type == MissionInfo::SPECIALOPS)
        next = ScreenNames::MenuSpecialOps;
    else if (type == MissionInfo::SCRAMBLE)
        next = ScreenNames::MenuScramble;
    else if (type == MissionInfo::FREEFLIGHT)
        next = ScreenNames::MenuMain;
    ReplaceScreen(next);
}

void MenuAircraftSelect::OnSelect() {
    // Waits for the aircraft to be loaded, a condition OnUpgrade doesn't have.
    if (!mPlaneHasLoaded) return;
    if (GameLogic* logic = Game()) logic->SaveProfile(true);
    ReplaceScreen(ScreenNames::MenuUpgrades);
}

void MenuAircraftSelect::OnUpgrade() {
    ReplaceScreen(ScreenNames::MenuUpgrades);
}

// Tries to buy the current aircraft. Lack of silver opens a dialog with the missing amount, while
// lack of gold is neither shown nor logged here.
void MenuAircraftSelect::OnPurchase() {
    GameLogic* logic = Game();
    const uint32_t uuid = CurrentUuid();
    if (!logic || !uuid) return;
    int32_t shortfall = 0;
    const int32_t result = logic->TryPurchaseItem(uuid, shortfall);
    if (result == static_cast<int32_t>(GameLogic::PURCHASE_RESULT::SHORT_SILVER)) {
        MenuDialogNotification::ShowSilverShort(shortfall);
    } else if (result == static_cast<int32_t>(GameLogic::PURCHASE_RESULT::SUCCESS)) {
        // Only an explicit success counts: an unknown item (or any other answer) changes nothing.
        if (UiAircraftItem* item = mCurrentSelection.Get()) item->Purchased();
        if (StatManager* stats = StatManager::Instance()) stats->CheckForAchievements();
        logic->FadeHangarLocked();
        Profile& profile = logic->GetProfile();
        if (GameServices* services = GameServices::Instance())
            if (const AircraftInfo* info = logic->mCurAircraftInfo)
                services->StoreBuyPlane(uuid, info->mName, profile.mSilver, profile.mGold,
                                        profile.CalcTotalStars());
        if (AircraftBase* aircraft = logic->HangarAircraft()) aircraft->EngineOn(true, true);
        mOnPurchaseSuccess.Invoke();
    } else if (result != static_cast<int32_t>(GameLogic::PURCHASE_RESULT::SHORT_GOLD)) {
        engine::Log::Error("MenuAircraftSelect: purchase of " + std::to_string(uuid) + " did not succeed (" +
                           std::to_string(result) + ")");
    }
    // Runs after each result: a successful purchase swaps the buy button for the fly button, and a
    // refused one shows the price again.
    UpdateBuyFlyButton(uuid);
}

void MenuAircraftSelect::OnItemVisible(int childId) {
    // Child 0 of the carousel is the leading spacer, so child 1 is mButtons[0]. The range check
    // drops both spacers, and also children reported before their entry exists.
    const int index = childId - 1;
    if (index < 0 || index >= static_cast<int>(mButtons.size())) return;
    if (UiAircraftItem* item = mButtons[static_cast<size_t>(index)].Get()) item->Refresh();
}

// The description comes from the purchasable record, not the aircraft record. If the record or a
// text for the language is missing, the label keeps its previous text.
void MenuAircraftSelect::UpdateAircraftInfo(uint32_t uuid) {
    const PurchasablesInfo* item =
        mPurchasableInfoList ? mPurchasableInfoList->FindItemByUuid(uuid) : nullptr;
    engine::TextLabel* label = mTxtPlaneInfo.Get();
    if (!item || !label) return;
    if (const std::string* text =
            TextForLanguage(Language(Game()), item->mDescriptionE, item->mDescriptionF, item->mDescriptionI,
                            item->mDescriptionG, item->mDescriptionS))
        label->SetText(*text);
}

void MenuAircraftSelect::UpdateBuyFlyButton(uint32_t uuid) {
    if (!Owns(uuid)) {
        SetButtonShown(mBtnFly, false);
        SetButtonShown(mBtnBuy, true);
        // Both coin images are hidden first, so an aircraft without a purchasable record shows
        // neither.
        SetActive(mImgSilver, false);
        SetActive(mImgGold, false);
        const PurchasablesInfo* item =
            mPurchasableInfoList ? mPurchasableInfoList->FindItemByUuid(uuid) : nullptr;
        engine::TextLabel* label = mLblBuyInfo.Get();
        if (!item) return;
        // A gold price takes precedence: an item with both prices shows gold, and silver appears
        // just when gold is zero or less.
        if (item->mGold <= 0) {
            if (label) label->SetText(PriceText(item->mSilver));
            SetActive(mImgSilver, true);
        } else {
            if (label) label->SetText("<style=\"GOLD2\">" + PriceText(item->mGold) + "</style>");
            SetActive(mImgGold, true);
        }
        return;
    }
    SetButtonShown(mBtnFly, true);
    SetButtonShown(mBtnBuy, false);
    if (UiAircraftItem* item = mCurrentSelection.Get()) item->SetOwned(true);
}

void MenuAircraftSelect::UpdateStatsPanel(const AircraftInfo& a) {
    auto set = [](const engine::Ref<UiVuMeter>& ref, int32_t stat) {
        // Scales the stat to the meter's target, so a stat of 7 becomes 0.7.
        if (UiVuMeter* meter = ref.Get()) meter->SetTarget(static_cast<float>(stat) / 10.0f);
    };
    set(mSpeed, a.mStatSpeed);
    set(mHandling, a.mStatHandling);
    set(mAtoA, a.mStatA2A);
    set(mAtoG, a.mStatA2G);
    set(mArmor, a.mStatArmor);
}

// True as soon as one allowed aircraft is owned or can be paid for in either currency. With no
// allowed aircraft the loop doesn't run and the warning is shown.
bool MenuAircraftSelect::AnyPlanesAvailToPlay() const {
    GameLogic* logic = Game();
    if (!logic || !mPurchasableInfoList) return false;
    const Profile& profile = logic->GetProfile();
    for (const AircraftInfo* info : AllowedAircraft()) {
        if (Owns(info->mUUID)) return true;
        const PurchasablesInfo* item = mPurchasableInfoList->FindItemByUuid(info->mUUID);
        if (!item) continue;
        // The price must be above zero, or an item with no silver price would count as affordable
        // for any balance. The gold test works the same way.
        if (item->mSilver > 0 && profile.mSilver >= item->mSilver) return true;
        if (item->mGold > 0 && profile.mGold >= item->mGold) return true;
    }
    return false;
}

void MenuAircraftSelect::ShowNoPlayWarning(bool flag) {
    SetActive(mGoNoPlayWarning, flag);
}

// The pointer refers into mSprites, so it is valid until that list is next changed.
const engine::Sprite* MenuAircraftSelect::GetThumb(const std::string& name) const {
    for (const engine::Sprite& sprite : mSprites)
        if (sprite.name == name) return &sprite;
    return nullptr;
}
