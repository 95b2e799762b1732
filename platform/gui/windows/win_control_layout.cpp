/*
 * Places the children of a windowed control and keeps its bounds, client area and shown state in
 * step with its window. A request to align goes through Realign, which either notes it in
 * alignPending_ or runs AlignChildren; that takes one client rectangle, lets DoAlign cut room off
 * it edge by edge, then moves the anchored children. SetBounds stores the new place and works out
 * clientInWindow before it sends WM_WINDOWPOSCHANGED, so handlers see the finished state. The last
 * methods pass a change of visibility down the tree of children.
 */
#include "platform/gui/windows/win_control.h"

#include "platform/gui/qt/window_data.h"
#include "platform/gui/qt/window_widget.h"
#include "platform/gui/windows/parent_form.h"
#include "platform/gui/windows/window_functions.h"

#include <algorithm>

// Alignment of a windowed control's children: anchors, margins, padding and automatic sizing.

void TWinControl::DisableAlign()
{
    // Calls nest: after two of them the first EnableAlign only lowers the count to 1, and the
    // second one aligns.
    ++alignLevel_;
}

void TWinControl::EnableAlign()
{
    // A call without a matching DisableAlign finds the count at 0 and does nothing. The outermost
    // one aligns only if Realign noted a request in the meantime.
    if (alignLevel_ > 0 && --alignLevel_ == 0 && alignPending_)
        Realign();
}

void TWinControl::Realign()
{
    if (alignLevel_ > 0 || ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) {
        alignPending_ = true;
        return;
    }
    AlignChildren();
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    // The anchor rules are brought up to date before Realign, because ApplyAnchors places a child
    // from them and skips a child that has none.
    for (TControl* child : controls_)
        child->UpdateAnchorRules();
    Realign();
}

void TWinControl::AlignChildren()
{
    // A child's resize handler that changes its siblings while they are being placed asks for the children
    // to be placed again: that is done once this pass has ended, a few times at most, so that what the pass
    // placed before the change follows it.
    if (controlState_.Contains(csAligning)) {
        alignPending_ = true;
        return;
    }
    constexpr int MostPasses = 4;
    // The flag is cleared at the start of a pass, so only requests made during that pass bring
    // another. A handler that asks every time gets 4 passes in all, and its last request is
    // dropped after the loop.
    for (int pass = 0; pass < MostPasses && (pass == 0 || alignPending_); ++pass) {
        alignPending_ = false;
        controlState_.Include(csAligning);
        try {
            TRect rect = ClientRect();
            AdjustClientRect(rect);
            AlignControls(nullptr, rect);
        } catch (...) {
            // If csAligning stayed set after an exception, every later call would take itself for
            // a nested one and place nothing.
            controlState_.Exclude(csAligning);
            throw;
        }
        controlState_.Exclude(csAligning);
    }
    alignPending_ = false;
    // Runs after csAligning and alignPending_ are cleared, so that a Realign it leads to starts
    // passes of its own instead of being noted as nested.
    if (AutoSize())
        AdjustSize();
}

void TWinControl::AdjustClientRect(TRect& rect) const
{
    // The result is not clamped: a client 10 wide with a padding of 8 on both sides comes out with
    // Left 8 and Right 2.
    rect.Left += padding_->Left();
    rect.Top += padding_->Top();
    rect.Right -= padding_->Right();
    rect.Bottom -= padding_->Bottom();
}

bool TWinControl::CanAutoSize(int& newWidth, int& newHeight)
{
    // Finds the farthest right and bottom edges the children reach in client coordinates, then
    // adds the far padding and the frame, which is the window's size less the client's. With a
    // child ending at 90, a right padding of 5 and a window 104 wide around a client of 100,
    // newWidth is 90 + 5 + 4 = 99.
    int right = 0;
    int bottom = 0;
    bool any = false;
    for (TControl* c : controls_) {
        // An alClient child takes its size from this control, so counting it would keep the
        // control from ever getting smaller.
        if (!c->Visible() || c->Align() == alClient)
            continue;
        const bool margins = c->AlignWithMargins();
        right = std::max(right, c->Left() + c->Width() + (margins ? c->Margins()->Right() : 0));
        bottom = std::max(bottom, c->Top() + c->Height() + (margins ? c->Margins()->Bottom() : 0));
        any = true;
    }
    // With nothing to measure the out parameters stay as they were.
    if (!any)
        return false;
    const TRect client = ClientRect();
    newWidth = right + padding_->Right() + Width() - client.Width();
    newHeight = bottom + padding_->Bottom() + Height() - client.Height();
    return true;
}

