/*
 * Scrolls a container by moving its children and keeps the window's two scroll bars in step with
 * their extent. Layout and child changes lead to CalcAutoRange, which measures the children, and
 * on to UpdateScrollBars, which decides which bars are needed and sets range, page and position.
 * User input goes through SetPosition to MoveTo, which shifts the children. The flag updatingBars_
 * is shared by both paths: while it is set, moves and size changes caused by the scrolling itself
 * do not start another calculation.
 */
#include "platform/gui/standard/scroll_box.h"

#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/scroll_bars.h"
#include "platform/gui/windows/system_metrics.h"
#include "platform/gui/windows/window_functions.h"

#include <algorithm>

namespace {

constexpr int wheelLines = 3;

int BarOf(TScrollBarKind kind)
{
    return kind == sbHorizontal ? SB_HORZ : SB_VERT;
}

} // namespace

// --- TControlScrollBar -------------------------------------------------------------------------------------

TControlScrollBar::TControlScrollBar(TScrollingWinControl* control, TScrollBarKind kind)
    : control_(control), kind_(kind)
{}

// Copies the settings but not the kind or the owning control. The range goes before the position,
// which is limited by it, and SetRange also turns off AutoScroll on the receiving control.
void TControlScrollBar::Assign(const TPersistent* source)
{
    const auto* other = dynamic_cast<const TControlScrollBar*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    increment_ = other->increment_;
    tracking_ = other->tracking_;
    visible_ = other->visible_;
    SetRange(other->range_);
    SetPosition(other->position_);
}

void TControlScrollBar::SetRange(int value)
{
    // With AutoScroll left on, the next CalcAutoRange would overwrite the range given here.
    control_->autoScroll_ = false;
    range_ = std::max(value, 0);
    control_->UpdateScrollBars();
}

void TControlScrollBar::SetVisible(bool value)
{
    if (value == visible_)
        return;
    visible_ = value;
    control_->UpdateScrollBars();
}

bool TControlScrollBar::IsScrollBarVisible() const
{
    // Reads the style of the live window, so it tells whether the bar is shown now, while visible_
    // only says whether it may be shown. Without a window it is false.
    return control_->HandleAllocated() &&
           (GetWindowLong(control_->Handle(), GWL_STYLE) & (kind_ == sbHorizontal ? WS_HSCROLL : WS_VSCROLL));
}

int TControlScrollBar::PageSize() const
{
    return kind_ == sbHorizontal ? control_->ClientWidth() : control_->ClientHeight();
}

void TControlScrollBar::MoveTo(int position)
{
    // Moving from 0 to 30 gives a delta of -30, so the children go left or up.
    const int delta = position_ - position;
    if (delta == 0)
        return;
    // The children move one by one (aligned ones to the new position); the range waits until all have.
    position_ = position;
    // UpdateScrollBars calls this with the flag already set, so the old value is put back rather
    // than false, which would let nested updates in before it has finished.
    const bool updating = control_->updatingBars_;
    control_->updatingBars_ = true;
    control_->ScrollBy(kind_ == sbHorizontal ? delta : 0, kind_ == sbVertical ? delta : 0);
    control_->updatingBars_ = updating;
}

void TControlScrollBar::SetPosition(int value)
{
    // A range of 500 with a page of 200 allows 0 to 300. A bar that is not shown, or has no window
    // yet, allows only 0, so any other value is lost.
    const int limit = IsScrollBarVisible() ? std::max(range_ - PageSize(), 0) : 0;
    MoveTo(std::clamp(value, 0, limit));
    if (control_->HandleAllocated())
        SetScrollPos(control_->Handle(), BarOf(kind_), position_, true);
}

void TControlScrollBar::ScrollMessage(unsigned code)
{
    int pos = position_;
    switch (code) {
    case SB_LINEUP:
        pos -= increment_;
        break;
    case SB_LINEDOWN:
        pos += increment_;
        break;
    case SB_PAGEUP:
        pos -= PageSize();
        break;
    case SB_PAGEDOWN:
        pos += PageSize();
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // With tracking off the drag is ignored, and the SB_THUMBPOSITION sent on release does the
        // scrolling.
        if (code == SB_THUMBTRACK && !tracking_)
            return;
        TScrollInfo info;
        info.fMask = SIF_TRACKPOS;
        GetScrollInfo(control_->Handle(), BarOf(kind_), info);
        pos = info.nTrackPos;
        break;
    }
    case SB_TOP:
        pos = 0;
        break;
    case SB_BOTTOM:
        // Past the last valid position on purpose of the clamp in SetPosition, which brings it
        // down to the range less the page.
        pos = range_;
        break;
    default:
        return;
    }
    SetPosition(pos);
}

