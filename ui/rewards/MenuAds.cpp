/*
 * Shows one advert and leaves again, with Update as the only place that pops the screen.
 * OpenInitiate hooks the advertising manager's completion callback, and CoShow then asks for the
 * advert. Completion, a refusal, the timeout and Back all just set mReadyToExit, which Update acts
 * on in its next pass. mSubscribed tells whether the callback is still this screen's, and so
 * whether an answer may pay.
 */
#include "ui/rewards/MenuAds.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/input/Input.hpp"
#include "framework/messages/Messages.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/AdsInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/AdManager2.hpp"
#include "game/services/GameServices.hpp"
#include "ui/frame/LayoutCheck.hpp"

ENGINE_REGISTER_COMPONENT(MenuAds) {
    type.Base<MenuBaseGame>();
    type.ENGINE_FIELD(mPCEmulationDemoAd).ENGINE_FIELD(mAnswerTimeout);
    type.Method("OnOk", &MenuAds::OnOk).Method("OnBack", &MenuAds::OnBack);
}

void MenuAds::Awake() {
    MenuBaseGame::Awake();
    if (engine::GameObject* demo = mPCEmulationDemoAd.Get()) demo->SetActive(false);
}

void MenuAds::OpenInitiate() {
    mWatchedAd = false;
    mReadyToExit = false;
    mWaiting = false;
    mWaited = 0;
    if (AdManager2* ads = AdManager2::Instance()) {
        // The callback can outlive the screen, so it holds a Ref and checks it instead of
        // capturing a bare this.
        engine::Ref<MenuAds> self(this);
        ads->mOnAdComplete = [self](bool finished, const AdsInfo* reward) {
            if (MenuAds* screen = self.Get()) screen->OnAdComplete(finished, reward);
        };
        mSubscribed = true;
    }
    MenuBaseGame::OpenInitiate();
}

void MenuAds::CloseInitiate() {
    Unsubscribe();
    StopCoroutine(mRoutine);
    mRoutine = {};
    mWaiting = false;
    MenuBaseGame::CloseInitiate();
}

void MenuAds::Unsubscribe() {
    // Without this check a second call could clear a callback that another screen has set since.
    if (!mSubscribed) return;
    mSubscribed = false;
    if (AdManager2* ads = AdManager2::Instance()) ads->mOnAdComplete = nullptr;
}

void MenuAds::ShowInterstitial() {
    StopCoroutine(mRoutine);
    mRoutine = StartCoroutine(CoShow(false));
}

void MenuAds::ShowRewardVideo() {
    StopCoroutine(mRoutine);
    mRoutine = StartCoroutine(CoShow(true));
}

engine::Routine MenuAds::CoShow(bool reward) {
    AdManager2* ads = AdManager2::Instance();
    if (!ads) {
        mReadyToExit = true;
        co_return;
    }
    const bool ready = reward ? ads->IsRewardVideoReady() : ads->IsInterstitialReady();
    // Nothing is loaded yet: ask for it now so that a later visit may find it ready, and leave
    // without making the player wait.
    if (!ready) {
        if (reward)
            ads->PreloadRewardVideo();
        else
            ads->PreloadInterstitial();
        mReadyToExit = true;
        co_return;
    }
    mWaited = 0;
    // Set before the request, because an answer arriving during the call clears it; set
    // afterwards, it would leave Update waiting for an answer that had already come.
    mWaiting = true;
    if (reward ? ads->ShowRewardedVideo() : ads->ShowInterstitial()) {
        co_await engine::WaitForNextFrame{};
        co_return;
    }
    mWaiting = false;
    mReadyToExit = true;
}

void MenuAds::OnAdComplete(bool completed, const AdsInfo* info) {
    if (!mSubscribed) return;  // the screen was left: a late answer changes nothing
    mWaiting = false;
    GameLogic* logic = Game();
    if (completed && info && logic) {
        Profile& profile = logic->GetProfile();
        if (info->mSilverAward > 0) profile.IncSilver(info->mSilverAward);
        if (info->mDropsAward > 0) profile.IncDrops(info->mDropsAward);
        // Overwrites the current bonus instead of adding to it.
        if (info->mPctBonus > 0) profile.mPctBonus = info->mPctBonus;
        logic->SaveProfile(true);
        if (GameServices* services = GameServices::Instance())
            services->StoreWatchAd(info->mSilverAward, info->mDropsAward, info->mPctBonus, profile.mSilver,
                                   profile.mGold, profile.CalcTotalStars());
        MsgProfileChanged::Send();
        mWatchedAd = true;
    }
    // Reached for an aborted or unpaid advert as well, so the screen leaves after any answer.
    mReadyToExit = true;
    if (logic) logic->OnWatchedAd();
}

void MenuAds::OnOk() {
    mReadyToExit = true;
}

void MenuAds::Update() {
    // Replaces the menu base's per-frame step: the screen opens and closes immediately.
    if (mWaiting) {
        // Unscaled time keeps counting even when the game's time scale is 0.
        mWaited += engine::Time::UnscaledDeltaTime();
        if (mWaited >= mAnswerTimeout) {
            engine::Log::Warning("MenuAds: the advertising service did not answer; leaving the advert");
            mWaiting = false;
            mReadyToExit = true;
        }
    }
    if (active && (engine::Input::GetKeyDown(engine::KeyCode::Escape) || engine::Input::GetButtonDown("B")))
        mReadyToExit = true;
    if (!mReadyToExit) return;
    mReadyToExit = false;
    // Dropping the callback before the pop means that an answer after a timeout or Back pays
    // nothing.
    Unsubscribe();
    MenuManager* manager = MenuManager::Instance();
    // Pops only while this screen is on top; otherwise the pop would remove some other screen.
    if (manager && manager->menuRootStack.Count() && manager->Top()->Menu() == this) manager->Pop();
    if (mWatchedAd) MsgPlayerWatchedAd::Send();
}
