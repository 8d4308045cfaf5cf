#pragma once
// ZennScrollRect: the older paged carousel. The engine's scroll view on the same object does the
// dragging, inertia and elasticity; this component adds page snapping through the view's
// normalised horizontal position, a cap on the horizontal speed while dragged, the same culling of
// items outside the screen and the page-changed and item-visible callbacks.
//
// It works beside the ScrollRect (which must be on the same object, before it): the event system
// hands the drag events to both, the scroll view's handler first, so a drag event is capped after
// the view has taken it. Its own frame step runs in Update on the UI clock.
//
// Paging geometry (editor values): a = mWidthPerItem + mPadding per item, mNumItemsPerPage items a
// page (one more with mUseSpacer), the content's first child a spacer. Content that fits inside the
// view, or a page of no items, has a single page 0 (never a division by zero).
#include "engine/core/Component.hpp"
#include "engine/core/ComponentLog.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Rect.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/ValueEvent.hpp"

namespace engine {
class ScrollRect;
}

class ZennScrollRect : public engine::Component,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
public:
    using PageChanged = engine::IntEvent;  // carries the page index
    using ItemVisible = engine::IntEvent;  // carries the item's child index

    PageChanged OnPageChanged;     // the page decided after a drag
    ItemVisible OnItemVisible;     // an item's content was turned back on
    float mMinVelocity = 800;      // view speed below which it settles, canvas units per second
    float mMaxVelocity = 2000;     // cap on the horizontal speed while dragged, canvas units per second
    int mNumItemsPerPage = 5;      // items on one page
    int mWidthPerItem = 0;         // item width, canvas units
    int mPadding = 0;              // gap between items, canvas units
    int mScaleWidth = 1280;        // width of the view the layout was made for, canvas units
    int mLeftOffset = 0;           // extra scroll span at the left, canvas units
    bool mUseSpacer = false;       // each page carries one spacer item more
    float mTargetHorzNormPos = 0;  // normalised horizontal position it settles on
    bool mDragging = false;        // between begin-drag and end-drag
    engine::Rect mScreenRect;      // 0, 0, screen width, screen height (pixels), set when created
    float mLastHorzNormPos = 0;    // normalised position at the last cull
    bool mNeedPageUpdate = false;  // a drag ended; the page is decided at the first slow frame
    bool mFirstTime = true;        // the first frame step is still to come

    // Settles on the page: mTargetHorzNormPos = page x a x (items a page) / scrollable width.
    void GoToPage(int page);

    void Awake() override;
    void Update() override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

private:
    void Cull();
    void TurnOn(int childIndex);
    void TurnOff(int childIndex);
    bool IsInBounds(int childIndex) const;
    // Decides the page from the normalised position after a drag, sets the target and reports it.
    void DecidePage();

    engine::Ref<engine::ScrollRect> mScroll;  // the scroll view on the same object
    engine::LogOnce mWarned;                  // a geometry or set-up problem was logged
};
