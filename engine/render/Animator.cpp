/*
 * Loads animation state machines from JSON and runs them. FromJson builds the controller with its
 * states, parameters and transitions, which playing does not change; each Animator keeps its own
 * parameter values, current state and time in that state. Game code sets parameters, and the next
 * Step advances the time and takes at most one transition whose conditions hold. Calls go through
 * Ensure first, which binds the values to the current controller, so they also work before Awake.
 */
#include "engine/render/Animator.hpp"

#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/json/Json.hpp"

namespace engine {
namespace {

void AddError(std::string& error, const std::string& what) {
    if (!error.empty()) error += "; ";
    error += what;
}

std::string TextOf(const Json* j) {
    std::string s;
    if (j) j->GetString(s);
    return s;
}

bool ParseType(const std::string& s, AnimatorParameterType& out) {
    if (s == "float")
        out = AnimatorParameterType::Float;
    else if (s == "int")
        out = AnimatorParameterType::Int;
    else if (s == "bool")
        out = AnimatorParameterType::Bool;
    else if (s == "trigger")
        out = AnimatorParameterType::Trigger;
    else
        return false;
    return true;
}

bool ParseMode(const std::string& s, AnimatorConditionMode& out) {
    if (s == "if")
        out = AnimatorConditionMode::If;
    else if (s == "ifNot")
        out = AnimatorConditionMode::IfNot;
    else if (s == "greater")
        out = AnimatorConditionMode::Greater;
    else if (s == "less")
        out = AnimatorConditionMode::Less;
    else if (s == "equals")
        out = AnimatorConditionMode::Equals;
    else if (s == "notEqual")
        out = AnimatorConditionMode::NotEqual;
    else
        return false;
    return true;
}

// Registered before main: every program that links the render tier can load these assets.
const bool gRegistered =
    Assets::RegisterJsonResourceLoader<AnimatorController>("animator controller", "AnimatorController");

}  // namespace

// Only the set-up is registered as fields; the current state, its time and the parameter values
// are run-time data that Ensure fills.
ENGINE_REGISTER_COMPONENT(Animator) {
    type.ENGINE_FIELD(mController)
        .ENGINE_FIELD(mSpeed)
        .ENGINE_FIELD(mUpdateMode)
        .Method("SetTrigger", &Animator::SetTriggerNamed)
        .Method("ResetTrigger", &Animator::ResetTriggerNamed)
        .Method("Play", &Animator::PlayNamed);
}

// ---- controller ----

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Returns null only for text that does not parse to an object or has no usable state. Other faults
// skip the entry or fall back to a default and are added to error, so a caller can get a
// controller and an error text together. States and parameters are read before transitions, which
// look both up by name.
std::unique_ptr<AnimatorController> AnimatorController::FromJson(std::string_view text, std::string& error) {
    auto parsed = Json::Parse(text);
    if (!parsed.ok || !parsed.value.IsObject()) {
        error = parsed.ok ? "expected an object" : parsed.error;
        return nullptr;
    }
    const Json& root = parsed.value;
    auto c = std::make_unique<AnimatorController>();
    for (const JsonMember& m : root.Members()) {
        if (m.key != "defaultState" && m.key != "parameters" && m.key != "states" && m.key != "transitions")
            AddError(error, "unknown key \"" + m.key + "\"");
    }
    if (const Json* states = root.Find("states"); states && states->IsArray()) {
        for (size_t i = 0; i < states->Size(); ++i) {
            const Json& e = states->At(i);
            const std::string where = "states[" + std::to_string(i) + "]";
            AnimatorState st;
            st.name = TextOf(e.Find("name"));
            // FindState returns the first match, so a second state of the same name could not be
            // reached. A skipped entry takes no index: state indexes follow the list kept here,
            // not the JSON array.
            if (st.name.empty() || c->FindState(st.name) >= 0) {
                AddError(error, where + ": missing or repeated name");
                continue;
            }
            // A bad length costs only the length: the state stays, with one second, so transitions
            // naming it still load.
            if (const Json* l = e.Find("length"); l && (!l->GetFloat(st.length) || st.length < 0)) {
                AddError(error, where + ".length: expected seconds >= 0");
                st.length = 1;
            }
            if (const Json* l = e.Find("loop")) l->GetBool(st.loop);
            if (const Json* sp = e.Find("speed")) sp->GetFloat(st.speed);
            c->states.push_back(std::move(st));
        }
    }
    if (c->states.empty()) {
        AddError(error, "no states");
        return nullptr;
    }
    if (const Json* d = root.Find("defaultState")) {
        const int index = c->FindState(TextOf(d));
        if (index < 0)
            AddError(error, "defaultState: no such state");
        else
            c->defaultState = index;
    }
    if (const Json* params = root.Find("parameters"); params && params->IsArray()) {
        for (size_t i = 0; i < params->Size(); ++i) {
            const Json& e = params->At(i);
            const std::string where = "parameters[" + std::to_string(i) + "]";
            AnimatorParameter p;
            p.name = TextOf(e.Find("name"));
            if (p.name.empty() || c->FindParameter(p.name) >= 0 ||
                !ParseType(TextOf(e.Find("type")), p.type)) {
                AddError(error, where + ": missing or repeated name, or unknown type");
                continue;
            }
            if (const Json* d = e.Find("default")) {
                if (p.type == AnimatorParameterType::Bool) {
                    d->GetBool(p.defaultBool);
                } else if (p.type == AnimatorParameterType::Float) {
                    d->GetFloat(p.defaultFloat);
                } else if (p.type == AnimatorParameterType::Int) {
                    int64_t w = 0;
                    if (d->GetWhole(w)) p.defaultInt = static_cast<int>(w);
                }
            }
            c->parameters.push_back(std::move(p));
        }
    }
    if (const Json* trans = root.Find("transitions"); trans && trans->IsArray()) {
        for (size_t i = 0; i < trans->Size(); ++i) {
            const Json& e = trans->At(i);
            const std::string where = "transitions[" + std::to_string(i) + "]";
            AnimatorTransition t;
            const std::string from = TextOf(e.Find("from"));
            // -1 stands for any state, but FindState also returns -1 for an unknown name, so the
            // check below tests the text "Any" as well.
            t.from = from == "Any" ? -1 : c->FindState(from);
            t.to = c->FindState(TextOf(e.Find("to")));
            if ((from != "Any" && t.from < 0) || t.to < 0) {
                AddError(error, where + ": unknown from or to state");
                continue;
            }
            if (const Json* x = e.Find("exitTime")) t.hasExitTime = x->GetFloat(t.exitTime);
            if (const Json* s = e.Find("canTransitionToSelf")) s->GetBool(t.canTransitionToSelf);
            bool ok = true;
            if (const Json* conds = e.Find("conditions"); conds && conds->IsArray()) {
                for (size_t k = 0; k < conds->Size(); ++k) {
                    const Json& ce = conds->At(k);
                    AnimatorCondition cond;
                    cond.parameter = TextOf(ce.Find("parameter"));
                    const std::string mode = TextOf(ce.Find("mode"));
                    // A missing mode means "if", so a condition on a trigger needs only the
                    // parameter's name.
                    if (c->FindParameter(cond.parameter) < 0 ||
                        !ParseMode(mode.empty() ? "if" : mode, cond.mode)) {
                        AddError(error,
                                 where + ".conditions[" + std::to_string(k) + "]: unknown parameter or mode");
                        // One bad condition drops the whole transition, which could otherwise fire
                        // too easily without it. The loop goes on so that further faults are
                        // reported too.
                        ok = false;
                        continue;
                    }
                    if (const Json* th = ce.Find("threshold")) th->GetFloat(cond.threshold);
                    t.conditions.push_back(std::move(cond));
                }
            }
            if (!ok) continue;
            // With neither, the transition would fire on the first step in its source state.
            if (t.conditions.empty() && !t.hasExitTime) {
                AddError(error, where + ": needs conditions or an exit time");
                continue;
            }
            c->transitions.push_back(std::move(t));
        }
    }
    return c;
}

// ---- animator ----

void Animator::Awake() {
    Ensure();
}

// Binds at once, so a new controller starts in its default state with default values; setting the
// same one again keeps both.
void Animator::SetController(AnimatorController* controller) {
    mController.Reset(controller);
    Ensure();
}

// Const so that the getters can bind too. mBound remembers which controller the values were made
// for: the same one returns early and keeps state and values, another one rebuilds them. False
// means there is no controller, and mState is then -1.
bool Animator::Ensure() const {
    const AnimatorController* c = mController.Get();
    if (!c) {
        mBound.Reset();
        mValues.clear();
        mState = -1;
        return false;
    }
    if (mBound.Get() == c) return true;
    mBound.Reset(const_cast<AnimatorController*>(c));
    mValues.clear();
    for (const AnimatorParameter& p : c->parameters) {
        Value v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.type == AnimatorParameterType::Trigger ? false : p.defaultBool;
        mValues.emplace(p.name, v);
    }
    mState = c->defaultState;
    mStateTime = 0;
    return true;
}

// Returns the parameter only if name and type both match, so SetFloat on an int parameter changes
// nothing. A non-null result also means Ensure has filled mValues for this controller, which is
// why the setters and getters use find without testing for end.
const AnimatorParameter* Animator::Param(std::string_view name, AnimatorParameterType type, bool warn) const {
    if (!Ensure()) {
        if (warn) Log::Warning("Animator on '" + GetGameObject()->GetName() + "': no controller");
        return nullptr;
    }
    const AnimatorController* c = mController.Get();
    const int index = c->FindParameter(name);
    if (index < 0 || c->parameters[static_cast<size_t>(index)].type != type) {
        if (warn) Log::Warning("Animator: parameter '" + std::string(name) + "' does not exist");
        return nullptr;
    }
    return &c->parameters[static_cast<size_t>(index)];
}

bool Animator::HasParameter(std::string_view name) const {
    return Ensure() && mController->FindParameter(name) >= 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Param(name, AnimatorParameterType::Bool, true)) mValues.find(name)->second.b = value;
}
bool Animator::GetBool(std::string_view name) const {
    return Param(name, AnimatorParameterType::Bool, true) ? mValues.find(name)->second.b : false;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Param(name, AnimatorParameterType::Float, true)) mValues.find(name)->second.f = value;
}
float Animator::GetFloat(std::string_view name) const {
    return Param(name, AnimatorParameterType::Float, true) ? mValues.find(name)->second.f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Param(name, AnimatorParameterType::Int, true)) mValues.find(name)->second.i = value;
}
int Animator::GetInteger(std::string_view name) const {
    return Param(name, AnimatorParameterType::Int, true) ? mValues.find(name)->second.i : 0;
}
// The trigger stays set across steps until a transition with a condition on it is taken,
// ResetTrigger clears it or another controller is bound.
void Animator::SetTrigger(std::string_view name) {
    if (Param(name, AnimatorParameterType::Trigger, true)) mValues.find(name)->second.b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Param(name, AnimatorParameterType::Trigger, true)) mValues.find(name)->second.b = false;
}

