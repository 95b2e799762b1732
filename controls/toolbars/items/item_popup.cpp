/*
 * Builds an item's popup window, works out where it goes and, for a free-standing popup, runs a
 * modal loop on it. CreatePopup runs the popup handlers, creates the window, measures its view
 * within the monitor's limits, asks PlacePopup for a position and shows the window, recording it
 * in the parent view if there is one. Popup calls it without a parent, waits for the loop to end
 * and runs the chosen action once the window is gone.
 */
#include "controls/toolbars/items/done_action.h"
#include "controls/toolbars/items/item.h"
#include "controls/toolbars/items/item_viewer.h"
#include "controls/toolbars/items/modal_handler.h"
#include "controls/toolbars/items/popup_placement.h"
#include "controls/toolbars/items/popup_window.h"
#include "controls/toolbars/kit/accessibility.h"
#include "controls/toolbars/kit/monitor_rects.h"
#include "platform/gui/windows/system_metrics.h"

#include <memory>

// An item's children as a popup: opened from a view as a submenu or drop-down, or free-standing at a point.

namespace {

// The parent viewer's rectangle on the screen.
TRect ScreenBounds(TBarView& view, const TBarItemViewer& viewer)
{
    const TRect& r = viewer.BoundsRect();
    const TPoint topLeft = view.Window()->ClientToScreen(r.TopLeft());
    return Bounds(topLeft.X, topLeft.Y, r.Width(), r.Height());
}

// How many of the view's shown viewers lie wholly inside a screen rectangle.
int CoveredViewers(TBarView& view, const TRect& screen)
{
    // Viewer bounds are relative to the window's client area, so its screen origin is added to
    // each side before comparing. A viewer that just touches the edge of the rectangle still
    // counts as inside.
    const TPoint origin = view.Window()->ClientToScreen({0, 0});
    int covered = 0;
    for (int i = 0; i < view.ViewerCount(); ++i) {
        const TBarItemViewer* viewer = view.Viewers(i);
        const TRect& r = viewer->BoundsRect();
        covered += viewer->Show() && r.Left + origin.X >= screen.Left && r.Right + origin.X <= screen.Right &&
                           r.Top + origin.Y >= screen.Top && r.Bottom + origin.Y <= screen.Bottom
                       ? 1
                       : 0;
    }
    return covered;
}

} // namespace

