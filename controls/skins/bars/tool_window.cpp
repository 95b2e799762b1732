/*
 * Gives a dockable tool window a skinned background, frame and floating border, and keeps its size
 * without the frame in FBarSize. ClientSizeChanging records that size, CalcSize fits it to a dock,
 * and ComputeArrangement and QueryBaseSize both hand on the result. The window is registered with
 * the skin manager from constructor to destructor, and Dispatch answers a skin change with a
 * redraw. The position store saves the client size and, for a resizable window, sets it again
 * through SetClientAreaSize.
 */
#include "controls/skins/bars/tool_window.h"

#include "controls/skins/bars/bar_helpers.h"
#include "controls/skins/bars/docked_frame.h"
#include "controls/skins/bars/skin_floating_frame.h"
#include "controls/skins/model/skin_manager.h"
#include "controls/toolbars/docks/dock.h"
#include "platform/gui/windows/window_functions.h"

TQvCustomToolWindow::TQvCustomToolWindow(TComponent* owner) : TBarCustomDockableWindow(owner)
{
    SetBounds(Left(), Top(), FMinClientWidth, FMinClientHeight);
    SetColor(clNone);
    GetSkinManager().AddSkinNotification(this);
}

TQvCustomToolWindow::~TQvCustomToolWindow()
{
    // Marks the window as being destroyed first, so that InvalidateBackground does nothing from
    // here on.
    Destroying();
    GetSkinManager().RemoveSkinNotification(this);
}

bool TQvCustomToolWindow::IsVertical() const
{
    return IsDockVertical(this);
}

TBarFloatingWindowParentClass TQvCustomToolWindow::FloatingFrameClass()
{
    return TBarFloatingWindowParentClass::Of<TQvFloatingWindowParent>();
}

// --- sizes -------------------------------------------------------------------------------------------------

TPoint TQvCustomToolWindow::CalcSize(TBarDock* dock)
{
    // Without a dock, or when the window fills neither its row nor its dock, the recorded size is
    // used unchanged. Otherwise, with 200 by 80 recorded and a minimum of 30 by 30, a vertical
    // dock gets 200 by 30 and a horizontal one 30 by 80.
    if (!dock || (!FullSize() && !Stretch()))
        return {FBarSize.cx, FBarSize.cy};
    // Along the dock the window takes what the dock gives; across it keeps its own size.
    if (dock->Vertical())
        return {FBarSize.cx, FMinClientHeight};
    return {FMinClientWidth, FBarSize.cy};
}

TPoint TQvCustomToolWindow::ComputeArrangement(bool, TBarDockKind, bool, TBarDock* newDock)
{
    return CalcSize(newDock);
}

void TQvCustomToolWindow::QueryBaseSize(TPoint& size)
{
    size = CalcSize(CurrentDock());
}

void TQvCustomToolWindow::QuerySizeLimits(int& minWidth, int& minHeight, int& maxWidth, int& maxHeight)
{
    minWidth = FMinClientWidth;
    minHeight = FMinClientHeight;
    maxWidth = FMaxClientWidth;
    maxHeight = FMaxClientHeight;
}

void TQvCustomToolWindow::ClientSizeChanging(int width, int height)
{
    FBarSize = {width, height};
    // With a parent the new size includes the frame, so the frame is taken off: a width of 210
    // with a client width 10 below the window's is recorded as 200.
    if (Parent()) {
        FBarSize.cx += ClientWidth() - Width();
        FBarSize.cy += ClientHeight() - Height();
    }
}

void TQvCustomToolWindow::SetClientAreaSize(int width, int height)
{
    // Keeps the frame's thickness: a window 210 wide with a client width of 200, asked for 250,
    // becomes 210 + 250 - 200 = 260.
    if (Parent())
        SetBounds(Left(), Top(), Width() + width - ClientWidth(), Height() + height - ClientHeight());
    else
        SetBounds(Left(), Top(), width, height);
}

// --- painting ----------------------------------------------------------------------------------------------

void TQvCustomToolWindow::DoDrawBackground(TCanvas& canvas, const TRect& rect, TQvPaintStage stage,
                                           bool& paintDefault)
{
    if (OnDrawBackground)
        OnDrawBackground(this, canvas, rect, stage, paintDefault);
}

void TQvCustomToolWindow::DrawNCArea(bool drawToDC, HDC dc, const TRegion* clip)
{
    DrawSkinnedNCArea(*this, drawToDC, dc, clip);
}

TPoint TQvCustomToolWindow::GetFloatingBorderSize()
{
    return SkinnedFloatingBorderSize(TBarCustomDockableWindow::GetFloatingBorderSize());
}

void TQvCustomToolWindow::InvalidateBackground(bool invalidateChildren)
{
    if (ComponentState().Contains(csDestroying) || !HandleAllocated())
        return;
    // No rectangle and no region means the whole client area; the repaint is only queued here.
    RedrawWindow(Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | (invalidateChildren ? RDW_ALLCHILDREN : 0));
}

// --- the position store ------------------------------------------------------------------------------------

void TQvCustomToolWindow::ReadPositionData(const TBarReadPositionData& data)
{
    TBarCustomDockableWindow::ReadPositionData(data);
    if (!Resizable())
        return;
    // A value absent from the store falls back to the size recorded now.
    const int width = data.ReadIntProc(Name(), "ClientWidth", FBarSize.cx, data.ExtraData);
    const int height = data.ReadIntProc(Name(), "ClientHeight", FBarSize.cy, data.ExtraData);
    SetClientAreaSize(width, height);
}

void TQvCustomToolWindow::WritePositionData(const TBarWritePositionData& data)
{
    TBarCustomDockableWindow::WritePositionData(data);
    // Without a parent the full size is written, matching SetClientAreaSize, which then sets the
    // bounds directly.
    data.WriteIntProc(Name(), "ClientWidth", Parent() ? ClientWidth() : Width(), data.ExtraData);
    data.WriteIntProc(Name(), "ClientHeight", Parent() ? ClientHeight() : Height(), data.ExtraData);
}

// --- messages ----------------------------------------------------------------------------------------------

void TQvCustomToolWindow::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_ERASEBKGND:
        EraseSkinnedClientArea(*this, message);
        return;
    case WM_WINDOWPOSCHANGED:
        WMWindowPosChanged(message);
        // WMWindowPosChanged has already passed the message to the framework, so it must not reach
        // the call at the end as well.
        return;
    case WM_SKINCHANGED:
        RedrawAfterSkinChange(*this);
        return;
    case CM_TEXTCHANGED:
        // The framework handles the new text first, so that the caption is redrawn after the
        // change.
        TBarCustomDockableWindow::Dispatch(message);
        RedrawFloatingCaption(*this);
        return;
    }
    TBarCustomDockableWindow::Dispatch(message);
}

void TQvCustomToolWindow::WMWindowPosChanged(TMessage& message)
{
    TBarCustomDockableWindow::Dispatch(message);
    InvalidateBackground(true);
    const auto* pos = reinterpret_cast<const TWindowPos*>(message.LParam);
    // A plain move carries SWP_NOSIZE and needs no new layout. After a size change the children
    // are aligned first, and Update then paints the queued areas at once.
    if (pos && (pos->flags & SWP_NOSIZE) == 0) {
        Realign();
        Update();
    }
}
