#pragma once
// SnapToTransform: keeps its object at a linked transform's world position plus a world offset,
// when it starts and every frame. A missing link is logged once and the object stays put.
#include "engine/core/Component.hpp"
#include "engine/core/ComponentLog.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector3.hpp"

class SnapToTransform : public engine::Component {
public:
    engine::Ref<engine::Transform> mTarget;  // the transform followed
    engine::Vector3 mOffset;                 // added to the target's position, world metres

    void Start() override;
    void Update() override;

private:
    void Snap();
    engine::LogOnce mWarned;  // the missing target was logged
};
