#pragma once
// LockedHelper: on the hangar's locked-aircraft display. It shows or hides the camouflage net at
// once, or fades it out on the game clock once the aircraft is bought.
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"

namespace engine {
class Renderer;
}  // namespace engine

class LockedHelper : public engine::Component {
public:
    engine::Ref<engine::GameObject> mCamoNet;  // the net object; the child "CamoNet" when not set
    engine::Ref<engine::Renderer> mRenderer;   // the net's renderer (found on the net when not set)
    engine::Color mColor{1, 1, 1, 1};          // net colour; its alpha follows the fade
    float mFadeTime = 1;                       // length of the fade, s of game time
    float mFadeTimer = 0;                      // time left of the fade, s; 0 when not fading

    // Takes the net's own material and its colour, and shows the net.
    void Awake() override;
    void Update() override;

    void ShowCamoNet(bool show);
    // Starts the fade: the net's alpha falls from 1 to 0 over mFadeTime, then the net is hidden.
    void FadeOutCamoNet();

private:
    // Writes the colour, with that alpha, into the net renderer's own material.
    void ApplyAlpha(float alpha);

    int mColorId = 0;  // id of "_Color"
};
