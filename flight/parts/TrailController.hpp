#pragma once
// TrailController: the wing-tip trails of an aircraft. A component on the aircraft, parent of its
// trail renderers. The flight model feeds it speed and angle of attack every frame; the trails show
// above the minimum speed and angle, fading in between the minimum and maximum angle, and their
// shared material's texture scrolls along U while they show.
//
// Texture offset: the material's "_MainTex_ST" vector (x, y tiling; z, w offset), the engine's
// convention for a texture's scale and offset. Transparency: the material's "_Alpha".
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {
class Material;
class TrailRenderer;
}  // namespace engine

class TrailController : public engine::Component {
public:
    float mMasterAlpha = 1;   // alpha at full strength, 0..1
    float mUScrollSpeed = 0;  // texture U offset change per second (game clock)
    float mVelMin = 0;        // minimum speed for trails, m/s
    float mAoaMin = 0;        // angle (as a fraction of the stall angle) where trails start
    float mAoaMax = 1;        // angle (fraction of the stall angle) of full strength
    std::vector<engine::Ref<engine::TrailRenderer>> mTrails;  // trail renderers found in the children
    engine::Ref<engine::Material> mNewMaterial;               // the material shared by all trails
    engine::Vector2 mUVOffset;                                // texture offset (U scrolls, V kept)
    float mAoa = 0;                                           // last angle input (fraction of stall angle)
    float mSpeed = 0;                                         // last speed input, m/s
    bool mOn = false;                                         // trails shown
    float mCurAlpha = 0;                                      // alpha while shown, 0..1
    int mTextureId = 0;                                       // shader id of "_MainTex_ST"
    int mAlphaId = 0;                                         // shader id of "_Alpha"

    // Setters; each recalculates whether trails show and how strongly.
    void Alpha(float a);
    void Aoa(float a);
    void Speed(float s);

    void Awake() override;
    void Update() override;

private:
    void Recalculate();
    void Switch(bool on);
};
