#include "platform/gui/forms/forms.h"
#include "platform/gui/qt/window_data.h"
#include "platform/gui/qt/window_widget.h"
#include "platform/gui/qt/x_properties.h"
#include "platform/gui/windows/window_placement.h"

#include <QWidget>

#include <cstdlib>

// The bounds a top-level form goes back to from the maximized or minimized state: the latest it had in the
// normal state, as the user or the program gave them, without the steps a window manager takes to
// maximize it; never larger than the work area.

namespace {

// How many of a form's latest bounds in the normal state are kept: more than the steps a window manager
// takes to maximize a window.
constexpr size_t KeptNormalBounds = 8;

// How far a window manager shifts a window as it takes its border away.
constexpr int BorderShift = 2;

void KeepLatest(std::vector<TRect>& kept, const TRect& bounds)
{
    if (!kept.empty() && kept.back() == bounds)
        return;
    kept.push_back(bounds);
    if (kept.size() > KeptNormalBounds)
        kept.erase(kept.begin());
}

} // namespace

void TCustomForm::NoteNormalBounds()
{
    if (Parent() || WindowState() != wsNormal)
        return;
    const TRect bounds = BoundsRect();
    KeepLatest(normalBounds_, bounds);
    // Bounds the toolkit told in part are a step the window never had whole: it goes back to bounds it had
    // whole. What the form makes of them (its limits, its fit to the work area) it had whole.
    if (!HandleAllocated() || Window().boundsToldInPart != bounds)
        KeepLatest(wholeNormalBounds_, bounds);
}

TRect BoundsBeforeMaximizing(const std::vector<TRect>& kept, int maximizedWidth, int maximizedHeight)
{
    const auto maximizedSides = [=](const TRect& r) {
        return (r.Width() == maximizedWidth ? 1 : 0) | (r.Height() == maximizedHeight ? 2 : 0);
    };
    size_t at = kept.size() - 1;
    while (at > 0 && maximizedSides(kept[at]) == 3)
        --at;
    while (at > 0 && (maximizedSides(kept[at]) & ~maximizedSides(kept[at - 1])) != 0)
        --at;
    const bool afterSteps = at < kept.size() - 1;
    if (afterSteps && at > 0 && kept[at].Width() == kept[at - 1].Width() &&
        kept[at].Height() == kept[at - 1].Height() &&
        std::abs(kept[at].Left - kept[at - 1].Left) <= BorderShift &&
        std::abs(kept[at].Top - kept[at - 1].Top) <= BorderShift)
        --at;
    return kept[at];
}

TRect TCustomForm::NormalBounds() const
{
    if (WindowState() == wsNormal || wholeNormalBounds_.empty())
        return WithinWorkAreaSize(BoundsRect());
    const QWidget* widget = HandleAllocated() ? Window().widget.data() : nullptr;
    if (!widget || !(widget->windowState() & Qt::WindowMaximized))
        return WithinWorkAreaSize(wholeNormalBounds_.back());
    return WithinWorkAreaSize(BoundsBeforeMaximizing(wholeNormalBounds_, Width(), Height()));
}

void TCustomForm::RestoreNormalBounds()
{
    // The bounds are asked for as the state changes and as the window is placed after. Without a window
    // manager (the offscreen platform) the toolkit restores the window itself.
    const QWidget* widget = HandleAllocated() ? Window().widget.data() : nullptr;
    if (!widget || !widget->isVisible() || widget->isMinimized() || !OnXServer())
        return;
    if (widget->isMaximized()) {
        // Only where it covers its work area is the window at its maximized size: the manager may place it
        // at steps on the way there, and where it restores it before it tells the restore (fluxbox).
        const std::optional<TPoint> size =
            CoversWorkArea() ? std::optional(TPoint{Width(), Height()}) : std::nullopt;
        maximizedRestore_.SeenMaximized(size, NormalBounds(), maximizeAsked_, NormalBoundsToCome(Handle()));
    } else if (const std::optional<TRect> bounds =
                   maximizedRestore_.SeenNormal(BoundsRect(), normalBounds_)) {
        SetBounds(bounds->Left, bounds->Top, bounds->Width(), bounds->Height());
    }
}
