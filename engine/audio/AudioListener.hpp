#pragma once
// AudioListener: the ears of the scene, usually on the main camera. Spatial sources are heard by
// their distance to the first enabled listener. The listener's volume and pause are process-wide:
// the volume scales every source (except those that ignore it), the pause holds every source
// that does not ignore it (their play positions stay put, they still read as playing).
#include "engine/core/Component.hpp"

namespace engine {

class AudioListener : public Component {
public:
    // Overall volume, linear 0..1 (values outside are clamped). Default 1.
    static float GetVolume();
    static void SetVolume(float volume);
    // Holds the play positions of every source not set to ignore the pause. Default off.
    static bool GetPause();
    static void SetPause(bool paused);
    // The listener that spatial sources are heard by: the first enabled one on an active
    // object, in the order they were enabled; null when there is none.
    static AudioListener* Current();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
