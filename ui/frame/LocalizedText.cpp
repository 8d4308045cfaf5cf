/*
 * Keeps a label in step with its term by writing the text on enable and on each language change.
 */
#include "ui/frame/LocalizedText.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/text/Localization.hpp"
#include "engine/ui/TextLabel.hpp"

ENGINE_REGISTER_COMPONENT(LocalizedText) {
    type.ENGINE_FIELD(mTerm);
    type.Method("Refresh", &LocalizedText::Refresh);
}

void LocalizedText::Refresh() {
    if (engine::TextLabel* label = GetComponent<engine::TextLabel>())
        label->SetText(engine::Localization::Get(mTerm));
}

void LocalizedText::Awake() {
    mListener = engine::Localization::AddListener(this, [this] {
        // A disabled text can skip the change, since OnEnable refreshes it later.
        if (IsActiveAndEnabled()) Refresh();
    });
}

void LocalizedText::OnEnable() {
    Refresh();
}

void LocalizedText::OnDestroy() {
    // The callback captures this object, so it must not outlive it.
    if (mListener >= 0) engine::Localization::RemoveListener(mListener);
    mListener = -1;
}
