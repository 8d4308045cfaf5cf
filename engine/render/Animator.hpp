#pragma once
// Animator: a small state machine described by content (an AnimatorController asset) that drives
// what an object shows: named states with lengths, bool, float, int and trigger parameters, and
// transitions on parameter conditions with an optional exit time. Nothing is animated; game code
// and tests read the current state and its normalised time.
//
// Each Update (or Step) the current state's time advances by the clock's delta (world clock, or
// the unscaled one in UnscaledTime mode) times the animator's and the state's speed; then at most
// one transition fires: the any-state transitions first, then the current state's, each in file
// order. A transition fires when every condition holds and, if it has an exit time, the state's
// normalised time has reached it. Firing consumes the triggers its conditions name, enters the
// target state at time 0. Play(name) enters a state at once.
//
// Controller file (below content/resources, e.g. Animators/Door.json):
//   {"defaultState": "Closed",
//    "parameters": [{"name": "Open", "type": "bool" | "float" | "int" | "trigger", "default": v}],
//    "states": [{"name": "Closed", "length": seconds, "loop": false, "speed": 1}],
//    "transitions": [{"from": "Closed" | "Any", "to": "Opening",
//                     "conditions": [{"parameter": "Open", "mode": "if" | "ifNot" | "greater" |
//                                     "less" | "equals" | "notEqual", "threshold": 0}],
//                     "exitTime": 0.9, "canTransitionToSelf": false}]}
// "defaultState" defaults to the first state; a transition needs conditions or an exit time.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

enum class AnimatorParameterType {
    Float = 0,    // a number
    Int = 1,      // a whole number
    Bool = 2,     // on or off
    Trigger = 3,  // on until a transition consumes it
};

enum class AnimatorConditionMode {
    If = 0,        // bool or trigger is on
    IfNot = 1,     // bool is off
    Greater = 2,   // float or int above the threshold
    Less = 3,      // float or int below the threshold
    Equals = 4,    // int equal to the threshold
    NotEqual = 5,  // int not equal to the threshold
};

enum class AnimatorUpdateMode {
    Normal = 0,        // the world (scaled) clock
    UnscaledTime = 2,  // the unscaled clock (menus over a paused world)
};

struct AnimatorParameter {
    std::string name;                                          // the parameter's name
    AnimatorParameterType type = AnimatorParameterType::Bool;  // kind of value
    float defaultFloat = 0;                                    // start value (float)
    int defaultInt = 0;                                        // start value (int)
    bool defaultBool = false;                                  // start value (bool; triggers start off)
};

struct AnimatorCondition {
    std::string parameter;                                   // name of the parameter tested
    AnimatorConditionMode mode = AnimatorConditionMode::If;  // the test
    float threshold = 0;                                     // compared value (numeric modes)
};

struct AnimatorState {
    std::string name;   // the state's name
    float length = 1;   // seconds of one play through at speed 1
    bool loop = false;  // the motion repeats (normalised time keeps growing past 1)
    float speed = 1;    // multiple of the animator's clock
};

struct AnimatorTransition {
    int from = -1;                              // source state index; -1 = any state
    int to = 0;                                 // target state index
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;                   // wait for exitTime as well
    float exitTime = 0;                         // normalised time of the source state
    bool canTransitionToSelf = false;           // any-state transition may re-enter the current state
};

class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameter> parameters;    // in file order
    std::vector<AnimatorState> states;            // in file order
    std::vector<AnimatorTransition> transitions;  // in file order
    int defaultState = 0;                         // index of the entry state

    // Index of the named state or parameter; -1 when missing.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    // Reads a controller (see the top of this file); problems go to `error` and the bad entry is
    // skipped. Null when the text is not an object or has no states.
    static std::unique_ptr<AnimatorController> FromJson(std::string_view text, std::string& error);
};

class Animator : public Component {
public:
    AnimatorController* GetController() const { return mController.Get(); }
    // Assigns a controller: parameters take their defaults and the default state is entered.
    void SetController(AnimatorController* controller);

    // Parameters by name. A missing name or another kind is logged as a warning and ignored (reads
    // 0 / false).
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    // Enters the named state at a normalised time (0 = its start) at once; an unknown name is
    // logged and nothing changes.
    void Play(std::string_view stateName, float normalizedTime = 0);
    // "" without a controller.
    const std::string& GetCurrentStateName() const;
    bool IsInState(std::string_view stateName) const { return GetCurrentStateName() == stateName; }
    // Seconds in the current state over its length (past 1 once a state played through).
    float GetNormalizedTime() const;

    // Advances by seconds of the animator's clock and evaluates the transitions (Update calls this
    // with the frame's delta).
    void Step(float seconds);

    // Editor-bound event targets ("SetTrigger", "ResetTrigger" and "Play" with a text argument).
    void SetTriggerNamed(const std::string& name) { SetTrigger(name); }
    void ResetTriggerNamed(const std::string& name) { ResetTrigger(name); }
    void PlayNamed(const std::string& name) { Play(name); }

    void Awake() override;
    void Update() override;

    Ref<AnimatorController> mController;                          // the state machine ("@Animators/Name")
    float mSpeed = 1;                                             // multiple of the clock
    AnimatorUpdateMode mUpdateMode = AnimatorUpdateMode::Normal;  // which clock drives it

private:
    struct Value {
        float f = 0;     // float value
        int i = 0;       // int value
        bool b = false;  // bool or trigger value
    };
    // Brings the runtime values in line with the controller (after a change of controller).
    bool Ensure() const;
    const AnimatorParameter* Param(std::string_view name, AnimatorParameterType type, bool warn) const;
    bool ConditionHolds(const AnimatorCondition& c) const;
    bool TryTransition(const AnimatorTransition& t);

    mutable Ref<AnimatorController> mBound;                     // controller the values belong to
    mutable std::map<std::string, Value, std::less<>> mValues;  // parameter values by name
    mutable int mState = -1;                                    // current state index
    mutable float mStateTime = 0;                               // seconds of the animator's clock in it
};

}  // namespace engine
