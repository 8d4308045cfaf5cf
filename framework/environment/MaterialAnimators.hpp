#pragma once
// Material animators placed on scenery:
// - MobileDiffuseScroll scrolls, rotates and scales the main texture through the "_MainTexMatrix"
//   property each time a camera is about to render the object, by engine time (the scaled clock:
//   it stops while the world is paused). With a shared material every user animates together and
//   the material is written once per frame however many objects use it.
// - RenderQueueOverride sets the render queue of its renderer's own material when it starts.
// - TextureScroller moves the "_MainTex" offset of its renderer's own material: continuously at
//   (xRate, yRate) per second, or in pixel steps of the "_EmissionMap" texture every `delay`
//   seconds (engine frame delta).
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "framework/environment/RenderObjectNotice.hpp"

namespace engine {
class Camera;
class Material;
class Renderer;
class Transform;
}  // namespace engine

class MobileDiffuseScroll : public engine::Component {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Writes the matrices for the current engine time (once per frame for a shared material).
    void UpdateMaterial();

    bool mSharedMaterial = true;              // animate the shared material (all users together)
    float mMainScrollU = 1;                   // u scroll, texture units per second
    float mMainScrollV = 1;                   // v scroll, texture units per second
    float mMainScaleU = 1;                    // u scale
    float mMainScaleV = 1;                    // v scale
    float mMainRot = 0;                       // rotation about the texture's z axis, degrees
    engine::Ref<engine::Renderer> mRenderer;  // the own renderer
    engine::Ref<engine::Material> mMaterial;  // the material animated
    engine::Ref<engine::Transform> mTrans;    // the own transform
    engine::Vector3 mScale{1, 1, 1};          // (mMainScaleU, mMainScaleV, 1)
    engine::Quaternion mRot;                  // mMainRot about z
    int mMainTexMatrixId = 0;                 // property id of "_MainTexMatrix"
    int mMaskTexMatrixId = 0;                 // property id of "_MaskTexMatrix"
    int mLastFrame = -1;                      // engine frame of the last write by this component

private:
    Zenn::RenderObjectNotice mRenderNotice;  // calls UpdateMaterial for each rendering camera
};

class RenderQueueOverride : public engine::Component {
public:
    void Start() override;

    int renderQueueIndex = 3000;  // render queue given to the material instance
};

class TextureScroller : public engine::Component {
public:
    void Start() override;
    void Update() override;

    float xRate = 0.5f;                  // continuous u speed, texture units per second
    float yRate = 0.5f;                  // continuous v speed, texture units per second
    float mSpeedFactor = 1;              // multiplier on both modes
    bool mIncremental = false;           // pixel steps instead of a continuous scroll
    int uPixelInc = 16;                  // u step, pixels of the emission map
    int vPixelInc = 16;                  // v step, pixels of the emission map
    float delay = 1;                     // seconds between steps (engine clock)
    engine::Ref<engine::Renderer> rend;  // the own renderer
    float texWidth = 0;                  // kept for the scenes; nothing reads it
    float texHeight = 0;                 // kept for the scenes; nothing reads it
    float scaleWidth = 0;                // u units per pixel: 1 / the emission map's width
    float scaleHeight = 0;               // v units per pixel: 1 / the emission map's height
    float timer = 0;                     // seconds to the next step
    float mTime = 0;                     // scaled seconds of continuous scrolling
    float uOffset = 0;                   // kept for the scenes; nothing reads it
    float vOffset = 0;                   // kept for the scenes; nothing reads it
    engine::Vector2 uvOffset;            // the offset written
    int mTextureId = 0;                  // placement property id of "_MainTex"
};

// Placeholders kept for the scenes; they do nothing.
class CloudGeneratorCheapo : public engine::Component {
public:
    std::vector<std::string> mTextures;  // texture names
    int mNum = 0;                        // clouds it would make
};

class CloudLayer : public engine::Component {};
