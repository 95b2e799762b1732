/*
 * Manages what surrounds the selected entry of a view: its submenu, timers, scrolling, underlines,
 * hints and accessibility events. A view has at most one open child, described by FOpenViewer,
 * FOpenViewerWindow and FOpenViewerView, which CloseChildPopups clears together; the chain of such
 * children is the open menu path. Timers run only on popup windows, and FActiveTimers tells which
 * are running. Scrolling changes FScrollOffset and then recomputes positions.
 */
#include "controls/toolbars/items/view.h"

#include "controls/toolbars/items/item_viewer.h"
#include "controls/toolbars/items/popup_window.h"
#include "controls/toolbars/kit/accel_text.h"
#include "controls/toolbars/kit/accessibility.h"
#include "controls/toolbars/kit/item_metrics.h"
#include "controls/toolbars/kit/system_queries.h"
#include "platform/gui/forms/hints.h"
#include "platform/gui/windows/timers.h"
#include "platform/gui/windows/window_functions.h"

#include <climits>
#include <optional>

// --- child popups
// ------------------------------------------------------------------------------------------------

bool TBarView::OpenChildPopup(bool selectFirstItem)
{
    StopViewTimer(ViewTimerClose);
    StopViewTimer(ViewTimerOpen);
    // The open submenu is left alone when its owner is still selected. With nothing selected and
    // nothing open both sides are null, and the result is false.
    if (FSelected == FOpenViewer)
        return FOpenViewerWindow != nullptr;
    CloseChildPopups();
    if (FSelected && FSelected->Item()->Enabled() && FSelected->Item()->ItemStyle().Contains(tbisSubmenu))
        FSelected->Item()->CreatePopup(this, FSelected, !FIsToolbar, selectFirstItem, false, {0, 0},
                                       tbpaLeft);
    return FOpenViewerWindow != nullptr;
}

void TBarView::CloseChildPopups()
{
    // Recursion closes the innermost popup first, so no window is freed while its own child is
    // still open.
    if (FOpenViewerView)
        FOpenViewerView->CloseChildPopups();
    StopViewTimer(ViewTimerClose);
    if (TBarPopupWindow* window = FOpenViewerWindow)
        window->Free();
    FOpenViewerWindow = nullptr;
    FOpenViewerView = nullptr;
    FOpenViewer = nullptr;
}

void TBarView::CancelChildPopups()
{
    // Without vsDropDownMenus, Select no longer opens a submenu each time the selection moves
    // along the toolbar.
    if (FIsToolbar)
        FState.Exclude(vsDropDownMenus);
    CloseChildPopups();
}

// --- timers
// ----------------------------------------------------------------------------------------------------------

namespace {

HWND PopupWindowHandle(TWinControl* window)
{
    auto* popup = dynamic_cast<TBarPopupWindow*>(window);
    return popup && popup->HandleAllocated() ? popup->Handle() : nullptr;
}

} // namespace

void TBarView::StartViewTimer(int timer, unsigned interval)
{
    // Stopping first makes a second start count the full interval again. Without a popup window
    // handle nothing is started or recorded.
    StopViewTimer(timer);
    if (HWND window = PopupWindowHandle(FWindow)) {
        SetTimer(window, ViewTimerBaseId + static_cast<uintptr_t>(timer), interval);
        if (timer <= 7)
            FActiveTimers.Include(timer);
    }
}

void TBarView::StopViewTimer(int timer)
{
    if (!FActiveTimers.Contains(timer))
        return;
    if (HWND window = PopupWindowHandle(FWindow))
        KillTimer(window, ViewTimerBaseId + static_cast<uintptr_t>(timer));
    // Forgotten even when the window handle is already gone, so the set doesn't claim a timer that
    // can't fire.
    FActiveTimers.Exclude(timer);
}

void TBarView::StopAllViewTimers()
{
    for (int timer = ViewTimerOpen; timer <= ViewTimerScrollDown; ++timer)
        StopViewTimer(timer);
}

// --- scrolling
// -------------------------------------------------------------------------------------------------------

