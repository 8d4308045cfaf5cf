#pragma once
// Payload of the EventManager's collider event (EVENT_COLLIDER): who hit whom, where, and whether
// a vital part was struck.
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

namespace ZennGame::Scripts {

class COLLIDER {
public:
    engine::Ref<engine::GameObject> collidee;  // the object that was hit
    engine::Ref<engine::GameObject> collider;  // the object that hit it
    engine::Vector3 hitPt;                     // contact point, world space, metres
    bool isVital = false;                      // the hit struck a vital part
    int vitalId = 0;                           // which vital part (meaningful when isVital)
};

}  // namespace ZennGame::Scripts
