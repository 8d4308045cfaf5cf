/*
 * Counts its enablings and, once enough have happened, hands its clip, fade time and volume to the
 * music manager.
 */
#include "framework/audio/ZennMusicPlayer.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "framework/audio/ZennMusicManager.hpp"

ENGINE_REGISTER_COMPONENT(ZennMusicPlayer) {
    type.ENGINE_FIELD(clip)
        .ENGINE_FIELD(transitionTime)
        .ENGINE_FIELD(volume)
        .ENGINE_FIELD(playOnEnableCount)
        .ENGINE_FIELD(mStartDisabled);
}

void ZennMusicPlayer::Awake() {
    if (mStartDisabled) SetEnabled(false);
}

void ZennMusicPlayer::OnEnable() {
    // Counted before the test: with playOnEnableCount 3, the first two enablings are silent and
    // the third and later ones play.
    ++count;
    if (count < playOnEnableCount) return;
    if (ZennMusicManager* manager = ZennMusicManager::instance())
        manager->PlayClip(clip.Get(), transitionTime, volume);
}
