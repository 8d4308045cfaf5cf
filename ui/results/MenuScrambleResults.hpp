#pragma once
// MenuScrambleResults: the end of a scramble sortie (a landing, a crash or an abort). It banks the
// flight's points with the rank and special bonuses as silver at once, and spends the earning
// boost. Continue (respawn and fly on) is offered only when the flight can go on, that is when the
// screen lies over the running HUD; back to base goes to the cleanup screen.
#include <cstdint>

#include "engine/core/Ref.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine
class TickerText;

class MenuScrambleResults : public MenuBaseGame {
public:
    // The banked amounts of a sortie.
    struct Earnings {
        int32_t rankPct = 0;     // rank percent, truncated
        int32_t rankSilver = 0;  // rankPct / 100 x points, truncated
        int32_t specPct = 0;     // the boost's percent
        int32_t specSilver = 0;  // specPct / 100 x points, truncated
        int32_t total = 0;       // points + both bonuses
    };
    static Earnings Calc(int32_t points, float rankMultiplier, int32_t specPct);

    engine::Ref<engine::TextLabel> mTxtMissionName;
    engine::Ref<engine::TextLabel> mTxtRankBonus;
    engine::Ref<engine::TextLabel> mTxtSpecBonus;
    engine::Ref<engine::TextLabel> mTxtRankName;
    engine::Ref<TickerText> mTxtTotalSilver;
    engine::Ref<TickerText> mTxtRankBonusSilver;
    engine::Ref<TickerText> mTxtSpecBonusSilver;
    engine::Ref<TickerText> mTxtTotalEarned;
    engine::Ref<engine::GameObject> mBtnContinue;  // shown only while the flight can go on

    void OnContinue();
    void OnBackToBase();
    void OpenInitiate() override;
    // The base's step; a failed save of the banking is reported here (not while being pushed).
    void Update() override;

private:
    bool mCanContinue = false;
    bool mReportSave = false;
};
