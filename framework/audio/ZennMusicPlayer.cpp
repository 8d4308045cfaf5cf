#include "framework/audio/ZennMusicPlayer.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "framework/audio/ZennMusicManager.hpp"

ENGINE_REGISTER_COMPONENT(ZennMusicPlayer) {
    type.Field("clip", &ZennMusicPlayer::clip)
        .Field("transitionTime", &ZennMusicPlayer::transitionTime)
        .Field("volume", &ZennMusicPlayer::volume)
        .Field("playOnEnableCount", &ZennMusicPlayer::playOnEnableCount)
        .Field("mStartDisabled", &ZennMusicPlayer::mStartDisabled);
}

void ZennMusicPlayer::Awake() {
    if (mStartDisabled) SetEnabled(false);
}

void ZennMusicPlayer::OnEnable() {
    ++count;
    if (count < playOnEnableCount) return;
    if (ZennMusicManager* manager = ZennMusicManager::instance())
        manager->PlayClip(clip.Get(), transitionTime, volume);
}
