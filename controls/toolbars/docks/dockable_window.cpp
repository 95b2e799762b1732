/*
 * Holds the state of a window that can lie in a dock, float in a frame or sit on a form, and keeps
 * its size in step with its content. Setters store a value and, where it shows, refresh the dock's
 * rows, the docked border or the floating frame. Layout runs through Arrange, which gets the
 * content's size from ComputeArrangement and hands it to ResizeToContent; that leaves a docked
 * window's bounds to its dock and otherwise sets them itself. A left press on the window's own
 * surface ends in the drag loop or, when double, in ToggleDocked.
 */
#include "controls/toolbars/docks/dockable_window.h"

#include "controls/toolbars/docks/dock.h"
#include "controls/toolbars/docks/dock_helpers.h"
#include "controls/toolbars/docks/floating_frame.h"
#include "controls/toolbars/kit/hook_service.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/system_metrics.h"

TBarCustomDockableWindow::TBarCustomDockableWindow(TComponent* owner) : TCustomControl(owner)
{
    controlStyle_ += TControlStyle{csAcceptsControls, csClickEvents, csSetCaption, csDoubleClicks};
    controlStyle_ -= TControlStyle{csOpaque, csCaptureMouse};
    SetColor(clBtnFace);
    // The destructor passes the same window and procedure to UnregisterHookProc; the two calls
    // must stay matched, or the hook would go on naming a window that is gone.
    RegisterHookProc(this, FloatingWindowsHookProc,
                     {hpSendActivate, hpSendActivateApp, hpSendWindowPosChanged, hpPreDestroy});
}

TBarCustomDockableWindow::~TBarCustomDockableWindow()
{
    Destroying();
    // The docks that list the window drop it before anything of it goes.
    SendFreeNotifications();
    UnregisterHookProc(this, FloatingWindowsHookProc);
    if (FFloatParent) {
        // The frame would free the window with its children: the window leaves it first.
        if (Parent() == FFloatParent)
            TCustomControl::SetParent(nullptr);
        FreeAndNil(FFloatParent);
    }
    FFloating = false;
    UpdateFloatingList();
}

void TBarCustomDockableWindow::CreateParams(TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    // With these class styles Windows repaints the whole client area whenever the size changes;
    // without them a resize invalidates just the part newly exposed.
    params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TBarCustomDockableWindow::Loaded()
{
    TCustomControl::Loaded();
    // Arrange calls made during loading were merely noted, so the layout runs here, once
    // AfterLoaded has let descendants settle their state.
    AfterLoaded();
    Arrange();
}

void TBarCustomDockableWindow::Notification(TComponent* component, TOperation operation)
{
    TCustomControl::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == FDefaultDock)
        FDefaultDock = nullptr;
    else if (component == FLastDock)
        FLastDock = nullptr;
    else if (component == FFloatParent)
        FFloatParent = nullptr;
    else
        std::erase(FDockForms, component);
}

// --- properties --------------------------------------------------------------------------------------------

void TBarCustomDockableWindow::SetAutoResize(bool value)
{
    if (value == FAutoResize)
        return;
    FAutoResize = value;
    // Switching it off leaves the present size alone; switching it on catches up with the content
    // at once.
    if (value)
        Arrange();
}

void TBarCustomDockableWindow::SetBorderStyle(TBorderStyle value)
{
    if (value == FBorderStyle)
        return;
    FBorderStyle = value;
    if (FDocked)
        RecalcNonClientArea(this);
}

void TBarCustomDockableWindow::SetDragHandleStyle(TBarDragHandleStyle value)
{
    if (value == FDragHandleStyle)
        return;
    FDragHandleStyle = value;
    if (FDocked)
        RecalcNonClientArea(this);
}

void TBarCustomDockableWindow::SetCloseButtonWhenDocked(bool value)
{
    if (value == FCloseButtonWhenDocked)
        return;
    FCloseButtonWhenDocked = value;
    if (FDocked)
        RecalcNonClientArea(this);
}

void TBarCustomDockableWindow::SetCloseButton(bool value)
{
    if (value == FCloseButton)
        return;
    FCloseButton = value;
    if (FFloating && FFloatParent)
        FFloatParent->RedrawNCArea({fpCaption, fpCloseButton});
}

void TBarCustomDockableWindow::SetDefaultDock(TBarDock* value)
{
    if (value == FDefaultDock)
        return;
    FDefaultDock = value;
    // Asks to be told when the dock is freed, so that Notification can clear the pointer.
    if (value)
        value->FreeNotification(this);
}

void TBarCustomDockableWindow::SetDockPos(int value)
{
    // There is no test for an equal value: storing the same position again still makes the dock
    // arrange its windows.
    FDockPos = value;
    if (FDocked)
        FCurrentDock->ArrangeToolbars();
}