// With this empty default an alCustom child is put back at the bounds it has. An override changes
// the values in place and may take room off the rectangle as well.
void TWinControl::CustomAlignPosition(TControl*, int&, int&, int&, int&, TRect&) {}

void TWinControl::AlignControls(TControl*, TRect& rect)
{
    // The order settles who gets the corners: alTop and alBottom children span the full width,
    // alLeft and alRight ones share the height between them, and alClient gets what is left.
    // alClient does not shrink the rectangle, so several such children lie in the same room.
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient, alCustom})
        DoAlign(align, rect);
    // A control held at its left and top edges keeps its place: only other anchors move a control.
    const std::vector<TControl*> children = controls_;
    // The loop runs over a copy because placing a child can run handlers that change controls_,
    // which would upset an iterator over it.
    for (TControl* child : children)
        if (child->Align() == alNone && child->Visible() && child->Anchors() != TAnchors{akLeft, akTop})
            ApplyAnchors(child);
}

void TWinControl::DoAlign(TAlign align, TRect& rect)
{
    std::vector<TControl*> list;
    for (TControl* c : controls_)
        if (c->Align() == align && c->Visible())
            list.push_back(c);
    // Controls of one edge keep the order of their positions: the topmost alTop control goes first, the
    // lowest alBottom one first, and so on.
    auto key = [align](const TControl* c) {
        // The far edges are negated so that an ascending sort starts at the parent's edge:
        // alBottom children ending at 200 and 150 get the keys -200 and -150, and the one at 200
        // is placed first.
        switch (align) {
        case alTop:
            return c->Top();
        case alBottom:
            return -(c->Top() + c->Height());
        case alLeft:
            return c->Left();
        case alRight:
            return -(c->Left() + c->Width());
        default:
            return 0;
        }
    };
    // The sort is stable, so children with equal keys, among them all alClient and alCustom ones,
    // stay in the order of controls_.
    std::stable_sort(list.begin(), list.end(),
                     [&key](const TControl* a, const TControl* b) { return key(a) < key(b); });
    for (TControl* c : list) {
        // A control aligned with margins takes the room of its margins too and is placed inside them.
        const TPadding none;
        const TMargins& m = c->AlignWithMargins() ? *c->Margins() : static_cast<const TMargins&>(none);
        TRect room{rect.Left + m.Left(), rect.Top + m.Top(), rect.Right - m.Right(),
                   rect.Bottom - m.Bottom()};
        int width = c->Width();
        int height = c->Height();
        switch (align) {
        case alTop:
            c->SetBounds(room.Left, room.Top, room.Width(), height);
            // The height is read back because SetBounds may have stored another one than was asked
            // for. A child 20 high with margins of 3 above and below moves rect.Top by 26.
            rect.Top += c->Height() + m.Top() + m.Bottom();
            break;
        case alBottom:
            width = room.Width();
            // The constraints are applied beforehand because the top is worked out from the
            // height: a child of 20 that must be at least 30 high has to start at room.Bottom - 30
            // to end at the edge.
            c->Constraints()->Apply(width, height);
            c->SetBounds(room.Left, room.Bottom - height, room.Width(), height);
            rect.Bottom -= c->Height() + m.Top() + m.Bottom();
            break;
        case alLeft:
            c->SetBounds(room.Left, room.Top, width, room.Height());
            rect.Left += c->Width() + m.Left() + m.Right();
            break;
        case alRight:
            // As for alBottom, but sideways: the width must be final before the left edge can be
            // worked out from it.
            height = room.Height();
            c->Constraints()->Apply(width, height);
            c->SetBounds(room.Right - width, room.Top, width, room.Height());
            rect.Right -= c->Width() + m.Left() + m.Right();
            break;
        case alClient:
            // The edges may have used up more than the client had, which makes the room negative;
            // the child then gets a size of 0.
            c->SetBounds(room.Left, room.Top, std::max(room.Width(), 0), std::max(room.Height(), 0));
            break;
        case alCustom: {
            int left = c->Left();
            int top = c->Top();
            // The override gets the remaining rectangle itself, not room, so what it takes off is
            // missing for the alCustom children after it.
            CustomAlignPosition(c, left, top, width, height, rect);
            c->SetBounds(left, top, width, height);
            break;
        }
        default:
            break;
        }
    }
}

