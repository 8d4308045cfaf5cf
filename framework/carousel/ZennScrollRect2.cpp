/*
 * Runs a paged carousel from raw touch input. While active, Update reads the content's position,
 * lets a finger, leftover speed or a timed ease propose a new one, and writes it back once at the
 * end before culling. Pages lie to the left: a higher page means a smaller x, so a negative speed
 * leads to the next page. The page decision passes between frames through mTargetPageId,
 * mLastPageId and mPageUpdated. CacheChildObjects has to be called again after the children
 * change, since culling looks them up by child index.
 */
#include "framework/carousel/ZennScrollRect2.hpp"

#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/core/ComponentLog.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/carousel/CarouselCulling.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(ZennScrollRect2) {
    type.ENGINE_FIELD(mDebugScalar)
        .ENGINE_FIELD(mContent)
        .ENGINE_FIELD(mCanvas)
        .ENGINE_FIELD(mPageWidth)
        .ENGINE_FIELD(mNumPages)
        .ENGINE_FIELD(mNumItemsPerPage)
        .ENGINE_FIELD(mMinVelocity)
        .ENGINE_FIELD(mMaxVelocity)
        .ENGINE_FIELD(mSlowDownSpeed)
        .ENGINE_FIELD(mSnapTime)
        .ENGINE_FIELD(mActive)
        .ENGINE_FIELD(OnPageChanged)
        .ENGINE_FIELD(OnItemVisible)
        .ENGINE_FIELD(MAX_SAMPLES)
        .ENGINE_FIELD(mDragThreshold)
        .ENGINE_FIELD(mScale)
        .ENGINE_FIELD(mDistThresholdToPage)
        .Method("GoToPage", &ZennScrollRect2::GoToPage)
        .Method("SnapToPage", &ZennScrollRect2::SnapToPage)
        .Method("CacheChildObjects", &ZennScrollRect2::CacheChildObjects)
        .Method("ClearCacheObjects", &ZennScrollRect2::ClearCacheObjects)
        .Method("Activate", &ZennScrollRect2::Activate)
        .Method("SetUiScale", &ZennScrollRect2::SetUiScale);
}

namespace {
// World distance below which the frame step leaves the content where it is.
constexpr float kMinMove = 0.01f;
}  // namespace

ZennScrollRect2::ZennScrollRect2()
    : mDeltaX(3, 0.0f), mScaleFactor(static_cast<float>(engine::Screen::Width()) / 1024.0f) {}

void ZennScrollRect2::Awake() {
    mMyRectTransform.Reset(GetComponent<engine::RectTransform>());
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    mScreenRect = engine::Rect(0, 0, w, h);
    // One sample slot per MAX_SAMPLES, all cleared.
    mDeltaX.assign(static_cast<size_t>(std::max(MAX_SAMPLES, 0)), 0.0f);
    mLastX = 0;
    mTargetPageId = 0;
    mTouchDown = false;
    mPageUpdated = true;
    // Replaces any earlier value, so Activate(false) holds only when called after Awake.
    mActive = true;
    mCanvasRect = mScreenRect;
    if (engine::Canvas* canvas = mCanvas.Get()) {
        const engine::Camera* cam = canvas->worldCamera.Get();
        if (cam && canvas->renderMode == engine::RenderMode::WorldSpace) {
            // The screen's corners on the canvas plane, seen through its camera.
            const engine::Transform* ct = cam->GetTransform();
            // ScreenToWorldPoint needs the distance along the camera's view direction, not the
            // straight-line distance, hence the projection on Forward.
            const float depth = engine::Vector3::Dot(
                canvas->GetTransform()->GetPosition() - ct->GetPosition(), ct->Forward());
            const engine::Vector3 a = cam->ScreenToWorldPoint(engine::Vector3(0, 0, depth));
            const engine::Vector3 b = cam->ScreenToWorldPoint(engine::Vector3(w, h, depth));
            mCanvasRect = engine::Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                                   std::max(a.y, b.y));
        } else {
            // A screen-space canvas (overlay or camera) lies on the screen's pixels: its pixel
            // rectangle is the screen.
            mCanvasRect = mScreenRect;
        }
    }
}

