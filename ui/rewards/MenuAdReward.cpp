/*
 * Runs a prize wheel whose result is fixed before it turns. Enabling the screen rereads the prize
 * table, draws the winning tile into mSpot and resets the wheel. A press then starts CoSpinUp, and
 * a release or the auto-stop hands over to CoSpinStop, which eases the wheel onto mSpot.
 * ShowReward sets mPrizeReady, the flag that lets OnOk pay exactly once and that blocks another
 * spin until then. mSpinState decides what a press or release may do, and mRoutine holds the one
 * spin routine in progress.
 */
#include "ui/rewards/MenuAdReward.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Random.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/audio/AudioEffect2Player.hpp"
#include "framework/messages/Messages.hpp"
#include "framework/util/SpriteHelpers.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "ui/frame/CatalogueText.hpp"
#include "ui/frame/LayoutCheck.hpp"
#include "ui/frame/ScreenNames.hpp"

ENGINE_REGISTER_COMPONENT(MenuAdReward) {
    type.Base<MenuBaseGame>();
    type.ENGINE_FIELD(mSpinner)
        .ENGINE_FIELD(mSpinUpTime)
        .ENGINE_FIELD(mSpinDnTime)
        .ENGINE_FIELD(mSpinSpeed)
        .ENGINE_FIELD(mBtnQuestion)
        .ENGINE_FIELD(mBtnStart)
        .ENGINE_FIELD(mQuestionPanel)
        .ENGINE_FIELD(mAepPropDing)
        .ENGINE_FIELD(mSndPropSpin)
        .ENGINE_FIELD(mAwardText)
        .ENGINE_FIELD(mAwardImg)
        .ENGINE_FIELD(mAwardHighlights)
        .ENGINE_FIELD(mRewardPanel)
        .ENGINE_FIELD(mRewardText)
        .ENGINE_FIELD(mRewardImage)
        .ENGINE_FIELD(mForceSpot);
    // The handlers are registered under string names, so renaming a method here also changes the
    // name it is looked up by.
    type.Method("OnSpinPress", &MenuAdReward::OnSpinPress)
        .Method("OnSpinRelease", &MenuAdReward::OnSpinRelease)
        .Method("OnQuestion", &MenuAdReward::OnQuestion)
        .Method("OnOk", &MenuAdReward::OnOk);
}

// The constant exists for the call in its initialiser, which runs during static initialisation.
// The links are named by strings, so a renamed field must be renamed here too.
static const bool kAdRewardLinks = LayoutCheck::RequireLinks(
    "MenuAdReward", {"mSpinner", "mBtnStart", "mRewardPanel", "mRewardText", "mRewardImage"});

namespace {

constexpr const char* kPurchasables = "Databases/Purchasable";

void Show(const engine::Ref<engine::GameObject>& object, bool flag) {
    if (engine::GameObject* o = object.Get()) o->SetActive(flag);
}

// The resource has the form "sheet#sprite", split at the first '#'. Without a '#', or when the
// sprite can't be loaded, the image keeps its present picture.
void SetSprite(engine::Image* image, const std::string& resource) {
    if (!image) return;
    const size_t hash = resource.find('#');
    if (hash == std::string::npos) return;
    const std::string sheet = resource.substr(0, hash);
    const std::string name = resource.substr(hash + 1);
    if (const auto sprite = Zenn::SpriteHelpers::LoadFromSheetResource(sheet.c_str(), name.c_str()))
        image->sprite = *sprite;
}

int32_t Language(GameLogic* logic) {
    return logic ? logic->GetProfile().mLanguage : 0;
}

}  // namespace

// Fills out only when every check has passed, so a refused table leaves the caller's vector
// untouched. An empty category is refused as well, because its weights sum to 0.
bool MenuAdReward::ReadWheelTable(const PurchasablesInfoList& list, std::vector<const PurchasablesInfo*>& out,
                                  std::string& reason) {
    const std::vector<const PurchasablesInfo*> items = list.FindItemsByCat(kCategory);
    if (static_cast<int>(items.size()) > kTiles) {
        reason = std::to_string(items.size()) + " prizes for " + std::to_string(kTiles) + " tiles";
        return false;
    }
    // Summed in 64 bits so that large 32-bit weights can't overflow the total.
    int64_t total = 0;
    for (const PurchasablesInfo* item : items) {
        if (item->mDropContribution < 0) {
            reason = "prize " + std::to_string(item->mUUID) + " has a negative weight";
            return false;
        }
        total += item->mDropContribution;
    }
    if (total <= 0) {
        reason = "the prize weights sum to " + std::to_string(total);
        return false;
    }
    out = items;
    return true;
}