// --- TScrollingWinControl ----------------------------------------------------------------------------------

TScrollingWinControl::TScrollingWinControl(TComponent* owner)
    : TWinControl(owner), horz_(std::make_unique<TControlScrollBar>(this, sbHorizontal)),
      vert_(std::make_unique<TControlScrollBar>(this, sbVertical))
{}

TScrollingWinControl::~TScrollingWinControl() = default;

void TScrollingWinControl::SetAutoScroll(bool value)
{
    if (value == autoScroll_)
        return;
    autoScroll_ = value;
    if (value)
        CalcAutoRange();
    else {
        // Written directly, since SetRange would update the bars once for each. With both ranges 0
        // no bar is needed, and UpdateScrollBars moves the children back to position 0.
        horz_->range_ = 0;
        vert_->range_ = 0;
        UpdateScrollBars();
    }
}

void TScrollingWinControl::CalcAutoRange()
{
    // While children are being moved one by one, some are at the new position and some at the old,
    // so a measurement would be wrong.
    if (!autoScroll_ || updatingBars_)
        return;
    int right = 0;
    int bottom = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl* c = Controls(i);
        if (!c->Visible())
            continue;
        // A side that follows the client area must not count, or the range would depend on itself:
        // alTop adds only its height, alLeft only its width, and the remaining alignments nothing.
        // The position is added because scrolling has already moved the children: one at Left -30
        // with width 100 and position 30 reaches 100.
        const TAlign align = c->Align();
        if (align == alNone || align == alLeft || align == alCustom)
            right = std::max(right, c->Left() + c->Width() + horz_->position_);
        if (align == alNone || align == alTop || align == alCustom)
            bottom = std::max(bottom, c->Top() + c->Height() + vert_->position_);
    }
    horz_->range_ = right;
    vert_->range_ = bottom;
    UpdateScrollBars();
}

void TScrollingWinControl::UpdateScrollBars()
{
    if (!HandleAllocated() || updatingBars_)
        return;
    updatingBars_ = true;
    const intptr_t style = GetWindowLong(Handle(), GWL_STYLE);
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    const int cy = GetSystemMetrics(SM_CYHSCROLL);
    // The client area without bars; a bar shown for one direction can make the other one needed.
    const int fullWidth = ClientWidth() + ((style & WS_VSCROLL) ? cx : 0);
    const int fullHeight = ClientHeight() + ((style & WS_HSCROLL) ? cy : 0);
    bool needHorz = false;
    bool needVert = false;
    // The second pass lets the vertical bar affect the horizontal one. In a 200 by 200 area with
    // bars 20 thick and ranges of 190 and 300, the first pass needs only the vertical bar; the
    // second finds 190 > 180 and needs both.
    for (int pass = 0; pass < 2; ++pass) {
        needHorz = horz_->visible_ && horz_->range_ > fullWidth - (needVert ? cx : 0);
        needVert = vert_->visible_ && vert_->range_ > fullHeight - (needHorz ? cy : 0);
    }
    const struct
    {
        TControlScrollBar* bar;
        bool needed;
        int page;
    } bars[] = {{horz_.get(), needHorz, fullWidth - (needVert ? cx : 0)},
                {vert_.get(), needVert, fullHeight - (needHorz ? cy : 0)}};
    for (const auto& b : bars) {
        // A needed bar has a range larger than its page, so the upper limit of the clamp is above
        // 0.
        const int pos = b.needed ? std::clamp(b.bar->position_, 0, b.bar->range_ - b.page) : 0;
        b.bar->MoveTo(pos);
        TScrollInfo info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        // The maximum is inclusive, so 300 pixels run from 0 to 299, and a page of 180 lets the
        // thumb reach 120, which is 300 - 180. Without SIF_DISABLENOSCROLL in the mask, a bar that
        // is not needed is hidden rather than greyed.
        info.nMax = b.needed ? b.bar->range_ - 1 : 0;
        info.nPage = b.needed ? static_cast<unsigned>(b.page) : 0;
        info.nPos = pos;
        SetScrollInfo(Handle(), BarOf(b.bar->kind_), info, true);
    }
    updatingBars_ = false;
}

void TScrollingWinControl::AdjustClientRect(TRect& rect) const
{
    TWinControl::AdjustClientRect(rect);
    // Aligned children are laid out in the whole scrolled area. With a client height of 200, a
    // range of 500 and position 120, the rectangle runs from -120 to 380.
    rect = Bounds(rect.Left - horz_->position_, rect.Top - vert_->position_,
                  std::max(horz_->range_, rect.Width()), std::max(vert_->range_, rect.Height()));
}