void TBarCustomDockableWindow::SetDockRow(int value)
{
    FDockRow = value;
    if (FDocked)
        FCurrentDock->ArrangeToolbars();
}

void TBarCustomDockableWindow::SetFloatingMode(TBarFloatingMode value)
{
    if (value == FFloatingMode)
        return;
    FFloatingMode = value;
    if (HandleAllocated())
        Perform(CM_SHOWINGCHANGED, 0, 0);
}

void TBarCustomDockableWindow::SetFullSize(bool value)
{
    if (value == FFullSize)
        return;
    FFullSize = value;
    if (FDocked)
        FCurrentDock->ArrangeToolbars();
}

void TBarCustomDockableWindow::SetStretch(bool value)
{
    if (value == FStretch)
        return;
    FStretch = value;
    if (FDocked)
        FCurrentDock->ArrangeToolbars();
}

void TBarCustomDockableWindow::SetResizable(bool value)
{
    if (value == FResizable)
        return;
    FResizable = value;
    // GetFloatingBorderSize uses other metrics for a resizable window, so the frame is built anew
    // instead of repainted.
    if (FFloating && FFloatParent)
        FFloatParent->RecreateFrame();
}

void TBarCustomDockableWindow::SetShowCaption(bool value)
{
    if (value == FShowCaption)
        return;
    FShowCaption = value;
    if (FFloating && FFloatParent) {
        // The caption's height is part of the frame, so the frame is measured again before the
        // content is laid out.
        RecalcNonClientArea(FFloatParent);
        Arrange();
    }
}

void TBarCustomDockableWindow::SetUseLastDock(bool value)
{
    // The flag is stored first because SetLastDock reads it: were it still on, a docked window
    // would replace the nullptr with its current dock and the last dock would not be cleared.
    FUseLastDock = value;
    SetLastDock(value ? FCurrentDock : nullptr);
}

void TBarCustomDockableWindow::SetLastDock(TBarDock* value)
{
    // While the window is docked with the flag on, the last dock is the current one, whatever the
    // caller passes.
    if (FUseLastDock && FDocked)
        value = FCurrentDock;
    if (value == FLastDock)
        return;
    // The old dock stops listing the window, unless it is still the window's parent.
    if (FLastDock && FLastDock != Parent())
        FLastDock->UpdateDockList(false, this);
    FLastDock = value;
    if (value) {
        FUseLastDock = true;
        value->FreeNotification(this);
        value->UpdateDockList(true, this);
    }
}

// --- layout ------------------------------------------------------------------------------------------------

void TBarCustomDockableWindow::BeginUpdate()
{
    ++FDisableArrange;
}

void TBarCustomDockableWindow::EndUpdate()
{
    // A surplus EndUpdate is ignored, and the outermost one lays out once, if anything asked for
    // it: two BeginUpdate calls, three Arrange calls and two EndUpdate calls give a single layout.
    if (FDisableArrange > 0 && --FDisableArrange == 0 && FArrangeNeeded)
        Arrange();
}

bool TBarCustomDockableWindow::ShouldAutoSize()
{
    return FAutoResize || FDocked || FFloating;
}

void TBarCustomDockableWindow::Arrange()
{
    // A postponed request is picked up by the last EndUpdate or by Loaded; gaining a parent does
    // not trigger it here, so it then waits for the next Arrange.
    if (FDisableArrange > 0 || ComponentState().Contains(csLoading) || !Parent()) {
        FArrangeNeeded = true;
        return;
    }
    FArrangeNeeded = false;
    const TPoint size =
        ComputeArrangement(true, DockKindOf(FCurrentDock, FFloating), FFloating, FCurrentDock);
    if (ShouldAutoSize())
        ResizeToContent(size.X, size.Y);
}

void TBarCustomDockableWindow::ResizeToContent(int width, int height)
{
    // The dock decides the bounds of the windows in its rows, so the size passed in is dropped and
    // the whole dock is arranged.
    if (FDocked) {
        FCurrentDock->ArrangeToolbars();
        return;
    }
    // The window is not docked here, so the base DockedNCExtent adds 0, 0; being virtual, it lets
    // a descendant add a frame of its own.
    const TPoint extent = DockedNCExtent();
    width += extent.X;
    height += extent.Y;
    if (!FFloating) {
        // On a form, anchors on both opposite sides already fix that dimension, so the content
        // must not change it.
        if (Anchors().Contains(akLeft) && Anchors().Contains(akRight))
            width = Width();
        if (Anchors().Contains(akTop) && Anchors().Contains(akBottom))
            height = Height();
    }
    // Marks the change of bounds as the framework's own. The count has to drop again on an
    // exception too, or later changes would be taken for the framework's.
    ++FUpdatingBounds;
    try {
        SetBounds(Left(), Top(), width, height);
    } catch (...) {
        --FUpdatingBounds;
        throw;
    }
    --FUpdatingBounds;
}

