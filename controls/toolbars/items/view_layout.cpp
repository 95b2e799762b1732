/*
 * Computes the positions of a view's viewers in one pass and, unless it is only measuring, writes
 * them back. ComputeLayout sets the requested orientation and hands over to Run, which decides
 * visibility, measures, hides entries for the chevron, places lines, scrolls, moves controls and
 * finally applies the result. The steps share one entry per viewer and refine it in turn, so their
 * order matters: each relies on the Show flags and rectangles left by the one before. Lines are
 * built with a cursor and finished one at a time, once their full width and height are known.
 */
#include "controls/toolbars/items/view.h"

#include "controls/toolbars/items/item_classes.h"
#include "controls/toolbars/items/item_viewer.h"
#include "controls/toolbars/kit/dpi_scaling.h"
#include "controls/toolbars/kit/item_metrics.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/win_control.h"

#include <algorithm>

// One run of a view's layout: which viewers show, how large they are, where the lines break, what a chevron
// hides and where a scrolled popup cuts off.
class TBarViewLayout
{
public:
    TBarViewLayout(TBarView& view, bool canMoveControls, TBarViewOrientation orientation, int wrapOffset,
                   int chevronOffset, int chevronSize)
        : view_(view), canMoveControls_(canMoveControls), orientation_(orientation), wrapOffset_(wrapOffset),
          chevronOffset_(chevronOffset), chevronSize_(chevronSize), chevron_(view.GetChevronItem()),
          entries_(view.FViewers.size())
    {}

    bool Run(TPoint& baseSize, TPoint& totalSize, int& wrappedLines);

private:
    struct TViewerPosition
    {
        TRect BoundsRect;
        bool Show = false;
        // Hidden to make room for the chevron. Separators dropped for the same reason do not get
        // this flag.
        bool OffEdge = false;
        // A separator that became a line break, lying across the view between two lines.
        bool LineSep = false;
        // Cut off by scrolling, as opposed to hidden by choice or by the chevron.
        bool Clipped = false;
        bool SameWidth = false;
    };

    bool Vertical() const { return orientation_ == tbvoVertical; }
    TBarItemViewer* ViewerAt(size_t i) const { return view_.FViewers[i]; }
    TBarCustomItem* ItemAt(size_t i) const { return ViewerAt(i)->Item(); }
    bool IsSeparator(size_t i) const { return ItemAt(i)->ItemStyle().Contains(tbisSeparator); }
    bool IsChevron(size_t i) const { return chevron_ && ItemAt(i) == chevron_; }
    // Along the main axis: heights in a vertical view, widths otherwise.
    int Length(size_t i) const;
    // Toolbar-sized entries run side by side in a view that is not vertical; the others are
    // stacked like menu entries.
    bool ToolbarSized(size_t i) const;

    void DecideVisibility();
    bool ShownInChevronPopup(size_t i) const;
    void HideRepeatedSeparators();
    void HideTrailingSeparators();
    void Measure();
    void MeasureEntry(size_t i, TCanvas& canvas, int& maxSameWidth);
    int ShownLength() const;
    void HideForChevron();
    bool HideOneForChevron();
    void Place(TPoint& totalSize);
    void PlaceEntry(size_t i, int& curX, int& curY, TPoint& totalSize);
    bool BreaksLineAtSeparator(size_t i, int end) const;
    void FinishLine(size_t last, bool lastLine, TPoint& totalSize);
    void AlignRight(size_t last, const TPoint& totalSize);
    void Scroll(TPoint& totalSize);
    void MoveControls();
    void PlaceChevron(const TPoint& totalSize);
    bool Apply();

    TBarView& view_;
    bool canMoveControls_;
    TBarViewOrientation orientation_;
    int wrapOffset_;
    int chevronOffset_;
    int chevronSize_;
    TBarCustomItem* chevron_;
    // Entry i belongs to view_.FViewers[i]. The size is fixed at construction, so the viewer list
    // must not grow or shrink during a run.
    std::vector<TViewerPosition> entries_;
    TRect margins_;
    bool chevronActive_ = false;
    // Main-axis length left for entries once the chevron's own room is taken off. Set only while
    // the chevron is active.
    int limit_ = 0;
    bool somethingHidden_ = false;
    // The line being placed.
    static constexpr size_t NoLine = static_cast<size_t>(-1);
    // Index of the first entry of the current line, or NoLine when the next placed entry is to
    // start one.
    size_t lineStart_ = NoLine;
    int lineWidth_ = 0;
    int lineHeight_ = 0;
    bool didWrap_ = false;
    // Set when a line had to wrap between two separators. It makes the next separator break the
    // line too, so the rest of the split group does not share a line with the next group.
    bool brokeInsideGroup_ = false;
    int wrappedLines_ = 1;
};

