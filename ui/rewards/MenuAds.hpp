#pragma once
// MenuAds: the thin screen pushed over a list or briefing while an interstitial or a rewarded video
// plays. The pusher calls ShowInterstitial or ShowRewardVideo right after the push. A rewarded video
// watched to the end pays its award record (silver, supply drops, earnings bonus). The screen pops
// itself in the first frame after the advert ended or could not be shown; when the advertising
// service never answers it gives up after mAnswerTimeout real seconds, and Back (or its OK button)
// leaves it at any time. An answer arriving after the screen closed is ignored.
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace engine {
class GameObject;
}
class AdsInfo;

class MenuAds : public MenuBaseGame {
public:
    engine::Ref<engine::GameObject> mPCEmulationDemoAd;  // hidden when the screen wakes
    bool mReadyToExit = false;
    bool mWatchedAd = false;
    float mAnswerTimeout = 90.0f;  // real seconds to wait for the advertising service's answer

    // Called by the pusher right after the push.
    void ShowInterstitial();
    void ShowRewardVideo();
    // The screen's button and Back.
    void OnOk();
    void OnBack() { OnOk(); }
    // The advertising manager's completion.
    void OnAdComplete(bool completed, const AdsInfo* info);

    void Awake() override;
    void Update() override;
    void OpenInitiate() override;
    void CloseInitiate() override;

private:
    engine::Routine CoShow(bool reward);
    void Unsubscribe();
    bool mSubscribed = false;
    float mWaited = 0;  // real seconds since the advert was asked for
    bool mWaiting = false;
    engine::RoutineHandle mRoutine;
};
