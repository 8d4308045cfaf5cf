#pragma once
// CoreDemo: the script of the engine core demo scene "CoreDemo".
// It exercises the core once: it reads the game clock, sends and hears a message, runs a routine
// and takes an object from a named pool, printing each step, then asks the runtime to quit.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Ref.hpp"

class CoreDemo : public engine::Component {
public:
    float mRunSeconds = 3;                            // game seconds before the run ends
    float mPingDelay = 1;                             // game seconds before the message goes out
    std::string mPoolName = "DemoPool";               // pool the marker comes from
    engine::Ref<engine::GameObject> mMarkerTemplate;  // template of the pooled marker
    int mPingsHeard = 0;                              // messages received so far

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Run();
    void OnPing(const engine::Message& msg);
};
