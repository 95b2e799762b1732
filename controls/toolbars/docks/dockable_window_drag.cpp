/*
 * Carries out one drag from press to release. Start records where the window was, gathers the
 * docks it may go to and measures it for each of them; Loop then feeds pointer moves and Ctrl
 * changes to MouseMoved, and Finish cleans up on every path. MouseMoved picks a target dock, or
 * none for floating, and a screen rectangle, and Apply turns that pair into a row, a position and
 * a parent. docks_ and sizes_ share their indexes, with the floating size as one extra entry at
 * the end of sizes_.
 */
#include "controls/toolbars/docks/dock.h"
#include "controls/toolbars/docks/dock_helpers.h"
#include "controls/toolbars/docks/dockable_window.h"
#include "controls/toolbars/docks/drag_outline.h"
#include "controls/toolbars/docks/floating_frame.h"
#include "controls/toolbars/kit/dpi_scaling.h"
#include "controls/toolbars/kit/message_helpers.h"
#include "controls/toolbars/kit/monitor_rects.h"
#include "platform/gui/forms/screen.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/message_loop.h"
#include "platform/gui/windows/window_functions.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

// The drag loop of a dockable window: it moves the window along its row, into another row or dock, or out
// into a floating frame, following the pointer while the window holds the capture. A smooth drag moves the
// window itself; otherwise an outline shows where it will go and the move happens on the release.

namespace {

// What the window would be in one candidate dock (or, without a dock, floating).
struct TDockedSize
{
    TBarDock* Dock = nullptr;
    TRect BoundsRect; // the dock's client area on the screen
    TPoint Size;      // the window's size there, its frame included
    struct TRowSize
    {
        // The thickness across the dock; the entry's index in RowSizes is the row number.
        int Size;
        bool FullSize;
    };
    std::vector<TRowSize> RowSizes;
};

// The row a position across a dock's rows falls in; newRow when it asks for a new row there.
int FindRow(const std::vector<TDockedSize::TRowSize>& rows, int position, bool windowFullSize, bool& newRow)
{
    // Each row has a margin at both edges that asks for a new row, and a middle that joins it.
    // With two rows of 24 the margin is 6: position 3 gives a new row 0, 12 joins row 0, 20 gives
    // a new row 1 and 50 a new row 2.
    int sum = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        // Rows without thickness take no space and cannot be hit, but still count in the
        // numbering.
        const int thickness = rows[r].Size;
        if (thickness == 0)
            continue;
        // A full-size window shares its row with no other, so the margin grows to half the row and
        // the joining middle vanishes: in a row of 24, position 11 asks for a new row before it
        // and 12 falls through to the next.
        const bool full = windowFullSize || rows[r].FullSize;
        const int margin = full ? thickness / 2 : thickness / 4;
        newRow = true;
        if (position < sum + margin)
            return static_cast<int>(r);
        newRow = false;
        if (!full && position < sum + thickness - margin)
            return static_cast<int>(r);
        sum += thickness;
    }
    // Past the last row, or in a dock without rows, the window gets a new row at the end.
    newRow = true;
    return static_cast<int>(rows.size());
}

TRect ScreenClientRect(TWinControl* control)
{
    const TPoint origin = control->ClientOrigin();
    return Bounds(origin.X, origin.Y, control->ClientWidth(), control->ClientHeight());
}

} // namespace

// The state of a single drag, living on the stack of BeginMoving. As a friend of the window it
// writes the row, position and drag fields directly, without the setters, which would arrange the
// dock at each assignment.
class TBarDockableWindowDrag
{
public:
    explicit TBarDockableWindowDrag(TBarCustomDockableWindow& window) : w_(window) {}
    void Run(int initX, int initY);

private:
    void Start();
    void GatherDocks();
    void SearchForm(TWinControl* control, std::vector<TBarDock*>& found);
    bool Eligible(TBarDock* dock) const;
    void MeasureCandidates();
    bool Loop();
    void MouseMoved();
    bool IsNear(const TDockedSize& candidate, TPoint cursor) const;
    TRect RectFor(const TDockedSize& size, TPoint cursor) const;
    void KeepReachable(TRect& r, TPoint cursor) const;
    void Apply(const TRect& r, TBarDock* target);
    void Finish(bool accepted);
    int Outline(bool docked) const;

