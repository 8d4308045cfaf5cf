/*
 * Shows the player's currency, rank, stars and supply drops above a screen, and handles the bar's
 * buttons and the back key. Start finds the game controller, fills the bar and subscribes to
 * profile changes, each of which runs Refresh again. Update renews the countdown for the rewarded
 * video every frame and turns the back key into a click of the back button. A rewarded video
 * reports through a callback on the shared ad manager, which this bar sets when the video starts
 * and takes off after the answer or on destruction.
 */
#include "ui/frame/MenuTopBar.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/LocalClock.hpp"
#include "engine/text/Localization.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/menu/MenuBase.hpp"
#include "framework/menu/MenuManager.hpp"
#include "framework/menu/MenuRoot.hpp"
#include "framework/messages/Messages.hpp"
#include "framework/widgets/TickerText.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/RanksInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/AdManager2.hpp"
#include "game/services/GameServices.hpp"
#include "ui/frame/CatalogueText.hpp"
#include "ui/frame/LayoutCheck.hpp"
#include "ui/frame/ScreenNames.hpp"
#include "ui/options/MenuOptions.hpp"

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
        .ENGINE_FIELD(mBtnSilver)
        .ENGINE_FIELD(mOnBack);
    type.Method("OnBack", &MenuTopBar::OnBack)
        .Method("OnSupplyDrop", &MenuTopBar::OnSupplyDrop)
        .Method("OnOptions", &MenuTopBar::OnOptions)
        .Method("OnWatchAdForGold", &MenuTopBar::OnWatchAdForGold)
        .Method("OnSilver", &MenuTopBar::OnSilver)
        .Method("EnableBack", &MenuTopBar::EnableBack);
}

static const bool kTopBarLinks = LayoutCheck::RequireLinks(
    "MenuTopBar", {"mImgCrate", "mImgCrateNotEmpty", "mBtnBack", "mTxtFreeSpinTime"});

