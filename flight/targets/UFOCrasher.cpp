/*
 * Each Update turns the craft and, while mCrashing is set, also moves it and runs mTimer down;
 * mCrashed keeps the sound and the message to a single time.
 */
#include "flight/targets/UFOCrasher.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Quaternion.hpp"
#include "framework/audio/ZennUiAudioManager.hpp"
#include "framework/messages/Messages.hpp"

ENGINE_REGISTER_COMPONENT(UFOCrasher) {
    type.ENGINE_FIELD(mCrashing)
        .ENGINE_FIELD(mYawRate)
        .ENGINE_FIELD(mHitPoints)
        .ENGINE_FIELD(mBoom)
        .ENGINE_FIELD(mTimer)
        .ENGINE_FIELD(mTarget);
}

void UFOCrasher::Update() {
    const float dt = engine::Time::DeltaTime();
    engine::Transform* t = GetTransform();
    mCurYaw += mYawRate * dt;
    // Written whole from the summed yaw, so local pitch and roll are held at zero.
    t->SetLocalRotation(engine::Quaternion::Euler(0, mCurYaw, 0));
    if (!mCrashing) return;
    mTimer -= dt;
    // The step scales with the frame, 60 m at 0.02 s, and continues after the crash is reported.
    t->SetPosition(engine::Vector3::MoveTowards(t->GetPosition(), mTarget, CRASH_SPEED * dt));
    if (mTimer <= 0 && !mCrashed) {
        if (auto* pool = Zenn::Audio::ZennUiAudioManager::Instance()) pool->PlayClip(mBoom.Get(), 1);
        mCrashed = true;
        MsgTargetDestroyed::Send(GetGameObject());
    }
}
