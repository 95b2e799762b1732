/*
 * Moves a dockable window between a dock, its form and its floating frame by changing its parent,
 * and runs the modal loop that sizes the frame. BeginSizing builds a short-lived object whose Run
 * goes through Start, Loop and Finish; Loop passes pointer moves to Track, which works out a new
 * frame rectangle from the one at the press. With smooth dragging Track applies that rectangle at
 * once; otherwise it draws an outline, and Finish applies the last rectangle if the loop was
 * accepted. FFloatingPosition is stored even while the window is docked.
 */
#include "controls/toolbars/docks/dock.h"
#include "controls/toolbars/docks/dock_helpers.h"
#include "controls/toolbars/docks/dockable_window.h"
#include "controls/toolbars/docks/drag_outline.h"
#include "controls/toolbars/docks/floating_frame.h"
#include "controls/toolbars/kit/message_helpers.h"
#include "controls/toolbars/kit/monitor_rects.h"
#include "platform/gui/windows/message_loop.h"
#include "platform/gui/windows/window_functions.h"

#include <algorithm>
#include <memory>

// A floating window: its frame, its place on the screen, the way back into a dock, and the sizing loop of
// its frame.

void TBarCustomDockableWindow::SetFloatingPosition(TPoint value)
{
    FFloatingPosition = value;
    // The frame moves only while it really holds the window; in other states the stored value
    // waits for later use.
    if (FFloating && FFloatParent && Parent() == FFloatParent)
        FFloatParent->SetBounds(value.X, value.Y, FFloatParent->Width(), FFloatParent->Height());
}

void TBarCustomDockableWindow::SetFloating(bool value)
{
    if (value == FFloating)
        return;
    TCustomForm* form = ValidOwningForm(this);
    if (!value) {
        // Leaving the frame is a change of parent alone; FFloating is not written in this method.
        SetParent(form);
        return;
    }
    if (!FFloatParent) {
        TBarFloatingWindowParent* frame = FloatingFrameClass().Create(nullptr);
        try {
            // The window and the form are set before the frame becomes visible because
            // CreateParams reads both. FFloatParent is assigned after the whole setup, so a throw
            // leaves no half-made frame behind.
            frame->SetDockableWindow(this);
            frame->SetParentForm(form);
            frame->SetShowHint(true);
            frame->SetVisible(true);
        } catch (...) {
            frame->Free();
            throw;
        }
        FFloatParent = frame;
        frame->FreeNotification(this);
    }
    // The frame is reused from one float to the next, so its form and caption are brought up to
    // date each time.
    FFloatParent->SetParentForm(form);
    FFloatParent->SetCaption(Caption());
    SetParent(FFloatParent);
    SetBounds(0, 0, Width(), Height());
}

void TBarCustomDockableWindow::MoveOnScreen(bool onlyIfFullyOffscreen)
{
    if (!FFloating || !FFloatParent)
        return;
    TRect r = FFloatParent->BoundsRect();
    const TRect work = GetMonitorRectOfRect(r, true);
    if (onlyIfFullyOffscreen && RectsMeet(r, work))
        return;
    // Right and bottom are corrected before left and top, so a frame larger than the work area
    // ends with its top left corner in view. With a work area from 0 to 1000 and a frame from 900
    // to 2100, the first step gives -200 to 1000 and the third 0 to 1200.
    if (r.Right > work.Right)
        OffsetRect(r, work.Right - r.Right, 0);
    if (r.Bottom > work.Bottom)
        OffsetRect(r, 0, work.Bottom - r.Bottom);
    if (r.Left < work.Left)
        OffsetRect(r, work.Left - r.Left, 0);
    if (r.Top < work.Top)
        OffsetRect(r, 0, work.Top - r.Top);
    FFloatingPosition = r.TopLeft();
    FFloatParent->SetBoundsRect(r);
}

