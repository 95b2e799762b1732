/*
 * Moves a control between parents and derives from the parent whether it is docked, floating or
 * neither. SetParent drives a move: it hides the window, opens updates on both docks, lets
 * MoveToParent do the transfer, then undoes its counters and shows the window again.
 * UpdateFloatingList keeps the per-thread list in step with each move. Visibility is decided in
 * ShouldBeShown, compared with the real window state in SyncVisibility and applied by
 * CMShowingChanged, which also sets the floating frame's owner and topmost state.
 */
#include "controls/toolbars/docks/dock.h"
#include "controls/toolbars/docks/dock_helpers.h"
#include "controls/toolbars/docks/dockable_window.h"
#include "controls/toolbars/docks/floating_frame.h"
#include "controls/toolbars/items/popup_window.h"
#include "controls/toolbars/kit/system_queries.h"
#include "platform/gui/windows/window_functions.h"

#include <algorithm>

// Where a dockable window lies and whether it shows: its moves between a form, a dock and a floating frame,
// its bounds, and the visibility of a floating window, which follows its form and the thread's activation.

namespace {

// Holds plain pointers without owning them, each window at most once, in the order in which they
// began to float. Being thread-local, it lists just the windows handled on the calling thread.
thread_local std::vector<TBarCustomDockableWindow*> floatingWindows;

} // namespace

// Hands out the live list, not a copy. Changing a window's parent inside a loop over it can add or
// erase entries and invalidate the iterators.
const std::vector<TBarCustomDockableWindow*>& TBarCustomDockableWindow::FloatingWindows()
{
    return floatingWindows;
}

void TBarCustomDockableWindow::SetCurrentDock(TBarDock* value)
{
    if (ComponentState().Contains(csLoading))
        return;
    // A null dock sends the window back to its owning form rather than leaving it without a
    // parent.
    SetParent(value ? value : static_cast<TWinControl*>(ValidOwningForm(this)));
}

// Reads all three fields back from the actual parent. FDocked is true exactly when FCurrentDock is
// set, and a window directly on a form is neither docked nor floating.
void TBarCustomDockableWindow::RecomputePlace()
{
    FCurrentDock = dynamic_cast<TBarDock*>(Parent());
    FFloating = dynamic_cast<TBarFloatingWindowParent*>(Parent()) != nullptr;
    FDocked = FCurrentDock != nullptr;
}

void TBarCustomDockableWindow::SetParent(TWinControl* value)
{
    auto* oldDock = dynamic_cast<TBarDock*>(Parent());
    auto* newDock = dynamic_cast<TBarDock*>(value);
    const bool newFloating = dynamic_cast<TBarFloatingWindowParent*>(value) != nullptr;
    // Setting the same parent again moves nothing and raises no events, but refreshes the derived
    // fields and the floating list, which also puts a floating frame back at its stored position.
    if (value == Parent()) {
        RecomputePlace();
        UpdateFloatingList();
        return;
    }
    // The events are skipped while the control is being destroyed or is merely taken off its
    // parent. They nest: OnDockChanging and OnRecreating before the move, OnRecreated and
    // OnDockChanged after it. A move that throws raises no closing events.
    const bool announce = !ComponentState().Contains(csDestroying) && value;
    if (announce) {
        if (OnDockChanging)
            OnDockChanging(this, newFloating, newDock);
        if (OnRecreating)
            OnRecreating(this);
    }
    // Hidden while it moves; every counter and bracket is given back, also when the move fails.
    ++FHidden;
    ++FDisableOnMove;
    if (oldDock)
        oldDock->BeginUpdate();
    if (newDock)
        newDock->BeginUpdate();
    // While this is above zero, SetBounds doesn't call ClientSizeChanging for size changes made by
    // the move itself.
    ++FUpdatingBounds;
    const int disableArrange = FDisableArrange;
    // Gives things back in the reverse order of taking them. FDisableArrange is restored from its
    // copy, because a throw skips the EndUpdate below. SyncVisibility must come after FHidden
    // drops, or ShouldBeShown would still answer false.
    auto restore = [&] {
        FDisableArrange = disableArrange;
        --FUpdatingBounds;
        if (newDock)
            newDock->EndUpdate();
        if (oldDock)
            oldDock->EndUpdate();
        --FDisableOnMove;
        --FHidden;
        SyncVisibility();
    };
    try {
        // With FHidden raised this hides the window now, so DoDockChangingHidden and the transfer
        // run out of sight.
        SyncVisibility();
        if (value)
            DoDockChangingHidden(newFloating, newDock);
        BeginUpdate();
        FCurrentSize = 0;
        MoveToParent(value, oldDock, newDock, newFloating);
        UpdateFloatingList();
        Arrange();
        EndUpdate();
    } catch (...) {
        restore();
        throw;
    }
    restore();
    if (Parent())
        NotifyMoved();
    if (announce) {
        if (OnRecreated)
            OnRecreated(this);
        if (OnDockChanged)
            OnDockChanged(this);
    }
}