int TBarViewLayout::Length(size_t i) const
{
    const TRect& r = entries_[i].BoundsRect;
    return Vertical() ? r.Height() : r.Width();
}

bool TBarViewLayout::ToolbarSized(size_t i) const
{
    return view_.FIsToolbar || ItemAt(i)->EffectiveOptions().Contains(tboToolbarSize);
}

// --- 1. which viewers show
// -----------------------------------------------------------------------------------

bool TBarViewLayout::ShownInChevronPopup(size_t i) const
{
    // Separators never carry OffEdge, so all of them pass here and DecideVisibility then drops the
    // leading, doubled and trailing ones.
    if (IsSeparator(i))
        return true;
    TBarView& toolbar = *view_.FChevronParentView;
    toolbar.ValidatePositions();
    // The toolbar may have extra viewers in front that this popup lacks. With two of them, entry 3
    // here matches the toolbar's viewer 5. OffEdge comes from the toolbar's own layout, so its
    // positions are validated before it is read.
    const size_t there = i + static_cast<size_t>(toolbar.FInternalViewersAtFront);
    return there < toolbar.FViewers.size() && toolbar.FViewers[there]->OffEdge();
}

void TBarViewLayout::DecideVisibility()
{
    // Starting as true treats the front edge like a separator, which drops a leading one.
    bool prevWasSeparator = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        TBarCustomItem* item = ItemAt(i);
        // The chevron stays hidden during sizing and placing, so it takes no part in the lengths;
        // PlaceChevron shows it at the end.
        if (IsChevron(i))
            continue;
        auto* controlItem = dynamic_cast<TBarControlItem*>(item);
        // A chevron popup takes only what its toolbar pushed off the edge, and leaves out control
        // items altogether.
        if (view_.FChevronParentView && (controlItem || !ShownInChevronPopup(i)))
            continue;
        if (controlItem) {
            TControl* control = controlItem->Control();
            // A control counts only while it is a visible child of this view's window. This also
            // guarantees MeasureEntry a control that is not null.
            entries_[i].Show =
                control && view_.FWindow && control->Parent() == view_.FWindow && control->Visible();
            prevWasSeparator = false;
            continue;
        }
        if (item->ItemStyle().Contains(tbisEmbeddedGroup) && !view_.FCustomizing)
            continue;
        entries_[i].Show = item->Visible();
        if (!entries_[i].Show)
            continue;
        if (IsSeparator(i) && prevWasSeparator)
            entries_[i].Show = false;
        prevWasSeparator = IsSeparator(i);
    }
    HideTrailingSeparators();
}

void TBarViewLayout::HideTrailingSeparators()
{
    // Walks back from the end and stops at the first shown entry that is not a separator. The
    // test-then-decrement form lets the unsigned index reach 0 without wrapping round.
    for (size_t i = entries_.size(); i-- > 0;) {
        if (!entries_[i].Show)
            continue;
        if (!IsSeparator(i))
            return;
        entries_[i].Show = false;
    }
}

// --- 2. and 3. sizes
// ---------------------------------------------------------------------------------------------

