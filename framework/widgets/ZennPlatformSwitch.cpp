/*
 * Decides once, on waking, whether its object stays: mAndroid ends Awake early, otherwise the
 * whole object goes or is switched off, as mDestroyOnAwake says.
 */
#include "framework/widgets/ZennPlatformSwitch.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(ZennPlatformSwitch) {
    type.ENGINE_FIELD(miOS)
        .ENGINE_FIELD(mAndroid)
        .ENGINE_FIELD(mAmazon)
        .ENGINE_FIELD(mUWP)
        .ENGINE_FIELD(mStandAlone)
        .ENGINE_FIELD(mDestroyOnAwake);
}

void ZennPlatformSwitch::Awake() {
    if (mAndroid) return;
    if (mDestroyOnAwake) {
        engine::Destroy(GetGameObject());
    } else {
        GetGameObject()->SetActive(false);
    }
}
