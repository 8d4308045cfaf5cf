/*
 * Shows interstitial and rewarded ads through engine::Advertisement and reports how they ended
 * through mOnAdComplete. Awake registers the running instance and initializes the ad service, so
 * it has to come before any show call. A show call sets mRewardAdInfo, which the result handler
 * later passes on when the ad was finished. The time of the last interstitial is only recorded by
 * the show methods; callers ask HasEnoughTimePassedSinceLastAd themselves.
 */
#include "game/services/AdManager2.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/platform/Advertisement.hpp"
#include "engine/platform/PlatformSettings.hpp"
#include "game/catalogue/AdsInfoList.hpp"
#include "game/services/GameServices.hpp"
#include "game/services/InternetChecker.hpp"

using engine::Log;

namespace {
engine::Ref<AdManager2> gInstance;  // the running instance
}

// Gives null before the first Awake and after the registered instance is destroyed, so callers
// must test it.
AdManager2* AdManager2::Instance() {
    return gInstance.Get();
}

void AdManager2::Awake() {
    gInstance = this;
    // An id set on the component takes precedence over the one in the platform settings.
    const std::string& id = mGameId.empty() ? engine::PlatformSettings::Current().adsGameId : mGameId;
    engine::Advertisement::Initialize(id, false);
}

void AdManager2::Start() {
    mInternetChecker = GetComponent<InternetChecker>();
    if (!mAdsInfoList) mAdsInfoList = AdsInfoList::CreateFromResource("Databases/Ads");
}

void AdManager2::OnDestroy() {
    // A newer instance may have registered itself in Awake; destroying the older one must not
    // clear it.
    if (gInstance.Get() == this) gInstance.Reset();
}

bool AdManager2::IsRewardVideoReady() {
    const bool ready = engine::Advertisement::IsReady(REWARD_PLACEMENT);
    Log::Debug(std::string("AdManager2: rewarded video ready: ") + (ready ? "yes" : "no"));
    return ready;
}

bool AdManager2::IsInterstitialReady() {
    return engine::Advertisement::IsReady(INTERSTITIAL_PLACEMENT);
}

void AdManager2::MarkInterstitialShown() {
    mLastShownAdTime = static_cast<float>(engine::Time::TimeSinceStart());
    // A separate flag, because a time alone cannot tell "none yet" from an ad shown at second 0.
    mShownAny = true;
}

bool AdManager2::ShowInterstitial() {
    // Cleared so that a finished interstitial does not hand out the reward record of an earlier
    // video.
    mRewardAdInfo = nullptr;
    if (!IsInterstitialReady()) return false;
    MarkInterstitialShown();
    engine::Ref<AdManager2> self(this);
    engine::Advertisement::Show(INTERSTITIAL_PLACEMENT, [self](engine::ShowResult result) {
        // The result may arrive after this component is gone, so the reference is resolved and
        // tested first.
        if (AdManager2* ads = self.Get()) ads->AdCallbackhandler(result);
    });
    return true;
}

bool AdManager2::ShowRewardedVideo() {
    // May be null when the list has no such entry; the video is shown all the same.
    mRewardAdInfo = GetAdInfo(REWARD_PLACEMENT);
    if (!IsRewardVideoReady()) return false;
    engine::Ref<AdManager2> self(this);
    engine::Advertisement::Show(REWARD_PLACEMENT, [self](engine::ShowResult result) {
        if (AdManager2* ads = self.Get()) ads->AdCallbackhandler(result);
    });
    // Called once the show has been requested, without waiting for its result. Rewarded videos do
    // not restart the interstitial interval.
    if (GameServices* services = GameServices::Instance()) services->StoreWatchRewardedVideo();
    return true;
}

void AdManager2::AdCallbackhandler(engine::ShowResult result) {
    switch (result) {
        case engine::ShowResult::Finished:
            Log::Info("Ad Finished.");
            if (mOnAdComplete) mOnAdComplete(true, mRewardAdInfo);
            break;
        case engine::ShowResult::Skipped:
            Log::Info("Ad skipped.");
            if (mOnAdComplete) mOnAdComplete(false, nullptr);
            break;
        case engine::ShowResult::Failed:
            Log::Warning("Ad failed.");
            if (mOnAdComplete) mOnAdComplete(false, nullptr);
            break;
    }
}

// Loads the list itself if Start has not done so. The first exact name match wins, and the result
// points into the list, so it must not be kept longer than the list.
const AdsInfo* AdManager2::GetAdInfo(const std::string& name) {
    if (!mAdsInfoList) mAdsInfoList = AdsInfoList::CreateFromResource("Databases/Ads");
    if (!mAdsInfoList) return nullptr;
    for (const AdsInfo& info : mAdsInfoList->Items())
        if (info.mName == name) return &info;
    return nullptr;
}

bool AdManager2::HasEnoughTimePassedSinceLastAd(float seconds) const {
    if (!mShownAny) return true;
    const double since = engine::Time::TimeSinceStart() - mLastShownAdTime;
    // The limit is inclusive: after an ad at 100 s with 45 s required, 130 s is too soon and 145 s
    // is enough.
    const bool enough = since >= seconds;
    Log::Debug("AdManager2: " + std::to_string(since) + " s since the last interstitial; " +
               (enough ? "enough" : "too soon"));
    return enough;
}

// Makes no Advertisement call and triggers no completion callback; it restarts the interval and
// tells the caller whether to go ahead.
bool AdManager2::ShowInterstitialPc() {
    if (!mAllowAds) return false;
    mRewardAdInfo = nullptr;
    MarkInterstitialShown();
    return true;
}

ENGINE_REGISTER_COMPONENT(AdManager2) {
    type.ENGINE_FIELD(mRewardAd).ENGINE_FIELD(mInterstitialAd).ENGINE_FIELD(mAllowAds).ENGINE_FIELD(mGameId);
}