void TBarViewLayout::MeasureEntry(size_t i, TCanvas& canvas, int& maxSameWidth)
{
    // Expects a shown entry. Its rectangle is left at the origin, so Right and Bottom are its
    // width and height until PlaceEntry moves it.
    TViewerPosition& entry = entries_[i];
    TBarCustomItem* item = ItemAt(i);
    if (auto* controlItem = dynamic_cast<TBarControlItem*>(item)) {
        entry.BoundsRect = {0, 0, controlItem->Control()->Width(), controlItem->Control()->Height()};
        return;
    }
    const TFontStyles style = canvas.Font()->Style();
    // A default item is measured in bold. The style is put back below so that the next entry on
    // the shared canvas is not affected.
    if (item->EffectiveOptions().Contains(tboDefault))
        canvas.Font()->SetStyle(style + fsBold);
    int width = 0, height = 0;
    TBarItemViewer* viewer = ViewerAt(i);
    // An outdated viewer is replaced in the view only when the run may change things, and must be
    // fetched again because the old pointer is no longer the view's. A measuring run uses a
    // temporary viewer instead and clears the pointer, so the block below does not touch an object
    // that is about to be destroyed.
    if (item->ViewerNeedsRecreate(viewer)) {
        if (canMoveControls_) {
            view_.RecreateViewerAt(static_cast<int>(i));
            viewer = ViewerAt(i);
        } else {
            const std::unique_ptr<TBarItemViewer> measurer(
                item->GetItemViewerClass(&view_).Create(&view_, item, viewer->GroupLevel()));
            viewer = measurer.get();
            viewer->CalcSize(canvas, width, height);
            viewer = nullptr;
        }
    }
    if (viewer) {
        viewer->CalcSize(canvas, width, height);
        if (viewer->UsesSameWidth()) {
            entry.SameWidth = true;
            maxSameWidth = std::max(maxSameWidth, width);
        }
    }
    canvas.Font()->SetStyle(style);
    entry.BoundsRect = {0, 0, width, height};
}

void TBarViewLayout::Measure()
{
    // One measuring canvas per layout.
    TBitmap measuring(1, 1);
    TCanvas& canvas = *measuring.Canvas();
    if (TFont* font = view_.GetFont())
        canvas.SetFont(font);
    int maxSameWidth = 0;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].Show)
            MeasureEntry(i, canvas, maxSameWidth);
    // Viewers that share a width all take the widest one: widths of 40, 65 and 50 become 65 each.
    // This has to wait until every entry has been measured.
    for (TViewerPosition& entry : entries_)
        if (entry.Show && entry.SameWidth && entry.BoundsRect.Right < maxSameWidth)
            entry.BoundsRect.Right = maxSameWidth;
}

// --- 4. the chevron
// ------------------------------------------------------------------------------------------------

void TBarViewLayout::HideRepeatedSeparators()
{
    // Hiding an entry can bring two separators together. Hidden entries are skipped, so separators
    // count as neighbours whatever was hidden between them.
    bool prevWasSeparator = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].Show)
            continue;
        if (IsSeparator(i) && prevWasSeparator)
            entries_[i].Show = false;
        prevWasSeparator = IsSeparator(i);
    }
}

// Hides the last separator or the least wanted entry; false when nothing more may go.
bool TBarViewLayout::HideOneForChevron()
{
    // Separators are not counted, and the last remaining real entry is never hidden, even if it is
    // too long.
    int shownContent = 0;
    for (size_t i = 0; i < entries_.size(); ++i)
        shownContent += entries_[i].Show && !IsSeparator(i) ? 1 : 0;
    if (shownContent < 2)
        return false;
    // Only the last shown entry is looked at here. A separator at the end divides nothing, so it
    // goes before any real entry is given up.
    for (size_t i = entries_.size(); i-- > 0;)
        if (entries_[i].Show) {
            if (IsSeparator(i)) {
                entries_[i].Show = false;
                return true;
            }
            break;
        }
    // Runs from most to least wanted and is read backwards. Without a priority list the view's
    // order is used, so entries vanish from the end. Listed viewers must belong to this view, as
    // their index is used directly.
    std::vector<size_t> order;
    if (view_.FPriorityList)
        for (TBarItemViewer* viewer : *view_.FPriorityList)
            order.push_back(static_cast<size_t>(view_.IndexOf(viewer)));
    else
        for (size_t i = 0; i < entries_.size(); ++i)
            order.push_back(i);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        TViewerPosition& entry = entries_[*it];
        if (!entry.Show || IsSeparator(*it))
            continue;
        entry.Show = false;
        entry.OffEdge = true;
        // Control items do not appear in the chevron popup, so hiding one alone gives the chevron
        // nothing to offer and does not enable it.
        if (!dynamic_cast<TBarControlItem*>(ItemAt(*it)))
            somethingHidden_ = true;
        return true;
    }
    return false;
}

int TBarViewLayout::ShownLength() const
{
    int total = 0;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].Show)
            total += Length(i);
    return total;
}

