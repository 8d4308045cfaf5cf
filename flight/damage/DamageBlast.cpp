/*
 * Counts physics steps in a coroutine started on enable and then removes the whole object, which
 * gives the dealer's trigger callbacks a fixed number of steps to land.
 */
#include "flight/damage/DamageBlast.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(DamageBlast) {
    type.ENGINE_FIELD(mOwner).ENGINE_FIELD(mDamageDoer).ENGINE_FIELD(mUpdatesLeft);
}

void DamageBlast::Awake() {
    if (!mDamageDoer) mDamageDoer = GetComponent<DamageDoer>();
}

void DamageBlast::OnEnable() {
    StartCoroutine(Run());
}

engine::Routine DamageBlast::Run() {
    // Resumes after each physics step, once its trigger callbacks have run.
    while (mUpdatesLeft > 0) {
        co_await engine::WaitForFixedUpdate{};
        // Counted after the wait: from 2, the object lives through two waits and goes when the
        // count reaches 0.
        --mUpdatesLeft;
    }
    engine::DestroyImmediate(GetGameObject());
}
