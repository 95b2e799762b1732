/*
 * Paints a skinned frame, button and items for a combo box and follows the pointer for its hot
 * look. The window gives up its own frame; on a paint message the inherited box draws first, then
 * PaintSkinnedFrame paints over its edges with the inside clipped out. FMouseInControl carries the
 * hover from the enter and focus messages and the timer to the painter. Item height and drop-down
 * width depend on the window, so CreateWnd applies both again.
 */
#include "controls/skins/controls/skin_combo_box.h"

#include "controls/skins/model/skin_manager.h"
#include "controls/skins/model/skin_types.h"
#include "controls/skins/paint/control_painting.h"
#include "controls/skins/paint/drawing.h"
#include "controls/skins/paint/edit_painting.h"
#include "controls/skins/paint/text_output.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/system_metrics.h"
#include "platform/gui/windows/timers.h"
#include "platform/gui/windows/window_functions.h"

#include <algorithm>

namespace {

// How often the box looks whether the pointer has left it (it hears no leave from its parts).
constexpr unsigned MouseCheckInterval = 125;

} // namespace

// Measures each item in the box's own font and leaves room for a scroll bar, whether or not the
// list needs one. With a widest text of 180, a scroll bar of 17 and a margin of 8 the list needs
// 205: a box 150 wide gets that width, one 250 wide is left alone.
void SetDropDownWidthToFit(TCustomComboBox& combo, int rightMargin)
{
    TCanvas& canvas = *combo.Canvas();
    canvas.SetFont(combo.Font());
    int widest = 0;
    for (int i = 0; i < combo.Items()->Count(); ++i)
        widest = std::max(widest, GetTextSize(canvas, combo.Items()->Strings(i), false).cx);
    const int width = widest + GetSystemMetrics(SM_CXVSCROLL) + rightMargin;
    if (combo.Width() < width)
        combo.Perform(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width), 0);
}

TQvComboBox::TQvComboBox(TComponent* owner) : TComboBox(owner)
{
    GetSkinManager().AddSkinNotification(this);
}

TQvComboBox::~TQvComboBox()
{
    // Taken off the manager first, so no skin change is sent to a box under destruction. The timer
    // goes before the inherited destructor, because its callback uses this object.
    GetSkinManager().RemoveSkinNotification(this);
    FMouseTimer.reset();
}

// --- sizes -------------------------------------------------------------------------------------------------

void TQvComboBox::SetAutoDropDownWidth(bool value)
{
    if (FAutoDropDownWidth == value)
        return;
    FAutoDropDownWidth = value;
    UpdateDropDownWidth();
}

void TQvComboBox::UpdateDropDownWidth()
{
    // Without a handle there is no window to send the width to; CreateWnd calls this again once
    // there is.
    if (FAutoDropDownWidth && HandleAllocated())
        SetDropDownWidthToFit(*this, FAutoDropDownWidthRightMargin);
}

void TQvComboBox::SetAutoItemHeight(bool value)
{
    if (FAutoItemHeight == value)
        return;
    FAutoItemHeight = value;
    ApplyItemHeight();
}

void TQvComboBox::SetItemHeight(int value)
{
    // Remembered even while AutoItemHeight is on: setting 30 leaves the font's height in force,
    // and switching AutoItemHeight off brings the 30 back.
    if (value > 0)
        FInternalItemHeight = value;
    // Needed for the owner-drawn styles, for which ApplyItemHeight returns without setting
    // anything.
    TComboBox::SetItemHeight(value);
    ApplyItemHeight();
}

// Owner-drawn styles keep the height as set; the others follow the font or the last height set.
void TQvComboBox::ApplyItemHeight()
{
    if (Style() == csOwnerDrawFixed || Style() == csOwnerDrawVariable)
        return;
    const int height = FAutoItemHeight ? GetFontTextHeight(this, *Font()) : FInternalItemHeight;
    // The inherited setter is called on purpose: this class's own would overwrite
    // FInternalItemHeight and call ApplyItemHeight again without end.
    if (height > 0)
        TComboBox::SetItemHeight(height);
}

void TQvComboBox::CreateWnd()
{
    TComboBox::CreateWnd();
    ApplyItemHeight();
    UpdateDropDownWidth();
}

// --- hover -------------------------------------------------------------------------------------------------

void TQvComboBox::InvalidateFrame()
{
    if (HandleAllocated())
        Invalidate();
}

void TQvComboBox::SetHot(bool inControl)
{
    FMouseInControl = inControl;
    // With HotTrack a focused box is hot anyway, so the pointer changes nothing to be seen;
    // without it the frame does not follow the pointer at all. The flag is kept in both cases.
    if (FHotTrack && !Focused())
        InvalidateFrame();
}