void TBarViewLayout::HideForChevron()
{
    int total = ShownLength();
    // The chevron comes into play only when the entries exceed the full offset. With an offset of
    // 200 and a chevron of 12, a length of 195 stays as it is, while 205 must shrink to 188 or
    // less.
    chevronActive_ = chevron_ && chevronOffset_ > 0 && total > chevronOffset_;
    if (!chevronActive_)
        return;
    limit_ = chevronOffset_ - chevronSize_;
    // The length is summed afresh each time because dropping repeated separators shortens it as
    // well. The loop may stop above the limit when nothing more can be hidden; PlaceChevron allows
    // for that.
    while (total > limit_ && HideOneForChevron()) {
        HideRepeatedSeparators();
        total = ShownLength();
    }
    HideTrailingSeparators();
}

// --- 6. to 8. placing the lines
// ---------------------------------------------------------------------------------

bool TBarViewLayout::BreaksLineAtSeparator(size_t i, int end) const
{
    // After a group was split, the next separator breaks the line even if the following group
    // would fit, unless its style forbids it.
    if (brokeInsideGroup_ && !ItemAt(i)->ItemStyle().Contains(tbisNoLineBreak))
        return true;
    // The group that follows, up to the next separator.
    int group = 0;
    for (size_t j = i + 1; j < entries_.size() && !(entries_[j].Show && IsSeparator(j)); ++j)
        if (entries_[j].Show)
            group += Length(j);
    // Breaks early to keep the next group whole. If the separator ends at 90 and the group needs
    // 40, a wrap offset of 120 is exceeded by 130 and the line breaks here.
    return end + group > wrapOffset_;
}

void TBarViewLayout::PlaceEntry(size_t i, int& curX, int& curY, TPoint& totalSize)
{
    TViewerPosition& entry = entries_[i];
    if (lineStart_ == NoLine) {
        lineStart_ = i;
        lineWidth_ = lineHeight_ = 0;
    }
    const int cur = Vertical() ? curY : curX;
    bool lineBreak = false;
    // A wrap offset of 0 means no wrapping. An entry at position 0 is placed even if it is longer
    // than a line, since a new line would not help it.
    if (wrapOffset_ > 0 && cur > 0) {
        const int end = cur + Length(i);
        if (IsSeparator(i) && BreaksLineAtSeparator(i, end)) {
            didWrap_ = true;
            ++wrappedLines_;
            // The cursor must move on before FinishLine runs, because that call zeroes the line's
            // width and height. The separator starts at 0 rather than at the margin, as it is to
            // span the whole view.
            if (Vertical()) {
                curY = 0;
                curX += lineWidth_;
            } else {
                curX = 0;
                curY += lineHeight_;
            }
            if (i > 0)
                FinishLine(i - 1, false, totalSize);
            // The separator belongs to neither line, so FinishLine will not stretch or centre it.
            lineStart_ = i + 1;
            const int breakSize = LineBreakSeparatorSize();
            // Its length along the line is zero, so the advance in Place adds nothing for it. Run
            // later stretches it across a toolbar.
            entry.BoundsRect = Vertical() ? TRect{0, 0, breakSize, 0} : TRect{0, 0, 0, breakSize};
            entry.LineSep = lineBreak = true;
        } else if (end > wrapOffset_) {
            didWrap_ = true;
            ++wrappedLines_;
            if (Vertical()) {
                curY = margins_.Top;
                curX += lineWidth_;
            } else {
                curX = margins_.Left;
                curY += lineHeight_;
            }
            // This wrap falls between separators, or at one that did not qualify as a line break;
            // the entry itself opens the new line.
            brokeInsideGroup_ = true;
            if (i > 0)
                FinishLine(i - 1, false, totalSize);
            lineStart_ = i;
        }
    }
    lineHeight_ = std::max(lineHeight_, entry.BoundsRect.Height());
    lineWidth_ = std::max(lineWidth_, entry.BoundsRect.Width());
    // Moves the rectangle from the origin to the cursor. A negative cursor, possible with negative
    // margins, is treated as 0.
    OffsetRect(entry.BoundsRect, std::max(curX, 0) - entry.BoundsRect.Left,
               std::max(curY, 0) - entry.BoundsRect.Top);
    if (lineBreak) {
        if (Vertical()) {
            curY = margins_.Top;
            curX += LineBreakSeparatorSize();
        } else {
            curX = margins_.Left;
            curY += LineBreakSeparatorSize();
        }
        brokeInsideGroup_ = false;
    }
}

