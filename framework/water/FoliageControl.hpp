#pragma once
// FoliageControl: feeds the foliage shaders their distance input. Each time a camera is about to
// draw the object it sets the global "_WaveAndDistance" = (1, 1, 1, DetailDistanceForGrassShader²).
#include "engine/core/Component.hpp"
#include "framework/environment/RenderObjectNotice.hpp"

class FoliageControl : public engine::Component {
public:
    // Name of the foliage shaders' wave-and-distance global.
    static constexpr const char* WAVE_AND_DISTANCE = "_WaveAndDistance";

    void OnEnable() override;
    void OnDisable() override;
    // Writes the global.
    void Apply() const;

    float DetailDistanceForGrassShader = 80;  // metres up to which grass is drawn

private:
    Zenn::RenderObjectNotice mRenderNotice;  // calls Apply for each rendering camera
};
