#pragma once
// Light: a light source as state (what a back end would light the scene with).
#include "engine/core/Component.hpp"
#include "engine/math/Color.hpp"

namespace engine {

enum class LightType {
    Spot = 0,         // a cone from the position along the forward axis
    Directional = 1,  // parallel rays along the forward axis (the sun)
    Point = 2,        // all directions from the position
};

enum class LightShadows {
    None = 0,  // casts no shadows
    Hard = 1,  // sharp-edged shadows
    Soft = 2,  // filtered shadows
};

class Light : public Component {
public:
    LightType mType = LightType::Point;          // kind of light
    Color mColor = Color::white();               // colour of the light
    float mIntensity = 1;                        // brightness multiplier
    float mRange = 10;                           // metres reached (spot and point)
    float mSpotAngle = 30;                       // full cone angle, degrees (spot)
    LightShadows mShadows = LightShadows::None;  // shadow casting
    float mShadowStrength = 1;                   // 0..1 darkness of the shadows
    int mCullingMask = -1;                       // bit per layer lit
};

}  // namespace engine