    TBarCustomDockableWindow& w_;
    TBarDock* startDock_ = nullptr;
    int startRow_ = 0;
    int startPos_ = 0;
    bool startVertical_ = false;
    // True while the drag may still turn into a move along the starting row; once cleared it stays
    // cleared for the rest of the drag.
    bool canSplit_ = false;
    bool preventDocking_ = false;
    bool cannotFloat_ = false;
    // Off during the first step of a window that was not docked, so that a mere press on a
    // floating frame lying over a dock does not dock it.
    bool lookForDocks_ = false;
    TPoint grab_;        // the pointer against the dragged window's (or frame's) top-left
    TPoint reference_;   // its size less one pixel
    TPoint startCursor_; // the pointer when the drag began
    TPoint lastCursor_;  // the pointer the last step handled
    HCURSOR savedCursor_ = nullptr;
    std::vector<TBarDock*> docks_;
    std::vector<TDockedSize> sizes_; // one per candidate dock, then the floating one
    TBarDock* target_ = nullptr;
    TRect rect_;
    std::unique_ptr<TBarDragOutline> outline_;
};

void TBarCustomDockableWindow::BeginMoving(int initX, int initY)
{
    TBarDockableWindowDrag(*this).Run(initX, initY);
}

void TBarDockableWindowDrag::Run(int, int)
{
    // Start is inside the try as well, so Finish must cope with a drag that was only partly set
    // up, such as one without an outline or the capture.
    bool accepted = false;
    try {
        Start();
        accepted = Loop();
    } catch (...) {
        Finish(false);
        throw;
    }
    Finish(accepted);
}

void TBarDockableWindowDrag::Start()
{
    startDock_ = w_.FCurrentDock;
    startRow_ = w_.FDockRow;
    startPos_ = w_.FDockPos;
    w_.FDragMode = true;
    w_.FDragSplitting = false;
    if (w_.FDocked) {
        // Cleared before the dock is arranged, so that the value read afterwards is this
        // arrangement's answer and not one left from an earlier drag.
        w_.FDragCanSplit = false;
        startDock_->SetCommitNewPositions(true);
        startDock_->ArrangeToolbars();
        canSplit_ = w_.FDragCanSplit;
        startVertical_ = startDock_->Vertical();
    }
    w_.FSmoothDragging = w_.FSmoothDrag;
    // A floating window is measured by its frame, since the floating entry of sizes_ includes the
    // frame too.
    TWinControl* moved = w_.FFloating && w_.FFloatParent ? static_cast<TWinControl*>(w_.FFloatParent) : &w_;
    TRect bounds;
    GetWindowRect(moved->Handle(), bounds);
    TPoint cursor;
    GetCursorPos(cursor);
    grab_ = {cursor.X - bounds.Left, cursor.Y - bounds.Top};
    // Kept at 1 or more because RectFor and IsNear divide by it.
    reference_ = {std::max(bounds.Width() - ScaleForDPI(1), 1),
                  std::max(bounds.Height() - ScaleForDPI(1), 1)};
    // GetKeyState sets the high bit for a key that is down, which makes the result negative.
    preventDocking_ = GetKeyState(VK_CONTROL) < 0;
    cannotFloat_ = w_.FDockMode != dmCanFloat;
    GatherDocks();
    for (TBarDock* dock : docks_)
        dock->CommitEffectivePositions();
    MeasureCandidates();
    DispatchPendingPaints();
    savedCursor_ = GetCursor();
    if (!w_.FSmoothDragging)
        outline_ = std::make_unique<TBarDragOutline>();
    // With the capture, mouse messages keep coming to the window while the pointer is outside it.
    SetCapture(w_.Handle());
    startCursor_ = cursor;
    lastCursor_ = cursor;
    // The first step runs before the pointer has moved: a docked window looks for docks and finds
    // its place again, any other stays out of them until the next step.
    lookForDocks_ = w_.FDocked;
    MouseMoved();
    lookForDocks_ = true;
}

bool TBarDockableWindowDrag::Eligible(TBarDock* dock) const
{
    return dock->AllowDrag() && w_.FDockableTo.Contains(dock->Position());
}

void TBarDockableWindowDrag::GatherDocks()
{
    // A window bound to its dock has that dock as its one candidate, without the Eligible test; if
    // it is not docked, it has none.
    if (w_.FDockMode == dmCannotFloatOrChangeDocks) {
        if (w_.FDocked)
            docks_.push_back(w_.FCurrentDock);
        return;
    }
    // The current dock goes in first because MouseMoved takes the first dock that fits, so it wins
    // where several are in reach.
    if (w_.FDocked && Eligible(w_.FCurrentDock))
        docks_.push_back(w_.FCurrentDock);
    TCustomForm* own = FindOwningForm(&w_);
    std::vector<TCustomForm*> forms;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* form = Screen->Forms(i);
        if (form == own || std::find(w_.FDockForms.begin(), w_.FDockForms.end(), form) != w_.FDockForms.end())
            forms.push_back(form);
    }
    // The window's own form first, then the others in the screen's order.
    std::stable_partition(forms.begin(), forms.end(), [own](TCustomForm* f) { return f == own; });
    for (TCustomForm* form : forms)
        SearchForm(form, docks_);
}

