#pragma once
// DebugOverlay: the recorder behind immediate-mode development labels. A label drawn in a frame is
// kept with that frame's number; Labels() answers the labels of the current frame only, so a label
// that is not drawn again is gone in the next frame, as on a screen that is redrawn every frame.
// Nothing is drawn here; a render back end or a test reads the record.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Rect.hpp"

namespace engine {

struct DebugLabel {
    Rect rect;          // pixels from the screen's top-left corner (x right, y down), width and height
    std::string text;   // the text shown
    int64_t frame = 0;  // Time::FrameCount() when it was drawn
};

class DebugOverlay {
public:
    // Records a label for the current frame; labels of earlier frames are dropped first.
    static void Label(const Rect& rect, std::string text);
    // The labels drawn in the current frame, in drawing order.
    static std::vector<DebugLabel> Labels();
    // Forgets every label (tests).
    static void Clear();
};

}  // namespace engine
