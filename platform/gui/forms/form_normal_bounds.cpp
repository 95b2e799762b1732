#include "platform/gui/forms/forms.h"
#include "platform/gui/qt/window_data.h"
#include "platform/gui/qt/window_widget.h"
#include "platform/gui/qt/x_properties.h"
#include "platform/gui/windows/window_placement.h"

#include <QWidget>

#include <algorithm>
#include <cstdlib>

// The bounds a top-level form goes back to from the maximized or minimized state: the latest it had in the
// normal state, as the user or the program gave them, without the steps a window manager takes to
// maximize it; never larger than the work area.

namespace {

// How many of a form's latest bounds in the normal state are kept: more than the steps a window manager
// takes to maximize a window.
constexpr size_t KeptNormalBounds = 8;

// How often a restored form asks for its normal bounds again as the window manager goes on placing it.
constexpr int RestoresPerRestore = 2;

// How far a window manager shifts a window as it takes its border away.
constexpr int BorderShift = 2;

} // namespace

void TCustomForm::NoteNormalBounds()
{
    if (Parent() || WindowState() != wsNormal)
        return;
    if (!normalBounds_.empty() && normalBounds_.back() == BoundsRect())
        return;
    normalBounds_.push_back(BoundsRect());
    if (normalBounds_.size() > KeptNormalBounds)
        normalBounds_.erase(normalBounds_.begin());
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

TUnmaximizedStep NextUnmaximizedStep(const TUnmaximizedWindow& window)
{
    const auto hadSize = [&window](const TRect& r) {
        return r.Width() == window.bounds.Width() && r.Height() == window.bounds.Height();
    };
    // Still at the maximized size, the window is yet to be sized by its manager.
    if (window.bounds.Width() == window.maximizedSize.X && window.bounds.Height() == window.maximizedSize.Y)
        return TUnmaximizedStep::Wait;
    // A size the window had before it was maximized is one the manager kept for it (the user's, or the
    // work area's height the program fitted it to): it stays. The bounds just noted as the window's latest
    // are those the manager gave it now, not ones it had before.
    const std::vector<TRect>& kept = window.kept;
    const bool noted = !kept.empty() && kept.back() == window.bounds;
    const bool hadIt = std::any_of(kept.begin(), kept.end() - (noted ? 1 : 0), hadSize);
    if (hadIt || hadSize(window.restoreTo) || window.restoresLeft == 0)
        return TUnmaximizedStep::Stay;
    return TUnmaximizedStep::AskAgain;
}

TRect TCustomForm::NormalBounds() const
{
    if (WindowState() == wsNormal || normalBounds_.empty())
        return WithinWorkAreaSize(BoundsRect());
    const QWidget* widget = HandleAllocated() ? Window().widget.data() : nullptr;
    if (!widget || !(widget->windowState() & Qt::WindowMaximized))
        return WithinWorkAreaSize(normalBounds_.back());
    return WithinWorkAreaSize(BoundsBeforeMaximizing(normalBounds_, Width(), Height()));
}

void TCustomForm::RestoreNormalBounds()
{
    // A window manager restores a window to the bounds it kept for it, which need not be the window's: one
    // that took a window as high as its work area for maximized up and down (kwin) restores it to a height
    // of its own choosing. The window the user restores comes back at the bounds it had, as it does where the
    // manager keeps them.
    // The manager may size the window after it has told the restore, or before: the bounds are asked for as
    // the state changes and as the window is placed after. Without a window manager (the offscreen
    // platform) the toolkit restores the window itself.
    const QWidget* widget = HandleAllocated() ? Window().widget.data() : nullptr;
    if (!widget || !widget->isVisible() || widget->isMinimized() || !OnXServer())
        return;
    if (widget->isMaximized()) {
        // A window shown maximized has no bounds of the user's to come back to but those the program
        // gives it, which the manager keeps as it restores the window.
        if (!maximizedSeen_ && !maximizeAsked_)
            restoreTo_ = NormalBounds();
        maximizedSeen_ = true;
        // Bounds the program gave the maximized window are the ones it takes when restored.
        if (const std::optional<TRect> given = NormalBoundsToCome(Handle()))
            restoreTo_ = given;
        restoresLeft_ = RestoresPerRestore;
        maximizedSize_ = TPoint{Width(), Height()};
        return;
    }
    maximizedSeen_ = false;
    if (!restoreTo_)
        return;
    const TRect bounds = *restoreTo_;
    switch (NextUnmaximizedStep({BoundsRect(), normalBounds_, bounds, maximizedSize_, restoresLeft_})) {
    case TUnmaximizedStep::Wait:
        return;
    case TUnmaximizedStep::Stay:
        restoreTo_.reset();
        return;
    case TUnmaximizedStep::AskAgain:
        --restoresLeft_;
        SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        return;
    }
}