// Places a child from the bounds and the parent size recorded in its rules, not from where it
// stands now. A child without rules is left alone.
void TWinControl::ApplyAnchors(TControl* c)
{
    if (!c->anchorRulesSet_)
        return;
    TRect client = ClientRect();
    AdjustClientRect(client);
    const TAnchors anchors = c->Anchors();
    const TRect& b = c->anchorBounds_;
    // A reference, so that a size filled in below stays with the child and later calls measure
    // from it.
    TSize& original = c->anchorParentSize_;
    // A parent without a size when the rules were taken gives its first real size as the reference.
    if (original.cx <= 0)
        original.cx = client.Width();
    if (original.cy <= 0)
        original.cy = client.Height();
    // Works out one axis. For a start of 15 and a size of 50 in a parent that grew from 200 to
    // 300, both anchors give a size of 150, the far one alone a start of 115, and the near one
    // alone changes nothing. With neither, the centre keeps its proportion: 40 becomes 60, so the
    // start is 35. The test of original keeps MulDiv from dividing by 0.
    auto place = [](bool nearSide, bool farSide, int start, int size, int original, int now, int& outStart,
                    int& outSize) {
        outStart = start;
        outSize = size;
        if (nearSide && farSide)
            outSize = size + now - original;
        else if (farSide)
            outStart = start + now - original;
        else if (!nearSide && original > 0)
            outStart = MulDiv(start + size / 2, now, original) - size / 2;
    };
    int left, width, top, height;
    place(anchors.Contains(akLeft), anchors.Contains(akRight), b.Left, b.Width(), original.cx, client.Width(),
          left, width);
    place(anchors.Contains(akTop), anchors.Contains(akBottom), b.Top, b.Height(), original.cy,
          client.Height(), top, height);
    c->SetBounds(left, top, width, height);
}

void TWinControl::SetBorderWidth(int value)
{
    if (value == borderWidth_)
        return;
    borderWidth_ = value;
    if (HandleAllocated())
        RecalcFrame(window_->handle);
    else
        CalcClientRect();
}

void TWinControl::CalcClientRect()
{
    // Without a window the styles are taken from fresh creation parameters, so that the handling
    // of WM_NCCALCSIZE finds them in window_.
    if (!HandleAllocated()) {
        TCreateParams params;
        CreateParams(params);
        TakeStyles(params);
    }
    TNCCalcSizeParams params;
    // The window's rectangle goes in and the client's comes back, both in the parent's
    // coordinates. Taking off left_ and top_ makes it relative to the window: a window at 100
    // whose client starts at 102 gets a Left of 2.
    params.rgrc[0] = BoundsRect();
    Perform(WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(&params));
    TRect client = params.rgrc[0];
    // A frame larger than the window would turn the client inside out, so it becomes empty
    // instead.
    client.Right = std::max(client.Right, client.Left);
    client.Bottom = std::max(client.Bottom, client.Top);
    window_->clientInWindow =
        Rect(client.Left - left_, client.Top - top_, client.Right - left_, client.Bottom - top_);
}

// The window's styles as the creation parameters give them; a window of the class "SCROLLBAR" is the scroll
// bar its SBS_VERT style names.
void TWinControl::TakeStyles(const TCreateParams& params)
{
    window_->style = params.Style;
    window_->exStyle = params.ExStyle;
    window_->classStyle = params.WindowClass.style;
    // -1 marks a window that is no scroll bar; SetWindowLong tests for it before it takes a
    // direction from a new style.
    window_->barControl = params.WinClassName != "SCROLLBAR" ? -1
                          : (params.Style & SBS_VERT)        ? SB_VERT
                                                             : SB_HORZ;
}

TRect TWinControl::FrameClientRect(const TRect& windowRect) const
{
    return DefaultClientRect(*window_, windowRect, 0);
}

TRect TWinControl::ClientRect() const
{
    const TRect& c = window_->clientInWindow;
    return Rect(0, 0, c.Width(), c.Height());
}

TPoint TWinControl::ClientOrigin() const
{
    // Only a widget that is itself a top-level window is asked for its place on the screen. Any
    // other control adds its position and frame offset to its parent's origin, which also works
    // before there is a widget.
    if (window_->client && window_->widget && window_->widget->isWindow()) {
        const QPoint p = window_->client->mapToGlobal(QPoint(0, 0));
        return {p.x(), p.y()};
    }
    const TPoint origin = parent_ ? parent_->ClientOrigin() : TPoint{};
    return {origin.X + left_ + window_->clientInWindow.Left, origin.Y + top_ + window_->clientInWindow.Top};
}

void TWinControl::ReflectBoundsToWindow()
{
    TWindowData& w = *window_;
    if (!w.widget)
        return;
    // A counter rather than a flag: should PlaceWindow lead back here, the inner call leaves it
    // above 0 for the outer one.
    ++w.settingGeometry;
    w.widget->PlaceWindow(BoundsRect(), w.clientInWindow);
    --w.settingGeometry;
}