void TScrollingWinControl::AlignControls(TControl* control, TRect& rect)
{
    TWinControl::AlignControls(control, rect);
    // A bar that comes or goes changes the client area: the aligned children follow it, and so may others
    // (a handler of the new size moves them), which changes the ranges again. A few rounds settle it.
    for (int round = 0; round < 3; ++round) {
        const TRect before = ClientRect();
        CalcAutoRange();
        if (ClientRect() == before)
            return;
        TRect again = ClientRect();
        AdjustClientRect(again);
        TWinControl::AlignControls(control, again);
    }
}

void TScrollingWinControl::ChildBoundsChanged(TControl*)
{
    // Has no effect while MoveTo shifts the children, as updatingBars_ is set then.
    CalcAutoRange();
}

void TScrollingWinControl::ScrollInView(TControl* control)
{
    if (!control || control == this || !ContainsControl(control))
        return;
    const TPoint origin = control->Parent() == this
                              ? TPoint{control->Left(), control->Top()}
                              : control->Parent()->ClientToParent({control->Left(), control->Top()}, this);
    // In client coordinates, so a negative edge is hidden by scrolling. In a client width of 200,
    // a control from 150 to 400 overhangs by 200 but scrolls by only 150, which puts its left edge
    // at 0.
    const TRect r = Bounds(origin.X, origin.Y, control->Width(), control->Height());
    // Past the far edge, scroll until it fits, but never beyond the near edge.
    if (r.Left < 0)
        horz_->SetPosition(horz_->position_ + r.Left);
    else if (r.Right > ClientWidth())
        horz_->SetPosition(horz_->position_ + std::min(r.Right - ClientWidth(), r.Left));
    if (r.Top < 0)
        vert_->SetPosition(vert_->position_ + r.Top);
    else if (r.Bottom > ClientHeight())
        vert_->SetPosition(vert_->position_ + std::min(r.Bottom - ClientHeight(), r.Top));
}

void TScrollingWinControl::AutoScrollInView(TControl* control)
{
    if (autoScroll_)
        ScrollInView(control);
}

bool TScrollingWinControl::WheelScroll(TShiftState shift, int notches)
{
    TControlScrollBar* bar = shift.Contains(ssShift) ? horz_.get() : vert_.get();
    // False leaves the wheel unhandled when there is nothing to scroll. Otherwise one notch at the
    // default increment moves 1 * 3 * 8 = 24 pixels, and the result is true even at the end of the
    // range.
    if (!bar->IsScrollBarVisible())
        return false;
    bar->SetPosition(bar->position_ + notches * wheelLines * bar->increment_);
    return true;
}

bool TScrollingWinControl::DoMouseWheelDown(TShiftState shift, TPoint mousePos)
{
    // The base class goes first; if it reports the notch as handled, the box does not scroll.
    return TWinControl::DoMouseWheelDown(shift, mousePos) || WheelScroll(shift, 1);
}

bool TScrollingWinControl::DoMouseWheelUp(TShiftState shift, TPoint mousePos)
{
    return TWinControl::DoMouseWheelUp(shift, mousePos) || WheelScroll(shift, -1);
}

void TScrollingWinControl::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_HSCROLL:
    case WM_VSCROLL:
        (message.Msg == WM_HSCROLL ? horz_ : vert_)->ScrollMessage(TScrollView(message).Code);
        return;
    case CM_CONTROLLISTCHANGE:
        if (message.LParam)
            CalcAutoRange();
        break;
    case CM_FOCUSCHANGED: {
        // A box inside this one scrolls first: where the control then lies is what this one brings into
        // view.
        TWinControl::Dispatch(message);
        auto* focused = reinterpret_cast<TControl*>(message.LParam);
        if (focused && focused != this && ContainsControl(focused))
            AutoScrollInView(focused);
        return;
    }
    }
    TWinControl::Dispatch(message);
}

// --- TScrollBox --------------------------------------------------------------------------------------------

TScrollBox::TScrollBox(TComponent* owner) : TScrollingWinControl(owner)
{
    controlStyle_ = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    SetBounds(0, 0, 185, 41);
}

void TScrollBox::SetBorderStyle(TBorderStyle value)
{
    if (value == borderStyle_)
        return;
    borderStyle_ = value;
    // Changes a window that already exists; CreateParams gives the same border to one created
    // later.
    SetSingleBorder(*this, value == bsSingle);
}

void TScrollBox::CreateParams(TCreateParams& params)
{
    TScrollingWinControl::CreateParams(params);
    if (borderStyle_ == bsSingle)
        AddSingleBorder(params, *this);
}
