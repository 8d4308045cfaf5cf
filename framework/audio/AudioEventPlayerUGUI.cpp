/*
 * Routes UI events to sounds: the handlers in the header pass their slot to PlayFlat, and Play
 * does the same for an object handed in by a binding. No track is kept, so a sound cannot be
 * stopped through this component once started.
 */
#include "framework/audio/AudioEventPlayerUGUI.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/audio/AudioEventManager.hpp"

ENGINE_REGISTER_COMPONENT(AudioEventPlayerUGUI) {
    type.ENGINE_FIELD(onPointerDown)
        .ENGINE_FIELD(onPointerUp)
        .ENGINE_FIELD(onPointerClick)
        .ENGINE_FIELD(onPointerEnter)
        .ENGINE_FIELD(onPointerExit)
        .ENGINE_FIELD(onBeginDrag)
        .ENGINE_FIELD(onEndDrag)
        .ENGINE_FIELD(onDrag)
        .ENGINE_FIELD(onScroll)
        .ENGINE_FIELD(onUpdateSelected)
        .ENGINE_FIELD(onSelect)
        .ENGINE_FIELD(onDeselect)
        .ENGINE_FIELD(onMove)
        .ENGINE_FIELD(onPotentialDrag)
        .ENGINE_FIELD(onSubmit)
        .ENGINE_FIELD(onCancel)
        .ENGINE_FIELD(stopOnPointerUp)
        .ENGINE_FIELD(finishedCallback)
        .Method("Play", &AudioEventPlayerUGUI::Play);
}

void AudioEventPlayerUGUI::PlayFlat(const engine::Ref<AudioEvent>& slot) {
    if (AudioEvent* event = slot.Get()) event->Play();
}

// A binding passes a plain Object, so the cast does the filtering: null or an object of another
// type plays nothing.
void AudioEventPlayerUGUI::Play(engine::Object* audioEvent) {
    if (auto* event = dynamic_cast<AudioEvent*>(audioEvent)) event->Play();
}

void AudioEventPlayerUGUI::OnDisable() {
    // Flat plays have no owner and are not matched by these notices; they concern tracks started
    // with this object as their owner.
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