void ZennScrollRect2::Start() {
    if (auto* canvas = GetComponentInParent<engine::Canvas>()) mUiCamera = canvas->worldCamera;
}

void ZennScrollRect2::OnDisable() {
    // Drops a page decision still pending, so it is not reported after the object is enabled
    // again.
    mPageUpdated = false;
}

void ZennScrollRect2::GoToPage(int page) {
    mTargetPageId = page;
    ClampTarget();
    mSnapTimer = 0;
}

void ZennScrollRect2::SnapToPage(int page) {
    mTargetPageId = page;
    mSnapTimer = mSnapTime;
}

bool ZennScrollRect2::IsDragging() const {
    // On a 2048-wide screen mScaleFactor is 2, so 60 pixels count as 30 and pass the default
    // threshold of 25.
    return mDrag / mScaleFactor > mDragThreshold;
}

void ZennScrollRect2::CacheChildObjects() {
    mChildRectTransforms.clear();
    engine::RectTransform* content = mContent.Get();
    if (!content) return;
    engine::GameObject* go = content->GetGameObject();
    // A child without a RectTransform still gets an entry, an empty one, which keeps cache slots
    // equal to child indices.
    for (size_t i = 0; i < go->ChildCount(); ++i)
        mChildRectTransforms.emplace_back(go->GetChild(i)->GetComponent<engine::RectTransform>());
}

void ZennScrollRect2::ClearCacheObjects() {
    mChildRectTransforms.clear();
}

engine::Rect ZennScrollRect2::GetWorldRect(engine::RectTransform* rt) {
    if (!rt) return {};
    const auto corners = rt->GetWorldCorners();
    const engine::Rect r = rt->GetRect();
    return {corners[0].x, corners[0].y, r.width, r.height};
}

// mOffsetX is refreshed early in each active frame step; before the first one it is 0, and so is
// the origin.
float ZennScrollRect2::Origin() const {
    return mDebugScalar * static_cast<float>(mOffsetX);
}

float ZennScrollRect2::PageWidthWorld() const {
    const float scale = GetTransform()->GetLossyScale().x;
    return scale * static_cast<float>(mPageWidth);
}

// With origin 100 and a page 400 wide, page 2 rests at 100 - 800 = -700.
float ZennScrollRect2::RestX(int page) const {
    return Origin() - PageWidthWorld() * static_cast<float>(page);
}

float ZennScrollRect2::ContentX() const {
    engine::RectTransform* content = mContent.Get();
    if (!content) return Origin();
    content->Sync();
    return content->GetTransform()->GetPosition().x;
}

void ZennScrollRect2::ClampTarget() {
    mTargetPageId = std::clamp(mTargetPageId, 0, std::max(mNumPages, 0));
}

void ZennScrollRect2::SetNearestPageTarget(float vel) {
    const float pageW = PageWidthWorld();
    int n = 0;
    if (pageW > 0) {
        // The offset is zero or negative within the pages, so subtracting 0.5 and truncating
        // rounds to the nearest. With 400-wide pages, 500 to the left gives -1.75, so page 1; 600
        // gives -2, so page 2.
        n = static_cast<int>(std::trunc((ContentX() - Origin()) / pageW - 0.5f));
        n = std::max(std::min(n, 0), -std::max(mNumPages, 0));
    } else if (!mWarnedGeometry.Written()) {
        mWarnedGeometry.Warning(engine::LogPrefix(this) +
                                "the page width is 0; every position counts as page 0");
    }
    mTargetPageId = -n;
    // This step comes after the limit, so a nonzero vel can put the target one outside the pages
    // until ClampTarget runs.
    if (vel > 0) mTargetPageId += 1;
    if (vel < 0) mTargetPageId -= 1;
}

