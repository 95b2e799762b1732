#include "platform/gui/forms/forms.h"
#include "platform/gui/forms/frame_shift.h"
#include "platform/gui/forms/frames_told.h"
#include "platform/gui/forms/screen.h"
#include "platform/gui/qt/qt_bridge.h"
#include "platform/gui/qt/window_data.h"
#include "platform/gui/qt/window_widget.h"
#include "platform/gui/qt/x_properties.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

// A top-level form on the desktop: wholly on a monitor's work area (the monitor less the desktop's panels and
// docks), its frame and title bar included, each time it shows, once the window manager has framed and
// placed it, and again when the monitors change; and maximized as long as it covers its work area. Moved by
// the user or another program once shown, it stays where it was moved. A size the window system reports
// past the work area is fitted back once.

namespace {

// How often a form just shown is fitted again as its window manager places it, should the manager go on
// putting it elsewhere.
constexpr int FitsPerPlacement = 3;

// The frame the window manager put around a shown top-level form; nothing while it has none (not shown
// yet, or not framed yet).
std::optional<TFrameExtents> WindowFrameOf(const TCustomForm& form)
{
    if (form.BorderStyle() == bsNone)
        return TFrameExtents{};
    const QWidget* widget = form.HandleAllocated() ? form.Window().widget.data() : nullptr;
    if (!widget || !widget->isVisible())
        return std::nullopt;
    return FrameAroundWindow(*widget);
}

// The frame a form not framed yet is likely to get: its owner's, which the same window manager framed.
std::optional<TFrameExtents> ExpectedFrameOf(const TCustomForm& form)
{
    const auto* owner = dynamic_cast<const TCustomForm*>(form.Owner());
    return owner ? WindowFrameOf(*owner) : std::nullopt;
}

// The work area the bounds lie on most; empty without monitors.
TRect WorkAreaHolding(const TRect& bounds)
{
    const std::vector<TRect> workAreas = Screen->WorkAreas();
    const int index = NearestAreaIndex(workAreas, bounds);
    return index < 0 ? TRect{} : workAreas[static_cast<size_t>(index)];
}

// The scale of the monitor the bounds lie on most.
double ScaleOfMonitorHolding(const TRect& bounds, const QWidget& widget)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    std::vector<TRect> monitors;
    for (const QScreen* screen : screens)
        monitors.push_back(FromQRect(screen->geometry()));
    const int index = NearestAreaIndex(monitors, bounds);
    return index < 0 ? widget.devicePixelRatioF() : screens[index]->devicePixelRatio();
}

// The frame the window manager will put around a top-level form about to show, asked of it before: a
// manager may place a window that does not fit with its frame partly off the screen, or maximize it
// (xfwm4), before the program hears of the frame. A manager that a loaded machine holds up answers only
// after the form has shown: the frame it told for an earlier form of the same border style stands in for its
// answer. (The frame of a shown form is no such guide: a maximized one has lost its border.)
std::optional<TFrameExtents> FrameToCome(const TCustomForm& form)
{
    QWidget* widget = form.HandleAllocated() ? form.Window().widget.data() : nullptr;
    if (!widget)
        return std::nullopt;
    static TFramesTold toldBefore; // in the server's pixels
    const std::optional<TFrameExtents> device =
        toldBefore.Frame(form.BorderStyle(), FrameExtentsToCome(*widget));
    if (!device)
        return std::nullopt;
    return FrameInToolkitPixels(*device, ScaleOfMonitorHolding(form.BoundsRect(), *widget));
}

// Whether the window, frame included, covers the whole of the work area it lies on most.
bool CoversItsWorkArea(const QWidget& widget, const TFrameExtents& frame)
{
    const QRect client = widget.geometry();
    const TRect outer =
        Rect(client.left() - frame.Left, client.top() - frame.Top,
             client.left() + client.width() + frame.Right, client.top() + client.height() + frame.Bottom);
    const std::vector<TRect> workAreas = Screen->WorkAreas();
    const int index = NearestAreaIndex(workAreas, outer);
    if (index < 0)
        return false;
    const TRect& area = workAreas[static_cast<size_t>(index)];
    return outer.Left <= area.Left && outer.Top <= area.Top && outer.Right >= area.Right &&
           outer.Bottom >= area.Bottom;
}

// Whether the form's window holds back a place its manager told while framing it (see TPlaceWhileFramed):
// the place the form holds is then the one it asked for, and tells nothing of where the manager put it. i3
// maps a window before it shows its frame, and may be held up in between.
bool HoldsAPlaceBack(const TCustomForm& form)
{
    const TWindowWidget* widget = form.HandleAllocated() ? form.Window().widget.data() : nullptr;
    return widget && widget->HoldsAPlaceBack();
}

} // namespace

