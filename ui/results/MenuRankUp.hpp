#pragma once
// MenuRankUp: shown after the results when the flight raised the player's rank: the new rank's
// number, name and emblem, its silver and supply-drop awards, the star total and the earnings
// bonus. The emblem index is clamped to the emblems there are; the ranks catalogue is only read.
#include "engine/core/Ref.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace engine {
class GameObject;
class Image;
class TextLabel;
}  // namespace engine
class RanksInfo;

class MenuRankUp : public MenuBaseGame {
public:
    engine::Ref<engine::Image> mRankImage;
    engine::Ref<engine::TextLabel> mTxtRank;
    engine::Ref<engine::TextLabel> mTxtRankName;
    engine::Ref<engine::TextLabel> mTxtSilverAward;  // optional
    engine::Ref<engine::TextLabel> mTxtDropsAward;
    engine::Ref<engine::TextLabel> mTxtTotalStars;  // optional
    engine::Ref<engine::TextLabel> mTxtRankMult;    // optional
    engine::Ref<engine::GameObject> mSupplyDropGroup;
    const RanksInfo* mRankInfo = nullptr;  // the new rank (a catalogue record, never written)

    // The emblem index for a rank id: the id, or the last emblem's index beyond them; -1 when
    // there are no emblems.
    static int SpriteIndex(int rankId, int spriteCount);

    void OnContinue();
    void OnFbShare();
    void OpenInitiate() override;
};
