#include "engine/core/Component.hpp"

#include "engine/core/TagRegistry.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SafePoint.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

Component::Component() = default;

Component::~Component() {
    if (Runtime* rt = Runtime::Current()) rt->ForgetComponent(this);
}

Transform* Component::GetTransform() const {
    return mGameObject ? mGameObject->GetTransform() : nullptr;
}

const std::string& Component::GetTag() const {
    static const std::string kNone;
    return mGameObject ? mGameObject->GetTag() : kNone;
}

bool Component::CompareTag(std::string_view tag) const {
    return mGameObject && mGameObject->CompareTag(tag);
}

bool Component::IsActiveAndEnabled() const {
    return mEnabled && mGameObject && mGameObject->ActiveInHierarchy() && !mDestroying;
}

void Component::SetEnabled(bool enabled) {
    // A transform is never switched off: it stays enabled. An unchanged switch reads no more of
    // the component than its flag.
    if (mEnabled == enabled) return;
    if (dynamic_cast<Transform*>(this)) return;  // a transform cannot be switched off
    mEnabled = enabled;
    TagRegistry::Touch();
    if (!mGameObject || !mAwoken) return;
    Runtime* rt = Runtime::Current();
    if (enabled) {
        if (mGameObject->ActiveInHierarchy() && !mOnEnableCalled && !mDestroying) {
            mOnEnableCalled = true;
            if (rt) rt->OnComponentEnabled(this);
            OnEnable();
        }
    } else if (mOnEnableCalled) {
        // Also while its object's deactivation pass has not reached it yet: that pass then
        // passes it over, so OnDisable still pairs with its OnEnable once.
        mOnEnableCalled = false;
        if (rt) rt->OnComponentDisabled(this);
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!mGameObject || !mGameObject->ActiveInHierarchy() || mDestroying) {
        Log::Warning("Coroutine couldn't be started because the game object '" +
                     (mGameObject ? mGameObject->GetName() : std::string("?")) + "' is inactive!");
        return {};
    }
    Runtime* rt = Runtime::Current();
    if (!rt) return {};
    SafePoint scope;  // the body runs now and may destroy its owner; the owner's memory waits
    return rt->Routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (Runtime* rt = Runtime::Current()) rt->Routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    if (Runtime* rt = Runtime::Current()) rt->Routines().StopAll(this);
}

}  // namespace engine
