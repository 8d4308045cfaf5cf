/*
 * Animates or adjusts renderer materials in three independent ways. MobileDiffuseScroll prepares
 * the fixed parts of its matrix in Start and writes from a pre-render callback held between
 * OnEnable and OnDisable; TextureScroller works from Update; RenderQueueOverride acts once in
 * Start. Users of a shared material are coordinated through one table of frame numbers.
 */
#include "framework/environment/MaterialAnimators.hpp"

#include <unordered_map>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Matrix4x4.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Texture.hpp"
#include "framework/environment/TextureOffset.hpp"

ENGINE_REGISTER_COMPONENT(MobileDiffuseScroll) {
    type.ENGINE_FIELD(mSharedMaterial)
        .ENGINE_FIELD(mMainScrollU)
        .ENGINE_FIELD(mMainScrollV)
        .ENGINE_FIELD(mMainScaleU)
        .ENGINE_FIELD(mMainScaleV)
        .ENGINE_FIELD(mMainRot);
}
ENGINE_REGISTER_COMPONENT(RenderQueueOverride) {
    type.ENGINE_FIELD(renderQueueIndex);
}
ENGINE_REGISTER_COMPONENT(TextureScroller) {
    type.ENGINE_FIELD(xRate)
        .ENGINE_FIELD(yRate)
        .ENGINE_FIELD(mSpeedFactor)
        .ENGINE_FIELD(mIncremental)
        .ENGINE_FIELD(uPixelInc)
        .ENGINE_FIELD(vPixelInc)
        .ENGINE_FIELD(delay)
        .ENGINE_FIELD(texWidth)
        .ENGINE_FIELD(texHeight);
}
ENGINE_REGISTER_COMPONENT(CloudGeneratorCheapo) {
    type.ENGINE_FIELD(mTextures).ENGINE_FIELD(mNum);
}
ENGINE_REGISTER_COMPONENT(CloudLayer) {}

namespace {

// Engine frame in which each shared material was last animated, by material instance id.
std::unordered_map<int64_t, int64_t>& SharedWrites() {
    // Created on first use and kept for the whole run; no code here removes entries.
    static std::unordered_map<int64_t, int64_t> frames;
    return frames;
}

}  // namespace

// ---- MobileDiffuseScroll ----

void MobileDiffuseScroll::Start() {
    mTrans.Reset(GetTransform());
    mRenderer.Reset(GetGameObject()->GetComponent<engine::Renderer>());
    if (engine::Renderer* r = mRenderer.Get())
        mMaterial.Reset(mSharedMaterial ? r->GetSharedMaterial() : r->GetMaterial());
    mMainTexMatrixId = engine::Shader::PropertyToID("_MainTexMatrix");
    mMaskTexMatrixId = engine::Shader::PropertyToID("_MaskTexMatrix");
    // Scale and rotation are fixed here, so later changes to their fields have no effect, while
    // the scroll rates are read at every write.
    mScale = engine::Vector3(mMainScaleU, mMainScaleV, 1);
    mRot = engine::Quaternion::Euler(0, 0, mMainRot);
}

void MobileDiffuseScroll::OnEnable() {
    mRenderNotice.Attach(this, [this](engine::Camera&) { UpdateMaterial(); });
}

void MobileDiffuseScroll::OnDisable() {
    mRenderNotice.Detach();
}

void MobileDiffuseScroll::UpdateMaterial() {
    engine::Material* m = mMaterial.Get();
    // mMaterial is empty until Start has found a renderer; a callback before that writes nothing.
    if (!m) return;
    const int64_t frame = engine::Time::FrameCount();
    // The first object drawn in a frame writes for all users of the material, with its own scroll,
    // scale and rotation. Ten users seen by two cameras cause one write instead of twenty.
    if (mSharedMaterial) {
        int64_t& last = SharedWrites()[m->GetInstanceID()];
        if (last == frame) return;
        last = frame;
    }
    mLastFrame = static_cast<int>(frame);
    const float t = static_cast<float>(engine::Time::TimeSinceStart());
    // The offset comes from total time, so it does not depend on how often the object was drawn:
    // at t = 3 with mMainScrollU = 0.1 it is 0.3.
    const engine::Vector3 translation(t * mMainScrollU, t * mMainScrollV, 0);
    m->SetMatrix(mMainTexMatrixId, engine::Matrix4x4::TRS(translation, mRot, mScale));
    m->SetMatrix(mMaskTexMatrixId, engine::Matrix4x4::identity());
}

// ---- RenderQueueOverride ----

void RenderQueueOverride::Start() {
    if (engine::Renderer* r = GetGameObject()->GetComponent<engine::Renderer>())
        r->GetMaterial()->SetRenderQueue(renderQueueIndex);
}

// ---- TextureScroller ----

void TextureScroller::Start() {
    rend.Reset(GetGameObject()->GetComponent<engine::Renderer>());
    mTextureId = Zenn::TextureOffsetId("_MainTex");
    if (mIncremental) {
        // One pixel of the emission map along u is 1 / its width, along v 1 / its height.
        engine::Renderer* r = rend.Get();
        const engine::Texture2D* tex = r ? r->GetMaterial()->GetTexture("_EmissionMap") : nullptr;
        if (tex && tex->Width() > 0 && tex->Height() > 0) {
            // For a map 256 pixels wide and uPixelInc 16, each step moves u by 16 / 256 = 0.0625
            // before mSpeedFactor.
            scaleWidth = 1.0f / static_cast<float>(tex->Width());
            scaleHeight = 1.0f / static_cast<float>(tex->Height());
        } else {
            engine::Log::Warning("TextureScroller on '" + GetGameObject()->GetName() +
                                 "': no \"_EmissionMap\" texture; the pixel steps stay at 0");
            scaleWidth = scaleHeight = 0;
        }
    }
    timer = delay;
}

void TextureScroller::Update() {
    engine::Renderer* r = rend.Get();
    if (!r) return;
    const float dt = engine::Time::DeltaTime();
    if (mIncremental) {
        timer -= dt;
        if (timer > 0) return;
        // The countdown restarts from the full delay, so a frame longer than the delay still makes
        // one step. With a delay of 0 a step is made every frame.
        timer = delay;
        uvOffset += engine::Vector2(scaleWidth * static_cast<float>(uPixelInc),
                                    scaleHeight * static_cast<float>(vPixelInc)) *
                    mSpeedFactor;
    } else {
        // The factor is applied as time accumulates, so changing it alters the pace without a
        // jump; changing xRate or yRate rescales the whole distance covered so far.
        mTime += dt * mSpeedFactor;
        uvOffset = engine::Vector2(xRate, yRate) * mTime;
    }
    Zenn::SetTextureOffset(*r->GetMaterial(), mTextureId, uvOffset);
}
