#include "framework/devtools/ObjectReplacer.hpp"

#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(ObjectReplacer) {
    type.Field("mNewPrefab", &ObjectReplacer::mNewPrefab)
        .Field("mSourceRoot", &ObjectReplacer::mSourceRoot)
        .Field("mTargetRoot", &ObjectReplacer::mTargetRoot)
        .Field("mName", &ObjectReplacer::mName)
        .Method("Replace", &ObjectReplacer::BtnReplace)
        .Method("ReplaceSelected", &ObjectReplacer::ReplaceSelected);
}

int ObjectReplacer::Replace() {
    const engine::Transform* root = mSourceRoot.Get();
    if (!root) return 0;
    int seen = 0;
    for (size_t i = 0; i < root->ChildCount(); ++i)
        if (root->GetChild(i)) ++seen;
    return seen;
}