void TBarDockableWindowDrag::SearchForm(TWinControl* control, std::vector<TBarDock*>& found)
{
    // The dragged window and what lies inside it hold no dock it could go to.
    if (w_.ContainsControl(control) || !control->HandleAllocated() || !control->Visible())
        return;
    // Nested controls are searched before the control itself is added, so a dock inside another
    // comes ahead of the outer one. Among siblings the order is top, bottom, left, right, whatever
    // their order as children.
    for (TBarDockPosition position : {dpTop, dpBottom, dpLeft, dpRight})
        for (int i = 0; i < control->ControlCount(); ++i)
            if (auto* dock = dynamic_cast<TBarDock*>(control->Controls(i));
                dock && dock->Position() == position)
                SearchForm(dock, found);
    for (int i = 0; i < control->ControlCount(); ++i) {
        auto* child = dynamic_cast<TWinControl*>(control->Controls(i));
        if (child && !dynamic_cast<TBarDock*>(child))
            SearchForm(child, found);
    }
    // The current dock may already be in the list from GatherDocks and must not appear twice.
    if (auto* dock = dynamic_cast<TBarDock*>(control);
        dock && Eligible(dock) && std::find(found.begin(), found.end(), dock) == found.end())
        found.push_back(dock);
}

void TBarDockableWindowDrag::MeasureCandidates()
{
    const TBarDockKind kind = DockKindOf(w_.FCurrentDock, w_.FFloating);
    for (TBarDock* dock : docks_) {
        TDockedSize entry;
        entry.Dock = dock;
        entry.BoundsRect = ScreenClientRect(dock);
        // In its present dock the window's real size is used. For the others the content is
        // measured without moving any control, and the frame it would have there is added.
        if (dock == w_.FCurrentDock) {
            entry.Size = {w_.Width(), w_.Height()};
        } else {
            entry.Size = w_.ComputeArrangement(false, kind, false, dock);
            w_.AddDockedNCAreaToSize(entry.Size, dock->Vertical());
        }
        for (int row = 0; row <= dock->GetHighestRow(true); ++row) {
            bool full = false;
            const int size = dock->GetCurrentRowSize(row, full);
            entry.RowSizes.push_back({size, full});
        }
        // Pushed in the order of docks_, since MouseMoved and Apply find a dock's measurements by
        // its index there.
        sizes_.push_back(entry);
    }
    TDockedSize floating;
    floating.Size = w_.ComputeArrangement(false, kind, true, nullptr);
    w_.AddFloatingNCAreaToSize(floating.Size);
    sizes_.push_back(floating);
}

bool TBarDockableWindowDrag::Loop()
{
    return RunPressLoop(w_.Handle(), [this](const TMsg& msg, bool& cancel) {
        if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) {
            // Escape ends the drag unaccepted, so Finish skips its last Apply; in a smooth drag
            // the moves already made remain.
            if (msg.wParam == VK_ESCAPE) {
                cancel = true;
                return true;
            }
            // Ctrl held keeps the window out of every dock.
            if (msg.wParam == VK_CONTROL && (GetKeyState(VK_CONTROL) < 0) != preventDocking_) {
                preventDocking_ = !preventDocking_;
                MouseMoved();
            }
            return false;
        }
        if (msg.message != WM_MOUSEMOVE)
            return false;
        if (msg.pt != lastCursor_) {
            // Stored before the step, because Apply measures the travel along the row from it.
            lastCursor_ = msg.pt;
            MouseMoved();
        }
        return true;
    });
}

bool TBarDockableWindowDrag::IsNear(const TDockedSize& candidate, TPoint cursor) const
{
    TRect r = candidate.BoundsRect;
    InflateRect(r, ScaleForDPI(3), ScaleForDPI(3));
    const int reach = ScaleForDPI(25);
    // The reach is split by where the window was grabbed. With a reach of 25, a grab at the left
    // edge accepts the pointer from 25 pixels left of the dock, as the window extends to the right
    // of it; a grab at the right edge moves those 25 pixels to the dock's right.
    const int n = MulDiv(reach, grab_.X, reference_.X);
    const int m = MulDiv(reach, grab_.Y, reference_.Y);
    if (cursor.X < r.Left + n - reach || cursor.X >= r.Right + n)
        return false;
    if (cursor.Y < r.Top + m - reach || cursor.Y >= r.Bottom + m)
        return false;
    // A vertical dock also needs the pointer within its own height.
    if (candidate.Dock->Vertical() && (cursor.Y < r.Top || cursor.Y >= r.Bottom))
        return false;
    return RectsMeet(RectFor(candidate, cursor), r);
}

