#pragma once
// Bootup: the start-up scene's only script. It mounts the asset pack that holds the game's worlds,
// then loads the main scene "Main" additively, one step per frame, showing one status line that
// every start-up step may overwrite (WriteStatus). Its spinner turns while the scene is shown.
// The start-up scene stays loaded until the app-loading screen unloads it.
#include <memory>
#include <string>

#include "engine/core/AssetBundle.hpp"
#include "engine/core/AsyncOperation.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class TextLabel;
}

class Bootup : public engine::Component {
public:
    static constexpr const char* WORLDS_PACK = "worlds";  // the asset pack of the game's worlds
    static constexpr const char* MAIN_SCENE = "Main";     // the main scene, loaded additively
    static constexpr float SPINNER_STEP = -30.0f;         // spinner turn per frame about its z, degrees

    // The running instance; none once the start-up scene is gone.
    static Bootup* Instance() { return instance.Get(); }
    // Shows the text on the running instance's label; does nothing without one.
    static void WriteStatus(const std::string& text);
    // Shows the text on this instance's label (and in the log).
    void Message(const std::string& text);
    // The asset-delivery request of a pack: the pack's file "packs/<name>.json" under the content
    // root, read as an asset bundle.
    static std::shared_ptr<engine::AssetBundleCreateRequest> RequestAssetPack(const std::string& name);

    engine::Ref<engine::TextLabel> mMessage;           // the status line (editor)
    engine::Ref<engine::GameObject> mProgressSpinner;  // spins while the scene is shown (editor)
    engine::AsyncOperationPtr async;                   // the pending additive load of "Main"
    std::shared_ptr<engine::AssetBundleCreateRequest> mPackRequest;  // the pack "worlds"

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine StartupRoutine();

    static engine::Ref<Bootup> instance;
};
