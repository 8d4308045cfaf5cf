#pragma once
// One finger on the touch screen as the game reads it for the current frame (Input::GetTouch).
#include "engine/math/Vector2.hpp"

namespace engine {

// Where a finger is in its life, for the current frame.
enum class TouchPhase {
    Began = 0,       // the finger touched the screen since the last frame
    Moved = 1,       // it moved since the last frame
    Stationary = 2,  // it stayed where it was
    Ended = 3,       // it left the screen since the last frame (its last frame in the list)
    Canceled = 4,    // the system stopped tracking it (its last frame in the list)
};

struct Touch {
    int fingerId = 0;                      // stable id of the finger for as long as it touches the screen
    Vector2 position;                      // screen position in pixels, origin at the bottom left
    Vector2 deltaPosition;                 // position change since the last frame, pixels (0 when it began)
    TouchPhase phase = TouchPhase::Began;  // state in this frame
    int tapCount = 1;                      // 1 for a single tap, 2 for the second of a quick double tap, ...
};

}  // namespace engine
