#pragma once
// RenderSettings: the scene-wide look (fog, ambient light, skybox, reflections) as process-wide
// state that game code reads and writes. Reset() restores the defaults (tests, scene changes).
#include "engine/math/Color.hpp"

namespace engine {

class Material;

enum class FogMode {
    Linear = 1,              // from no fog at the start distance to full fog at the end distance
    Exponential = 2,         // 1 - exp(-density x distance)
    ExponentialSquared = 3,  // 1 - exp(-(density x distance)^2)
};

enum class AmbientMode {
    Skybox = 0,    // ambient light from the skybox
    Trilight = 1,  // sky, equator and ground colours
    Flat = 3,      // one ambient colour
    Custom = 4,    // supplied by the back end
};

enum class DefaultReflectionMode {
    Skybox = 0,  // reflections of the skybox
    Custom = 1,  // a custom reflection texture
};

class RenderSettings {
public:
    struct State {
        bool fog = false;                                      // fog on
        Color fogColor{0.5f, 0.5f, 0.5f, 1};                   // colour objects fade to
        FogMode fogMode = FogMode::ExponentialSquared;         // how fog grows with distance
        float fogDensity = 0.01f;                              // per metre (exponential modes)
        float fogStartDistance = 0;                            // metres (linear mode)
        float fogEndDistance = 300;                            // metres (linear mode)
        AmbientMode ambientMode = AmbientMode::Skybox;         // where ambient light comes from
        Color ambientLight{0.212f, 0.227f, 0.259f, 1};         // flat ambient (and the sky colour)
        Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1};  // trilight horizon colour
        Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1};   // trilight ground colour
        float ambientIntensity = 1;                            // ambient multiplier
        Material* skybox = nullptr;                            // sky material (not owned), or none
        DefaultReflectionMode defaultReflectionMode = DefaultReflectionMode::Skybox;  // source
        float reflectionIntensity = 1;  // 0..1 reflection strength
        int reflectionBounces = 1;      // 1..5 inter-reflections
    };

    // The settings, read and written in place.
    static State& Get();
    // Back to the defaults above.
    static void Reset();

    // Fraction of fog (0 none .. 1 full) at a distance in metres under the current mode; 0 with
    // fog off.
    static float FogAmount(float distance);
};

}  // namespace engine