void TBarViewLayout::Place(TPoint& totalSize)
{
    view_.GetMargins(orientation_, margins_);
    // Takes the far margin off the usable length, so 100 with a right margin of 4 wraps at 96. The
    // result is kept above zero because 0 would switch wrapping off.
    if (wrapOffset_ > 0)
        wrapOffset_ = std::max(wrapOffset_ - margins_.Right, ScaleForDPI(1));
    int curX = margins_.Left, curY = margins_.Top;
    bool prevToolbarSized = view_.FIsToolbar;
    size_t last = NoLine;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].Show)
            continue;
        const bool toolbarSized = ToolbarSized(i);
        // A menu entry after toolbar-sized ones starts below everything placed so far.
        if (prevToolbarSized && !toolbarSized) {
            curX = margins_.Left;
            curY = totalSize.Y;
        }
        prevToolbarSized = toolbarSized;
        PlaceEntry(i, curX, curY, totalSize);
        const TRect& r = entries_[i].BoundsRect;
        if (toolbarSized && !Vertical())
            curX += r.Width();
        else
            curY += r.Height();
        // Tracks the furthest edges so far. FinishLine may raise the total further, and the
        // margins are added only after Place returns.
        totalSize.X = std::max(totalSize.X, r.Right);
        totalSize.Y = std::max(totalSize.Y, r.Bottom);
        last = i;
    }
    if (lineStart_ != NoLine && last != NoLine)
        FinishLine(last, true, totalSize);
}

// Settles a line once its last entry is known: stretches or centres its entries, then
// right-aligns. It leaves lineStart_ at NoLine, so a caller that goes on with a line must set it
// again.
void TBarViewLayout::FinishLine(size_t last, bool lastLine, TPoint& total)
{
    // Once wrapped, a view fills the whole wrap length instead of shrinking to its longest line.
    // Floating views and chevron popups keep their natural size.
    if (didWrap_ && !view_.FChevronParentView && orientation_ != tbvoFloating) {
        if (Vertical())
            total.Y = std::max(total.Y, wrapOffset_);
        else
            total.X = std::max(total.X, wrapOffset_);
    }
    // A toolbar with a single line uses the total size as its line size, so entries are centred in
    // the whole bar.
    if (view_.FIsToolbar && lastLine && !didWrap_ && orientation_ != tbvoFloating) {
        lineWidth_ = total.X;
        lineHeight_ = total.Y;
    }
    for (size_t i = lineStart_; i <= last && i < entries_.size(); ++i) {
        TViewerPosition& entry = entries_[i];
        if (!entry.Show)
            continue;
        TRect& r = entry.BoundsRect;
        if (view_.FIsToolbar) {
            // Separators span the line's thickness while other entries are centred in it: an entry
            // 16 high in a line of 22 moves down by 3.
            if (IsSeparator(i)) {
                if (Vertical())
                    r.Right = r.Left + lineWidth_;
                else
                    r.Bottom = r.Top + lineHeight_;
            } else if (Vertical()) {
                OffsetRect(r, (lineWidth_ - r.Width()) / 2, 0);
            } else {
                OffsetRect(r, 0, (lineHeight_ - r.Height()) / 2);
            }
        } else if (!ToolbarSized(i)) {
            r.Right = r.Left + lineWidth_;
        }
    }
    AlignRight(last, total);
    lineStart_ = NoLine;
    lineWidth_ = lineHeight_ = 0;
}