void TCustomForm::MakeFullyVisible()
{
    if (Parent())
        return; // a form inside another window lies where its parent puts it
    keptOnWorkArea_ = true;
    const std::optional<TFrameExtents> frame = WindowFrameOf(*this);
    // Unframed, it is fitted with the frame its owner has, so that it shows whole from its first showing on
    // (without an owner, only the client area is fitted).
    FitOnWorkArea(frame.value_or(ExpectedFrameOf(*this).value_or(TFrameExtents{})));
    // The window manager may frame it otherwise, or put the frame where the client area was asked for,
    // pushing the client area down by the title bar: the frame is looked at once it is on.
    if (!frame) {
        placementFitsLeft_ = FitsPerPlacement;
        mappedWhilePlaced_ = false;
    }
}

bool TCustomForm::FitOnWorkArea(const TFrameExtents& frame)
{
    const TRect bounds = BoundsRect();
    const TRect fitted = FitOnWorkAreas(bounds, Screen->WorkAreas(), frame);
    if (fitted == bounds)
        return false;
    LowerMinimumTo(fitted.Width(), fitted.Height());
    SetBounds(fitted.Left, fitted.Top, fitted.Width(), fitted.Height());
    return true;
}

// A minimum size larger than the screen gives way to it: the window fits, and the user can still size it
// within the screen.
void TCustomForm::LowerMinimumTo(int width, int height)
{
    TSizeConstraints& limits = *Constraints();
    if (limits.MinWidth() > width)
        limits.SetMinWidth(width);
    if (limits.MinHeight() > height)
        limits.SetMinHeight(height);
    if (HandleAllocated())
        ApplySizeLimits(Width(), Height());
}

void TCustomForm::FitOnShow()
{
    // A window the manager frames is placed by it anew each time it shows, where it sees fit: a panel that
    // reserves its strip does not keep every manager from putting a window under it, nor from leaving a tall
    // one reaching past the work area. The window is fitted with the frame its manager will put around it,
    // and fitted again as the manager places it: where the manager told no frame in time, with its owner's
    // frame, and without an owner only its client area is fitted before it shows.
    if (!keptOnWorkArea_ || windowState_ != wsNormal || borderStyle_ == bsNone)
        return;
    std::optional<TFrameExtents> frame = FrameToCome(*this);
    if (!frame)
        frame = ExpectedFrameOf(*this);
    FitOnWorkArea(frame.value_or(TFrameExtents{}));
    placementFitsLeft_ = FitsPerPlacement;
    mappedWhilePlaced_ = false;
    askedPlace_ = TPoint{Left(), Top()};
}

bool TCustomForm::PutBackWhereAsked(const TFrameExtents& frame)
{
    // Moved back, which a manager that shifted it by its frame takes for the window itself, the window opens
    // where it was asked to, and that place, not the shifted one, is the one kept.
    if (!askedPlace_ || !ShiftedByItsFrame(*askedPlace_, TPoint{Left(), Top()}, frame))
        return false;
    const TPoint asked = *askedPlace_;
    askedPlace_.reset();
    SetBounds(asked.X, asked.Y, Width(), Height());
    return true;
}

void TCustomForm::FitReportedOversize()
{
    // A window manager may answer the size the program asks for with a larger one, and the toolkit that with
    // yet another request (fluxbox with scaling: up to the largest size the server allows): such a size is
    // fitted back once. Until the window takes a size of someone else's within the work area, the manager
    // answering the fitted size with a larger one again is left alone: the two would go on for ever.
    if (!keptOnWorkArea_ || WindowState() != wsNormal || borderStyle_ == bsNone)
        return;
    const TRect bounds = BoundsRect();
    const TRect area = WorkAreaHolding(bounds);
    if (bounds.Width() <= area.Width() && bounds.Height() <= area.Height()) {
        if (oversizeFittedTo_ &&
            (bounds.Width() != oversizeFittedTo_->Width() || bounds.Height() != oversizeFittedTo_->Height()))
            oversizeFittedTo_.reset();
        return;
    }
    if (oversizeFittedTo_)
        return;
    FitOnWorkArea(WindowFrameOf(*this).value_or(TFrameExtents{}));
    oversizeFittedTo_ = BoundsRect();
}