void TBarCustomDockableWindow::MoveToParent(TWinControl* value, TBarDock* oldDock, TBarDock* newDock,
                                            bool newFloating)
{
    if (oldDock) {
        // A dock that is remembered as the last dock keeps the window in its DockList, although
        // the window leaves its visible list.
        if (!(FUseLastDock && FLastDock == oldDock))
            std::erase(oldDock->DockList, this);
        oldDock->UpdateVisibleList(this, true);
    }
    // The window is set aside while the control leaves its parent, so that it keeps its handle, and goes
    // into the new parent's client area once the control knows where it lies (its frame depends on that).
    const HWND kept = value && HandleAllocated() && value->HandleAllocated() ? SetWindowAside() : nullptr;
    try {
        TCustomControl::SetParent(nullptr);
        FCurrentDock = newDock;
        FFloating = newFloating;
        FDocked = newDock != nullptr;
        if (kept) {
            RestoreWindow(kept);
            ::SetParent(kept, value->Handle());
            // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE again. Its handler reads FDocked
            // and FCurrentDock, which is why they are assigned before this point.
            SetWindowPos(kept, nullptr, 0, 0, 0, 0,
                         SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        TCustomControl::SetParent(value);
    } catch (...) {
        // If the control has no handle at this point, the window set aside is given back to it
        // first, so that DestroyHandle below can dispose of it instead of leaking it.
        if (kept && !HandleAllocated())
            RestoreWindow(kept);
        // A window left without a parent keeps no window, as one taken off its parent would not.
        if (!Parent())
            DestroyHandle();
        // The fields were set to the new place in advance; after a failure they must follow the
        // parent the control really has.
        RecomputePlace();
        throw;
    }
    FEffectiveDockRow = -1;
    // The old frame is freed only now that the control has left it. During smooth dragging it is
    // kept.
    if (!FSmoothDragging && FFloatParent && FFloatParent != Parent())
        FreeAndNil(FFloatParent);
    if (newDock) {
        if (FUseLastDock && !FSmoothDragging) {
            SetLastDock(newDock);
            newDock->UpdateVisibleList(this, false);
        } else {
            newDock->UpdateDockList(true, this);
        }
    }
}

void TBarCustomDockableWindow::UpdateFloatingList()
{
    auto it = std::find(floatingWindows.begin(), floatingWindows.end(), this);
    // Anything not floating in a frame is dropped from the list; erasing is skipped if it was
    // never there.
    if (!FFloating || !dynamic_cast<TBarFloatingWindowParent*>(Parent())) {
        if (it != floatingWindows.end())
            floatingWindows.erase(it);
        return;
    }
    if (it == floatingWindows.end())
        floatingWindows.push_back(this);
    PlaceFloatingFrame();
}

void TBarCustomDockableWindow::PlaceFloatingFrame()
{
    // Only the position changes; the frame keeps its size.
    if (auto* frame = dynamic_cast<TBarFloatingWindowParent*>(Parent()))
        frame->SetBounds(FFloatingPosition.X, FFloatingPosition.Y, frame->Width(), frame->Height());
}

void TBarCustomDockableWindow::SetBounds(int left, int top, int width, int height)
{
    if (auto* frame = dynamic_cast<TBarFloatingWindowParent*>(Parent()); frame && FFloating) {
        // For a floating window, width and height are the wanted client size, and the frame is
        // resized by the difference. A frame 110 wide with a client width of 104, asked for 200,
        // becomes 110 + 200 - 104 = 206. The position passed in is dropped, as the control always
        // sits at 0, 0 in its frame.
        frame->SetBounds(frame->Left(), frame->Top(), frame->Width() + width - frame->ClientWidth(),
                         frame->Height() + height - frame->ClientHeight());
        left = 0;
        top = 0;
    }
    if (FUpdatingBounds == 0 && (width != Width() || height != Height()))
        ClientSizeChanging(width, height);
    TCustomControl::SetBounds(left, top, width, height);
}

// --- visibility --------------------------------------------------------------------------------------------

bool TBarCustomDockableWindow::ShouldBeShown()
{
    if (!Showing() || FHidden > 0)
        return false;
    if (!FFloating)
        return true;
    // In this mode a floating window disappears along with its form, also when the form is
    // minimized.
    if (FFloatingMode == fmOnTopOfParentForm) {
        TCustomForm* form = FindOwningForm(this);
        if (!form || !form->HandleAllocated() || !form->Visible() || form->WindowState() == wsMinimized)
            return false;
    }
    return !FHideWhenInactive || ThreadHasActiveWindow();
}

void TBarCustomDockableWindow::SyncVisibility()
{
    if (!HandleAllocated())
        return;
    // The window's own style bit is tested, since IsWindowVisible would also report false for a
    // hidden ancestor. For a floating window the frame has to be visible as well.
    const bool visible = (GetWindowLong(Handle(), GWL_STYLE) & WS_VISIBLE) != 0 &&
                         (!FFloating || !FFloatParent || IsWindowVisible(FFloatParent->Handle()));
    if (visible != ShouldBeShown())
        Perform(CM_SHOWINGCHANGED, 0, 0);
    else if (visible && FFloating)
        RefreshCaptionState();
}

void TBarCustomDockableWindow::CMShowingChanged(TMessage&)
{
    if (!HandleAllocated())
        return;
    const bool show = ShouldBeShown();
    if (auto* frame = dynamic_cast<TBarFloatingWindowParent*>(Parent())) {
        if (show) {
            // The owner is set before the frame is shown, and SyncTopmost comes after it because
            // it reads the owner back from the window.
            SetFrameOwner(show);
            RefreshCaptionState();
        }
        SyncTopmost();
        frame->SetShouldShow(show);
        frame->Perform(CM_SHOWINGCHANGED, 0, 0);
    }
    // Noted before the window is hidden, since hiding the active window changes which one is
    // active.
    const bool wasActive = GetActiveWindow() == Handle();
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                     (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    if (!show && wasActive)
        if (HWND next = FindActivatableWindow(Handle()))
            ::SetFocus(next);
}

void TBarCustomDockableWindow::SetFrameOwner(bool)
{
    auto* frame = dynamic_cast<TBarFloatingWindowParent*>(Parent());
    if (!frame || !frame->HandleAllocated())
        return;
    // An owned window stays above its owner, which is how the frame keeps on top of its form.
    // Other modes leave the owner null.
    HWND owner = nullptr;
    if (FFloatingMode == fmOnTopOfParentForm)
        if (TCustomForm* form = GetMDIParent(FindOwningForm(this)); form && form->HandleAllocated())
            owner = form->Handle();
    if (reinterpret_cast<HWND>(GetWindowLong(frame->Handle(), GWLP_HWNDPARENT)) != owner)
        SetWindowOwner(frame->Handle(), owner);
}

void TBarCustomDockableWindow::SyncTopmost()
{
    auto* frame = dynamic_cast<TBarFloatingWindowParent*>(Parent());
    if (!frame || !frame->HandleAllocated())
        return;
    const HWND owner = reinterpret_cast<HWND>(GetWindowLong(frame->Handle(), GWLP_HWNDPARENT));
    // A frame owned by a topmost form has to be topmost too.
    const bool topmost = FFloatingMode == fmOnTopOfAllForms ||
                         (owner && (GetWindowLong(owner, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
    // Compared first, because SetWindowPos with these values would also raise the frame among its
    // neighbours when nothing needs changing.
    if (((GetWindowLong(frame->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0) != topmost)
        SetWindowPos(frame->Handle(), topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TBarCustomDockableWindow::RefreshCaptionState()
{
    auto* frame = dynamic_cast<TBarFloatingWindowParent*>(Parent());
    if (!frame || !frame->HandleAllocated())
        return;
    const HWND active = GetActiveWindow();
    // While one of the menus' popups is active, the caption keeps its state.
    if (dynamic_cast<ITBPopupWindow*>(FindControl(active)))
        return;
    // Without an active window in this thread the caption is inactive. In modes other than
    // fmOnTopOfParentForm, any active window of the thread keeps it active.
    bool inactive = !active;
    const HWND owner = reinterpret_cast<HWND>(GetWindowLong(frame->Handle(), GWLP_HWNDPARENT));
    if (!inactive && FFloatingMode == fmOnTopOfParentForm && owner) {
        HWND considered = active;
        // Another floating frame counts as its parent form, so clicking one toolbar doesn't grey
        // the captions of the others on that form.
        if (auto* activeFrame = dynamic_cast<TBarFloatingWindowParent*>(FindControl(active));
            activeFrame && activeFrame->ParentForm() && activeFrame->ParentForm()->HandleAllocated())
            considered = activeFrame->ParentForm()->Handle();
        inactive = considered != frame->Handle() && considered != owner &&
                   !IsAncestorWindow(considered, frame->Handle());
    }
    if (inactive == FInactiveCaption)
        return;
    FInactiveCaption = inactive;
    frame->RedrawNCArea({fpFrame, fpCaption, fpCloseButton});
}

void TBarCustomDockableWindow::CMVisibleChanged(TMessage& message)
{
    // The dock's list is brought up to date before the inherited handling, and the event comes
    // last, when both are done.
    if (FDocked)
        FCurrentDock->UpdateVisibleList(this, false);
    TCustomControl::Dispatch(message);
    if (OnVisibleChanged)
        OnVisibleChanged(this);
}
