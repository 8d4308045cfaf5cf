#include "framework/audio/AudioEventPlayerUGUI.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/audio/AudioEventManager.hpp"

ENGINE_REGISTER_COMPONENT(AudioEventPlayerUGUI) {
    type.Field("onPointerDown", &AudioEventPlayerUGUI::onPointerDown)
        .Field("onPointerUp", &AudioEventPlayerUGUI::onPointerUp)
        .Field("onPointerClick", &AudioEventPlayerUGUI::onPointerClick)
        .Field("onPointerEnter", &AudioEventPlayerUGUI::onPointerEnter)
        .Field("onPointerExit", &AudioEventPlayerUGUI::onPointerExit)
        .Field("onBeginDrag", &AudioEventPlayerUGUI::onBeginDrag)
        .Field("onEndDrag", &AudioEventPlayerUGUI::onEndDrag)
        .Field("onDrag", &AudioEventPlayerUGUI::onDrag)
        .Field("onScroll", &AudioEventPlayerUGUI::onScroll)
        .Field("onUpdateSelected", &AudioEventPlayerUGUI::onUpdateSelected)
        .Field("onSelect", &AudioEventPlayerUGUI::onSelect)
        .Field("onDeselect", &AudioEventPlayerUGUI::onDeselect)
        .Field("onMove", &AudioEventPlayerUGUI::onMove)
        .Field("onPotentialDrag", &AudioEventPlayerUGUI::onPotentialDrag)
        .Field("onSubmit", &AudioEventPlayerUGUI::onSubmit)
        .Field("onCancel", &AudioEventPlayerUGUI::onCancel)
        .Field("stopOnPointerUp", &AudioEventPlayerUGUI::stopOnPointerUp)
        .Field("finishedCallback", &AudioEventPlayerUGUI::finishedCallback)
        .Method("Play", &AudioEventPlayerUGUI::Play);
}

void AudioEventPlayerUGUI::PlayFlat(const engine::Ref<AudioEvent>& slot) {
    if (AudioEvent* event = slot.Get()) event->Play();
}

void AudioEventPlayerUGUI::Play(engine::Object* audioEvent) {
    if (auto* event = dynamic_cast<AudioEvent*>(audioEvent)) event->Play();
}

void AudioEventPlayerUGUI::OnDisable() {
    if (AudioEventManager* pool = AudioEventManager::Existing()) {
        pool->OwnerDisabled(GetGameObject());
        pool->OwnerDestroyed(GetGameObject());
    }
}

void AudioEventPlayerUGUI::OnDestroy() {
    if (AudioEventManager* pool = AudioEventManager::Existing()) {
        pool->OwnerDisabled(GetGameObject());
        pool->OwnerDestroyed(GetGameObject());
    }
}