void TBarCustomDockableWindow::ToggleDocked()
{
    if (!FDocked) {
        if (FLastDock) {
            SetParent(FLastDock);
        } else if (FDefaultDock) {
            // Row and position are set before the parent changes, so they are in place when the
            // dock receives the window. With neither a last nor a default dock the window goes on
            // floating.
            FDockRow = 0;
            FDockPos = DefaultDockReturnPos();
            SetParent(FDefaultDock);
        }
        return;
    }
    if (FDockMode == dmCanFloat) {
        SetFloating(true);
        MoveOnScreen(true);
    }
}

// --- sizing ------------------------------------------------------------------------------------------------

class TBarDockableWindowSizing
{
public:
    // Dereferences FFloatParent, so the frame must exist; BeginSizing checks that first.
    TBarDockableWindowSizing(TBarCustomDockableWindow& window, TBarSizeHandle handle)
        : w_(window), frame_(*window.FFloatParent), handle_(handle)
    {}
    void Run();

private:
    void Start();
    bool Loop();
    void Track(TPoint cursor);
    void ApplyRect();
    void Finish(bool accepted);
    TPoint ClampedCursor(TPoint cursor) const;

    TBarCustomDockableWindow& w_;
    TBarFloatingWindowParent& frame_;
    TBarSizeHandle handle_;
    bool smooth_ = true;
    // The limits hold for the whole frame once Start has added its border; a maximum of 0 means no
    // limit.
    int minWidth_ = 0;
    int minHeight_ = 0;
    int maxWidth_ = 0;
    int maxHeight_ = 0;
    bool left_ = false;
    bool right_ = false;
    bool top_ = false;
    bool bottom_ = false;
    TRect start_;
    TRect rect_;
    TPoint startCursor_;
    TPoint lastCursor_;
    // Set only when dragging is not smooth; Track and Finish choose their path by whether it
    // exists.
    std::unique_ptr<TBarDragOutline> outline_;
};

void TBarCustomDockableWindow::BeginSizing(TBarSizeHandle sizeHandle)
{
    if (!FFloating || !FFloatParent)
        return;
    TBarDockableWindowSizing(*this, sizeHandle).Run();
}

void TBarDockableWindowSizing::Run()
{
    bool accepted = false;
    try {
        Start();
        accepted = Loop();
    } catch (...) {
        // A second failure during the clean-up is swallowed so that the first one reaches the
        // caller.
        try {
            Finish(false);
        } catch (...) {
        }
        throw;
    }
    Finish(accepted);
}

void TBarDockableWindowSizing::Start()
{
    smooth_ = w_.FSmoothDrag;
    w_.QuerySizeLimits(minWidth_, minHeight_, maxWidth_, maxHeight_);
    // The limits are given for the window but the loop sizes the frame, so the difference is
    // added. For a window 200 wide in a frame of 208, a minimum of 50 becomes 58; a maximum of 0
    // is left alone, or it would turn into a limit of 8.
    const int extraWidth = frame_.Width() - w_.Width();
    const int extraHeight = frame_.Height() - w_.Height();
    minWidth_ += extraWidth;
    minHeight_ += extraHeight;
    if (maxWidth_ != 0)
        maxWidth_ += extraWidth;
    if (maxHeight_ != 0)
        maxHeight_ += extraHeight;
    left_ = handle_ == twshLeft || handle_ == twshTopLeft || handle_ == twshBottomLeft;
    right_ = handle_ == twshRight || handle_ == twshTopRight || handle_ == twshBottomRight;
    top_ = handle_ == twshTop || handle_ == twshTopLeft || handle_ == twshTopRight;
    bottom_ = handle_ == twshBottom || handle_ == twshBottomLeft || handle_ == twshBottomRight;
    w_.SizingStarted(handle_);
    DispatchPendingPaints();
    if (!smooth_)
        outline_ = std::make_unique<TBarDragOutline>();
    SetCapture(w_.Handle());
    // Read after SizingStarted, so the start rectangle includes anything that call did to the
    // frame.
    GetCursorPos(startCursor_);
    lastCursor_ = startCursor_;
    start_ = frame_.BoundsRect();
    rect_ = start_;
    if (outline_)
        outline_->Draw(rect_, w_.GetFloatingBorderSize().X);
}