void TWinControl::SetBounds(int left, int top, int width, int height)
{
    AdjustRequestedSize(width, height);
    const bool moved = left != left_ || top != top_;
    const bool sized = width != width_ || height != height_;
    if (!moved && !sized)
        return;
    // No window is there to receive the position messages, so a change of size aligns the children
    // directly.
    if (!HandleAllocated()) {
        StoreBounds(left, top, width, height);
        CalcClientRect();
        UpdateAnchorRules();
        RequestAlign();
        if (sized)
            Realign();
        return;
    }
    TWindowPos pos{window_->handle, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE};
    if (!moved)
        pos.flags |= SWP_NOMOVE;
    if (!sized)
        pos.flags |= SWP_NOSIZE;
    // Handlers may change pos, so the bounds stored below come from it and not from the arguments.
    // One may also destroy the window, hence the test that follows.
    DeliverSentMessage(this, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!HandleAllocated())
        return;
    StoreBounds(pos.x, pos.y, std::max(pos.cx, 0), std::max(pos.cy, 0));
    // This must follow StoreBounds and precede the rest: ReflectBoundsToWindow hands
    // clientInWindow to the widget, and WindowPosChanged reads it for its messages.
    CalcClientRect();
    ReflectBoundsToWindow();
    UpdateAnchorRules();
    DeliverSentMessage(this, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    RequestAlign();
}

void TWinControl::WindowPosChanged(TMessage& message)
{
    const auto* pos = reinterpret_cast<const TWindowPos*>(message.LParam);
    // Without a position the flags count as 0, and both messages go out. WM_MOVE carries the
    // client's corner in the parent and WM_SIZE the client's size, neither of them the window's
    // own.
    const unsigned flags = pos ? pos->flags : 0;
    if (!(flags & SWP_NOMOVE))
        DeliverSentMessage(
            this, WM_MOVE, 0,
            MAKELPARAM(left_ + window_->clientInWindow.Left, top_ + window_->clientInWindow.Top));
    if (!(flags & SWP_NOSIZE)) {
        const TRect client = ClientRect();
        DeliverSentMessage(this, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    }
}

void TWinControl::ScrollBy(int dx, int dy)
{
    // Holds alignment back until all children have moved; otherwise a request made by the first
    // could place children again halfway through.
    DisableAlign();
    const std::vector<TControl*> children = controls_;
    for (TControl* child : children)
        child->SetBounds(child->Left() + dx, child->Top() + dy, child->Width(), child->Height());
    EnableAlign();
    Invalidate();
}

bool TWinControl::ManagesShowing() const
{
    // For a control with neither a parent nor the role of a parent form, showing_ has no say:
    // Showing asks its widget and UpdateShowing leaves it alone.
    return parent_ || dynamic_cast<const IParentForm*>(this);
}

bool TWinControl::Showing() const
{
    if (!ManagesShowing())
        return window_->widget && window_->widget->isVisible();
    return showing_ && (!parent_ || parent_->Showing());
}

void TWinControl::UpdateShowing()
{
    if (!ManagesShowing() || (parent_ && !parent_->HandleAllocated()))
        return;
    const bool show = visible_;
    // The window is made when the control is first to be shown; a hidden control without one stays
    // without.
    if (show && !HandleAllocated())
        HandleNeeded();
    if (!HandleAllocated() || show == showing_)
        return;
    // Set before the message so that Showing already gives the new answer in its handler. An
    // exception puts it back, or the next UpdateShowing would find nothing to change.
    showing_ = show;
    try {
        Perform(CM_SHOWINGCHANGED, 0, 0);
    } catch (...) {
        showing_ = !show;
        throw;
    }
    NotifyDescendantsShowing();
}

// A child whose own flag says shown is shown exactly while its parents are: when this control starts or
// stops showing, so do they, and they hear of it as they would of their own change (a docked tool bar
// decides there whether its window shows).
void TWinControl::NotifyDescendantsShowing()
{
    for (TControl* control : controls_) {
        auto* child = control->AsWinControl();
        // A child that is not shown itself keeps its descendants hidden either way, so its whole
        // branch is skipped.
        if (!child || !child->ManagesShowing() || !child->showing_ || !child->HandleAllocated() ||
            dynamic_cast<IParentForm*>(child))
            continue;
        child->Perform(CM_SHOWINGCHANGED, 0, 0);
        child->NotifyDescendantsShowing();
    }
}