// Returns the window already shown, and the caller must free it. A parentView needs a parentViewer
// too, since its bounds are read; without a parent view, popupPoint takes the place of those
// bounds.
TBarPopupWindow* TBarCustomItem::CreatePopup(TBarView* parentView, TBarItemViewer* parentViewer,
                                             bool positionAsSubmenu, bool selectFirstItem, bool customizing,
                                             TPoint popupPoint, TBarPopupAlignment alignment)
{
    // The handlers run before the window is created, so children they add or remove are reflected
    // in it. The linked item, whose children are shown, goes first.
    if (TBarCustomItem* linked = LinkedOrSelf(this); linked != this)
        linked->DoPopup(this, true);
    DoPopup(this, false);
    TBarView* chevronView = GetChevronParentView();
    // A chevron's popup shows the items of the toolbar it belongs to, not children of its own.
    TBarCustomItem* shown = chevronView ? chevronView->ParentItem() : this;
    // Until release() at the end, an exception in any later step frees the window through this
    // deleter.
    std::unique_ptr<TBarPopupWindow, void (*)(TBarPopupWindow*)> window(
        GetPopupWindowClass().Create(nullptr, parentView, shown, customizing),
        [](TBarPopupWindow* w) { w->Free(); });
    TBarView& view = *window->View();
    if (chevronView) {
        chevronView->FreeNotification(&view);
        view.FChevronParentView = chevronView;
        view.FIsToolbar = true;
        if (chevronView->Style().Contains(vsAlwaysShowHints))
            view.FStyle.Include(vsAlwaysShowHints);
        window->SetColor(clBtnFace);
    }
    TPopupPlacementRequest request;
    request.PopupPoint = popupPoint;
    request.Alignment = alignment;
    request.PositionAsSubmenu = positionAsSubmenu;
    request.Chevron = chevronView != nullptr;
    request.ChevronVertical = chevronView && chevronView->Orientation() == tbvoVertical;
    request.MenuDropRight = GetSystemMetrics(SM_MENUDROPALIGNMENT) != 0;
    if (parentView) {
        // The viewer's rectangle is read just below, so pending layout has to be settled first.
        parentView->ValidatePositions();
        request.HasParentView = true;
        request.ParentVertical = parentView->Orientation() == tbvoVertical;
        request.OppositeRequested = parentView->State().Contains(vsOppositePopup);
        request.ParentRect = ScreenBounds(*parentView, *parentViewer);
        // An empty rectangle means the parent view has no monitor area of its own, and the monitor
        // is then found from the parent viewer's place on the screen.
        const TRect own = parentView->MonitorRect();
        request.Monitor = own.Right > own.Left && own.Bottom > own.Top
                              ? own
                              : GetMonitorRectOfRect(request.ParentRect, false);
        request.CoveredViewers = [parentView](const TRect& r) { return CoveredViewers(*parentView, r); };
    } else {
        request.ParentRect = {popupPoint.X, popupPoint.Y, popupPoint.X, popupPoint.Y};
        request.Monitor = GetMonitorRectOfPoint(popupPoint, false);
    }
    view.FMonitorRect = request.Monitor;
    // A chevron popup wraps its buttons at the monitor's width while a menu is limited in height.
    // On a monitor 1080 high a menu may be 1074 high.
    if (chevronView)
        view.FWrapOffset = request.Monitor.Width() - 6;
    else
        view.FMaxHeight = request.Monitor.Height() - 6;
    if (selectFirstItem)
        view.SetSelected(view.FirstSelectable());
    // Must come after the limits above and before the size is read, as the window's size follows
    // from this layout.
    view.UpdatePositions();
    request.Width = window->Width();
    request.Height = window->Height();
    const TPopupPlacement placement = PlacePopup(request);
    // The flag is kept in the new view, so a submenu opened from it reads it as OppositeRequested
    // and carries on to the same side.
    if (placement.Opposite)
        view.FState.Include(vsOppositePopup);
    window->FAnimationDirection = placement.Direction;
    window->SetBounds(placement.Pos.X, placement.Pos.Y, request.Width, request.Height);
    if (parentView) {
        // The parent view is told when the window is destroyed, since it keeps plain pointers to
        // it from here on.
        window->FreeNotification(parentView);
        parentView->FOpenViewerWindow = window.get();
        parentView->FOpenViewerView = &view;
        parentView->FOpenViewer = parentViewer;
        if (parentView->IsToolbar()) {
            parentView->FState.Include(vsDropDownMenus);
            parentView->Invalidate(parentViewer);
            // Paints the button's open look at once, before the popup appears.
            parentView->Window()->Update();
        }
    }
    view.FState.Include(vsDrawInOrder);
    window->ShowPopup();
    CallNotifyWinEvent(EVENT_SYSTEM_MENUPOPUPSTART, window->Handle(), OBJID_CLIENT, 0);
    if (view.Selected())
        view.NotifyFocusEvent();
    return window.release();
}

TBarCustomItem* TBarCustomItem::Popup(int x, int y, bool trackRightButton, TBarPopupAlignment alignment,
                                      bool returnClickedItemOnly)
{
    TBarDoneActionData data;
    {
        // The inner block ends the handler's life before RunDoneAction, so the command runs
        // outside this menu's modal handling.
        TBarModalHandler handler(nullptr);
        TBarPopupWindow* window = CreatePopup(nullptr, nullptr, false, false, false, {x, y}, alignment);
        TBarView* view = window->View();
        view->FState.Include(vsIgnoreFirstMouseUp);
        handler.RootPopup = window;
        // Shared by the normal and the failing way out. RootPopup is cleared before the window is
        // freed, so the handler is not left with a dangling pointer.
        auto cleanUp = [&] {
            handler.RootPopup = nullptr;
            view->FState.Exclude(vsModal);
            window->Free();
        };
        try {
            handler.Loop(view, false, false, false, trackRightButton);
            // Copied out because the view goes away with its window in cleanUp.
            data = view->DoneActionData();
        } catch (...) {
            cleanUp();
            throw;
        }
        cleanUp();
    }
    return RunDoneAction(data, returnClickedItemOnly);
}