bool TBarDockableWindowSizing::Loop()
{
    return RunPressLoop(w_.Handle(), [this](const TMsg& msg, bool& cancel) {
        if ((msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) && msg.wParam == VK_ESCAPE) {
            cancel = true;
            return true;
        }
        if (msg.message != WM_MOUSEMOVE)
            return false;
        // A pointer that pushes on against the clipped screen edge yields the same point again,
        // which needs no new layout.
        if (const TPoint cursor = ClampedCursor(msg.pt); cursor != lastCursor_) {
            lastCursor_ = cursor;
            Track(cursor);
        }
        return true;
    });
}

// With a clipped cursor the pointer stays on the screen while the frame is sized.
TPoint TBarDockableWindowSizing::ClampedCursor(TPoint cursor) const
{
    if (!w_.FDockableWindowStyles.Contains(tbdsResizeClipCursor) || HasMultipleMonitors())
        return cursor;
    const TRect screen = GetPrimaryMonitorRect(false);
    // Right and Bottom lie just outside the screen: on one 1920 wide the last column is 1919.
    return {std::clamp(cursor.X, screen.Left, screen.Right - 1),
            std::clamp(cursor.Y, screen.Top, screen.Bottom - 1)};
}

void TBarDockableWindowSizing::Track(TPoint cursor)
{
    // Movement is measured from the press and applied to start_, so limiting the size builds up no
    // drift. With the left edge dragged 80 to the right on a frame from 100 to 300 and a minimum
    // of 150, Left becomes 180, the width 120 is raised to 150, and Left ends at 150 while Right
    // stays at 300.
    const int dx = cursor.X - startCursor_.X;
    const int dy = cursor.Y - startCursor_.Y;
    TRect r = start_;
    if (left_)
        r.Left += dx;
    if (right_)
        r.Right += dx;
    if (top_)
        r.Top += dy;
    if (bottom_)
        r.Bottom += dy;
    // A size outside the limits is brought back by the edge that moves.
    auto limit = [](int length, int minimum, int maximum) {
        if (length < minimum)
            return minimum;
        return maximum != 0 && length > maximum ? maximum : length;
    };
    const int width = limit(r.Width(), minWidth_, maxWidth_);
    if (left_)
        r.Left = r.Right - width;
    else if (right_)
        r.Right = r.Left + width;
    const int height = limit(r.Height(), minHeight_, maxHeight_);
    if (top_)
        r.Top = r.Bottom - height;
    else if (bottom_)
        r.Bottom = r.Top + height;
    w_.SizingTrack(r, start_);
    rect_ = r;
    if (outline_)
        outline_->Draw(rect_, w_.GetFloatingBorderSize().X);
    else
        ApplyRect();
}

void TBarDockableWindowSizing::ApplyRect()
{
    w_.BeginUpdate();
    try {
        w_.SizingApply();
        frame_.SetBoundsRect(rect_);
        // The client size is read after the frame has its new bounds. The qualified call goes
        // straight to the base SetBounds and skips any override in the window's class.
        w_.TCustomControl::SetBounds(w_.Left(), w_.Top(), frame_.ClientWidth(), frame_.ClientHeight());
    } catch (...) {
        w_.EndUpdate();
        throw;
    }
    w_.EndUpdate();
    w_.MoveOnScreen(true);
}

void TBarDockableWindowSizing::Finish(bool accepted)
{
    // Also runs when Start failed part way, so neither the capture nor the outline is taken for
    // granted.
    if (GetCapture() == w_.Handle())
        ReleaseCapture();
    // Noted before the reset, which removes the outline from the screen before the real frame
    // changes size.
    const bool outlined = outline_ != nullptr;
    outline_.reset();
    try {
        if (accepted && outlined)
            ApplyRect();
    } catch (...) {
        w_.SizingFinished();
        throw;
    }
    w_.SizingFinished();
}