// Each tile spans 30 degrees, and tile 0 covers the angles above 0 up to and including 30. For 45
// degrees, z is 315, 315 / 30 truncates to 10, and 11 - 10 gives tile 1. At exactly 0, or a full
// turn, the result is tile 11.
int MenuAdReward::TileAt(float angle) {
    float z = std::fmod(-angle, 360.0f);
    if (z < 0) z += 360.0f;
    const int tile = kTiles - 1 - static_cast<int>(z / 30.0f);
    // A tiny negative remainder plus 360 can round to 360 itself, which would give tile -1; the
    // clamp keeps the result a valid tile index.
    return std::clamp(tile, 0, kTiles - 1);
}

void MenuAdReward::Awake() {
    // Turn builds each rotation from this starting pose, so it must be taken before the wheel is
    // first turned.
    if (engine::Transform* spinner = mSpinner.Get()) mStartRot = spinner->GetLocalRotation();
    MenuBaseGame::Awake();
}

void MenuAdReward::OpenInitiate() {
    MenuBaseGame::OpenInitiate();
}

void MenuAdReward::ReadCatalogue() {
    GameLogic* logic = Game();
    mPurchDatabase = logic && logic->mPurchaseableInfoList
                         ? logic->mPurchaseableInfoList
                         : PurchasablesInfoList::CreateFromResource(kPurchasables);
    if (!mPurchDatabase) {
        engine::Log::Error("MenuAdReward: no shop catalogue; the wheel keeps its last prize table");
        return;
    }
    // Read into a local table first, so that mPurchInfos is replaced only by one that passed the
    // checks.
    std::vector<const PurchasablesInfo*> table;
    std::string reason;
    if (!ReadWheelTable(*mPurchDatabase, table, reason)) {
        engine::Log::Error("MenuAdReward: wheel prize table refused (" + reason +
                           "); keeping the last good one (" + std::to_string(mPurchInfos.size()) +
                           " prizes)");
        return;
    }
    mPurchInfos = std::move(table);
}

void MenuAdReward::OnEnable() {
    MenuBaseGame::OnEnable();
    // A routine left from an earlier showing must end before the reset below, or it would go on
    // turning the wheel and changing the state.
    if (mRoutine) StopCoroutine(mRoutine);
    mRoutine = {};
    ReadCatalogue();
    Turn(0);
    mSpin = 0;
    mAutoStop = false;
    mPrevTileId = -1;
    mSpinState = SPINNER_STATE::IDLE;
    const int32_t language = Language(Game());
    int64_t total = 0;
    for (size_t i = 0; i < mPurchInfos.size(); ++i) {
        const PurchasablesInfo* item = mPurchInfos[i];
        if (i < mAwardText.size())
            if (engine::TextLabel* label = mAwardText[i].Get())
                if (const std::string* text =
                        TextForLanguage(language, item->mShortNameE, item->mShortNameF, item->mShortNameI,
                                        item->mShortNameG, item->mShortNameS))
                    label->SetText(*text);
        if (i < mAwardImg.size()) SetSprite(mAwardImg[i].Get(), item->mResource);
        total += item->mDropContribution;
    }
    mSpot = 0;
    if (total > 0) {
        // Weighted draw: the first prize whose running sum exceeds r wins. With weights 50, 30, 20
        // and r = 65 the sums are 50, then 80, so tile 1 is drawn. A prize of weight 0 leaves the
        // sum unchanged, so the loop never stops on it.
        const int r = engine::Random::Range(0, static_cast<int>(std::min<int64_t>(total, INT32_MAX)));
        int64_t sum = 0;
        for (size_t i = 0; i < mPurchInfos.size(); ++i) {
            sum += mPurchInfos[i]->mDropContribution;
            if (sum > r) {
                mSpot = static_cast<int32_t>(i);
                break;
            }
        }
    }
    if (mForceSpot >= 0) mSpot = mForceSpot;
    // Keeps a forced tile on the wheel too. A forced tile may still lie beyond the prize table;
    // Winner then returns null.
    mSpot = std::clamp(mSpot, 0, kTiles - 1);
    mPrizeReady = false;
    Show(mRewardPanel, false);
    Show(mBtnQuestion, true);
    // With no usable table there is nothing to win, so the start button stays hidden.
    Show(mBtnStart, !mPurchInfos.empty());
}

