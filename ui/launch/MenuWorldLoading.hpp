#pragma once
// MenuWorldLoading: the shared part of the loading and cleanup screens. Each shows a random tip in
// the profile's language and turns a spinner by a fixed step every frame while its Worker routine
// swaps the worlds; the routine's last step replaces the screen. Both screens open and close
// immediately (their layouts say so), so the base's transition stepping has nothing to do.
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine
class TipInfoList;

class MenuWorldLoading : public MenuBaseGame {
public:
    static constexpr float kSpinnerStep = -30.0f;  // degrees about z per frame, not scaled by time
    static constexpr const char* kTipsResource = "Databases/Tips";

    engine::Ref<engine::GameObject> mProgressSpinner;  // turns while loading
    engine::Ref<engine::TextLabel> mTipTxt;            // the tip shown while loading
    TipInfoList* mTipInfoList = nullptr;               // the tips catalogue (null when it did not load)
    engine::RoutineHandle mWorker;                     // the running Worker

    // The menu base's wake, then the tips catalogue.
    void Awake() override;
    // The menu base's step, a random tip, then Worker starts.
    void OpenComplete() override;
    // The base's step and one spinner step.
    void Update() override;

protected:
    virtual engine::Routine Worker() = 0;
    // True once the world manager's last load is done (also when there is no world manager, which
    // is logged once, so the routine never waits for a load nobody runs).
    bool WorldsLoaded();

private:
    bool mReportedNoWorlds = false;
};