bool ZennScrollRect2::IsPosPastExtents() const {
    const float offset = ContentX() - Origin();
    const float span = PageWidthWorld() * static_cast<float>(mNumPages);
    // A single page (or no width) has no span to divide by: any displacement is past it, beyond
    // the 0.01 that the frame step leaves unmoved.
    if (!(span > 0)) return std::fabs(offset) > kMinMove;
    // With mNumPages 6 and pages 400 wide the span is 2400, so the right-hand limit is 24 units,
    // and resting exactly on the last page already counts as past.
    const float f = offset / span;
    return f >= 0.01f || f <= -1.0f;
}

bool ZennScrollRect2::IsInBounds(int childIndex) {
    if (childIndex < 0 || childIndex >= static_cast<int>(mChildRectTransforms.size())) return true;
    engine::RectTransform* rt = mChildRectTransforms[static_cast<size_t>(childIndex)].Get();
    if (!rt) return true;
    // Overwrites the shared corner buffer, so Update takes the view's left edge from it before
    // culling.
    mObjectCorners = rt->GetWorldCorners();
    const engine::Rect& bounds = mCanvas ? mCanvasRect : mScreenRect;
    for (const engine::Vector3& c : mObjectCorners)
        if (bounds.Contains(engine::Vector2(c.x, c.y))) return true;
    return false;
}

void ZennScrollRect2::TurnOn(int childIndex) {
    engine::RectTransform* content = mContent.Get();
    if (!content) return;
    if (Zenn::Carousel::TurnOnItem(content->GetGameObject()->GetChild(static_cast<size_t>(childIndex))))
        OnItemVisible.Invoke(childIndex);
}

void ZennScrollRect2::TurnOff(int childIndex) {
    engine::RectTransform* content = mContent.Get();
    if (!content) return;
    Zenn::Carousel::TurnOffItem(content->GetGameObject()->GetChild(static_cast<size_t>(childIndex)));
}

void ZennScrollRect2::Cull() {
    engine::RectTransform* content = mContent.Get();
    if (!content) return;
    // The first and the last child are spacers and stay as they are; with fewer than three
    // children there is no item between them.
    const int count = static_cast<int>(content->GetGameObject()->ChildCount());
    for (int i = 1; i <= count - 2; ++i) {
        if (IsInBounds(i)) {
            TurnOn(i);
        } else {
            TurnOff(i);
        }
    }
}

