#pragma once
// MenuAppLoading: the boot loading screen. When it has opened it runs BootupProcess, one step per
// frame: the hangar world, the environment map, the last flown aircraft (shown with its engine
// running beside the locked display), then it replaces itself with "MenuMain", opens the
// achievement overlay and unloads the start-up scene. The aircraft load always ends the wait,
// whatever it reports, so the boot never hangs on an aircraft that cannot be shown.
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace engine {
class TextLabel;
}

class MenuAppLoading : public MenuBaseGame {
public:
    engine::Ref<engine::TextLabel> mLoadingMessage;  // the status line ("LoadingMessage") when present
    bool mAircraftReady = false;                     // the hangar aircraft load has reported back

    void OpenComplete() override;

    // Logs the line and shows it on the status line when there is one.
    void Message(const std::string& s);
    // Completion of the hangar aircraft load: ready, whatever success says.
    void OnLoadComplete(bool success);

    engine::Routine BootupProcess();
};
