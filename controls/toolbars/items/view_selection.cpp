/*
 * Decides which viewer is selected, from the mouse, the keyboard or an accelerator key.
 * UpdateSelection turns a screen point into a viewer and passes it to Select, the one place here
 * that changes FSelected; Select also ends a capture, keeps submenus and their timers in step and
 * reports the focus. NextSelectable, FirstSelectable and NextSelectableWithAccel only search and
 * leave the selection to their caller. Submenus and timers react to a new selection only while
 * vsModal is set.
 */
#include "controls/toolbars/items/view.h"

#include "controls/toolbars/items/item_viewer.h"
#include "controls/toolbars/items/modal_handler.h"
#include "controls/toolbars/kit/accel_text.h"
#include "controls/toolbars/kit/item_metrics.h"
#include "controls/toolbars/kit/system_queries.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/win_control.h"
#include "platform/gui/windows/window_functions.h"
#include "support/utf8.h"

#include <climits>

namespace {

bool Selectable(const TBarItemViewer& viewer)
{
    const TBarCustomItem* item = viewer.Item();
    // Clipped viewers count too, so that entries scrolled out of sight can still be reached.
    return (viewer.Show() || viewer.Clipped()) && item->Visible() &&
           item->ItemStyle().Contains(tbisSelectable);
}

} // namespace

TBarItemViewer* TBarView::NextSelectable(TBarItemViewer* curViewer, bool goForward)
{
    ValidatePositions();
    const int count = ViewerCount();
    int i = IndexOf(curViewer);
    for (int step = 0; step < count; ++step) {
        // Wraps at both ends: of 4 viewers, going on from 3 gives 0 and going back from 0 gives 3.
        // A start index of -1 gives 0 forwards and 3 backwards. The current viewer is tried last,
        // so it is returned when it is the only selectable one.
        i = goForward ? (i + 1) % count : (i <= 0 ? count : i) - 1;
        if (Selectable(*FViewers[static_cast<size_t>(i)]))
            return FViewers[static_cast<size_t>(i)];
    }
    return nullptr;
}

TBarItemViewer* TBarView::FirstSelectable()
{
    TBarItemViewer* first = NextSelectable(nullptr, true);
    TBarItemViewer* viewer = first;
    while (viewer && viewer->Item()->ItemStyle().Contains(tbisDontSelectFirst)) {
        viewer = NextSelectable(viewer, true);
        // Back at the start, every selectable entry carries tbisDontSelectFirst; the first one is
        // then returned after all.
        if (viewer == first)
            break;
    }
    return viewer;
}

void TBarView::SelectionTimers(TBarItemViewer* value, bool viaMouse)
{
    // Toolbars and keyboard moves close a submenu at once. Mouse moves in a popup wait, since the
    // pointer may cross other entries on its way to the submenu.
    if (FIsToolbar || !viaMouse) {
        StopViewTimer(ViewTimerClose);
        if (value != FOpenViewer)
            CloseChildPopups();
    } else if (FOpenViewer && value == FOpenViewer) {
        // Back on the owner before the delay ran out: its submenu stays open.
        StopViewTimer(ViewTimerClose);
    } else if (FOpenViewer && !FActiveTimers.Contains(ViewTimerClose)) {
        // The submenu closes after the menu delay unless the pointer comes back to its owner.
        StartViewTimer(ViewTimerClose, static_cast<unsigned>(QueryMenuShowDelay()));
    }
}

