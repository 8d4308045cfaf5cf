/*
 * Turns chained script calls into closures filed under an absolute poll index, then plays them
 * back as input snapshots. The script calls leave the device state alone; they only queue changes
 * to it. Poll runs the closures that are due, which edit the one held state, and copies that state
 * out to the caller. Two counters tie this together: the polls done so far and the cursor that
 * says where the next action is filed.
 */
#include "engine/input/ScriptedInput.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/input/Input.hpp"

namespace engine {

// Input may have been given another source since, and that one must stay in place.
ScriptedInput::~ScriptedInput() {
    if (Input::Source() == this) Input::SetSource(nullptr);
}

// Frames count from the polls already done: after 5 polls, At(10) sets the cursor to 15. A
// negative frame means the next poll.
ScriptedInput& ScriptedInput::At(int frame) {
    mCursor = mPolls + std::max(frame, 0);
    return *this;
}

// A cursor that polling has overtaken is first brought up to the next poll: with the cursor at 3
// and 7 polls done, Wait(2) gives 9.
ScriptedInput& ScriptedInput::Wait(int frames) {
    mCursor = std::max(mCursor, mPolls) + std::max(frames, 0);
    return *this;
}

ScriptedInput& ScriptedInput::Queue(std::function<void()> action) {
    mActions[std::max(mCursor, mPolls)].push_back(std::move(action));
    return *this;
}

// The pointer goes into the touches vector, so it holds only until a touch is added or removed.
RawTouch* ScriptedInput::FindTouch(int fingerId) {
    for (RawTouch& t : mState.touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

ScriptedInput& ScriptedInput::TouchDown(int fingerId, Vector2 position) {
    return Queue([this, fingerId, position] {
        if (RawTouch* t = FindTouch(fingerId)) {
            Log::Warning("ScriptedInput: finger " + std::to_string(fingerId) + " is already down");
            t->position = position;
            return;
        }
        // A lifted finger keeps its entry until the end of the poll, so a new touch with the same
        // id belongs in a later frame than the lift.
        mState.touches.push_back({fingerId, position, RawTouchState::Held});
    });
}

ScriptedInput& ScriptedInput::TouchMove(int fingerId, Vector2 position) {
    return Queue([this, fingerId, position] {
        if (RawTouch* t = FindTouch(fingerId))
            t->position = position;
        else
            Log::Warning("ScriptedInput: finger " + std::to_string(fingerId) + " moved while up");
    });
}

ScriptedInput& ScriptedInput::TouchUp(int fingerId) {
    return Queue([this, fingerId] {
        // The entry is only marked here; Poll removes it after the snapshot has carried the lift.
        // A finger that is not down is ignored.
        if (RawTouch* t = FindTouch(fingerId)) t->state = RawTouchState::Lifted;
    });
}

ScriptedInput& ScriptedInput::TouchUp(int fingerId, Vector2 position) {
    return Queue([this, fingerId, position] {
        if (RawTouch* t = FindTouch(fingerId)) {
            t->position = position;
            t->state = RawTouchState::Lifted;
        }
    });
}

ScriptedInput& ScriptedInput::TouchCancel(int fingerId) {
    return Queue([this, fingerId] {
        if (RawTouch* t = FindTouch(fingerId)) t->state = RawTouchState::Canceled;
    });
}

ScriptedInput& ScriptedInput::Tilt(Vector3 acceleration) {
    return Queue([this, acceleration] { mState.acceleration = acceleration; });
}

ScriptedInput& ScriptedInput::KeyDown(KeyCode key) {
    return Queue([this, key] {
        if (std::find(mState.keysHeld.begin(), mState.keysHeld.end(), key) == mState.keysHeld.end())
            mState.keysHeld.push_back(key);
    });
}

ScriptedInput& ScriptedInput::KeyUp(KeyCode key) {
    return Queue([this, key] { std::erase(mState.keysHeld, key); });
}

// With the cursor and the poll count both at 4, the press goes to poll 4 and the release to poll
// 5. The cursor then returns to 4, so calls chained after a Tap still land in the frame of the
// press.
ScriptedInput& ScriptedInput::Tap(KeyCode key) {
    KeyDown(key);
    const int saved = mCursor;
    mCursor = std::max(mCursor, mPolls) + 1;
    KeyUp(key);
    mCursor = saved;
    return *this;
}

ScriptedInput& ScriptedInput::JoystickAxis(int axis, float value) {
    // Checked while the script is written, because the queued action indexes the array without a
    // check.
    if (axis < 0 || axis >= kJoystickAxisCount) {
        Log::Warning("ScriptedInput: no controller axis " + std::to_string(axis));
        return *this;
    }
    return Queue([this, axis, value] { mState.joystickAxes[static_cast<size_t>(axis)] = value; });
}

ScriptedInput& ScriptedInput::Axis(std::string name, float value) {
    return Queue([this, name = std::move(name), value] { mState.axisValues[name] = value; });
}

ScriptedInput& ScriptedInput::ClearAxis(std::string name) {
    // Removes the entry altogether, which differs from Axis(name, 0), where the name stays present
    // with a value of zero.
    return Queue([this, name = std::move(name)] { mState.axisValues.erase(name); });
}

ScriptedInput& ScriptedInput::ButtonDown(std::string name) {
    return Queue([this, name = std::move(name)] {
        if (std::find(mState.buttonsHeld.begin(), mState.buttonsHeld.end(), name) == mState.buttonsHeld.end())
            mState.buttonsHeld.push_back(name);
    });
}

ScriptedInput& ScriptedInput::ButtonUp(std::string name) {
    return Queue([this, name = std::move(name)] { std::erase(mState.buttonsHeld, name); });
}

ScriptedInput& ScriptedInput::MouseMove(Vector2 position) {
    return Queue([this, position] { mState.mousePosition = Vector3(position.x, position.y, 0); });
}

ScriptedInput& ScriptedInput::MouseDown(int button) {
    if (button < 0 || button >= kMouseButtonCount) return *this;
    return Queue([this, button] { mState.mouseButtons[static_cast<size_t>(button)] = true; });
}

ScriptedInput& ScriptedInput::MouseUp(int button) {
    if (button < 0 || button >= kMouseButtonCount) return *this;
    return Queue([this, button] { mState.mouseButtons[static_cast<size_t>(button)] = false; });
}

void ScriptedInput::Poll(InputSnapshot& snapshot) {
    // Actions of this poll (and any left behind for an earlier one) run in the order queued.
    while (!mActions.empty() && mActions.begin()->first <= mPolls) {
        // Taken out of the map before it runs, since erasing the entry would destroy the list.
        auto actions = std::move(mActions.begin()->second);
        mActions.erase(mActions.begin());
        for (auto& action : actions)
            action();
    }
    // Copied before ended touches are dropped. A finger that goes down and up in the same frame
    // therefore shows up once, as Lifted.
    snapshot = mState;
    // A lifted or canceled finger is reported once.
    std::erase_if(mState.touches, [](const RawTouch& t) { return t.state != RawTouchState::Held; });
    // Counted last, so that during the first poll the index is still 0 and matches actions queued
    // for frame 0.
    ++mPolls;
}

}  // namespace engine
