/*
 * Paints the parent's background in the client area and a one-pixel border on the frame, and
 * reports scrolling. Dispatch picks out three cases: scroll messages go to Scrolled, a frame paint
 * ends in DrawBorder, and an added control causes a repaint. The base class handles each message
 * first, so the work here builds on its result.
 */
#include "controls/edits/boxes/scroll_box.h"

#include "controls/edits/base/component_version.h"
#include "controls/edits/base/property_store.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/scroll_bars.h"
#include "platform/gui/windows/window_functions.h"
#include "platform/gui/windows/window_theme.h"

TVezScrollBox::TVezScrollBox(TComponent* owner) : TScrollBox(owner)
{
    SetDoubleBuffered(true);
}

std::string TVezScrollBox::Version() const
{
    return VersionText(GetVersionNr());
}

void TVezScrollBox::SetBorderColor(TColor value)
{
    if (!StoreChanged(borderColor_, value))
        return;
    // The border is part of the frame: painting the frame again draws it at once. A box without its
    // window yet draws the border when the window first paints.
    if (HandleAllocated())
        RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    Invalidate();
}

void TVezScrollBox::PaintWindow(HDC dc)
{
    PaintParentBackground(dc);
}

void TVezScrollBox::PaintParentBackground(HDC dc)
{
    DrawThemeParentBackground(Handle(), dc, nullptr);
}

void TVezScrollBox::DrawBorder(TCanvas& frame)
{
    if (BorderStyle() == bsNone || Ctl3D())
        return;
    frame.Pen()->SetColor(borderColor_);
    frame.Pen()->SetWidth(1);
    // For a box 100 wide and 50 high the corners lie at 0 and 99 across and at 0 and 49 down.
    // Starting at (0, 50) makes the first segment cover (0, 49), where the last one ends.
    frame.Polyline({{0, Height()}, {0, 0}, {Width() - 1, 0}, {Width() - 1, Height() - 1}, {0, Height() - 1}});
}

void TVezScrollBox::Scrolled(TMessage& message, bool vertical)
{
    TScrollBox::Dispatch(message);
    Invalidate();
    const bool end = TScrollView(message).Code == SB_ENDSCROLL;
    const TNotifyEvent& event =
        vertical ? (end ? OnVScrollEnd : OnVScroll) : (end ? OnHScrollEnd : OnHScroll);
    if (event)
        event(this);
}

void TVezScrollBox::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_HSCROLL:
    case WM_VSCROLL:
        Scrolled(message, message.Msg == WM_VSCROLL);
        return;
    case WM_NCPAINT:
        TScrollBox::Dispatch(message);
        // Above 1, WParam is read as a paint message's device context; otherwise the window's own
        // is fetched, which covers the frame as well as the client area.
        if (HDC frame = message.WParam > 1 ? TPaintView(message).DC : GetWindowDC(Handle()))
            DrawBorder(*frame);
        message.Result = 0;
        return;
    case CM_CONTROLCHANGE:
        TScrollBox::Dispatch(message);
        if (message.LParam != 0 && !ComponentState().Contains(csLoading))
            Invalidate();
        return;
    }
    TScrollBox::Dispatch(message);
}
