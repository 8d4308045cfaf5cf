#pragma once
// MenuTopBar: the bar inside the front-end screens' layouts (not a screen): silver, gold and token
// counts, the rank with its emblem, bonus and stars, the Back, options, supply-crate and
// watch-a-video buttons and the video countdown. It refreshes when it starts and on every
// "PROFILE_CHANGED" (rolling its numbers while active, setting them at once while inactive), and
// presses its Back button for the device's back key or the pad's "B" while its screen has input.
#include <cstdint>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class TextLabel;
struct Message;
}  // namespace engine
namespace Zenn {
class MenuRoot;
}
class AdsInfo;
class GameLogic;
class TickerText;

class MenuTopBar : public engine::Component {
public:
    // ---- layout links (text links and the emblem may be absent; the crate icons, Back and the
    // countdown are required) ----
    engine::Ref<TickerText> mTxtSilverTicker;            // the player's silver
    engine::Ref<TickerText> mTxtGoldTicker;              // the player's gold
    engine::Ref<TickerText> mTxtGoldUwpTicker;           // a second gold display (optional)
    engine::Ref<engine::TextLabel> mTxtSilver;           // not written by the bar
    engine::Ref<engine::TextLabel> mTxtGold;             // not written by the bar
    engine::Ref<engine::TextLabel> mTxtCurRankBonus;     // reward bonus of the current rank
    engine::Ref<engine::TextLabel> mTxtNextRank;         // stars still needed for the next rank
    engine::Ref<engine::TextLabel> mTxtRankName;         // rank name in the player's language
    engine::Ref<engine::TextLabel> mTxtRank;             // rank number
    engine::Ref<engine::TextLabel> mTxtStars;            // stars earned / stars obtainable
    engine::Ref<engine::TextLabel> mTxtDrops;            // supply-drop tokens
    engine::Ref<engine::GameObject> mBtnBack;            // the Back button
    engine::Ref<engine::GameObject> mBtnOptions;         // the options button
    engine::Ref<engine::GameObject> mBtnWatchAdForGold;  // the watch-a-video button
    engine::Ref<engine::GameObject> mImgCrate;           // crate icon while no token is held
    engine::Ref<engine::GameObject> mImgCrateNotEmpty;   // crate icon while a token is held
    engine::Ref<engine::Image> mRankImage;               // the rank emblem
    engine::Ref<engine::TextLabel> mTxtFreeSpinTime;     // video countdown or availability
    engine::Ref<engine::GameObject> mBtnSilver;          // developer silver button (developer mode only)
    // The screen's own back operation, bound by the screen's layout where it places the bar (the
    // bar's Back button calls OnBack, which invokes it).
    engine::Event mOnBack;

    // ---- run-time state ----
    engine::Ref<GameLogic> mGame;             // found when the bar starts
    engine::Ref<engine::Button> mBackButton;  // the button of mBtnBack, cached when the bar starts

    // Rewrites every display; rollup rolls the currency tickers instead of setting them.
    void Refresh(bool rollup);
    // The video countdown, or "AVAILABLE" / "NOT READY".
    void UpdateTimeForFreeGold();
    void EnableBack(bool flag);

    // Button handlers (bound on the layouts).
    void OnBack();
    void OnSupplyDrop();
    void OnOptions();
    void OnWatchAdForGold();
    // Developer control: +1000 silver, saved with push; only in developer mode.
    void OnSilver();

    // The rewarded video's end: opens the prize wheel (outside the stack) only when the video was
    // watched to the end; a skipped or failed video gives nothing.
    void OnAdComplete(bool result, const AdsInfo* info);
    void OnPlayerProfileChanged(const engine::Message& message);

    // The rank bonus in percent for a reward factor: (factor - 1) x 100 in single precision, to
    // the nearest whole number, halves to the even neighbour.
    static int32_t RankBonusPercent(float factor);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Whether a rewarded video is ready to be shown.
    bool VideoReady() const;
    // Writes the caller's name into the pushed screen's return address (its mNextMenu).
    static void SetReturnAddress(Zenn::MenuRoot* root, const std::string& caller);

    bool mWaitingForAd = false;  // OnAdComplete is set on the ad manager
    bool mAdAnswered = false;    // the video ended; the callback is taken off in the next frame
};