void TBarViewLayout::AlignRight(size_t last, const TPoint& totalSize)
{
    size_t first = NoLine, lastShown = NoLine;
    for (size_t i = lineStart_; i <= last && i < entries_.size(); ++i) {
        if (!entries_[i].Show)
            continue;
        // Everything from the first right-aligned entry to the end of the line moves together,
        // whatever the style of the later ones.
        if (first == NoLine && ItemAt(i)->ItemStyle().Contains(tbisRightAlign))
            first = i;
        lastShown = i;
    }
    if (first == NoLine)
        return;
    const TRect& end = entries_[lastShown].BoundsRect;
    // The free space behind the last entry. If a wrapped line ends at 220 and both the wrap offset
    // and the total are 300, the tail moves by 80. A wrap offset of 0 never gives a positive
    // shift.
    const int shift = Vertical() ? std::min(wrapOffset_, totalSize.Y) - end.Bottom
                                 : std::min(wrapOffset_, totalSize.X) - end.Right;
    if (shift <= 0)
        return;
    for (size_t i = first; i <= lastShown; ++i)
        if (entries_[i].Show)
            OffsetRect(entries_[i].BoundsRect, Vertical() ? 0 : shift, Vertical() ? shift : 0);
}

// --- 11. to 16.
// -------------------------------------------------------------------------------------------------------

void TBarViewLayout::Scroll(TPoint& totalSize)
{
    view_.FShowUpArrow = view_.FShowDownArrow = false;
    const int maxHeight = view_.FMaxHeight;
    if (maxHeight <= 0 || totalSize.Y <= maxHeight) {
        view_.FScrollOffset = 0;
        return;
    }
    const int excess = totalSize.Y - maxHeight;
    // The stored offset may be too large for the current content. With 500 of content and a
    // maximum of 300 the excess is 200, so an offset of 250 becomes 200, leaving the up arrow
    // shown and the down arrow hidden.
    view_.FScrollOffset = std::clamp(view_.FScrollOffset, 0, excess);
    view_.FShowUpArrow = view_.FScrollOffset > 0;
    view_.FShowDownArrow = view_.FScrollOffset < excess;
    const int top = view_.FShowUpArrow ? PopupScrollArrowHeight() : 0;
    const int bottom = view_.FShowDownArrow ? maxHeight - PopupScrollArrowHeight() : maxHeight;
    for (TViewerPosition& entry : entries_) {
        TRect& r = entry.BoundsRect;
        // Entries that were never measured have empty rectangles and are not moved.
        if (r.Right <= r.Left || r.Bottom <= r.Top)
            continue;
        OffsetRect(r, 0, -view_.FScrollOffset);
        // An entry must fit entirely between the arrows; one that is only partly visible is
        // hidden.
        if (entry.Show && (r.Top < top || r.Bottom > bottom)) {
            entry.Show = false;
            entry.Clipped = true;
        }
    }
    totalSize.Y = maxHeight;
}

void TBarViewLayout::MoveControls()
{
    // Needs the final rectangles, so it runs after mirroring and scrolling. Controls hidden for
    // reasons other than the chevron or scrolling are left where they are.
    for (size_t i = 0; i < entries_.size(); ++i) {
        auto* item = dynamic_cast<TBarControlItem*>(ItemAt(i));
        TControl* control = item ? item->Control() : nullptr;
        if (!control)
            continue;
        const TViewerPosition& entry = entries_[i];
        if (entry.Show) {
            if (control->BoundsRect() != entry.BoundsRect)
                control->SetBoundsRect(entry.BoundsRect);
        } else if ((entry.OffEdge || entry.Clipped) && view_.FWindow) {
            // Out of sight, keeping its size.
            control->SetBounds(view_.FWindow->ClientWidth(), view_.FWindow->ClientHeight(), control->Width(),
                               control->Height());
        }
    }
}

void TBarViewLayout::PlaceChevron(const TPoint& totalSize)
{
    if (!chevronActive_ || entries_.empty())
        return;
    if (canMoveControls_)
        chevron_->SetEnabled(somethingHidden_);
    // Relies on the chevron's viewer being the last one in the view.
    TViewerPosition& entry = entries_.back();
    entry.Show = true;
    // Normally the chevron starts at the limit, for example at 188 with a size of 12, ending at
    // the offset of 200. If the entries could not be shortened enough, it goes behind them
    // instead.
    const int pos = std::max(limit_, Vertical() ? totalSize.Y : totalSize.X);
    entry.BoundsRect = Vertical() ? TRect{0, pos, totalSize.X, pos + chevronSize_}
                                  : TRect{pos, 0, pos + chevronSize_, totalSize.Y};
}

