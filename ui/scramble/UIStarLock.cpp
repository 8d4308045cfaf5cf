/*
 * Shows or hides the lock object of a tile and uses its active flag as the only record of the
 * state, so Lock, Unlock and IsLocked cannot disagree.
 */
#include "ui/scramble/UIStarLock.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/TextLabel.hpp"
#include "ui/frame/LayoutCheck.hpp"

ENGINE_REGISTER_COMPONENT(UIStarLock) {
    type.ENGINE_FIELD(mStarLock).ENGINE_FIELD(mStarText);
}

static const bool kStarLockLinks = LayoutCheck::RequireLinks("UIStarLock", {"mStarLock", "mStarText"});

void UIStarLock::Lock(int32_t numStars) {
    if (engine::GameObject* lock = mStarLock.Get()) lock->SetActive(true);
    if (engine::TextLabel* label = mStarText.Get()) label->SetText(std::to_string(numStars));
}

void UIStarLock::Unlock() {
    if (engine::GameObject* lock = mStarLock.Get()) lock->SetActive(false);
}

bool UIStarLock::IsLocked() const {
    const engine::GameObject* lock = mStarLock.Get();
    // Without a linked lock object the tile counts as unlocked.
    return lock && lock->ActiveSelf();
}
