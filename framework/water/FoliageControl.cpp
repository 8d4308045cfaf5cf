/*
 * Attaches a render notice while the component is enabled, so that Apply runs for the cameras that
 * draw the object.
 */
#include "framework/water/FoliageControl.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Material.hpp"

ENGINE_REGISTER_COMPONENT(FoliageControl) {
    type.ENGINE_FIELD(DetailDistanceForGrassShader);
}

void FoliageControl::OnEnable() {
    mRenderNotice.Attach(this, [this](engine::Camera&) { Apply(); });
}

void FoliageControl::OnDisable() {
    mRenderNotice.Detach();
}

void FoliageControl::Apply() const {
    const float d = DetailDistanceForGrassShader;
    // The distance goes out squared: the default 80 is sent as 6400.
    engine::Shader::SetGlobalVector(WAVE_AND_DISTANCE, engine::Vector4(1, 1, 1, d * d));
}
