#pragma once
// MenuAdReward: the prize wheel, opened as an overlay (MenuManager::Open) after a rewarded video
// for gold was watched to the end. Twelve tiles show the shop catalogue's wheel prizes (category
// ADREWARDS) in catalogue order; the prize is drawn by weight when the screen is enabled, before any
// spin. Holding the spin button spins the wheel up, releasing it slows the wheel down onto the drawn
// tile, and OK pays the prize and closes the overlay.
//
// The wheel table is checked whenever the screen reads the catalogue: a table with more prizes than
// tiles, or whose weights do not sum above zero, is refused with a logged error and the wheel keeps
// the last good table (none yet: no spin).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/math/Quaternion.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace engine {
class AudioSource;
class GameObject;
class Image;
class TextLabel;
class Transform;
}  // namespace engine
namespace Zenn {
class AudioEffect2Player;
}
class PurchasablesInfo;
class PurchasablesInfoList;

class MenuAdReward : public MenuBaseGame {
public:
    static constexpr int kTiles = 12;
    static constexpr int kCategory = 30;  // PurchasablesInfo category ADREWARDS
    enum class SPINNER_STATE : int32_t { IDLE = 0, SPINNINGUP = 1, SPINNING = 2, SPINNINGDOWN = 3 };
    enum class AWARDS : int32_t { BOOST = 0, CRATEX1 = 1, CRATEX3 = 2, GOLD = 3, SILVER = 4 };

    engine::Ref<engine::Transform> mSpinner;  // the wheel
    float mSpinUpTime = 1.0f;                 // seconds of spin-up
    float mSpinDnTime = 3.0f;                 // editor value, not used
    float mSpinSpeed = 720.0f;                // top speed, degrees per second
    int32_t mSpot = 0;                        // the winning tile
    engine::Ref<engine::GameObject> mBtnQuestion;
    engine::Ref<engine::GameObject> mBtnStart;
    engine::Ref<engine::GameObject> mQuestionPanel;
    engine::Ref<Zenn::AudioEffect2Player> mAepPropDing;      // tick on each tile change while slowing
    engine::Ref<engine::AudioSource> mSndPropSpin;           // spinning sound
    std::vector<engine::Ref<engine::TextLabel>> mAwardText;  // tile names
    std::vector<engine::Ref<engine::Image>> mAwardImg;       // tile pictures
    std::vector<engine::Ref<engine::Image>> mAwardHighlights;
    engine::Ref<engine::GameObject> mRewardPanel;
    engine::Ref<engine::TextLabel> mRewardText;
    engine::Ref<engine::Image> mRewardImage;
    int32_t mForceSpot = -1;  // developer setting: 0 or more forces the winning tile
    bool mAutoStop = false;   // stop by itself once spinning
    float mSpin = 0;          // degrees turned since the spin began
    engine::Quaternion mStartRot;
    int32_t mPrevTileId = -1;
    const PurchasablesInfoList* mPurchDatabase = nullptr;
    std::vector<const PurchasablesInfo*> mPurchInfos;  // the last good wheel table
    SPINNER_STATE mSpinState = SPINNER_STATE::IDLE;

    // The spin button's press and release, the help button, the prize panel's OK.
    void OnSpinPress();
    void OnSpinRelease();
    void OnQuestion();
    void OnOk();

    // The wheel's prize table from a catalogue: its category-30 items in catalogue order, or
    // nothing (with the reason) when there are more than kTiles of them or their weights do not
    // sum above zero.
    static bool ReadWheelTable(const PurchasablesInfoList& list, std::vector<const PurchasablesInfo*>& out,
                               std::string& reason);
    // The tile a wheel angle (degrees turned) points at.
    static int TileAt(float angle);
    float CurrentAngle() const { return mAngle; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OpenInitiate() override;

private:
    engine::Routine CoSpinUp();
    engine::Routine CoSpinStop();
    void Turn(float angle);
    void ReadCatalogue();
    void ShowReward();
    void GiveReward();
    const PurchasablesInfo* Winner() const;
    void SetSoundVolume(float volume);

    float mAngle = 0;          // the wheel's turn shown now, degrees
    bool mPrizeReady = false;  // the prize panel shows a prize not paid yet
    engine::RoutineHandle mRoutine;
};
