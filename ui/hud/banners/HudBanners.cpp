/*
 * Shows short HUD notices by switching their own objects on and off. Flash, reward and stall
 * banners share a base that hides them on waking and plays their sound on enabling; a Trigger
 * writes the text, sets mDontDisable and activates the object. The objective notice is driven by a
 * star message instead, and the impact flash hides itself after a frame count.
 */
#include "ui/hud/banners/HudBanners.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Random.hpp"
#include "engine/text/Localization.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/audio/ZennUiAudioManager.hpp"
#include "framework/messages/Messages.hpp"

ENGINE_REGISTER_COMPONENT(HudBannerBase) {
    type.ENGINE_FIELD(mDuration).ENGINE_FIELD(mSound);
}
ENGINE_REGISTER_COMPONENT(HudFlashMessage) {
    type.Base<HudBannerBase>().ENGINE_FIELD(mTmpMessage);
}
ENGINE_REGISTER_COMPONENT(HudRewardMessage) {
    type.Base<HudBannerBase>().ENGINE_FIELD(mTmpMessage);
}
ENGINE_REGISTER_COMPONENT(HudStallWarning) {
    type.Base<HudBannerBase>().ENGINE_FIELD(mTmpMessage);
}
ENGINE_REGISTER_COMPONENT(HudObjectiveMessage) {
    type.ENGINE_FIELD(mTmpMessage);
}
ENGINE_REGISTER_COMPONENT(HudImpactFlash) {}

void HudBannerBase::Awake() {
    // Activating a banner for the first time can run this wake, so the Triggers set mDontDisable
    // beforehand or the banner would be hidden straight away.
    if (!mDontDisable) GetGameObject()->SetActive(false);
}

void HudBannerBase::OnEnable() {
    if (!HasAwoken() && !mDontDisable) return;  // the wake hides it again at once
    if (Zenn::Audio::ZennUiAudioManager* pool = Zenn::Audio::ZennUiAudioManager::Instance())
        pool->PlayClip(mSound.Get(), 1.0f);
}

void HudFlashMessage::Trigger(const std::string& message) {
    for (const auto& label : mTmpMessage)
        if (engine::TextLabel* t = label.Get()) t->text = message;
    Trigger();
}

void HudFlashMessage::Trigger() {
    mDontDisable = true;
    // Switching off first makes OnEnable run again, so a banner already on screen replays its
    // sound. The reward and stall banners skip this step, so triggering them while shown only
    // changes the text.
    GetGameObject()->SetActive(false);
    GetGameObject()->SetActive(true);
}

void HudRewardMessage::Trigger(const std::string& message) {
    if (engine::TextLabel* t = mTmpMessage.Get()) t->text = message;
    Trigger();
}

void HudRewardMessage::Trigger() {
    mDontDisable = true;
    GetGameObject()->SetActive(true);
}

void HudStallWarning::Trigger(const std::string& message) {
    if (engine::TextLabel* t = mTmpMessage.Get()) t->text = message;
    Trigger();
}

void HudStallWarning::Trigger() {
    mDontDisable = true;
    GetGameObject()->SetActive(true);
}

void HudObjectiveMessage::Awake() {
    // Registered until OnDestroy, not just while enabled, because the notice is hidden when the
    // star message has to reach it.
    MsgGotStar::Add(this, &HudObjectiveMessage::OnGotStar);
    GetGameObject()->SetActive(false);
}

void HudObjectiveMessage::OnDestroy() {
    MsgGotStar::Remove(this, &HudObjectiveMessage::OnGotStar);
}

void HudObjectiveMessage::Trigger(const std::string& message) {
    if (engine::TextLabel* t = mTmpMessage.Get()) t->text = message;
    GetGameObject()->SetActive(true);
}

void HudObjectiveMessage::OnGotStar(const engine::Message& msg) {
    const auto* d = msg.As<MsgGotStar>();
    if (!d) return;
    // Ids count from zero but are shown from one, so mId 0 reads as objective 1.
    Trigger(engine::Localization::Get("Objective") + " " + std::to_string(d->mId + 1) + " " +
            engine::Localization::Get("Complete!"));
}

void HudImpactFlash::Awake() {
    GetGameObject()->SetActive(false);
}

void HudImpactFlash::OnEnable() {
    // The enable that comes before the wake sets up nothing, as Awake hides the object anyway.
    if (!HasAwoken()) return;
    const float x = static_cast<float>(engine::Random::Range(0, 1280));
    const float y = static_cast<float>(engine::Random::Range(0, 720));
    GetTransform()->SetPosition(engine::Vector3(x, y, 0));
    GetTransform()->SetRotation(engine::Quaternion::Euler(0, 0, engine::Random::Range(0.0f, 360.0f)));
    // Update counts 2 to 1, then 1 to 0 and hides the object, so the flash lasts for two updates.
    // Each later enable picks a new place and angle and restarts the count.
    mFramesLeft = 2;
}

void HudImpactFlash::Update() {
    if (mFramesLeft > 0 && --mFramesLeft == 0) GetGameObject()->SetActive(false);
}