// Changes the selection, or, when value is already selected, only refreshes whether the mouse is
// over it. The order matters: the old viewer is left before FSelected changes, and the new one is
// entered afterwards.
void TBarView::Select(TBarItemViewer* value, bool viaMouse)
{
    TBarItemViewer* old = FSelected;
    if (value != old) {
        // The owner of an open submenu stays highlighted in the parent view.
        if (value && FParentView && FParentView->FOpenViewer &&
            FParentView->FSelected != FParentView->FOpenViewer) {
            // The pointer may have brushed another entry of the parent on its way here.
            // Reselecting the owner and stopping both timers keeps this popup from being closed or
            // replaced.
            FParentView->Select(FParentView->FOpenViewer, false);
            FParentView->StopViewTimer(ViewTimerClose);
            FParentView->StopViewTimer(ViewTimerOpen);
        }
        if (FState.Contains(vsModal))
            SelectionTimers(value, viaMouse);
        // Must precede the change of FSelected, because CancelCapture tells the viewer in
        // FSelected that its capture is lost.
        CancelCapture();
        if (old)
            old->LeaveSelection();
        FSelected = value;
        FSelectedViaMouse = viaMouse;
    }
    bool overSelected = false;
    if (value && FWindow) {
        TPoint cursor;
        GetCursorPos(cursor);
        // Compares the window under the cursor, so a viewer covered by another window doesn't
        // count as hovered. During a capture the pointer must also be on the button part.
        if (FindDragTarget(cursor, true) == FWindow) {
            const TPoint p = FWindow->ScreenToClient(cursor);
            overSelected = ViewerFromPoint(p) == value &&
                           (!FCapture || value->IsPointInButtonPart(p.X - value->FBoundsRect.Left,
                                                                    p.Y - value->FBoundsRect.Top));
        }
    }
    if (value == old) {
        if (overSelected != FMouseOverSelected) {
            FMouseOverSelected = overSelected;
            // Hovering changes the look only during a capture, when PaintViewer draws the entry
            // pushed or not.
            if (FCapture && value && value->Item()->ItemStyle().Contains(tbisRedrawOnMouseOverChange))
                Invalidate(value);
        }
        return;
    }
    FMouseOverSelected = overSelected;
    if (old && old->Item()->ItemStyle().Contains(tbisRedrawOnSelChange))
        Invalidate(old);
    if (value) {
        if (value->Item()->ItemStyle().Contains(tbisRedrawOnSelChange))
            Invalidate(value);
        value->EnterSelection();
    }
    NotifyFocusEvent();
    if (!FState.Contains(vsModal))
        return;
    if (FIsPopup) {
        StopViewTimer(ViewTimerOpen);
        // An owner whose submenu shows already needs no timer to open it (it would close and open again).
        if (viaMouse && value && value != FOpenViewer && value->Item()->ItemStyle().Contains(tbisSubmenu))
            StartViewTimer(ViewTimerOpen, static_cast<unsigned>(QueryMenuShowDelay()));
    } else if (value) {
        if (viaMouse && FParentView)
            FState.Include(vsDropDownMenus);
        // Once menus are dropping down, moving to another entry opens its submenu too. The
        // keyboard skips entries with tbisNoAutoOpen, and when it does open a submenu it asks for
        // the first item to be selected.
        if (FState.Contains(vsDropDownMenus) &&
            (viaMouse || !value->Item()->ItemStyle().Contains(tbisNoAutoOpen)))
            OpenChildPopup(!viaMouse);
    }
}

bool TBarView::MouseOverArrow(TPoint p, bool up)
{
    if (!FState.Contains(vsModal) || !FState.Contains(vsMouseInWindow) || FCapture || p.X == INT32_MIN ||
        !FWindow || !(up ? FShowUpArrow : FShowDownArrow))
        return false;
    const TPoint client = FWindow->ScreenToClient(p);
    if (!PtInRect(FWindow->ClientRect(), client))
        return false;
    // With a client height of 200 and an arrow of 10, rows 0 to 9 are the up arrow and rows 190 to
    // 199 the down arrow.
    return up ? client.Y < PopupScrollArrowHeight()
              : client.Y >= FWindow->ClientHeight() - PopupScrollArrowHeight();
}

