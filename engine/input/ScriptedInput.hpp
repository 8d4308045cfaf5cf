#pragma once
// ScriptedInput: an input source that plays a script, for tests and headless runs. The script is a
// list of actions per frame, counted in polls: frame 0 is the next poll. The cursor (At, Wait)
// says which frame the following actions belong to; held state (keys, fingers, tilt, axis values,
// buttons, mouse) stays as the last action left it until another action changes it.
//
//   ScriptedInput in;
//   in.TouchDown(0, {100, 200}).Wait().TouchMove(0, {130, 200}).Wait().TouchUp(0);
//   in.At(10).Tap(KeyCode::Escape);  // down in frame 10, up in frame 11
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/input/InputSource.hpp"

namespace engine {

class ScriptedInput : public IInputSource {
public:
    ScriptedInput() = default;
    ~ScriptedInput() override;  // stops being Input's source
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // Cursor: actions that follow go to that frame (polls from now: 0 = the next poll).
    ScriptedInput& At(int frame);
    // Moves the cursor on by that many frames.
    ScriptedInput& Wait(int frames = 1);

    // A finger touches down, moves, lifts (at its last position, or at the one given) or is
    // canceled by the system.
    ScriptedInput& TouchDown(int fingerId, Vector2 position);
    ScriptedInput& TouchMove(int fingerId, Vector2 position);
    ScriptedInput& TouchUp(int fingerId);
    ScriptedInput& TouchUp(int fingerId, Vector2 position);
    ScriptedInput& TouchCancel(int fingerId);

    // Device acceleration in g from this frame on.
    ScriptedInput& Tilt(Vector3 acceleration);

    ScriptedInput& KeyDown(KeyCode key);
    ScriptedInput& KeyUp(KeyCode key);
    // Down in the cursor's frame, up in the next one.
    ScriptedInput& Tap(KeyCode key);

    // A controller axis (index 0..7, value -1..1) from this frame on.
    ScriptedInput& JoystickAxis(int axis, float value);
    // A named axis read as given by GetAxis and GetAxisRaw, until ClearAxis.
    ScriptedInput& Axis(std::string name, float value);
    ScriptedInput& ClearAxis(std::string name);
    // A named button held directly.
    ScriptedInput& ButtonDown(std::string name);
    ScriptedInput& ButtonUp(std::string name);

    // Mouse pointer in screen pixels, and buttons 0..2.
    ScriptedInput& MouseMove(Vector2 position);
    ScriptedInput& MouseDown(int button);
    ScriptedInput& MouseUp(int button);

    // Polls done so far.
    int PollCount() const { return mPolls; }
    // True while actions are queued for a later poll.
    bool HasPending() const { return !mActions.empty(); }

    void Poll(InputSnapshot& snapshot) override;

private:
    ScriptedInput& Queue(std::function<void()> action);
    RawTouch* FindTouch(int fingerId);

    std::map<int, std::vector<std::function<void()>>> mActions;  // by absolute poll index
    int mPolls = 0;                                              // polls done
    int mCursor = 0;       // absolute poll index the next action goes to
    InputSnapshot mState;  // the held device state
};

}  // namespace engine