TPoint TBarCustomDockableWindow::DockedNCExtent()
{
    if (!FDocked)
        return {0, 0};
    // The handle lies at the start of the row's direction: with a border total of 4 and a handle
    // of 9, the extent is 13 by 4 in a horizontal dock and 4 by 13 in a vertical one.
    TPoint extent{DockedBorderTotal(), DockedBorderTotal()};
    if (FCurrentDock->AllowDrag()) {
        const int handle = DragHandleSize(FCloseButtonWhenDocked, FDragHandleStyle);
        if (FCurrentDock->Vertical())
            extent.Y += handle;
        else
            extent.X += handle;
    }
    return extent;
}

void TBarCustomDockableWindow::GetDockedNCArea(TPoint& topLeft, TPoint& bottomRight, bool leftRight)
{
    // Unlike DockedNCExtent, this takes the direction from the caller and always counts the
    // handle, so it can measure a dock the window does not lie in yet.
    const int border = DockedBorderWidth();
    topLeft = {border, border};
    bottomRight = {border, border};
    const int handle = DragHandleSize(FCloseButtonWhenDocked, FDragHandleStyle);
    if (leftRight)
        topLeft.Y += handle;
    else
        topLeft.X += handle;
}

void TBarCustomDockableWindow::AddDockedNCAreaToSize(TPoint& s, bool leftRight)
{
    TPoint topLeft;
    TPoint bottomRight;
    GetDockedNCArea(topLeft, bottomRight, leftRight);
    s = {s.X + topLeft.X + bottomRight.X, s.Y + topLeft.Y + bottomRight.Y};
}

TPoint TBarCustomDockableWindow::GetFloatingBorderSize()
{
    return FResizable ? TPoint{GetSystemMetrics(SM_CXSIZEFRAME), GetSystemMetrics(SM_CYSIZEFRAME)}
                      : TPoint{GetSystemMetrics(SM_CXFIXEDFRAME), GetSystemMetrics(SM_CYFIXEDFRAME)};
}

void TBarCustomDockableWindow::GetFloatingNCArea(TPoint& topLeft, TPoint& bottomRight)
{
    topLeft = GetFloatingBorderSize();
    // The caption is added to the top alone: with borders of 8 and a caption of 20, content of 100
    // by 50 needs a frame of 116 by 86.
    bottomRight = topLeft;
    if (FShowCaption)
        topLeft.Y += SmallCaptionHeight();
}

void TBarCustomDockableWindow::AddFloatingNCAreaToSize(TPoint& s)
{
    TPoint topLeft;
    TPoint bottomRight;
    GetFloatingNCArea(topLeft, bottomRight);
    s = {s.X + topLeft.X + bottomRight.X, s.Y + topLeft.Y + bottomRight.Y};
}

bool TBarCustomDockableWindow::IsMovable()
{
    return (FDocked && FCurrentDock->AllowDrag()) || FFloating;
}

void TBarCustomDockableWindow::IsPointOverChild(TPoint point, bool& result)
{
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        if (child->Visible() && !ChildIgnoredInHitTest(child) && PtInRect(child->BoundsRect(), point)) {
            result = true;
            return;
        }
    }
}

TBarFloatingWindowParentClass TBarCustomDockableWindow::FloatingFrameClass()
{
    return TBarFloatingWindowParentClass::Of<TBarFloatingWindowParent>();
}

void TBarCustomDockableWindow::DoDockChangingHidden(bool newFloating, TBarDock* dockingTo)
{
    if (!ComponentState().Contains(csDestroying) && OnDockChangingHidden)
        OnDockChangingHidden(this, newFloating, dockingTo);
}

void TBarCustomDockableWindow::NotifyMoved()
{
    if (!ComponentState().Contains(csLoading) && FDisableOnMove <= 0 && OnMove)
        OnMove(this);
}

void TBarCustomDockableWindow::Close()
{
    // Starts as true, so without an OnCloseQuery handler the window closes. Closing hides the
    // window and does not free it.
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    if (!canClose)
        return;
    SetVisible(false);
    if (OnClose)
        OnClose(this);
}

void TBarCustomDockableWindow::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft || !IsMovable())
        return;
    bool overChild = false;
    // A press on the border or drag handle has a point outside the client area, where no child can
    // lie, so it goes straight on to the drag.
    if (PtInRect(ClientRect(), {x, y}))
        IsPointOverChild({x, y}, overChild);
    if (overChild)
        return;
    if (shift.Contains(ssDouble)) {
        ToggleDocked();
        return;
    }
    // Returns when the whole drag is over.
    BeginMoving(x, y);
    // The release of the press that started the drag came inside the drag's own loop.
    Perform(WM_LBUTTONUP, 0, MAKELPARAM(-1, -1));
}