bool TBarViewLayout::Apply()
{
    bool changed = false;
    for (size_t i = 0; i < entries_.size(); ++i) {
        TBarItemViewer* viewer = ViewerAt(i);
        const TViewerPosition& entry = entries_[i];
        const bool wasLineSeparator = viewer->State.Contains(tbvsIsLineSeparator);
        // Compared before the old values are overwritten. The result covers the rectangle,
        // visibility and line separator state; every viewer is still updated after the first
        // difference is found.
        changed = changed || viewer->FBoundsRect != entry.BoundsRect || viewer->FShow != entry.Show ||
                  wasLineSeparator != entry.LineSep;
        viewer->FBoundsRect = entry.BoundsRect;
        viewer->FShow = entry.Show;
        viewer->FOffEdge = entry.OffEdge;
        viewer->FClipped = entry.Clipped;
        if (entry.LineSep)
            viewer->State.Include(tbvsIsLineSeparator);
        else
            viewer->State.Exclude(tbvsIsLineSeparator);
    }
    return changed;
}

// Returns whether applied positions changed, which is always false for a measuring run. totalSize
// is only ever raised from the value passed in, so that value acts as a minimum.
bool TBarViewLayout::Run(TPoint& baseSize, TPoint& totalSize, int& wrappedLines)
{
    DecideVisibility();
    Measure();
    // The base size is what the entries take before the chevron hides any: the length a dock measures.
    const int total = ShownLength();
    HideForChevron();
    // Thickness across the main axis, taken from the entries still shown after the chevron hid
    // some, unlike the length above.
    int cross = 0;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].Show)
            cross = std::max(cross,
                             Vertical() ? entries_[i].BoundsRect.Width() : entries_[i].BoundsRect.Height());
    baseSize = Vertical() ? TPoint{cross, total} : TPoint{total, cross};
    Place(totalSize);
    // Place has filled margins_, so they can be added only now.
    totalSize.X += margins_.Right;
    totalSize.Y += margins_.Bottom;
    // Vertical lines were placed from left to right and are mirrored here, so the first line ends
    // up on the right. In a total width of 60, an entry at 0 to 20 moves to 40 to 60.
    if (Vertical())
        for (TViewerPosition& entry : entries_)
            if (entry.Show)
                entry.BoundsRect = {totalSize.X - entry.BoundsRect.Right, entry.BoundsRect.Top,
                                    totalSize.X - entry.BoundsRect.Left, entry.BoundsRect.Bottom};
    Scroll(totalSize);
    if (canMoveControls_)
        MoveControls();
    // Line separators wait for the final total before they are stretched to the far edge.
    if (view_.FIsToolbar)
        for (TViewerPosition& entry : entries_)
            if (entry.Show && entry.LineSep) {
                if (Vertical())
                    entry.BoundsRect.Bottom = totalSize.Y;
                else
                    entry.BoundsRect.Right = totalSize.X;
            }
    PlaceChevron(totalSize);
    wrappedLines = wrappedLines_;
    const bool changed = canMoveControls_ && Apply();
    // A view with nothing to show still gets a usable size. This comes after Apply, so it does not
    // affect the viewers' positions.
    if (baseSize.X == 0 || baseSize.Y == 0) {
        baseSize = {ScaleForDPI(23), ScaleForDPI(22)};
        totalSize = {std::max(totalSize.X, baseSize.X), std::max(totalSize.Y, baseSize.Y)};
    }
    return changed;
}

// With canMoveControls false this is a trial run: viewers and controls keep their positions and
// the sizes come back through the references. The view's scroll offset and arrow flags are still
// updated.
bool TBarView::ComputeLayout(bool canMoveControls, TBarViewOrientation orientation, int wrapOffset,
                             int chevronOffset, int chevronSize, TPoint& baseSize, TPoint& totalSize,
                             int& wrappedLines)
{
    // The viewers see the orientation asked for while they are measured.
    const TBarViewOrientation saved = FOrientation;
    FOrientation = orientation;
    // Puts the old orientation back on every way out, including an exception thrown while
    // measuring.
    struct TRestore
    {
        TBarView& view;
        TBarViewOrientation orientation;
        ~TRestore() { view.FOrientation = orientation; }
    } restore{*this, saved};
    TBarViewLayout layout(*this, canMoveControls, orientation, wrapOffset, chevronOffset, chevronSize);
    return layout.Run(baseSize, totalSize, wrappedLines);
}
