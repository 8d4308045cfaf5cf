/*
 * Writes the version string reported by the engine into the label on each enable, and does nothing
 * when no label is set.
 */
#include "ui/widgets/DisplayAppVersion.hpp"

#include "engine/core/Device.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/TextLabel.hpp"

ENGINE_REGISTER_COMPONENT(DisplayAppVersion) {
    type.ENGINE_FIELD(mText);
}

void DisplayAppVersion::OnEnable() {
    if (engine::TextLabel* label = mText.Get()) label->SetText("v" + engine::Device::AppVersion());
}
