/*
 * Counts the children under a source root; the button reaches this through BtnReplace, which drops
 * the count.
 */
#include "framework/devtools/ObjectReplacer.hpp"

#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(ObjectReplacer) {
    type.ENGINE_FIELD(mNewPrefab)
        .ENGINE_FIELD(mSourceRoot)
        .ENGINE_FIELD(mTargetRoot)
        .ENGINE_FIELD(mName)
        .Method("Replace", &ObjectReplacer::BtnReplace)
        .Method("ReplaceSelected", &ObjectReplacer::ReplaceSelected);
}

int ObjectReplacer::Replace() {
    const engine::Transform* root = mSourceRoot.Get();
    if (!root) return 0;
    int seen = 0;
    // Null children are skipped, so the result can be lower than ChildCount().
    for (size_t i = 0; i < root->ChildCount(); ++i)
        if (root->GetChild(i)) ++seen;
    return seen;
}