void TBarView::ScrollStep(bool down)
{
    ValidatePositions();
    const int arrow = PopupScrollArrowHeight();
    // Finds the nearest clipped entry beyond the limit, so that one step reveals one entry. With
    // FMaxHeight 200 and an arrow of 10, bottoms of 205 and 225 choose 205 and add 15 to the
    // offset. Scrolling up, tops of -15 and 3 choose 3 and add -7.
    std::optional<int> edge;
    for (TBarItemViewer* viewer : FViewers) {
        if (!viewer->FClipped || viewer->Item()->ItemStyle().Contains(tbisSeparator))
            continue;
        const TRect& r = viewer->FBoundsRect;
        if (down && r.Bottom > FMaxHeight - arrow && (!edge || r.Bottom < *edge))
            edge = r.Bottom;
        if (!down && r.Top < arrow && (!edge || r.Top > *edge))
            edge = r.Top;
    }
    if (!edge)
        return;
    FScrollOffset += down ? *edge - (FMaxHeight - arrow) : *edge - arrow;
    UpdatePositions();
}

void TBarView::ScrollSelectedIntoView()
{
    ValidatePositions();
    if (!FSelected || !FSelected->FClipped)
        return;
    const int arrow = PopupScrollArrowHeight();
    const TRect& r = FSelected->FBoundsRect;
    // Moves just far enough to bring the entry clear of the arrow: with an arrow of 10, a top of 4
    // adds -6.
    if (r.Top < arrow)
        FScrollOffset += r.Top - arrow;
    else if (r.Bottom > FMaxHeight - arrow)
        FScrollOffset += r.Bottom - (FMaxHeight - arrow);
    else
        return;
    UpdatePositions();
}

// --- underlines, hints, accessibility
// -------------------------------------------------------------------------------

void TBarView::UpdateAccelUnderlines(bool showAccels)
{
    // Underlines are hidden only when the style allows it, the system doesn't ask for keyboard
    // cues and the caller doesn't force them.
    const bool show = showAccels || !FStyle.Contains(vsUseHiddenAccels) || AreKeyboardCuesEnabled();
    if (show == FState.Contains(vsShowAccels))
        return;
    if (show)
        FState.Include(vsShowAccels);
    else
        FState.Exclude(vsShowAccels);
    // The flag is already updated, so a window shown later draws correctly without a repaint now.
    if (!FWindow || !FWindow->HandleAllocated() || !IsWindowVisible(FWindow->Handle()))
        return;
    for (TBarItemViewer* viewer : FViewers)
        if (viewer->CaptionShown() && GetAccelChar(viewer->GetDisplayCaption()) != U'\0')
            Invalidate(viewer);
}

void TBarView::HandleHintShowMessage(TMessage& message)
{
    THintInfo& info = *reinterpret_cast<THintInfo*>(message.LParam);
    // Cleared first, so a point over no viewer shows no hint.
    info.HintStr.clear();
    TBarItemViewer* viewer = ViewerFromPoint(info.CursorPos);
    if (!viewer)
        return;
    info.CursorRect = viewer->FBoundsRect;
    info.HintStr = viewer->GetHintText();
    info.HintData = viewer;
}

std::shared_ptr<TBarBaseAccObject> TBarView::GetAccObject()
{
    // Created on first request and kept; a null result is asked for again next time.
    if (!FAccObjectInstance)
        FAccObjectInstance = BarAccessibility().ObjectForView(*this);
    return FAccObjectInstance;
}

bool TBarView::HandleGetObject(TMessage& message)
{
    return static_cast<int>(message.LParam) == OBJID_CLIENT &&
           BarAccessibility().AnswerGetObject(*this, message);
}

void TBarView::NotifyFocusEvent()
{
    if (!FState.Contains(vsModal) || !RootView()->FState.Contains(vsModal) || IsModalEnding() || !FWindow ||
        !FWindow->HandleAllocated() || !IsWindowVisible(FWindow->Handle()))
        return;
    // Without an accessible selection the event passes to the parent view, whose selected entry
    // may then be reported; a root reports its window as a whole.
    if (!FSelected || !FSelected->IsAccessible()) {
        if (FParentView)
            FParentView->NotifyFocusEvent();
        else
            CallNotifyWinEvent(EVENT_OBJECT_FOCUS, FWindow->Handle(), OBJID_CLIENT, CHILDID_SELF);
        return;
    }
    // Child numbers start at 1 and count accessible viewers only: if the first viewer is
    // accessible, the second isn't and the third is selected, the number is 2.
    int child = 1;
    for (TBarItemViewer* viewer : FViewers) {
        if (viewer == FSelected)
            break;
        child += viewer->IsAccessible() ? 1 : 0;
    }
    CallNotifyWinEvent(EVENT_OBJECT_FOCUS, FWindow->Handle(), OBJID_CLIENT, child);
}