// Jumps without checking conditions and leaves triggers as they are. normalizedTime is a share of
// the state's length: 0.5 in a two-second state starts at 1.0 second. An unknown state changes
// nothing.
void Animator::Play(std::string_view stateName, float normalizedTime) {
    const int index = Ensure() ? mController->FindState(stateName) : -1;
    if (index < 0) {
        Log::Warning("Animator: Play of unknown state '" + std::string(stateName) + "'");
        return;
    }
    mState = index;
    mStateTime = normalizedTime * mController->states[static_cast<size_t>(index)].length;
}

const std::string& Animator::GetCurrentStateName() const {
    // Gives the returned reference something lasting to refer to when there is no state.
    static const std::string none;
    if (!Ensure() || mState < 0) return none;
    return mController->states[static_cast<size_t>(mState)].name;
}

// Not wrapped at 1: 5 seconds into a two-second state gives 2.5. A zero length gives 1, so exit
// times up to 1 pass at once.
float Animator::GetNormalizedTime() const {
    if (!Ensure() || mState < 0) return 0;
    const float length = mController->states[static_cast<size_t>(mState)].length;
    return length > 0 ? mStateTime / length : 1.0f;
}

bool Animator::ConditionHolds(const AnimatorCondition& c) const {
    auto it = mValues.find(c.parameter);
    // Also guards the index below, as FindParameter would give -1 for an unknown name.
    if (it == mValues.end()) return false;
    const AnimatorController* ctrl = mController.Get();
    const AnimatorParameterType type =
        ctrl->parameters[static_cast<size_t>(ctrl->FindParameter(c.parameter))].type;
    const Value& v = it->second;
    const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return v.b;
        case AnimatorConditionMode::IfNot:
            return !v.b;
        // Both comparisons are strict: at threshold 0.5 a value of 0.5 meets neither Greater nor
        // Less. Equals and NotEqual compare floats exactly.
        case AnimatorConditionMode::Greater:
            return number > c.threshold;
        case AnimatorConditionMode::Less:
            return number < c.threshold;
        case AnimatorConditionMode::Equals:
            return number == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return number != c.threshold;
    }
    return false;
}

