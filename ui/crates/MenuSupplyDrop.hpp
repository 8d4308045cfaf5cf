#pragma once
// MenuSupplyDrop: spends supply-drop tokens on the hangar's three-crate game. Requesting a drop
// makes the transport drop three crates; the crate picked holds the prize (an aircraft, an upgrade
// or silver) and the two others show what could have been won. Drop packages (tokens) are bought
// here with gold. The prize is drawn and awarded once, when a crate is picked; refreshing the
// results only shows them again.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine
class PurchasablesInfo;
class PurchasablesInfoList;
class UiSupplyDropItem;

class MenuSupplyDrop : public MenuBaseGame {
public:
    enum STATE : int32_t { ST_IDLE = 0, ST_BUYMORE = 1, ST_CHOOSECRATE = 2, ST_RESULTS = 3 };
    enum PRIZE_CAT : int32_t { SILVER = 1, UPGRADE = 2, PLANE = 3 };
    static constexpr int32_t MAX_CONTRIB = 50;  // weight limit of one of the two losing crates
    static constexpr int32_t DROPS_CATEGORY = 16;
    static constexpr const char* kCatalogue = "Databases/Purchasable";
    static constexpr float kDropTime = 2.25f;  // game seconds from the request to the choice

    engine::Ref<engine::TextLabel> mTxtBronzeTitle, mTxtSilverTitle, mTxtGoldTitle;
    engine::Ref<engine::TextLabel> mTxtBronzePrice, mTxtSilverPrice, mTxtGoldPrice;
    engine::Ref<engine::TextLabel> mTxtNumDrops;  // the token count (optional)
    engine::Ref<engine::GameObject> mBtnRequestDrop;
    engine::Ref<engine::GameObject> mBtnCollect;
    engine::Ref<engine::GameObject> mBtnGetMoreDrops;
    engine::Ref<engine::GameObject> mGroupDrops;         // the drop-package panel
    engine::Ref<engine::GameObject> mGroupCrateButtons;  // the three crate buttons
    std::vector<engine::Ref<UiSupplyDropItem>> mLostGo;  // losing card per crate slot
    std::vector<engine::Ref<UiSupplyDropItem>> mWinGo;   // winning card per crate slot
    engine::Event mOnPurchaseSuccess;                    // after a package is bought
    std::string mNextMenu;                               // screen pushed when leaving (empty: none)

    const PurchasablesInfoList* mPurchasableInfoList = nullptr;
    const PurchasablesInfo* mWinningInfo = nullptr;                // the prize of the last crate
    const PurchasablesInfo* mLosingInfos[2] = {nullptr, nullptr};  // the two other crates' contents
    int32_t mState = ST_IDLE;
    int32_t mChoice = 0;          // the crate slot picked, 0 to 2
    bool mLosingSwapped = false;  // the two losing contents change places on the cards

    // The random source: an integer in [minInclusive, maxExclusive); the engine's by default.
    std::function<int(int, int)> mRandomRange;

    void SetNextMenu(const std::string& nextMenu) { mNextMenu = nextMenu; }
    void OnBack();
    void RequestDrop();
    void OnDrop1();
    void OnDrop2();
    void OnDrop3();
    void OnCollect();
    void GetMoreSupplyDrops();
    void BuySupplyDrop(int32_t uuid);
    void OnCameraPlane();
    void OnCameraCrates();
    void OnCameraHangar();
    void ChangeState(int32_t newState);

    // The weighted draw: among the items of the drop category whose weight is at most
    // maxContribution (negative: no limit), the first at which the running weight reaches a
    // random 0..total; null when none is eligible.
    const PurchasablesInfo* CalcRandomItem(int32_t category, int32_t maxContribution);

    void Awake() override;
    void Start() override;
    void OpenInitiate() override;
    void CloseInitiate() override;

private:
    void RefreshInterface();
    void RefreshNumDrops();
    void ShowIdle();
    void ShowBuyMore();
    void ShowChoosing();
    void ShowResults();
    void OnDropped();
    void CalcDropItems();
    void ShowCard(UiSupplyDropItem* card, const PurchasablesInfo* item, bool winning);
    std::string ItemName(const PurchasablesInfo& item) const;
    int Random(int minInclusive, int maxExclusive);
    engine::Routine CoRequestDrop();

    engine::RoutineHandle mDropRoutine;
};