TRect TBarDockableWindowDrag::RectFor(const TDockedSize& size, TPoint cursor) const
{
    // Keeps the pointer at the same relative spot when the size changes. With a reference of 200
    // and a grab at 50, a window 101 wide gets its left edge 25 pixels left of the pointer, a
    // quarter of 100.
    const int left = cursor.X - MulDiv(size.Size.X - 1, grab_.X, reference_.X);
    const int top = cursor.Y - MulDiv(size.Size.Y - 1, grab_.Y, reference_.Y);
    return Bounds(left, top, size.Size.X, size.Size.Y);
}

void TBarDockableWindowDrag::KeepReachable(TRect& r, TPoint cursor) const
{
    const TRect work = GetMonitorRectOfPoint(cursor, true);
    const TPoint border = w_.GetFloatingBorderSize();
    TRect area = work;
    // A rectangle wholly outside this reduced area is pushed back until one pixel lies inside:
    // with the area's bottom at 1000, a top at 1010 moves by -11 to 999.
    InflateRect(area, -(ScaleForDPI(4) + border.X), -(ScaleForDPI(4) + border.Y));
    if (r.Bottom <= area.Top)
        OffsetRect(r, 0, area.Top - r.Bottom + 1);
    if (r.Top >= area.Bottom)
        OffsetRect(r, 0, area.Bottom - r.Top - 1);
    if (r.Right <= area.Left)
        OffsetRect(r, area.Left - r.Right + 1, 0);
    if (r.Left >= area.Right)
        OffsetRect(r, area.Right - r.Left - 1, 0);
    TPoint topLeft;
    TPoint bottomRight;
    w_.GetFloatingNCArea(topLeft, bottomRight);
    // Keeps part of the caption in reach below the top of the work area. With the work area at 0,
    // a border of 8 and a caption of 20, a top of -30 puts the client area at -2; moving down by 6
    // leaves 4 pixels above it visible. It comes last, so it prevails over the shifts before.
    const int clientTop = r.Top + topLeft.Y;
    if (clientTop < work.Top + ScaleForDPI(4))
        OffsetRect(r, 0, work.Top + ScaleForDPI(4) - clientTop);
}

void TBarDockableWindowDrag::MouseMoved()
{
    TBarDock* oldTarget = target_;
    TPoint cursor;
    GetCursorPos(cursor);
    TBarDock* target = nullptr;
    // Once the window moves along its row it is held in that dock, and neither Ctrl nor the
    // pointer's distance takes it out.
    if (w_.FDragSplitting) {
        target = w_.FCurrentDock;
    } else if (lookForDocks_ && !preventDocking_) {
        for (size_t i = 0; i < docks_.size() && !target; ++i) {
            if (!IsNear(sizes_[i], cursor))
                continue;
            // A handler may refuse the window; the search then goes on with the next dock, and the
            // refusing one is asked again at the next step.
            bool accept = true;
            if (docks_[i]->OnRequestDock)
                docks_[i]->OnRequestDock(docks_[i], &w_, accept);
            if (accept)
                target = docks_[i];
        }
    }
    if (!target) {
        // A floating window is placed from the nearest point inside the work area, which keeps it
        // from following the pointer over a taskbar.
        const TRect work = GetMonitorRectOfPoint(cursor, true);
        cursor = {std::clamp(cursor.X, work.Left, work.Right - 1),
                  std::clamp(cursor.Y, work.Top, work.Bottom - 1)};
    }
    const auto sizeOf = [this](TBarDock* dock) -> const TDockedSize& {
        // The dock must be one of docks_. That holds while splitting too, as splitting begins in a
        // dock taken from that list.
        const auto it = std::find(docks_.begin(), docks_.end(), dock);
        return sizes_[static_cast<size_t>(it - docks_.begin())];
    };
    TRect r = RectFor(target ? sizeOf(target) : sizes_.back(), cursor);
    if (!target)
        KeepReachable(r, cursor);
    HCURSOR shape = savedCursor_;
    if (cannotFloat_ && !target) {
        // The empty rectangle marks a place where nothing may be dropped: neither the smooth step
        // nor Finish applies it.
        r = {};
        shape = CursorShape(crNo);
    } else if (w_.FDragSplitting) {
        shape = CursorShape(startVertical_ ? crSizeNS : crSizeWE);
    }
    ::SetCursor(shape);
    // Kept for Finish, which applies the last target and rectangle on the release.
    target_ = target;
    rect_ = r;
    if (outline_) {
        outline_->Draw(r, Outline(target != nullptr));
    } else if (!IsRectEmpty(r)) {
        Apply(r, target);
    }
    (void)oldTarget;
}