namespace {

std::string Term(std::string_view term) {
    return engine::Localization::Get(term);
}

void SetLabel(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (engine::TextLabel* l = label.Get()) l->SetText(text);
}

// With rollup the ticker is told to roll to the value; otherwise the value is set directly.
void ShowTicker(const engine::Ref<TickerText>& ticker, int32_t value, bool rollup) {
    TickerText* t = ticker.Get();
    if (!t) return;
    if (rollup) {
        t->RollTo(value);
    } else {
        t->SetValue(value);
    }
}

// Two-digit hours, minutes and seconds of a whole number of seconds (0 or more).
std::string Clock(int64_t seconds) {
    char text[32];
    // Hours are not wrapped into days: 3725 seconds give "01:02:05" and 360000 give "100:00:00".
    // The casts match the %lld format on platforms where int64_t is another type.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

}  // namespace

// Rounds to the nearest whole percent instead of cutting off. The float 1.15 lies slightly below
// 1.15, so the product is about 14.999998, which a plain cast would turn into 14 and not 15.
int32_t MenuTopBar::RankBonusPercent(float factor) {
    return static_cast<int32_t>(std::nearbyint((factor - 1.0f) * 100.0f));
}

void MenuTopBar::Refresh(bool rollup) {
    GameLogic* logic = mGame.Get();
    // The controller is found in Start, so a call before that changes nothing.
    if (!logic) return;
    Profile& profile = logic->GetProfile();
    const int32_t stars = profile.CalcTotalStars();
    const RanksInfo* cur = logic->GetRankInfo(stars);
    // Without a current rank there is no next one either, and the promotion text falls to
    // "NoHigherRank".
    const RanksInfo* next = cur ? logic->GetNextRankInfo(cur) : nullptr;

    const bool hasDrops = profile.mDrops > 0;
    // Exactly one of the two crate pictures is switched on, depending on whether a drop is
    // waiting.
    if (engine::GameObject* full = mImgCrateNotEmpty.Get()) full->SetActive(hasDrops);
    if (engine::GameObject* empty = mImgCrate.Get()) empty->SetActive(!hasDrops);

    ShowTicker(mTxtSilverTicker, profile.mSilver, rollup);
    ShowTicker(mTxtGoldTicker, profile.mGold, rollup);
    ShowTicker(mTxtGoldUwpTicker, profile.mGold, rollup);

    SetLabel(mTxtCurRankBonus, Term("CurrentRankBonus") + " <style=\"RANK\">" +
                                   std::to_string(RankBonusPercent(logic->GetCurrentRankFactor())) +
                                   "%</style>");
    if (next) {
        // Shows the stars still missing: a threshold of 50 with 42 stars gives 8.
        SetLabel(mTxtNextRank, Term("RankPromotionIn") + " " + std::to_string(next->mStarThreshold - stars) +
                                   " " + Term("Stars"));
    } else {
        SetLabel(mTxtNextRank, Term("NoHigherRank"));
    }
    if (cur) {
        if (const std::string* name = TextForLanguage(profile.mLanguage, cur->mRank, cur->mRankF, cur->mRankI,
                                                      cur->mRankG, cur->mRankS))
            SetLabel(mTxtRankName, *name);
        // Rank ids count from 0 and the display from 1, so id 0 is shown as rank 1.
        SetLabel(mTxtRank, Term("Rank") + " " + std::to_string(cur->mRankId + 1));
    }
    SetLabel(mTxtStars, std::to_string(stars) + " / " + std::to_string(logic->GetTotalStarsAvail()));
    SetLabel(mTxtDrops, std::to_string(profile.mDrops));

    engine::Image* emblem = mRankImage.Get();
    const RanksInfo* rank = logic->GetRankInfo(stars);
    if (emblem && rank && !logic->mRankSprites.empty()) {
        // The list is known to be non-empty here, so size() - 1 cannot wrap.
        const size_t last = logic->mRankSprites.size() - 1;
        // Keeps the index within the list. With 10 sprites, id 12 uses index 9. A negative id is
        // caught before the cast, which would turn it into a huge unsigned number and so pick the
        // last sprite.
        const size_t index = rank->mRankId < 0 ? 0 : std::min(static_cast<size_t>(rank->mRankId), last);
        emblem->sprite = logic->mRankSprites[index];
    }
}

// Shows the time left until the next rewarded video, or whether a video is ready once the wait is
// over. An empty or unreadable claim time counts as no wait.
void MenuTopBar::UpdateTimeForFreeGold() {
    engine::TextLabel* label = mTxtFreeSpinTime.Get();
    GameLogic* logic = mGame.Get();
    if (!label || !logic) return;
    const Profile& profile = logic->GetProfile();
    Profile::DateTime last;
    if (!profile.mLastAdForGold.empty() && Profile::ParseDateTime(profile.mLastAdForGold, last)) {
        engine::LocalDateTime local;
        local.year = last.year;
        local.month = last.month;
        local.day = last.day;
        local.hour = last.hour;
        local.minute = last.minute;
        local.second = last.second;
        // The stored date parts carry no zone. They are read as local time in the device's zone
        // and turned into a UTC time before the wait is added.
        const engine::UtcTime claimed = engine::DeviceClock::Zone().FromLocal(local);
        // The wait is kept in seconds and is scaled to milliseconds before the cast, so fractions
        // survive: 0.5 becomes 500.
        const auto ready =
            claimed + std::chrono::milliseconds(static_cast<int64_t>(logic->mAdRewardTime * 1000.0));
        const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(GameLogic::GetDeviceTime());
        if (now.time_since_epoch() < ready.time_since_epoch()) {
            // The cast drops the part below a second, so 59.9 seconds show as 00:00:59 and the
            // last moment before the end as 00:00:00.
            const auto left = std::chrono::duration_cast<std::chrono::seconds>(ready.time_since_epoch() -
                                                                               now.time_since_epoch());
            label->SetText(Clock(left.count()));
            return;
        }
    }
    label->SetText(VideoReady() ? Term("AVAILABLE") : "NOT READY");
}

bool MenuTopBar::VideoReady() const {
    AdManager2* ads = AdManager2::Instance();
    return ads && ads->IsRewardVideoReady();
}

void MenuTopBar::EnableBack(bool flag) {
    if (engine::GameObject* back = mBtnBack.Get()) back->SetActive(flag);
}

void MenuTopBar::OnBack() {
    mOnBack.Invoke();
}

void MenuTopBar::OnSupplyDrop() {
    MenuManager* manager = MenuManager::Instance();
    if (!manager) return;
    // The name has to be read before the Pop, after which this screen is no longer the current
    // one.
    const std::string caller = manager->CurMenuName();
    manager->Pop();
    // The address is a field of the screen object, so it can be written only once Push has
    // returned the root.
    SetReturnAddress(manager->Push(ScreenNames::MenuSupplyDrop), caller);
}

void MenuTopBar::OnOptions() {
    MenuManager* manager = MenuManager::Instance();
    if (!manager) return;
    // Here the address is a static member, so it is set before the push and is already there while
    // the options screen opens.
    MenuOptions::gNextMenu = manager->CurMenuName();
    manager->Pop();
    manager->Push(ScreenNames::MenuOptions);
}

void MenuTopBar::OnWatchAdForGold() {
    GameLogic* logic = mGame.Get();
    AdManager2* ads = AdManager2::Instance();
    // The order counts: ShowRewardedVideo starts the video, so it comes last and runs only when
    // the waiting time is over. If it returns false, no callback is set.
    if (!logic || !ads || !logic->CheckAdForGoldTime() || !ads->ShowRewardedVideo()) return;
    // The video can outlast this bar. The callback holds a reference instead of a bare pointer and
    // does nothing when the bar is gone.
    engine::Ref<MenuTopBar> self(this);
    ads->mOnAdComplete = [self](bool finished, const AdsInfo* reward) {
        if (MenuTopBar* bar = self.Get()) bar->OnAdComplete(finished, reward);
    };
    mWaitingForAd = true;
}

void MenuTopBar::OnSilver() {
    if (!engine::Device::DeveloperMode()) return;
    GameLogic* logic = mGame.Get();
    if (!logic) return;
    logic->GetProfile().IncSilver(1000);
    logic->SaveProfile(true);
    // Shows the new amount at once, without the rolling animation.
    Refresh(false);
}

// Only sets a flag for Update. Clearing mOnAdComplete here would destroy the function object, with
// its captured reference, while it is still executing.
void MenuTopBar::OnAdComplete(bool result, const AdsInfo*) {
    // The callback is running now; it is taken off the ad manager in the next frame.
    mAdAnswered = true;
    if (!result) return;  // a skipped or failed video gives nothing
    if (MenuManager* manager = MenuManager::Instance()) manager->Open(ScreenNames::MenuAdReward);
}

void MenuTopBar::OnPlayerProfileChanged(const engine::Message&) {
    // The numbers roll only when the bar is visible; a hidden bar takes the new values directly.
    Refresh(GetGameObject()->ActiveInHierarchy());
}

void MenuTopBar::Awake() {
    // The developer silver button exists only in developer mode.
    if (!engine::Device::DeveloperMode()) {
        if (engine::GameObject* cheat = mBtnSilver.Get()) engine::DestroyImmediate(cheat);
        mBtnSilver.Reset();
    }
}

void MenuTopBar::Start() {
    // This must come before Refresh, which returns at once without the controller.
    mGame = engine::FindInLiveScenes<GameLogic>();
    if (engine::GameObject* back = mBtnBack.Get()) mBackButton = back->GetComponent<engine::Button>();
    Refresh(false);
    MsgProfileChanged::Add(this, &MenuTopBar::OnPlayerProfileChanged);
}

void MenuTopBar::Update() {
    // Runs outside the callback, so the function object can now be released.
    if (mAdAnswered) {
        mAdAnswered = false;
        mWaitingForAd = false;
        if (AdManager2* ads = AdManager2::Instance()) ads->mOnAdComplete = nullptr;
    }
    UpdateTimeForFreeGold();
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) && !engine::Input::GetButtonDown("B")) return;
    MenuBase* screen = GetGameObject()->GetComponentInParent<MenuBase>();
    // Several screens can be on the stack, each with its own bar. Only a bar whose screen has the
    // input may react to the key.
    if (!screen || !screen->IsInputActive()) return;
    // Invokes the button's own click event, so the key does whatever the layout bound to that
    // button.
    if (engine::Button* back = mBackButton.Get()) back->onClick.Invoke();
}

