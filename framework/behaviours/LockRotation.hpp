#pragma once
// LockRotation: keeps an object that a path tween carries level. After every path update of the
// TweenPlayer on its object, the local rotation keeps its pitch and yaw and loses its roll.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/TweenPlayer.hpp"

class LockRotation : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

    // The roll removal done after each path update.
    void Level();

private:
    engine::Ref<engine::TweenPlayer> mPlayer;  // the path tween hooked into
    int mListener = 0;                         // its path listener id, 0 when none
};
