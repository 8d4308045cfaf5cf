#pragma once
// AudioEventManager: the fixed pool of tracks that sound events play on (16 by default). One pool
// serves the game: the known one, else one found in the loaded scenes, else a new object
// "AudioEventManager (created automatically)" in the persistent scene (never in the start-up
// scene, which the game unloads). Once the application quits, no pool is handed out any more.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

class AudioEventTrack;

class AudioEventManager : public engine::Component {
public:
    int poolSize = 16;                                 // tracks built when the pool is created
    std::vector<engine::Ref<AudioEventTrack>> tracks;  // the tracks, in pool order

    static engine::Ref<AudioEventManager> gInstance;  // the pool in use
    // Set when the pool is destroyed while the application quits; Instance then gives none for
    // the rest of that run. A runtime that is not quitting is a new run (tests make many) and
    // clears a flag left by an earlier one.
    static bool gAppQuitting;

    // The pool (found or made); null without a runtime or once the application quits.
    static AudioEventManager* Instance();
    // The pool in use when one exists; never makes one.
    static AudioEventManager* Existing();

    // The first idle track in pool order, or null.
    AudioEventTrack* GetTrack() const;
    // Pass the object to every track (see AudioEventTrack::OwnerGone).
    void OwnerDestroyed(const engine::GameObject* object);
    void OwnerDisabled(const engine::GameObject* object);
    // Category stop: has no effect.
    void Stop(int categories);

    void Awake() override;
    void OnDestroy() override;
};
