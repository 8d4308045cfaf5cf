/*
 * Runs start-up as one coroutine that Start launches: it polls the pack request until done, then
 * polls the additive load of the main scene the same way, while Update turns the spinner
 * independently. Status text from other code arrives through the static instance, which Start sets
 * and OnDestroy clears.
 */
#include "game/Bootup.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/TextLabel.hpp"

engine::Ref<Bootup> Bootup::instance;

ENGINE_REGISTER_COMPONENT(Bootup) {
    type.ENGINE_FIELD(mMessage).ENGINE_FIELD(mProgressSpinner);
}

void Bootup::WriteStatus(const std::string& text) {
    if (Bootup* running = instance.Get()) running->Message(text);
}

void Bootup::Message(const std::string& text) {
    engine::Log::Info("Status: " + text);
    // The log line above is written even when the label is unset or destroyed.
    if (engine::TextLabel* label = mMessage.Get()) label->SetText(text);
}

std::shared_ptr<engine::AssetBundleCreateRequest> Bootup::RequestAssetPack(const std::string& name) {
    return engine::AssetBundle::LoadFromFileAsync(engine::Resources::ContentRoot() + "/packs/" + name +
                                                  ".json");
}

void Bootup::Start() {
    instance = this;
    StartCoroutine(StartupRoutine());
}

void Bootup::Update() {
    // The step is per frame, not scaled by time: at 60 frames per second, 30 degrees a frame makes
    // five turns a second.
    if (engine::GameObject* spinner = mProgressSpinner.Get())
        spinner->GetTransform()->Rotate(engine::Vector3(0, 0, 1), SPINNER_STEP, engine::Space::Self);
}

void Bootup::OnDestroy() {
    // If another Bootup has started since, instance refers to that one and must survive this
    // object's destruction.
    if (instance.Get() == this) instance.Reset();
}

engine::Routine Bootup::StartupRoutine() {
    Message("Mounting asset bundle...");
    mPackRequest = RequestAssetPack(WORLDS_PACK);
    co_await engine::WaitForNextFrame{};
    // The pack's success is not examined: the worlds it names load from the content either way.
    while (mPackRequest && !mPackRequest->IsDone()) {
        // Logs a line on every frame spent waiting, as well as replacing the label text.
        Message("Tick...");
        co_await engine::WaitForNextFrame{};
    }
    Message("Loading game...");
    async = engine::SceneManager::LoadSceneAsync(MAIN_SCENE, engine::LoadSceneMode::Additive);
    co_await engine::WaitForNextFrame{};
    // A null operation ends the wait at once.
    while (async && !async->IsDone())
        co_await engine::WaitForNextFrame{};
}