void ZennScrollRect2::Update() {
    if (!mActive) return;
    engine::RectTransform* content = mContent.Get();
    engine::RectTransform* view = mMyRectTransform.Get();
    if (!content || !view) return;
    const float dt = ZennTime::deltaUiTime;  // UI clock: pages snap over a paused world too

    content->Sync();
    engine::Transform* ct = content->GetTransform();
    const engine::Vector3 start = ct->GetPosition();
    engine::Vector3 pos = start;
    mObjectCorners = view->GetWorldCorners();
    mOffsetX = static_cast<int>(std::trunc(mObjectCorners[0].x));

    const size_t samples = mDeltaX.size();
    if (engine::Input::TouchCount() > 0) {
        const engine::Vector2 p = engine::Input::GetTouch(0).position;
        if (!mTouchDown) {
            // A new touch: its speed is its own, not what is left from an earlier flick.
            mLastX = mFirstTouchX = p.x;
            std::fill(mDeltaX.begin(), mDeltaX.end(), 0.0f);
        }
        mTouchDown = true;
        if (samples > 0) mSampleIndex = (mSampleIndex + 1) % static_cast<int>(samples);
        // A finger outside the view neither moves the content nor counts as a drag.
        if (!view->RectangleContainsScreenPoint(p, mUiCamera.Get())) return;
        float sample = p.x - mLastX;
        mDrag += std::fabs(sample);
        if (samples > 0) {
            mDeltaX[static_cast<size_t>(mSampleIndex)] = sample;
            // The mean decides what follows the release: samples 30, 24 and 0 give 18, above the
            // default 15, so the content coasts.
            float sum = 0;
            for (float s : mDeltaX)
                sum += s;
            mAvgVel = sum / static_cast<float>(samples);
        } else {
            mAvgVel = sample;
        }
        if (IsPosPastExtents()) {
            // Past the ends the content follows at half the finger's movement. The slot is
            // overwritten too, so later means use the halved value while this frame's mean keeps
            // the full one.
            sample *= 0.5f;
            if (samples > 0) mDeltaX[static_cast<size_t>(mSampleIndex)] = sample;
        }
        const float move = mUiCamera ? sample * mScale : sample;
        pos.x += move;
        // Held at 0 during the touch so that the ease after release starts from its beginning.
        mSnapTimer = 0;
        mPageUpdated = true;
        // Works from the content's position before this frame's move, which is written only at the
        // end.
        SetNearestPageTarget(0);
        mLastX = p.x;
    } else {
        mTouchDown = false;
        if (std::fabs(mAvgVel) > mMinVelocity) {
            // Coasting.
            mAvgVel = engine::Mathf::Clamp(mAvgVel, -mMaxVelocity, mMaxVelocity);
            if (IsPosPastExtents()) mAvgVel *= 0.5f;
            // The decay follows the UI clock: at the default values a speed of 30 falls to 15 in
            // 1.5 s. Past the ends the halving above comes first and, with the default limits,
            // ends the coasting in a single frame.
            mAvgVel = engine::Mathf::MoveTowards(mAvgVel, 0, dt * mSlowDownSpeed);
            if (std::fabs(mAvgVel) <= mMinVelocity) {
                SetNearestPageTarget(0);
                // A flick that would settle back where it started goes one page its way.
                if (mTargetPageId == mLastPageId && mAvgVel != 0)
                    mTargetPageId = mAvgVel > 0 ? mLastPageId - 1 : mLastPageId + 1;
                // The flick may have gone below page 0 or above the last one.
                ClampTarget();
            }
            pos.x += mAvgVel * mScale;
        } else {
            // Snapping.
            if (mPageUpdated) {
                // Positive for a swipe to the left. From 700 to 150 is 550, over the default 500,
                // so page 2 turns to 3. A target that already differs from the last page is left
                // alone, which avoids flipping twice.
                const float d = mFirstTouchX - mLastX;
                if (d > mDistThresholdToPage && mTargetPageId == mLastPageId) {
                    mTargetPageId = mLastPageId + 1;
                } else if (d < -mDistThresholdToPage && mTargetPageId == mLastPageId) {
                    mTargetPageId = mLastPageId - 1;
                }
                // One touch gives one decision and one event, which is raised even when the page
                // stays the same.
                mPageUpdated = false;
                ClampTarget();
                OnPageChanged.Invoke(mTargetPageId);
            }
            // Cleared only here, so a drag still counts as one while the content coasts.
            mDrag = 0;
            mLastPageId = mTargetPageId;
            mSnapTimer = std::min(mSnapTimer + dt, mSnapTime);
            // The fraction applies to what is left of the gap, not the whole. With 0.25 s and
            // steps of 0.05 s, f runs 0.2, 0.4, 0.6, 0.8, 1, and a gap of 100 shrinks to 80, 48,
            // 19.2, 3.84 and 0. A snap time of 0 lands at once.
            const float f = mSnapTime > 0 ? engine::Mathf::Clamp01(mSnapTimer / mSnapTime) : 1.0f;
            const float rest = RestX(mTargetPageId);
            // Closes a growing fraction of the gap each frame and lands exactly at the end.
            pos.x = f >= 1 ? rest : start.x + (rest - start.x) * f;
        }
    }

    // Skipping tiny moves leaves resting content and its layout untouched.
    if ((pos - start).SqrMagnitude() > kMinMove * kMinMove) {
        content->anchoredPosition.x = 0;
        content->Sync();
        ct->SetPosition(pos);
        content->SyncSubtree();  // takes the move up as the content's anchored position
    }
    // Runs after the move so that items are tested where they are now.
    Cull();
}