TRect TCustomForm::WithinWorkAreaSize(const TRect& bounds) const
{
    if (!keptOnWorkArea_)
        return bounds;
    const TRect area = WorkAreaHolding(bounds);
    if (area.Width() <= 0 || area.Height() <= 0)
        return bounds;
    return Bounds(bounds.Left, bounds.Top, std::min(bounds.Width(), area.Width()),
                  std::min(bounds.Height(), area.Height()));
}

void TCustomForm::FitAsPlaced(bool moved)
{
    if (placementFitsLeft_ == 0 || WindowState() != wsNormal)
        return;
    const std::optional<TFrameExtents> frame = WindowFrameOf(*this);
    if (!frame)
        return;
    if (!mappedWhilePlaced_ && !PlacedWhereTheServerHasIt())
        return;
    // Only a move tells where the manager put the window: one may tell the frame first and move the window
    // after.
    if (PutBackWhereAsked(*frame) || FitOnWorkArea(*frame)) {
        --placementFitsLeft_;
    } else if ((moved || mappedWhilePlaced_) && !HoldsAPlaceBack(*this)) {
        placementFitsLeft_ = 0; // placed on the work area: where it goes from here is the user's choice
        askedPlace_.reset();
    }
}

bool TCustomForm::PlacedWhereTheServerHasIt() const
{
    // Until the window is mapped, a place the toolkit heard of before the manager moved the window on is not
    // where the manager put it (i3 frames a window while it still lets go of the one closed before, and the
    // toolkit hears the place that one left the window at): the manager tells the next. Once mapped, the
    // place the toolkit holds is the one to go by: a window system may move a window and tell the toolkit
    // nothing of it (weston's).
    const QWidget* widget = HandleAllocated() ? Window().widget.data() : nullptr;
    return !widget || AtThePlaceTheServerHasIt(*widget);
}

TRect TCustomForm::BoundsAsShown() const
{
    const TRect bounds = BoundsRect();
    const QWidget* widget = HandleAllocated() && !Parent() ? Window().widget.data() : nullptr;
    if (!widget || !widget->isVisible())
        return bounds;
    const std::optional<TPoint> shown = PlaceShownElsewhere(*widget);
    return shown ? Bounds(shown->X, shown->Y, bounds.Width(), bounds.Height()) : bounds;
}

void TCustomForm::FitAsMapped()
{
    if (placementFitsLeft_ == 0)
        return;
    // A manager places a window before it maps it, and may tell no move where it put the window where the
    // program asked; one may tell the frame only after it has mapped the window, and place the window anew
    // then. A form mapped maximized or minimized is placed by its manager when it is restored.
    if (WindowState() != wsNormal)
        placementFitsLeft_ = 0;
    else
        FitAsPlaced(true);
    mappedWhilePlaced_ = true;
}

void TCustomForm::FollowMaximizedState()
{
    // Some window managers (fluxbox) take a window's maximized state away by deleting the property that holds
    // it, which the toolkit does not hear: it goes on taking the window for maximized. A window seen covering
    // its work area while maximized, then placed where it does not cover it, was restored by the manager. A
    // window still on its way to its maximized size has not covered it yet.
    // The toolkit hears of a maximize the program asked for once the manager has set the state, which may
    // be after the manager has sized the window and even after the user has restored it: until then the
    // window asked to be maximized counts as maximized. A busy program may see no covering place at all, the
    // toolkit merging it with the restored one: the maximize watch (maximize_watch.h) hears the deletion.
    QWidget* widget = HandleAllocated() ? Window().widget.data() : nullptr;
    const bool shown = widget && widget->isVisible() && !widget->isMinimized();
    const bool maximized = shown && widget->isMaximized();
    if (maximized)
        maximizeAsked_ = false;
    const std::optional<TFrameExtents> frame = WindowFrameOf(*this);
    if (!(maximized || (shown && maximizeAsked_)) || !frame) {
        coveredWhileMaximized_ = false;
        return;
    }
    const bool covers = CoversItsWorkArea(*widget, *frame);
    if (maximized && !covers && coveredWhileMaximized_)
        widget->setWindowState(widget->windowState() & ~Qt::WindowMaximized);
    coveredWhileMaximized_ = covers;
}

bool TCustomForm::CoversWorkArea() const
{
    const QWidget* widget = HandleAllocated() ? Window().widget.data() : nullptr;
    const std::optional<TFrameExtents> frame = WindowFrameOf(*this);
    return widget && frame && CoversItsWorkArea(*widget, *frame);
}

void TCustomForm::FitOnMonitors()
{
    // A monitor that went away takes no window with it: they come onto the nearest one.
    if (Visible() && HandleAllocated() && WindowState() == wsNormal && borderStyle_ != bsNone)
        MakeFullyVisible();
}
