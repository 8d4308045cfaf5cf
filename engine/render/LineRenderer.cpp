/*
 * Registers the two polyline renderers with the type registry and implements their point access,
 * interpolation and bounds. A line's points are set by callers and may be local to its object; a
 * trail's are world positions, stamped with the world clock as they are appended and dropped once
 * too old. Appending at the back keeps the trail oldest first, which LateUpdate relies on when it
 * takes the last point as the newest.
 */
#include "engine/render/LineRenderer.hpp"

#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(LineRenderer) {
    type.Base<Renderer>()
        .ENGINE_FIELD(mPositions)
        .ENGINE_FIELD(mStartWidth)
        .ENGINE_FIELD(mEndWidth)
        .ENGINE_FIELD(mStartColor)
        .ENGINE_FIELD(mEndColor)
        .ENGINE_FIELD(mUseWorldSpace)
        .ENGINE_FIELD(mLoop);
}
ENGINE_REGISTER_COMPONENT(TrailRenderer) {
    type.Base<Renderer>()
        .ENGINE_FIELD(mTime)
        .ENGINE_FIELD(mStartWidth)
        .ENGINE_FIELD(mEndWidth)
        .ENGINE_FIELD(mStartColor)
        .ENGINE_FIELD(mEndColor)
        .ENGINE_FIELD(mMinVertexDistance)
        .ENGINE_FIELD(mEmitting)
        .Method("Clear", &TrailRenderer::Clear);
}

// ---- LineRenderer ----

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        Log::Error("LineRenderer: negative position count " + std::to_string(count));
        return;
    }
    mPositions.resize(static_cast<size_t>(count));
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= GetPositionCount()) {
        Log::Error("LineRenderer: position index " + std::to_string(index) + " out of range");
        return Vector3::zero();
    }
    return mPositions[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index < 0 || index >= GetPositionCount()) {
        Log::Error("LineRenderer: position index " + std::to_string(index) + " out of range");
        return;
    }
    mPositions[static_cast<size_t>(index)] = p;
}

float LineRenderer::WidthAt(float t) const {
    return Mathf::Lerp(mStartWidth, mEndWidth, t);
}
Color LineRenderer::ColorAt(float t) const {
    return Color::Lerp(mStartColor, mEndColor, t);
}

// Returns false and leaves out untouched when there are no points. Local points are transformed
// one by one before boxing, so the box fits the rotated line itself; without a transform the
// points are taken as they are.
bool LineRenderer::GetWorldGeometryBounds(Bounds& out) const {
    if (mPositions.empty()) return false;
    if (mUseWorldSpace || !GetTransform()) {
        out = BoundsOfPoints(mPositions);
    } else {
        std::vector<Vector3> world;
        for (const Vector3& p : mPositions)
            world.push_back(GetTransform()->TransformPoint(p));
        out = BoundsOfPoints(world);
    }
    return true;
}

// ---- TrailRenderer ----

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= GetPositionCount()) {
        Log::Error("TrailRenderer: position index " + std::to_string(index) + " out of range");
        return Vector3::zero();
    }
    return mPoints[static_cast<size_t>(index)].position;
}

std::vector<Vector3> TrailRenderer::GetPositions() const {
    std::vector<Vector3> out;
    for (const Point& p : mPoints)
        out.push_back(p.position);
    return out;
}

void TrailRenderer::AddPosition(const Vector3& p) {
    // Neither mEmitting nor the minimum distance is tested here. The added point becomes the
    // newest, so the next LateUpdate measures movement from it.
    mPoints.push_back({p, Time::TimeSinceStart()});
}

// t runs from the newest point to the oldest, the reverse of the index order: of five points,
// index 4 is at t = 0 and index 0 at t = 1.
float TrailRenderer::WidthAt(float t) const {
    return Mathf::Lerp(mStartWidth, mEndWidth, t);
}

void TrailRenderer::OnEnable() {
    // The trail starts where the object is, not where it was when last enabled.
    mPoints.clear();
}

void TrailRenderer::LateUpdate() {
    const double now = Time::TimeSinceStart();
    // Expiry comes before the emitting test so that a trail that has stopped emitting still fades
    // out. The comparison is strict: with mTime 5, a point recorded at 10 is kept at 15 and
    // dropped after that.
    std::erase_if(mPoints, [&](const Point& p) { return now - p.time > static_cast<double>(mTime); });
    if (!mEmitting) return;
    const Vector3 pos = GetTransform()->GetPosition();
    // Distance is measured from the last recorded point, not the last frame, so slow movement adds
    // up: at 0.04 m a frame in a straight line and a 0.1 m minimum, the third frame records a
    // point.
    if (mPoints.empty() || Vector3::Distance(mPoints.back().position, pos) >= mMinVertexDistance)
        mPoints.push_back({pos, now});
}

bool TrailRenderer::GetWorldGeometryBounds(Bounds& out) const {
    if (mPoints.empty()) return false;
    out = BoundsOfPoints(GetPositions());
    return true;
}

}  // namespace engine
