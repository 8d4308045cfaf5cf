#include "framework/widgets/ZennPlatformSwitch.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(ZennPlatformSwitch) {
    type.Field("miOS", &ZennPlatformSwitch::miOS)
        .Field("mAndroid", &ZennPlatformSwitch::mAndroid)
        .Field("mAmazon", &ZennPlatformSwitch::mAmazon)
        .Field("mUWP", &ZennPlatformSwitch::mUWP)
        .Field("mStandAlone", &ZennPlatformSwitch::mStandAlone)
        .Field("mDestroyOnAwake", &ZennPlatformSwitch::mDestroyOnAwake);
}

void ZennPlatformSwitch::Awake() {
    if (mAndroid) return;
    if (mDestroyOnAwake) {
        engine::Destroy(GetGameObject());
    } else {
        GetGameObject()->SetActive(false);
    }
}