void TQvComboBox::MouseEnter(TMessage& message)
{
    TComboBox::Dispatch(message);
    // A LParam other than 0 means the pointer entered a child, not the box itself.
    if (message.LParam != 0 || ComponentState().Contains(csDestroying) || FMouseInControl ||
        !HandleAllocated())
        return;
    SetHot(true);
    if (!FMouseTimer)
        StartMouseTimer();
}

void TQvComboBox::StartMouseTimer()
{
    FMouseTimer = std::make_unique<TRepeatingTimer>([this] { MouseTimerTick(); });
    FMouseTimer->Start(MouseCheckInterval);
}

void TQvComboBox::MouseTimerTick()
{
    TPoint cursor;
    // While the list is open the hover state is frozen, but the timer goes on and catches up after
    // the list closes.
    if (ComponentState().Contains(csDestroying) || DroppedDown() || !HandleAllocated() ||
        !GetCursorPos(cursor))
        return;
    TRect window;
    // Cursor and window are both in screen coordinates, so the embedded edit and the button count
    // as inside.
    GetWindowRect(Handle(), window);
    const bool inside = PtInRect(window, cursor);
    if (inside != FMouseInControl)
        SetHot(inside);
    // Must stay the last step, as it destroys the timer whose callback is running. The next
    // MouseEnter creates a new one.
    if (!inside)
        FMouseTimer.reset();
}

int TQvComboBox::DropDownButtonWidth() const
{
    // A simple combo box shows its list all the time and has no button.
    return Style() == csSimple ? 0 : GetSystemMetrics(SM_CXHSCROLL);
}

bool TQvComboBox::GetMouseInDropDownButton() const
{
    TPoint cursor;
    if (ComponentState().Contains(csDesigning) || !GetCursorPos(cursor))
        return false;
    return PtInRect({Width() - DropDownButtonWidth(), 0, Width(), Height()}, ScreenToClient(cursor));
}

TRect TQvComboBox::GetDropDownButtonRect() const
{
    // For a box of 120 by 22 and a button 17 wide, {103, 0, 120, 22} becomes {101, 2, 118, 20}
    // with a skin and {102, 1, 119, 21} otherwise, which keeps the button inside the frame.
    TRect r{Width() - DropDownButtonWidth(), 0, Width(), Height()};
    const int inset = GetSkinManager().GetSkinType() == sknSkin ? 2 : 1;
    r.Top += inset;
    r.Bottom -= inset;
    OffsetRect(r, -inset, 0);
    return r;
}

void TQvComboBox::CheckDropDownButtonHover()
{
    if (DroppedDown() || Focused())
        return;
    const bool inButton = GetMouseInDropDownButton();
    // Repaints when the pointer crosses the button's edge, not at each move.
    // FMouseInDropDownButton serves this comparison; the painter asks for the position itself.
    if (inButton != FMouseInDropDownButton)
        InvalidateFrame();
    FMouseInDropDownButton = inButton;
}

void TQvComboBox::EditWndProc(TMessage& message)
{
    // The embedded edit is a window of its own, so moves over it do not come through the box's
    // WM_MOUSEMOVE.
    TComboBox::EditWndProc(message);
    if (message.Msg == WM_MOUSEMOVE)
        CheckDropDownButtonHover();
}

void TQvComboBox::CloseUp()
{
    TComboBox::CloseUp();
    // Without HotTrack the frame is hot just while the list is open, so closing has to repaint it.
    InvalidateFrame();
}

// --- painting ----------------------------------------------------------------------------------------------

void TQvComboBox::DoDrawBackground(TCanvas& canvas, const TRect& rect, TQvPaintStage stage,
                                   bool& paintDefault)
{
    // A handler that sets paintDefault to false takes over the default painting; without a handler
    // it stays as passed.
    if (OnDrawBackground)
        OnDrawBackground(this, canvas, rect, stage, paintDefault);
}

// The skin's frame and button over what the box painted, the inside left alone.
void TQvComboBox::PaintSkinnedFrame(TMessage& message)
{
    HDC dc = TPaintView(message).DC;
    if (!dc)
        return;
    TCanvas& canvas = *dc;
    // The device context belongs to the message, so the clipping set below has to be undone when
    // this returns.
    TSavedCanvasState saved(canvas);
    const TRect r{0, 0, Width(), Height()};
    // At 120 by 22 with a button of 17 the area from (2, 2) to (101, 20) is cut out. What is left
    // to paint is a border of two pixels and the button, so the text drawn by the box stays.
    ExcludeClipRect(canvas, 2, 2, r.Right - DropDownButtonWidth() - 2, r.Bottom - 2);
    bool paintDefault = true;
    DoDrawBackground(canvas, r, pstPrePaint, paintDefault);
    if (paintDefault) {
        // The box's window has no frame of its own: every look paints one here, a skin its button too.
        const bool skinned = GetSkinManager().GetSkinType() == sknSkin;
        const bool designing = ComponentState().Contains(csDesigning);
        const bool hot = !designing && (FHotTrack ? FMouseInControl || Focused() : DroppedDown());
        // The parent's background goes first, to show wherever the skin's frame leaves pixels
        // uncovered.
        if (skinned)
            DrawParentBackground(*this, canvas, r);
        // Without a skin the box's own button stays: only the frame's rings are painted.
        PaintEditFrame(canvas, r, Enabled(), hot, !skinned, false);
        if (skinned && Style() != csSimple)
            PaintDropDownArrowButton(canvas, GetDropDownButtonRect(), Enabled(), hot,
                                     GetMouseInDropDownButton(), DroppedDown(), true);
    }
    // Reset because the pre-paint handler may have cleared it; the post-paint event comes either
    // way and its answer is not used.
    paintDefault = true;
    DoDrawBackground(canvas, r, pstPostPaint, paintDefault);
}

