#pragma once
// Input as the game reads it, once per frame: touches with phases, the device tilt, named axes and
// buttons from the axis table, keys, and the mouse. The runtime's input hook (step 2 of the frame)
// polls the current IInputSource into a snapshot and derives this frame's view from it and the
// previous frame's: a Down or Up query is true in exactly the one frame where the held state
// changed, a touch reports Began in its first frame and Ended or Canceled in its last.
//
// The hook installs itself on the current runtime the first time Input is used (any query,
// SetSource, or an explicit Install by the runner). When that runtime goes, the source is dropped
// and the frame state cleared. Smoothed axes step on the unscaled frame delta, capped at the
// engine's maximum delta, so they keep working while the world is paused.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAxis.hpp"
#include "engine/input/InputSource.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/input/Touch.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class Runtime;

class Input {
public:
    // Two touches count as a double tap when the second begins at most this long after the first
    // ended (seconds of unscaled time) ...
    static constexpr float kMultiTapSeconds = 0.3f;
    // ... and at most this far from where the first ended (pixels).
    static constexpr float kMultiTapPixels = 50.0f;

    // Puts the input hook on the runtime (once; a second call is a no-op). Moving to another
    // runtime takes the hook off the previous one.
    static void Install(Runtime& runtime);
    // The source polled each frame; null polls nothing (everything reads as released). Not owned.
    static void SetSource(IInputSource* source);
    static IInputSource* Source();
    // Polls the source and advances the frame state; the input hook calls it. Tests without a
    // runtime may call it directly.
    static void Update();
    // Back to the start: no source, no frame state, multi-touch on, axis table not loaded.
    static void Reset();

    // Touches of this frame, in the order their fingers touched down.
    static int TouchCount();
    // The touch at index 0..TouchCount()-1; a default touch (logged) for a bad index.
    static Touch GetTouch(int index);
    // When false only one finger is tracked: others are ignored until they are lifted.
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Device acceleration in g: lying flat, face up, it reads (0, 0, -1).
    static Vector3 Acceleration();

    // Named axes, -1..1. Raw: keys give -1, 0 or 1 with no smoothing, analog axes are dead-zoned
    // only. A name set directly by the source reads that value in both. An unknown name reads 0
    // (logged once per name).
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    // Named buttons: held when a positive key of any entry of that name is held, or the source
    // holds the name directly. An unknown name reads false (logged once per name).
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Pointer position in screen pixels (z = 0); buttons 0 left, 1 right, 2 middle.
    static Vector3 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // The axis table. Until one is set in code, the first use loads content/input/axes.json
    // below the content root (DefaultInputAxes() when the file is missing or malformed, logged).
    static void SetAxes(std::vector<InputAxis> axes);
    static void AddAxis(InputAxis axis);
    static const std::vector<InputAxis>& Axes();
    // Replaces the table with a content file's; false (table unchanged) when it cannot be read.
    static bool LoadAxes(const std::string& file);
};

}  // namespace engine
