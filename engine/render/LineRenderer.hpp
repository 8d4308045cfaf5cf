#pragma once
// LineRenderer (a polyline of given points with widths and colours along it) and TrailRenderer (a
// polyline the object leaves behind: its position is recorded each frame in LateUpdate, on the
// world clock, and points older than the trail's time drop off). Both are renderers: their bounds
// are the box around their points.
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

class LineRenderer : public Renderer {
public:
    int GetPositionCount() const { return static_cast<int>(mPositions.size()); }
    // Grows (new points at the origin) or shrinks the list; a negative count is logged and ignored.
    void SetPositionCount(int count);
    // The point at index; out of range it is logged and reads zero.
    Vector3 GetPosition(int index) const;
    // Out of range it is logged and ignored.
    void SetPosition(int index, const Vector3& p);
    void SetPositions(std::vector<Vector3> points) { mPositions = std::move(points); }
    const std::vector<Vector3>& GetPositions() const { return mPositions; }
    // Width and colour at a fraction 0..1 of the way along the line (start to end, linear).
    float WidthAt(float t) const;
    Color ColorAt(float t) const;

    std::vector<Vector3> mPositions;     // the points, world or local (mUseWorldSpace)
    float mStartWidth = 1;               // metres at the first point
    float mEndWidth = 1;                 // metres at the last point
    Color mStartColor = Color::white();  // colour at the first point
    Color mEndColor = Color::white();    // colour at the last point
    bool mUseWorldSpace = true;          // points are world positions (else the object's local)
    bool mLoop = false;                  // the last point joins the first

protected:
    bool GetWorldGeometryBounds(Bounds& out) const override;
};

class TrailRenderer : public Renderer {
public:
    // Recorded points, oldest first.
    int GetPositionCount() const { return static_cast<int>(mPoints.size()); }
    Vector3 GetPosition(int index) const;
    std::vector<Vector3> GetPositions() const;
    // Removes every recorded point.
    void Clear() { mPoints.clear(); }
    // Adds a point at the current world time.
    void AddPosition(const Vector3& p);
    float WidthAt(float t) const;

    void OnEnable() override;
    // Drops points older than mTime, then records the object's position when emitting and it has
    // moved at least mMinVertexDistance from the newest point (or there is none).
    void LateUpdate() override;

    float mTime = 5;                      // seconds a point stays (world clock)
    float mStartWidth = 1;                // metres at the newest point
    float mEndWidth = 0;                  // metres at the oldest point
    Color mStartColor = Color::white();   // colour at the newest point
    Color mEndColor = Color(1, 1, 1, 0);  // colour at the oldest point
    float mMinVertexDistance = 0.1f;      // metres moved before a new point is recorded
    bool mEmitting = true;                // new points are recorded

protected:
    bool GetWorldGeometryBounds(Bounds& out) const override;

private:
    struct Point {
        Vector3 position;  // world position, metres
        double time;       // world time it was recorded, seconds
    };
    std::vector<Point> mPoints;  // oldest first
};

}  // namespace engine
