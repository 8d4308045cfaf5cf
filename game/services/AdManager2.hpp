#pragma once
// AdManager2: the component that talks to the advertising service. It initialises the service,
// tells whether the two placements ("rewardedVideo", "interstitialA") are ready, shows them and
// hands the outcome to the screen that asked (mOnAdComplete). It remembers when the last
// interstitial was shown (scaled engine time), so interstitials keep their minimum interval
// within one run; a rewarded video does not count.
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
enum class ShowResult;
}
class AdsInfo;
class AdsInfoList;
class InternetChecker;

class AdManager2 : public engine::Component {
public:
    // The screen's outcome callback: whether the ad was watched to the end, and the reward record
    // of a rewarded video (null for an interstitial, a skip or a failure).
    using OnAdComplete = std::function<void(bool finished, const AdsInfo* reward)>;

    static constexpr const char* REWARD_PLACEMENT = "rewardedVideo";
    static constexpr const char* INTERSTITIAL_PLACEMENT = "interstitialA";

    std::string mRewardAd = REWARD_PLACEMENT;              // editor names of the placements
    std::string mInterstitialAd = INTERSTITIAL_PLACEMENT;  // (the operations use the literals)
    OnAdComplete mOnAdComplete;                            // set by the screen that shows an ad
    const AdsInfoList* mAdsInfoList = nullptr;             // the ads catalogue
    const AdsInfo* mRewardAdInfo = nullptr;                // reward record of the ad being shown
    engine::Ref<InternetChecker> mInternetChecker;         // the connectivity component of this object
    bool mAllowAds = true;
    float mLastShownAdTime = 0;  // scaled engine time of the last interstitial; 0: none yet
    std::string mGameId;         // the advertising account's game id; empty: the platform setting's

    // The running instance, or null.
    static AdManager2* Instance();

    bool IsRewardVideoReady();
    bool IsInterstitialReady();
    // False when the placement is not ready; else shown, with the result going to mOnAdComplete.
    bool ShowInterstitial();
    bool ShowRewardedVideo();
    // The show result: Finished gives (true, the reward record), Skipped and Failed (false, null).
    void AdCallbackhandler(engine::ShowResult result);
    // The first ads record of that name (the catalogue loaded when missing), or null.
    const AdsInfo* GetAdInfo(const std::string& name);
    // True when no interstitial was shown this run, else whether seconds of game time have passed.
    bool HasEnoughTimePassedSinceLastAd(float seconds) const;
    bool HasInternet() const { return true; }
    void PreloadInterstitial() {}
    void PreloadRewardVideo() {}
    // Counts as an interstitial shown now without showing anything (false when ads are off).
    bool ShowInterstitialPc();

    // Lifecycle hooks.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void MarkInterstitialShown();
    bool mShownAny = false;  // an interstitial counted this run (mLastShownAdTime may read 0 at start)
};