void MenuTopBar::OnDestroy() {
    MsgProfileChanged::Remove(this, &MenuTopBar::OnPlayerProfileChanged);
    // A bar that is not waiting for a video leaves the shared callback alone.
    if (mWaitingForAd && !mAdAnswered)
        if (AdManager2* ads = AdManager2::Instance()) ads->mOnAdComplete = nullptr;
}

// Writes the caller's name into a registered field called "mNextMenu", found through the type
// information. A screen can thus take a return address without its class being known here, but the
// field must be registered under that exact name. Without it the screen stays open and a warning
// is logged.
void MenuTopBar::SetReturnAddress(Zenn::MenuRoot* root, const std::string& caller) {
    MenuBase* screen = root ? root->Menu() : nullptr;
    if (!screen) return;
    const engine::FieldInfo* field =
        screen->GetTypeInfo() ? screen->GetTypeInfo()->FindField("mNextMenu") : nullptr;
    if (!field) {
        engine::Log::Warning("MenuTopBar: the screen '" + root->GetGameObject()->GetName() +
                             "' takes no return address (mNextMenu)");
        return;
    }
    engine::LoadContext ctx("MenuTopBar");
    // Passes the name as a JSON string through the field reader that the type information
    // provides, so no cast to the concrete screen type is needed.
    field->Read(screen, engine::Json(caller), ctx);
}
