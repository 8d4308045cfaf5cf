#pragma once
// HangarCrateListener: one of the three crates the hangar's transport drops for the supply-drop
// screen. "CRATE_RESET" shows every crate closed; "CRATE_OPENED" breaks open the crate whose slot
// it names.
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
struct Message;
}  // namespace engine

class HangarCrateListener : public engine::Component {
public:
    int32_t mCrateId = 0;                          // the crate's slot, 0 to 2
    engine::Ref<engine::GameObject> mClosedCrate;  // shown while closed
    engine::Ref<engine::GameObject> mBrokenCrate;  // shown once opened

    void Start() override;
    void OnDestroy() override;

    void OnCrateReset(const engine::Message& msg);
    void OnCrateOpened(const engine::Message& msg);

private:
    void Show(bool opened);
};
