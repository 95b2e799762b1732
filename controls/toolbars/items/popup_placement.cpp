/*
 * Computes a popup's position in stages, each correcting the x_ and y_ left by the one before. A
 * preferred position is chosen first, then fitted to the monitor vertically and horizontally, and
 * the animation direction is read off the final place. The vertical fit has to come first, because
 * the horizontal stage compares covered areas at the y already found.
 */
#include "controls/toolbars/items/popup_placement.h"

#include <algorithm>

namespace {

// The submenu frame overlaps its entry by this much.
constexpr int SubmenuOverlap = 3;

bool Overlaps(const TRect& a, const TRect& b)
{
    // The comparisons are strict, so rectangles that merely share an edge do not overlap; a popup
    // placed flush against its button passes as clear of it.
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// Keeps only a reference to the request, which must outlive it; PlacePopup uses it within a single
// call.
class TPlacer
{
public:
    explicit TPlacer(const TPopupPlacementRequest& request) : r_(request) {}

    TPopupPlacement Place()
    {
        FirstPosition();
        FitVertically();
        if (r_.PositionAsSubmenu)
            FitSubmenuHorizontally();
        else
            FitHorizontally();
        return {{x_, y_}, opposite_, Direction()};
    }

private:
    TRect At(int x, int y) const { return {x, y, x + r_.Width, y + r_.Height}; }
    int Covered(int x, int y) const
    {
        // Without a parent view or a callback every position counts 0, so comparisons of coverage
        // favour none.
        return r_.HasParentView && r_.CoveredViewers ? r_.CoveredViewers(At(x, y)) : 0;
    }
    bool CoversParent(int x, int y) const { return Overlaps(At(x, y), r_.ParentRect); }

    void FirstPosition()
    {
        const TRect& parent = r_.ParentRect;
        if (!r_.HasParentView) {
            x_ = r_.PopupPoint.X;
            y_ = r_.PopupPoint.Y;
            if (r_.Alignment == tbpaRight)
                x_ -= r_.Width;
            else if (r_.Alignment == tbpaCenter)
                x_ -= r_.Width / 2;
        } else if (r_.PositionAsSubmenu) {
            x_ = parent.Right - SubmenuOverlap;
            y_ = parent.Top - SubmenuOverlap;
        } else if (!r_.Chevron && r_.ParentVertical) {
            x_ = parent.Left - r_.Width;
            y_ = parent.Top;
        } else if (!r_.Chevron) {
            x_ = r_.MenuDropRight ? parent.Right - r_.Width : parent.Left;
            y_ = parent.Bottom;
        } else if (r_.ChevronVertical) {
            x_ = parent.Left - r_.Width;
            y_ = parent.Top;
        } else {
            x_ = parent.Right - r_.Width;
            y_ = parent.Bottom;
        }
    }

    void FitVertically()
    {
        const TRect& monitor = r_.Monitor;
        if (y_ + r_.Height > monitor.Bottom && !(r_.HasParentView && r_.ParentVertical)) {
            // Example: a 200 high submenu of an entry from 900 to 920, on a monitor ending at
            // 1000, starts at 897 and would end at 1097, so it moves to 920 + 3 - 200 = 723. A
            // drop-down would move to 900 - 200 = 700.
            const int above =
                (r_.PositionAsSubmenu ? r_.ParentRect.Bottom + SubmenuOverlap : r_.ParentRect.Top) -
                r_.Height;
            if (above >= monitor.Top)
                y_ = above;
        }
        if (y_ + r_.Height > monitor.Bottom)
            y_ = monitor.Bottom - r_.Height;
        // Tested after the bottom edge, so a popup taller than the monitor keeps its top visible.
        if (y_ < monitor.Top)
            y_ = monitor.Top;
    }

    void FitSubmenuHorizontally()
    {
        // Runs at most twice. With a width of 200, a parent starting at 100 and a monitor at 0,
        // the requested left side gives 103 - 200 = -97, so the request is dropped and the right
        // side is tried.
        bool requested = r_.OppositeRequested;
        for (;;) {
            int x = x_;
            const bool flips = requested || x_ + r_.Width > r_.Monitor.Right;
            if (flips)
                x = (r_.HasParentView ? r_.ParentRect.Left + SubmenuOverlap : x_) - r_.Width;
            // A left side asked for by the parent is given up where it would cross the monitor's edge.
            if (flips && requested && x < r_.Monitor.Left) {
                requested = false;
                continue;
            }
            opposite_ = flips;
            x_ = std::max(x, r_.Monitor.Left);
            return;
        }
    }

    void FitHorizontally()
    {
        const TRect& monitor = r_.Monitor;
        // A right-aligned popup that would cross the left edge opens to the right of the point
        // instead.
        if (!r_.HasParentView && r_.Alignment == tbpaRight && x_ < monitor.Left)
            x_ += r_.Width;
        // Only a left-aligned free-standing popup flips to the left of its point; others are
        // pushed flush against the right edge.
        if (x_ + r_.Width > monitor.Right)
            x_ = r_.HasParentView || r_.Alignment != tbpaLeft ? monitor.Right - r_.Width : x_ - r_.Width;
        x_ = std::max(x_, monitor.Left);
        KeepParentUncovered();
    }

    void KeepParentUncovered()
    {
        const TRect& parent = r_.ParentRect;
        const TRect& monitor = r_.Monitor;
        if (!r_.HasParentView || !r_.ParentVertical) {
            const int above = parent.Top - r_.Height;
            // Above is taken when it fits and either hides fewer of the parent's viewers or the
            // present place covers the button.
            if (above >= monitor.Top && (Covered(x_, above) < Covered(x_, y_) || CoversParent(x_, y_)))
                y_ = above;
            if (CoversParent(x_, y_)) {
                // If the button is still covered, the popup goes beside it, on the right if there
                // is room, else on the left.
                x_ = parent.Right + r_.Width <= monitor.Right ? parent.Right : parent.Left - r_.Width;
                x_ = std::max(x_, monitor.Left);
            }
            return;
        }
        const int right = parent.Right;
        // For a vertical parent the axes swap roles: the right side is tried first, then below or
        // above.
        if (right + r_.Width <= monitor.Right &&
            (Covered(right, y_) < Covered(x_, y_) || CoversParent(x_, y_)))
            x_ = right;
        if (CoversParent(x_, y_)) {
            y_ = parent.Bottom + r_.Height <= monitor.Bottom ? parent.Bottom : parent.Top - r_.Height;
            y_ = std::max(y_, monitor.Top);
        }
    }

    TBarAnimationDirection Direction() const
    {
        const TRect& parent = r_.ParentRect;
        // Compares centres: a 200 wide submenu at x = 297 has its centre at 397, right of a parent
        // centred at 200, so it slides right.
        if (r_.PositionAsSubmenu)
            return x_ + r_.Width / 2 < (parent.Left + parent.Right) / 2 ? tbadLeft : tbadRight;
        // May end up with two directions for a popup placed diagonally, or none when it overlaps
        // the parent.
        TBarAnimationDirection direction;
        if (y_ >= parent.Bottom)
            direction.Include(tbadDown);
        if (y_ + r_.Height <= parent.Top)
            direction.Include(tbadUp);
        if (x_ >= parent.Right)
            direction.Include(tbadRight);
        if (x_ + r_.Width <= parent.Left)
            direction.Include(tbadLeft);
        return direction;
    }

    const TPopupPlacementRequest& r_;
    int x_ = 0;
    int y_ = 0;
    bool opposite_ = false;
};

} // namespace

TPopupPlacement PlacePopup(const TPopupPlacementRequest& request)
{
    return TPlacer(request).Place();
}