// Checks first and changes afterwards, so a transition that fails leaves its triggers set for
// another transition or a later step.
bool Animator::TryTransition(const AnimatorTransition& t) {
    // Without this, an any-state transition whose condition stays true would restart its target on
    // every step. A transition from a named state to itself is not stopped here.
    if (t.from == -1 && t.to == mState && !t.canTransitionToSelf) return false;
    // An exit time of 0.75 in a two-second state passes from 1.5 seconds on.
    if (t.hasExitTime && GetNormalizedTime() < t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions)
        if (!ConditionHolds(c)) return false;
    const AnimatorController* ctrl = mController.Get();
    // Clearing a trigger lets it cause one transition, not one per step; bools and numbers stay as
    // set.
    for (const AnimatorCondition& c : t.conditions) {
        const int p = ctrl->FindParameter(c.parameter);
        if (ctrl->parameters[static_cast<size_t>(p)].type == AnimatorParameterType::Trigger)
            mValues.find(c.parameter)->second.b = false;
    }
    mState = t.to;
    mStateTime = 0;
    return true;
}

// Both speeds multiply: 0.1 seconds at mSpeed 2 in a state of speed 0.5 adds 0.1 seconds.
// Any-state transitions are tried before those of the current state, in list order, and the first
// to succeed ends the step. Returning there matters: mState has changed, so going on could chain a
// second transition. Time beyond the change is not carried into the new state.
void Animator::Step(float seconds) {
    if (!Ensure() || mState < 0) return;
    const AnimatorController* c = mController.Get();
    mStateTime += seconds * mSpeed * c->states[static_cast<size_t>(mState)].speed;
    for (const AnimatorTransition& t : c->transitions)
        if (t.from == -1 && TryTransition(t)) return;
    for (const AnimatorTransition& t : c->transitions)
        if (t.from == mState && TryTransition(t)) return;
}

void Animator::Update() {
    Step(mUpdateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

}  // namespace engine
