/*
 * Snaps an engine scroll view to whole pages and hides items that leave the screen. The drag
 * handlers only set flags, cap the speed and cull; once the finger is up and the view is slow,
 * Update has DecidePage turn the position into a page and a target, then eases towards it.
 * IsInBounds, TurnOn and TurnOff use the scroll view unchecked and rely on Cull having tested it
 * and its content first.
 */
#include "framework/carousel/ZennScrollRect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/core/ComponentLog.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "framework/carousel/CarouselCulling.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(ZennScrollRect) {
    type.ENGINE_FIELD(OnPageChanged)
        .ENGINE_FIELD(OnItemVisible)
        .ENGINE_FIELD(mMinVelocity)
        .ENGINE_FIELD(mMaxVelocity)
        .ENGINE_FIELD(mNumItemsPerPage)
        .ENGINE_FIELD(mWidthPerItem)
        .ENGINE_FIELD(mPadding)
        .ENGINE_FIELD(mScaleWidth)
        .ENGINE_FIELD(mLeftOffset)
        .ENGINE_FIELD(mUseSpacer)
        .Method("GoToPage", &ZennScrollRect::GoToPage);
}

void ZennScrollRect::Awake() {
    mScreenRect = engine::Rect(0, 0, static_cast<float>(engine::Screen::Width()),
                               static_cast<float>(engine::Screen::Height()));
    mFirstTime = true;
    mScroll.Reset(GetComponent<engine::ScrollRect>());
    if (!mScroll)
        engine::Log::Error("ZennScrollRect on '" + GetGameObject()->GetPath() +
                           "' needs a ScrollRect on the same object; it does nothing");
}

// Only sets the target and raises no page event. The page is not clamped, and a drag still waiting
// for its page decision replaces this target at the next slow frame.
void ZennScrollRect::GoToPage(int page) {
    engine::ScrollRect* scroll = mScroll.Get();
    engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content) return;
    const float a = static_cast<float>(mWidthPerItem + mPadding);
    const float c = static_cast<float>(content->GetGameObject()->ChildCount());
    const float perPage = static_cast<float>(mUseSpacer ? mNumItemsPerPage + 1 : mNumItemsPerPage);
    // The first child is a spacer, hence the 1 taken off. With 200-wide items, 56 padding, 16
    // children and 5 a page, a is 256 and span is 256 x 10 - 56 = 2504, so page 1 targets 1280 /
    // 2504, about 0.51.
    const float span = a * (c - 1 - static_cast<float>(mNumItemsPerPage)) - static_cast<float>(mPadding);
    // Too few items to scroll: the only page starts at 0.
    mTargetHorzNormPos = span > 0 ? static_cast<float>(page) * a * perPage / span : 0.0f;
}

void ZennScrollRect::DecidePage() {
    engine::ScrollRect* scroll = mScroll.Get();
    engine::RectTransform* content = scroll->content.Get();
    const int n = content ? static_cast<int>(content->GetGameObject()->ChildCount()) - 1 : 0;
    const int c = mNumItemsPerPage;
    const float a = static_cast<float>(mWidthPerItem + mPadding);
    const float b = a * static_cast<float>(n) - static_cast<float>(mPadding) -
                    static_cast<float>(mScaleWidth) + static_cast<float>(mLeftOffset);
    int page = 0;
    mTargetHorzNormPos = 0;
    if (c <= 0 || a <= 0) {
        if (!mWarned.Written())
            mWarned.Warning(engine::LogPrefix(this) +
                            "no page geometry (items per page or item width is 0); it stays on page 0");
    } else if (b > 0 && n > 0) {
        const float norm = scroll->GetHorizontalNormalizedPosition();
        // norm x b is the distance scrolled and a x c the width of one page's items; adding 0.5
        // before truncating rounds to the nearest. With a 256, c 5, b 2504 and norm 0.6, 1502 /
        // 1280 + 0.5 is 1.67, so page 1.
        page = std::max(0, static_cast<int>(std::trunc(norm * b / (a * static_cast<float>(c)) + 0.5f)));
        // Highest page index. With spacers, n / c is taken off the count first: n 18 at 5 a page
        // gives 18 - 3 = 15, so 3 pages and a last index of 2.
        const int last =
            mUseSpacer
                ? static_cast<int>(std::ceil(static_cast<float>(n - n / c) / static_cast<float>(c))) - 1
                : static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(c))) - 1;
        page = std::max(0, std::min(page, last));
        const float perPage = static_cast<float>(mUseSpacer ? c + 1 : c);
        mTargetHorzNormPos = a * static_cast<float>(page) * perPage / b;
    }
    // Otherwise the content fits in the view: a single page at 0.
    OnPageChanged.Invoke(page);
}

