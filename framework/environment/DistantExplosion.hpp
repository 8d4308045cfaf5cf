#pragma once
// DistantExplosion: a far-away flash that repeats for as long as the object lives. The renderer
// stays hidden for a random delay, then shows and fades its material's alpha to 0 over a random
// decay time, then hides for a new delay. Both timers run on the engine's frame delta.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

class DistantExplosion : public engine::Component {
public:
    // Hides the renderer and draws a new delay in [mDelayMin, mDelayMax].
    void Enable();

    void Awake() override;
    void Update() override;

    float mDecayMin = 0.5f;                         // shortest fade, seconds
    float mDecayMax = 1;                            // longest fade, seconds
    float mDelayMin = 1;                            // shortest hidden pause, seconds
    float mDelayMax = 5;                            // longest hidden pause, seconds
    engine::Ref<engine::Renderer> mRenderer;        // the flash (the own renderer when unset)
    engine::Ref<engine::Renderer> mRenderer2;       // kept for the scenes; nothing reads it
    engine::Ref<engine::Material> mMaterial;        // the renderer's own material instance
    engine::Ref<engine::Material> mMaterial2;       // kept for the scenes; nothing reads it
    float mDelayTimer = 0;                          // seconds left hidden
    float mDecayTime = 0;                           // length of the current fade, seconds
    float mDecayTimer = 0;                          // seconds left of the current fade
    engine::Color mColor = engine::Color::white();  // the material's colour when it woke
};
