#pragma once
// AxisVisualizer: draws a two-axis value (a tilt reading) as two markers along crossed axes and a
// dead-zone rectangle, for the tilt test screen. A value of -1..1 on an axis places its marker
// from one end of that axis to the other.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class RectTransform;
}  // namespace engine

class AxisVisualizer : public engine::Component {
public:
    float mX = 0;  // the last value shown
    float mY = 0;
    float mDeadZone = 0;                              // editor data; not read
    float mXAxisLength = 100.0f;                      // length of the x axis, canvas units
    float mYAxisLength = 100.0f;                      // length of the y axis, canvas units
    engine::Ref<engine::RectTransform> mXMarker;      // moves along x
    engine::Ref<engine::RectTransform> mYMarker;      // moves along y
    engine::Ref<engine::RectTransform> mImgDeadZone;  // sized to the dead zone, may be absent

    // Stores the value and moves the markers: x to (x * length / 2, 0), y to (0, y * length / 2).
    void SetValue(float x, float y);
    // The dead-zone rectangle becomes (x * x-axis length, y * y-axis length).
    void SetDeadZone(float x, float y);
};