void TQvComboBox::DoDrawItem(TCanvas& canvas, TRect& rect, int index, TOwnerDrawState state,
                             TQvPaintStage stage, bool& paintDefault)
{
    if (OnDrawItem)
        OnDrawItem(this, canvas, rect, index, state, stage, paintDefault);
}

void TQvComboBox::DoDrawItemBackground(TCanvas& canvas, TRect& rect, int index, TOwnerDrawState state,
                                       TQvPaintStage stage, bool& paintDefault)
{
    if (OnDrawItemBackground)
        OnDrawItemBackground(this, canvas, rect, index, state, stage, paintDefault);
}

void TQvComboBox::DrawItemBackground(int index, const TRect& rect, TOwnerDrawState state)
{
    TCanvas& canvas = *Canvas();
    // A copy, since the handlers get it by reference: a rectangle changed at pre-paint holds for
    // the default painting and post-paint, but not for the caller.
    TRect r = rect;
    bool paintDefault = true;
    DoDrawItemBackground(canvas, r, index, state, pstPrePaint, paintDefault);
    if (paintDefault)
        PaintListItemBackground(canvas, r, state.Contains(odSelected), false, state.Contains(odFocused),
                                false, true);
    paintDefault = true;
    DoDrawItemBackground(canvas, r, index, state, pstPostPaint, paintDefault);
}

void TQvComboBox::DrawItemText(int index, const TRect& rect, TOwnerDrawState state)
{
    TCanvas& canvas = *Canvas();
    TRect r = rect;
    bool paintDefault = true;
    DoDrawItem(canvas, r, index, state, pstPrePaint, paintDefault);
    if (paintDefault) {
        // The indent of 2 applies to the default text alone; the post-paint handler gets r without
        // it.
        TRect text = r;
        text.Left += 2;
        if (state.Contains(odDisabled))
            canvas.Font()->SetColor(clGrayText);
        // DT_NOPREFIX shows an ampersand in an item as it is, so "R&D" is not drawn with an
        // underlined D.
        DrawSkinText(canvas, Items()->Strings(index), text,
                     DrawTextBiDiModeFlags(DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX), gldNone, clNone, tra0);
    }
    paintDefault = true;
    DoDrawItem(canvas, r, index, state, pstPostPaint, paintDefault);
}

void TQvComboBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state)
{
    TCanvas& canvas = *Canvas();
    canvas.SetFont(Font());
    canvas.Brush()->SetColor(Color());
    canvas.Brush()->SetStyle(bsSolid);
    // The index is -1 when nothing is selected. The area is still filled, or old pixels would
    // remain, but no item event fires.
    if (index < 0 || index >= Items()->Count()) {
        canvas.FillRect(rect);
        return;
    }
    DrawItemBackground(index, rect, state);
    // A clear brush keeps the text output from filling over the background just painted.
    canvas.Brush()->SetStyle(bsClear);
    DrawItemText(index, rect, state);
}

// --- messages ----------------------------------------------------------------------------------------------

void TQvComboBox::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CM_ENTER:
    case CM_EXIT:
        TComboBox::Dispatch(message);
        // Repaints directly because SetHot skips a focused box. The flag follows the focus here
        // even if the pointer is elsewhere; a running timer corrects it at its next tick.
        FMouseInControl = message.Msg == CM_ENTER;
        InvalidateFrame();
        return;
    case CM_MOUSEENTER:
        MouseEnter(message);
        return;
    case WM_MOUSEMOVE:
        TComboBox::Dispatch(message);
        CheckDropDownButtonHover();
        return;
    // Returning without the inherited handler leaves the proposed rectangle as it is, so the
    // client area covers the whole window and PaintSkinnedFrame can reach the outer edge from (0,
    // 0).
    case WM_NCCALCSIZE:
        // No frame of the window's own: the skin paints it inside.
        return;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        // The box must paint first, since its own output would cover a frame painted before it.
        TComboBox::Dispatch(message);
        PaintSkinnedFrame(message);
        return;
    case WM_SKINCHANGED:
        TComboBox::Dispatch(message);
        InvalidateFrame();
        return;
    default:
        TComboBox::Dispatch(message);
    }
}