void ZennScrollRect::Update() {
    engine::ScrollRect* scroll = mScroll.Get();
    if (!scroll || !scroll->content) return;
    // A view at rest at 0 shows no change to the position test below, so the first cull is forced.
    if (mFirstTime) {
        mFirstTime = false;
        Cull();
    }
    // OnDrag culls meanwhile, and easing here would pull the content against the finger.
    if (mDragging) return;
    if (scroll->GetVelocity().Magnitude() < mMinVelocity) {
        if (mNeedPageUpdate) {
            mNeedPageUpdate = false;
            DecidePage();
        }
        const float dt = ZennTime::deltaUiTime;  // UI clock: settles over a paused world too
        // Each frame closes five times dt of the remaining gap, a tenth at 0.02 s; the clamp stops
        // a long frame from overshooting the target.
        const float norm = scroll->GetHorizontalNormalizedPosition();
        scroll->SetHorizontalNormalizedPosition(norm +
                                                (mTargetHorzNormPos - norm) * engine::Mathf::Clamp01(dt * 5));
    }
    const float norm = scroll->GetHorizontalNormalizedPosition();
    if (std::fabs(norm - mLastHorzNormPos) > 0.005f) {
        Cull();
        mLastHorzNormPos = norm;
    }
}

void ZennScrollRect::OnBeginDrag(engine::PointerEventData&) {
    mDragging = true;
}

void ZennScrollRect::OnDrag(engine::PointerEventData&) {
    engine::ScrollRect* scroll = mScroll.Get();
    if (!scroll) return;
    const engine::Vector2 v = scroll->GetVelocity();
    if (std::fabs(v.x) > mMaxVelocity)
        scroll->SetVelocity(engine::Vector2(engine::Mathf::Sign(v.x) * mMaxVelocity, 0));
    Cull();
}

void ZennScrollRect::OnEndDrag(engine::PointerEventData&) {
    mDragging = false;
    // The decision waits until the speed drops below mMinVelocity, so a flick can carry over
    // several pages.
    mNeedPageUpdate = true;
}

// One corner on the screen is enough. World corners are compared with a pixel rectangle, which
// needs a canvas whose world units are screen pixels.
bool ZennScrollRect::IsInBounds(int childIndex) const {
    engine::RectTransform* content = mScroll->content.Get();
    engine::GameObject* item = content->GetGameObject()->GetChild(static_cast<size_t>(childIndex));
    auto* rt = item ? item->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return true;
    for (const engine::Vector3& c : rt->GetWorldCorners())
        if (mScreenRect.Contains(engine::Vector2(c.x, c.y))) return true;
    return false;
}

void ZennScrollRect::TurnOn(int childIndex) {
    engine::GameObject* item = mScroll->content->GetGameObject()->GetChild(static_cast<size_t>(childIndex));
    if (Zenn::Carousel::TurnOnItem(item)) OnItemVisible.Invoke(childIndex);
}

void ZennScrollRect::TurnOff(int childIndex) {
    Zenn::Carousel::TurnOffItem(mScroll->content->GetGameObject()->GetChild(static_cast<size_t>(childIndex)));
}

void ZennScrollRect::Cull() {
    engine::ScrollRect* scroll = mScroll.Get();
    if (!scroll || !scroll->content) return;
    const int count = static_cast<int>(scroll->content->GetGameObject()->ChildCount());
    // Child 0 is the leading spacer and is never switched.
    for (int i = 1; i < count; ++i) {
        if (IsInBounds(i)) {
            TurnOn(i);
        } else {
            TurnOff(i);
        }
    }
}
