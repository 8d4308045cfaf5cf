#pragma once
// The HUD's text banners. A flash (event, warning, score) restarts at every trigger: its object is
// switched off and on again, which replays its animation and its sound. The reward and stall
// banners show once per trigger and stay until their animation hides them. Each of the three plays
// its sound through the UI sound pool when enabled and hides itself when it wakes unless already
// triggered. The objective banner shows "<Objective> n <Complete!>" for each star earned; the
// impact flash jumps to a random place for two frames.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class TextLabel;
}

// Plays mSound when enabled; hides itself when it wakes unless triggered first.
class HudBannerBase : public engine::Component {
public:
    float mDuration = 1;                    // editor value
    engine::Ref<engine::AudioClip> mSound;  // played each time the banner is enabled

    void Awake() override;
    void OnEnable() override;
    bool WasTriggered() const { return mDontDisable; }

protected:
    bool mDontDisable = false;  // triggered before it woke
};

class HudFlashMessage : public HudBannerBase {
public:
    std::vector<engine::Ref<engine::TextLabel>> mTmpMessage;  // all set to the same text

    void Trigger(const std::string& message);
    // Off and on again: the animation and the sound restart.
    void Trigger();
};

class HudRewardMessage : public HudBannerBase {
public:
    engine::Ref<engine::TextLabel> mTmpMessage;

    void Trigger(const std::string& message);
    // Shows the banner (no restart when already shown).
    void Trigger();
};

class HudStallWarning : public HudBannerBase {
public:
    engine::Ref<engine::TextLabel> mTmpMessage;

    void Trigger(const std::string& message);
    void Trigger();
};

class HudObjectiveMessage : public engine::Component {
public:
    engine::Ref<engine::TextLabel> mTmpMessage;

    void Trigger(const std::string& message);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnGotStar(const engine::Message& msg);
};

class HudImpactFlash : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    int mFramesLeft = 0;
};
