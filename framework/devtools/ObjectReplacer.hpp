#pragma once
// ObjectReplacer: an editor button left without effect. Replace() walks the children of
// mSourceRoot and changes nothing; ReplaceSelected() does nothing.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

class ObjectReplacer : public engine::Component {
public:
    engine::Ref<engine::GameObject> mNewPrefab;  // template that would replace the objects
    engine::Ref<engine::Transform> mSourceRoot;  // root whose children would be replaced
    engine::Ref<engine::Transform> mTargetRoot;  // root the replacements would go under
    std::string mName;                           // name filter

    // Visits every direct child of mSourceRoot; returns how many it saw.
    int Replace();
    void ReplaceSelected() {}
    void BtnReplace() { Replace(); }
};