// How thick the outline is: one pixel over a dock, the floating frame's border elsewhere.
int TBarDockableWindowDrag::Outline(bool docked) const
{
    return docked ? 1 : w_.GetFloatingBorderSize().X;
}

void TBarDockableWindowDrag::Apply(const TRect& r, TBarDock* target)
{
    if (target) {
        const TDockedSize& size =
            sizes_[static_cast<size_t>(std::find(docks_.begin(), docks_.end(), target) - docks_.begin())];
        TRect relative = r;
        OffsetRect(relative, -size.BoundsRect.Left, -size.BoundsRect.Top);
        const bool vertical = target->Vertical();
        // While splitting the row stays fixed and just the position along it changes; otherwise
        // the window's middle line across the rows chooses the row.
        int row = w_.FDockRow;
        bool newRow = false;
        if (!w_.FDragSplitting) {
            const int middle =
                vertical ? (relative.Left + relative.Right) / 2 : (relative.Top + relative.Bottom) / 2;
            row = FindRow(size.RowSizes, middle, w_.FFullSize, newRow);
            if (newRow)
                canSplit_ = false;
        }
        if (canSplit_) {
            // Splitting starts after 10 scaled pixels of travel along the starting row, so a small
            // slip does not trigger it. Another dock, another row or a request for a new row rules
            // it out.
            const int travel = vertical ? std::abs(lastCursor_.Y - startCursor_.Y)
                                        : std::abs(lastCursor_.X - startCursor_.X);
            if (target == startDock_ && row == startRow_) {
                if (travel >= ScaleForDPI(10)) {
                    canSplit_ = false;
                    w_.FDragSplitting = true;
                    ::SetCursor(CursorShape(vertical ? crSizeNS : crSizeWE));
                }
            } else {
                canSplit_ = false;
            }
        }
        // Row and position are written before SetParent, so that any arranging the change of
        // parent sets off already finds them.
        w_.FDockRow = row;
        w_.FDockPos = vertical ? relative.Top : relative.Left;
        w_.SetParent(target);
        if (!w_.FSmoothDragging)
            target->SetCommitNewPositions(true);
        // The request holds for this one arrangement and is withdrawn on an exception as well;
        // left set, it would ask for another row the next time the dock is arranged.
        w_.FInsertRowBefore = newRow;
        try {
            target->ArrangeToolbars();
        } catch (...) {
            w_.FInsertRowBefore = false;
            throw;
        }
        w_.FInsertRowBefore = false;
    } else {
        canSplit_ = false;
        // The position is set before the window floats, so that the frame can open at the right
        // place.
        w_.SetFloatingPosition(r.TopLeft());
        w_.SetFloating(true);
        w_.MoveOnScreen(true);
    }
    // Paints right away, so the window does not trail blank behind the pointer during a smooth
    // drag.
    w_.Update();
}

void TBarDockableWindowDrag::Finish(bool accepted)
{
    if (GetCapture() == w_.Handle())
        ReleaseCapture();
    // The outline is removed before the window moves to its place.
    if (outline_)
        outline_->Erase();
    outline_.reset();
    // Cleared before the last Apply, which therefore commits the new positions in the dock after a
    // smooth drag as well.
    w_.FSmoothDragging = false;
    // An exception is held back until the drag state and the cursor are restored, then raised
    // again.
    std::optional<std::exception_ptr> failure;
    try {
        if (accepted && !IsRectEmpty(rect_))
            Apply(rect_, target_);
        if (w_.FUseLastDock && w_.FDocked)
            w_.SetLastDock(w_.FCurrentDock);
        // A frame the window has left during the drag is freed here, once the last Apply no longer
        // needs it.
        if (w_.FFloatParent && w_.FFloatParent != w_.Parent())
            FreeAndNil(w_.FFloatParent);
    } catch (...) {
        failure = std::current_exception();
    }
    // Passing over docks overwrote the row and position. A window that ends undocked gets back
    // those it had at the start, so the drag does not change its place for a later docking.
    if (!w_.FDocked) {
        w_.FDockRow = startRow_;
        w_.FDockPos = startPos_;
    }
    // These flags are cleared after the last Apply, which still reads FDragSplitting to keep the
    // row.
    w_.FDragMode = false;
    w_.FDragSplitting = false;
    ::SetCursor(savedCursor_);
    if (failure)
        std::rethrow_exception(*failure);
}