// The angle is absolute, not a step: the pose is rebuilt from mStartRot each time, so rounding
// errors don't pile up. mAngle is also what Update uses to pick the highlighted tile.
void MenuAdReward::Turn(float angle) {
    mAngle = angle;
    if (engine::Transform* spinner = mSpinner.Get())
        spinner->SetLocalRotation(mStartRot * engine::Quaternion::Euler(0, 0, -angle));
}

void MenuAdReward::SetSoundVolume(float volume) {
    if (engine::AudioSource* sound = mSndPropSpin.Get()) sound->SetVolume(volume);
}

void MenuAdReward::Update() {
    MenuBaseGame::Update();
    const int tile = TileAt(mAngle);
    for (size_t i = 0; i < mAwardHighlights.size(); ++i)
        if (engine::Image* highlight = mAwardHighlights[i].Get())
            highlight->GetGameObject()->SetActive(static_cast<int>(i) == tile);
    // Compared with the tile of the previous frame, so the sound plays at most once a frame, even
    // when the wheel skips several tiles.
    if (mSpinState == SPINNER_STATE::SPINNINGDOWN && tile != mPrevTileId)
        if (Zenn::AudioEffect2Player* ding = mAepPropDing.Get()) ding->Play();
    mPrevTileId = tile;
}

void MenuAdReward::OnSpinPress() {
    Show(mQuestionPanel, false);
    // An unpaid prize also blocks the press: the state is already IDLE while the reward panel is
    // up, so the state alone wouldn't stop a second spin.
    if (mSpinState != SPINNER_STATE::IDLE || mPurchInfos.empty() || mPrizeReady) return;
    mSpinState = SPINNER_STATE::SPINNINGUP;
    mRoutine = StartCoroutine(CoSpinUp());
}

void MenuAdReward::OnSpinRelease() {
    if (mSpinState == SPINNER_STATE::IDLE) return;
    Show(mBtnQuestion, false);
    Show(mBtnStart, false);
    // Only a steady spin can be slowed at once. A release during the spin-up just sets mAutoStop,
    // and CoSpinUp acts on it later; during the slow-down a release starts nothing new.
    if (mSpinState == SPINNER_STATE::SPINNING) {
        mSpinState = SPINNER_STATE::SPINNINGDOWN;
        StopCoroutine(mRoutine);
        mRoutine = StartCoroutine(CoSpinStop());
    } else if (mSpinState == SPINNER_STATE::SPINNINGUP) {
        mAutoStop = true;
    }
}

void MenuAdReward::OnQuestion() {
    if (engine::GameObject* panel = mQuestionPanel.Get()) panel->SetActive(!panel->ActiveSelf());
}

engine::Routine MenuAdReward::CoSpinUp() {
    float remaining = mSpinUpTime;
    if (engine::AudioSource* sound = mSndPropSpin.Get()) sound->Play();
    mSpin = 0;
    while (remaining > 0) {
        co_await engine::WaitForNextFrame{};
        const float delta = engine::Time::DeltaTime();
        remaining = std::max(0.0f, remaining - delta);
        // Speed and volume grow linearly over the spin-up. With mSpinUpTime 1 and 0.25 s
        // remaining, rise is 0.75, so the wheel turns at 540 of its 720 degrees per second.
        const float rise = mSpinUpTime > 0 ? 1.0f - remaining / mSpinUpTime : 1.0f;
        mSpin += delta * mSpinSpeed * rise;
        Turn(mSpin);
        SetSoundVolume(rise * 2.5f);
    }
    co_await engine::WaitForNextFrame{};
    // The steady spin.
    mSpinState = SPINNER_STATE::SPINNING;
    float t = 0;
    while (mSpinState == SPINNER_STATE::SPINNING) {
        const float delta = engine::Time::DeltaTime();
        t += delta;
        // After an early release the wheel still spins steadily for more than a second, so a short
        // tap also gives a full spin.
        if (t > 1.0f && mAutoStop) {
            OnSpinRelease();  // starts the slow-down in a routine of its own; this one ends
            co_return;
        }
        mSpin += delta * mSpinSpeed;
        Turn(mSpin);
        co_await engine::WaitForNextFrame{};
    }
}

