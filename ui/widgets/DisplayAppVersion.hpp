#pragma once
// DisplayAppVersion: shows "v" and the application's version in its label whenever it is enabled.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class TextLabel;
}

class DisplayAppVersion : public engine::Component {
public:
    engine::Ref<engine::TextLabel> mText;  // the label

    void OnEnable() override;
};
