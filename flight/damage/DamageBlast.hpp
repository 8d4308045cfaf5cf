#pragma once
// DamageBlast: the short-lived blast volume a detonating projectile leaves (a trigger collider and
// a DamageDoer on the same template). It deals damage through its dealer while its trigger
// touches takers and removes its object at the end of its second physics step after creation.
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "flight/damage/DamageDoer.hpp"

class DamageBlast : public engine::Component {
public:
    engine::Ref<engine::GameObject> mOwner;  // never set by code
    engine::Ref<DamageDoer> mDamageDoer;     // the dealer beside it (found when created if unset)
    int32_t mUpdatesLeft = 2;                // physics steps still to run

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Run();
};