engine::Routine MenuAdReward::CoSpinStop() {
    // The end angle is a whole number of turns plus (mSpot + 1) x 30 degrees, the far edge of the
    // winning tile. With mSpin 1000 and mSpot 3 it is 1000 - 280 + 90 + 750 = 1560, which is 120
    // within the turn, and TileAt gives 3. The 750 adds two turns and one tile, so the wheel
    // always has more than 390 degrees left to travel.
    const float end = mSpin - std::fmod(mSpin, 360.0f) + static_cast<float>(mSpot) * 30.0f + 750.0f;
    float angle = mSpin;
    // Each step covers a share of the remaining distance, so the wheel slows as it nears the end
    // without reaching it exactly. Stopping up to 0.4 degrees short still lies inside the winning
    // tile.
    while (end - angle > 0.4f) {
        // A share above 1 after a long frame would carry the wheel past its end angle.
        const float delta = std::clamp(engine::Time::DeltaTime(), 0.0f, 1.0f);
        angle += (end - angle) * delta;
        Turn(angle);
        SetSoundVolume(end > 0 ? (1.0f - angle / end) * 2.5f : 0.0f);
        co_await engine::WaitForNextFrame{};
    }
    co_await engine::WaitForNextFrame{};
    if (engine::AudioSource* sound = mSndPropSpin.Get()) sound->Stop();
    mAutoStop = false;
    // mPrizeReady is set here before the state returns to IDLE, so a press never finds the wheel
    // both idle and without a pending prize.
    ShowReward();
    mSpinState = SPINNER_STATE::IDLE;
}

// Null when the drawn tile has no prize in the table. ShowReward then leaves the panel's text and
// picture as they were, and GiveReward pays nothing.
const PurchasablesInfo* MenuAdReward::Winner() const {
    return mSpot >= 0 && static_cast<size_t>(mSpot) < mPurchInfos.size()
               ? mPurchInfos[static_cast<size_t>(mSpot)]
               : nullptr;
}

void MenuAdReward::ShowReward() {
    mPrizeReady = true;
    if (const PurchasablesInfo* item = Winner()) {
        if (engine::TextLabel* label = mRewardText.Get())
            if (const std::string* text = TextForLanguage(Language(Game()), item->mNameE, item->mNameF,
                                                          item->mNameI, item->mNameG, item->mNameS))
                label->SetText(*text);
        SetSprite(mRewardImage.Get(), item->mResource);
    }
    Show(mRewardPanel, true);
}

void MenuAdReward::OnOk() {
    Show(mRewardPanel, false);
    if (!mPrizeReady) return;  // nothing won yet (or already paid)
    // Cleared before paying, so a second OK can't pay the same prize again.
    mPrizeReady = false;
    if (GameLogic* logic = Game()) logic->GotAdForGoldReward();
    GiveReward();
    if (MenuManager* manager = MenuManager::Instance()) manager->Close(ScreenNames::MenuAdReward);
}

void MenuAdReward::GiveReward() {
    GameLogic* logic = Game();
    const PurchasablesInfo* item = Winner();
    if (!logic || !item) return;
    Profile& profile = logic->GetProfile();
    profile.IncDrops(item->mAwardDrops);
    profile.IncGold(item->mAwardGold);
    profile.IncSilver(item->mAwardSilver);
    // The boost replaces the one in the profile instead of adding to it, and its fraction is cut
    // off: 12.5 becomes 12. A prize without a boost leaves the present one alone.
    if (item->mFloat1 > 0) profile.mPctBonus = static_cast<int32_t>(item->mFloat1);
    // One save covers all the amounts, and the message follows it so that listeners read the
    // profile with the prize already in it.
    logic->SaveProfile(true);
    MsgProfileChanged::Send();
}