// Takes a screen point; an X of INT32_MIN means no position and counts as outside.
// allowNewSelection lets a viewer be picked when none is selected yet.
void TBarView::UpdateSelection(TPoint p, bool allowNewSelection)
{
    ValidatePositions();
    TBarItemViewer* selection = nullptr;
    if (FCapture) {
        // A capture freezes the selection, wherever the pointer goes.
        selection = FSelected;
        FState.Include(vsMouseInWindow);
    } else {
        selection = FState.Contains(vsModal) ? FSelected : nullptr;
        const bool inside = p.X != INT32_MIN && FWindow && FindDragTarget(p, true) == FWindow;
        if (inside) {
            FState.Include(vsMouseInWindow);
            // In a popup, a pointer inside but over no viewer clears the selection; a toolbar in
            // its modal loop keeps it.
            if (FIsPopup)
                selection = nullptr;
            if (allowNewSelection || FSelected)
                if (TBarItemViewer* viewer = ViewerFromPoint(FWindow->ScreenToClient(p)))
                    selection = viewer;
        } else {
            // Only the move from inside to outside clears a popup's selection. One made by
            // keyboard afterwards survives further mouse moves outside.
            const bool wasInside = FState.Contains(vsMouseInWindow);
            FState.Exclude(vsMouseInWindow);
            // The owner of an open submenu stays selected while the pointer travels to the submenu.
            if (FIsPopup && wasInside && selection &&
                !(FOpenViewerView && selection->Item()->ItemStyle().Contains(tbisSubmenu)))
                selection = nullptr;
        }
    }
    Select(selection, true);
    if (MouseOverArrow(p, true)) {
        StopViewTimer(ViewTimerScrollDown);
        // StartViewTimer would restart the interval, so a steadily moving mouse could keep a
        // running timer from ever firing.
        if (!FActiveTimers.Contains(ViewTimerScrollUp))
            StartViewTimer(ViewTimerScrollUp, 100);
    } else if (MouseOverArrow(p, false)) {
        StopViewTimer(ViewTimerScrollUp);
        if (!FActiveTimers.Contains(ViewTimerScrollDown))
            StartViewTimer(ViewTimerScrollDown, 100);
    } else {
        StopViewTimer(ViewTimerScrollUp);
        StopViewTimer(ViewTimerScrollDown);
    }
}

void TBarView::CancelCapture()
{
    if (!FCapture)
        return;
    // Cleared before CaptureLost is called, so a nested CancelCapture returns at once.
    FCapture = false;
    TBarModalHandler::LastPos.X = INT32_MIN;
    if (FSelected)
        FSelected->CaptureLost();
}

// --- accelerators
// ----------------------------------------------------------------------------------------------

TBarItemViewer* TBarView::AccelPass(TBarItemViewer* curViewer, char32_t key, bool primary, bool enabled)
{
    const int count = ViewerCount();
    int i = IndexOf(curViewer);
    for (int step = 0; step < count; ++step) {
        // The search starts after curViewer and ends with it, so repeated presses of a key walk
        // through all the matches.
        i = (i + 1) % count;
        TBarItemViewer* viewer = FViewers[static_cast<size_t>(i)];
        if (!Selectable(*viewer) || viewer->Item()->Enabled() != enabled || !viewer->CaptionShown())
            continue;
        const std::string caption = viewer->GetDisplayCaption();
        if (caption.empty())
            continue;
        const char32_t accel = GetAccelChar(caption);
        // A primary match needs a marked character: "&Save" answers to s in either case. The other
        // kind takes only captions without a mark, by first character, so "Open" answers to o; the
        // space key never matches this way.
        const bool matches = primary ? accel != U'\0' && CharToLower(accel) == CharToLower(key)
                                     : accel == U'\0' && key != U' ' &&
                                           CharToLower(Utf8ToUtf32(caption).front()) == CharToLower(key);
        if (matches)
            return viewer;
    }
    return nullptr;
}

TBarItemViewer* TBarView::NextSelectableWithAccel(TBarItemViewer* curViewer, char32_t key,
                                                  bool requirePrimaryAccel, bool& isOnlyItemWithAccel)
{
    ValidatePositions();
    isOnlyItemWithAccel = false;
    if (FViewers.empty())
        return nullptr;
    // Marked characters beat first letters, and within each kind enabled entries beat disabled
    // ones.
    const struct
    {
        bool primary;
        bool enabled;
    } passes[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& pass : passes) {
        if (!pass.primary && requirePrimaryAccel)
            break;
        if (TBarItemViewer* found = AccelPass(curViewer, key, pass.primary, pass.enabled)) {
            // Searching on from the match returns to it only if no other entry fits the same pass;
            // with two enabled "S" entries the result is false. A disabled match always reports
            // true, and matches of later passes aren't counted.
            isOnlyItemWithAccel = !pass.enabled || AccelPass(found, key, pass.primary, pass.enabled) == found;
            return found;
        }
    }
    return nullptr;
}
