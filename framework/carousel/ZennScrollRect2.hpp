#pragma once
// ZennScrollRect2: the paged horizontal carousel the list screens drive (missions, aircraft,
// upgrades). It reads the first touch itself, moves its content with the finger, keeps the last
// few per-frame finger movements for inertia, eases the content onto whole pages, flips a page on
// a long swipe, reports page changes and items coming into view, and hides the content of items
// outside the view. All its timing is on the UI clock, so it works over a paused world.
//
// Geometry (world units, screen pixels for a screen-space canvas): origin = mDebugScalar x
// mOffsetX (the view's left edge); pageW = the view's lossy scale x times mPageWidth; page k rests
// with the content's position at origin - pageW x k. Pages run 0..mNumPages.
//
// Per frame (while mActive) it is in one of three modes: dragging (a finger down), coasting (no
// finger, speed above mMinVelocity) or snapping (no finger, slower). Each touch-down starts with
// cleared speed samples, so a tap after a flick does not pick up the flick's speed. Degenerate
// geometry is guarded: a single page (mNumPages 0), a page width of 0, a snap time of 0 and
// content with fewer than three children never divide by zero or index past the children.
#include <array>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ComponentLog.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/ui/ValueEvent.hpp"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
}  // namespace engine

class ZennScrollRect2 : public engine::Component {
public:
    using PageChanged = engine::IntEvent;  // carries the page index
    using ItemVisible = engine::IntEvent;  // carries the item's child index

    float mDebugScalar = 1;                       // factor on mOffsetX wherever the page-0 origin is taken
    engine::Ref<engine::RectTransform> mContent;  // the moving object whose children are the items
    engine::Ref<engine::Canvas> mCanvas;          // optional: culling tests against its rectangle
    int mOffsetX = 0;           // world x of the view's lower-left corner, truncated; every frame
    int mPageWidth = 200;       // page width, view-local units; above 0
    int mNumPages = 6;          // highest page index (pages 0..mNumPages)
    int mNumItemsPerPage = 1;   // read by the screens only
    float mMinVelocity = 15;    // speed below which it snaps, screen pixels per frame
    float mMaxVelocity = 30;    // coasting speed cap, screen pixels per frame
    float mSlowDownSpeed = 10;  // coasting decay, pixels per frame per second (UI clock)
    float mSnapTime = 0.25f;    // seconds (UI clock) of an ease onto a page
    float mSnapTimer = 0;       // seconds into the current ease
    bool mActive = true;        // the frame step runs
    engine::Ref<engine::RectTransform> mMyRectTransform;  // the view's own rect
    PageChanged OnPageChanged;                            // the page a touch settled on (clamped)
    ItemVisible OnItemVisible;                            // an item's content was turned back on
    int MAX_SAMPLES = 3;                                  // finger-speed samples kept; the length of mDeltaX
    engine::Rect mScreenRect;          // 0, 0, screen width, screen height (pixels), set when created
    engine::Rect mCanvasRect;          // culling rectangle from mCanvas, set when created
    std::vector<float> mDeltaX;        // per-frame finger movements, pixels, used as a ring
    float mLastX = 0;                  // finger x in the last frame, screen pixels
    float mFirstTouchX = 0;            // finger x at touch-down, screen pixels
    int mTargetPageId = 0;             // page the content heads for
    int mLastPageId = 0;               // page decided at the last snapping frame
    bool mTouchDown = false;           // a finger was down in the last frame step
    float mDrag = 0;                   // finger movement summed since the last snapping frame, pixels
    float mDragThreshold = 25;         // movement (pixels of a 1024-wide screen) that makes a drag
    bool mPageUpdated = false;         // a touch happened since the last page decision
    float mScale = 0;                  // finger pixels to content movement; set by the screens
    int mSampleIndex = 0;              // ring slot of the newest sample
    float mAvgVel = 0;                 // mean of the samples, pixels per frame
    float mDistThresholdToPage = 500;  // swipe distance that flips one page, pixels
    std::array<engine::Vector3, 4> mObjectCorners;  // the one corner buffer of every corner query
    engine::Ref<engine::Camera> mUiCamera;          // world camera of the canvas above, taken at start
    std::vector<engine::Ref<engine::RectTransform>>
        mChildRectTransforms;  // culling cache (CacheChildObjects)
    float mScaleFactor = 1;    // screen width / 1024, taken when constructed

    ZennScrollRect2();

    // Heads for the page (clamped to 0..mNumPages) over mSnapTime once no finger is down and the
    // speed is low. No page-changed call.
    void GoToPage(int page);
    // Heads for the page (not clamped) with the ease already complete: the next snapping frame
    // puts the content exactly on it. No page-changed call.
    void SnapToPage(int page);
    // The finger has moved more than mDragThreshold pixels of a 1024-wide screen since the last
    // snapping frame (the screens ignore item presses meanwhile).
    bool IsDragging() const;
    // Caches the content's current children for culling; ClearCacheObjects drops the cache (then
    // every item counts as visible).
    void CacheChildObjects();
    void ClearCacheObjects();
    void Activate(bool active) { mActive = active; }
    void SetUiScale(float scale) { mScale = scale; }
    float GetUiScale() const { return mScale; }
    // The rectangle at the transform's first world corner with its own width and height.
    static engine::Rect GetWorldRect(engine::RectTransform* rt);

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    // The frame step; public so a screen can run it once to land the content after SnapToPage.
    void Update() override;

    // The nearest page to the content (vel > 0 adds one, < 0 takes one), as the target.
    void SetNearestPageTarget(float vel);
    // The content lies right of page 0 by 1% of the span or more, or at or beyond the last page.
    bool IsPosPastExtents() const;
    // Whether the item at a child index has a corner inside the culling rectangle (uncached items count as
    // in).
    bool IsInBounds(int childIndex);
    void TurnOn(int childIndex);
    void TurnOff(int childIndex);

private:
    float Origin() const;
    float PageWidthWorld() const;
    float RestX(int page) const;
    float ContentX() const;
    void ClampTarget();
    void Cull();

    engine::LogOnce mWarnedGeometry;  // a zero page width was logged
};
