#include "framework/audio/ZennUiAudioPlayer.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "framework/audio/ZennUiAudioManager.hpp"

ENGINE_REGISTER_TYPE_AS(Zenn::Audio::ZennUiAudioPlayer, "ZennUiAudioPlayer", __COUNTER__) {
    using Zenn::Audio::ZennUiAudioPlayer;
    type.ENGINE_FIELD(mAudioClip)
        .ENGINE_FIELD(mVolume)
        .ENGINE_FIELD(mDelay)
        .ENGINE_FIELD(mPlayOnEnable)
        .ENGINE_FIELD(mLoadOnAwake)
        .Method("Play", &ZennUiAudioPlayer::Play);
}

namespace Zenn::Audio {

void ZennUiAudioPlayer::Play() {
    if (ZennUiAudioManager* pool = ZennUiAudioManager::Instance()) pool->PlayClip(mAudioClip.Get(), mVolume);
}

void ZennUiAudioPlayer::Awake() {
    if (mLoadOnAwake && mAudioClip) mAudioClip->LoadAudioData();
}

void ZennUiAudioPlayer::OnEnable() {
    if (mPlayOnEnable) StartCoroutine(PlayAfterDelay());
}

engine::Routine ZennUiAudioPlayer::PlayAfterDelay() {
    // A wait of 0 s still ends in a later frame, so the play is never inside the enabling call.
    co_await engine::WaitForSeconds{mDelay};
    Play();
}

}  // namespace Zenn::Audio
