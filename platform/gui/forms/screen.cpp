/*
 * Works out the monitors and the part of each that is free for windows, and keeps the program's
 * fonts and list of forms. Monitor queries go through UpdatedMonitors, which reads the toolkit's
 * screens afresh, joins the reserved strips with those StripsOfWorkArea infers, and cuts each
 * monitor by them. The geometry lies in free functions that work on plain rectangles whose right
 * and bottom edges are exclusive. Strips and device rectangles are in the server's pixels, while a
 * TMonitor holds the toolkit's; ToToolkitPixels converts between them. Fonts are made on first use
 * and kept, and forms are held by pointer without being owned.
 */
#include "platform/gui/forms/screen.h"

#include "platform/gui/core/exceptions.h"
#include "platform/gui/core/strings.h"
#include "platform/gui/forms/forms.h"
#include "platform/gui/graphics/font_families.h"
#include "platform/gui/graphics/graphics.h"
#include "platform/gui/qt/qt_bridge.h"
#include "platform/gui/qt/x_properties.h"
#include "platform/gui/windows/window_functions.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>
#include <climits>
#include <cmath>

// Constructed during static initialisation, when there need not be an application object yet. The
// constructor therefore asks the toolkit for nothing; monitors and fonts are read when a caller
// wants them.
TScreen* const Screen = new TScreen(nullptr);

namespace {

// Both sides are tested before multiplying, since two negative ones would give a positive area for
// rectangles that lie apart diagonally. Rectangles that only share an edge overlap by 0.
long long OverlapArea(const TRect& a, const TRect& b)
{
    const long long width = std::min(a.Right, b.Right) - std::max(a.Left, b.Left);
    const long long height = std::min(a.Bottom, b.Bottom) - std::max(a.Top, b.Top);
    return width > 0 && height > 0 ? width * height : 0;
}

// The gap between two rectangles along one axis; 0 when they overlap on it.
long long Gap(int startA, int endA, int startB, int endB)
{
    if (endA <= startB)
        return startB - endA;
    if (endB <= startA)
        return startA - endB;
    return 0;
}

// Left squared because it is only compared: gaps of 3 and 4 give 25, and the root would not change
// which area is nearest.
long long DistanceSquared(const TRect& a, const TRect& b)
{
    const long long dx = Gap(a.Left, a.Right, b.Left, b.Right);
    const long long dy = Gap(a.Top, a.Bottom, b.Top, b.Bottom);
    return dx * dx + dy * dy;
}

// The desktop's font for a kind of widget, as a font of ours.
std::unique_ptr<TFont> DesktopFont(const char* widgetClass)
{
    auto font = std::make_unique<TFont>();
    // QApplication::font needs a widget application; without one the caller gets a TFont with its
    // defaults.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return font;
    const QFont desktop = QApplication::font(widgetClass);
    font->SetName(desktop.family().toStdString());
    // QFont gives -1 for the unit its size was not set in, so the point size is tried first and
    // the pixel size after it.
    if (desktop.pointSize() > 0)
        font->SetSize(desktop.pointSize());
    else if (desktop.pixelSize() > 0)
        font->SetHeight(-desktop.pixelSize());
    return font;
}

} // namespace

int NearestAreaIndex(const std::vector<TRect>& areas, const TRect& rect)
{
    // A point is an empty rectangle: it lies on the area that holds it.
    const TRect probe = rect.Width() > 0 && rect.Height() > 0 ? rect : Bounds(rect.Left, rect.Top, 1, 1);
    int best = -1;
    long long bestOverlap = 0;
    long long bestDistance = LLONG_MAX;
    for (size_t i = 0; i < areas.size(); ++i) {
        const long long overlap = OverlapArea(areas[i], probe);
        const long long distance = DistanceSquared(areas[i], probe);
        // Distance counts only until some area overlaps; from then on the larger overlap wins.
        // With areas 0..1920 and 1920..3840, a rectangle 1800..2100 that is 100 high overlaps them
        // by 12000 and 18000, so the second is chosen. The comparisons are strict, so a tie stays
        // with the lower index.
        if (overlap > bestOverlap || (bestOverlap == 0 && overlap == 0 && distance < bestDistance)) {
            best = static_cast<int>(i);
            bestOverlap = overlap;
            bestDistance = distance;
        }
    }
    return best;
}

TRect FitOnWorkAreas(const TRect& bounds, const std::vector<TRect>& workAreas, const TFrameExtents& frame)
{
    const TRect outer = Rect(bounds.Left - frame.Left, bounds.Top - frame.Top, bounds.Right + frame.Right,
                             bounds.Bottom + frame.Bottom);
    // The area is chosen by the framed rectangle, not the client bounds, so a window whose title
    // bar reaches onto another monitor is judged by all it covers.
    const int index = NearestAreaIndex(workAreas, outer);
    if (index < 0)
        return bounds;
    const TRect& area = workAreas[static_cast<size_t>(index)];
    // The frame's share comes off first: on an area 1000 wide with 5 pixels of frame on each side,
    // a client 1200 wide becomes 990. A frame larger than the area gives 0 rather than a negative
    // size.
    const int width = std::max(std::min(bounds.Width(), area.Width() - frame.Left - frame.Right), 0);
    const int height = std::max(std::min(bounds.Height(), area.Height() - frame.Top - frame.Bottom), 0);
    // Onto the area from its right and bottom edges first, so that a frame wider or taller than the area
    // keeps its left and top edges on it.
    const int outerWidth = width + frame.Left + frame.Right;
    const int outerHeight = height + frame.Top + frame.Bottom;
    // On an area 0..1000, an outer left of 700 with an outer width of 400 moves to 600. The return
    // then adds the frame's left and top again, because the caller wants client bounds.
    const int left = std::max(std::min(outer.Left, area.Right - outerWidth), area.Left);
    const int top = std::max(std::min(outer.Top, area.Bottom - outerHeight), area.Top);
    return Bounds(left + frame.Left, top + frame.Top, width, height);
}

namespace {

// Between the two ends, not on them.
bool Inside(int value, int low, int high)
{
    return low < value && value < high;
}

bool SpansOverlap(int startA, int endA, int startB, int endB)
{
    // Ranges that merely meet do not overlap: 0..1080 and 1080..2160 share no pixel.
    return startA < endB && startB < endA;
}

} // namespace

namespace {

// How far in from the edge the strips along it reach.
int ReservedDepth(const TRect& desktop, TScreenEdge edge, const std::vector<TReservedStrip>& strips)
{
    // Starting from 0 keeps the result from being negative, also when no strip lies along this
    // edge.
    int depth = 0;
    for (const TReservedStrip& strip : strips) {
        if (strip.Edge != edge)
            continue;
        const TRect& r = strip.Rect;
        // Measured from the desktop's edge to the strip's inner edge, which for a strip on the
        // right is its left side. As all are measured from the same edge, the deepest one covers
        // the others and the depths are not added up.
        const int reach = edge == TScreenEdge::Left    ? r.Right - desktop.Left
                          : edge == TScreenEdge::Right ? desktop.Right - r.Left
                          : edge == TScreenEdge::Top   ? r.Bottom - desktop.Top
                                                       : desktop.Bottom - r.Top;
        depth = std::max(depth, reach);
    }
    return depth;
}

// How far in from the desktop's edge the work area ends.
int WorkAreaDepth(const TRect& desktop, const TRect& workArea, TScreenEdge edge)
{
    // Positive when the work area ends inside the desktop, 0 when it reaches the edge. Bottom
    // leaves the switch for the last return, so that every path returns a value.
    switch (edge) {
    case TScreenEdge::Left:
        return workArea.Left - desktop.Left;
    case TScreenEdge::Right:
        return desktop.Right - workArea.Right;
    case TScreenEdge::Top:
        return workArea.Top - desktop.Top;
    case TScreenEdge::Bottom:
        break;
    }
    return desktop.Bottom - workArea.Bottom;
}

// The strip of the given depth along an edge of the area.
TRect StripAlong(const TRect& area, TScreenEdge edge, int depth)
{
    switch (edge) {
    case TScreenEdge::Left:
        return Rect(area.Left, area.Top, area.Left + depth, area.Bottom);
    case TScreenEdge::Right:
        return Rect(area.Right - depth, area.Top, area.Right, area.Bottom);
    case TScreenEdge::Top:
        return Rect(area.Left, area.Top, area.Right, area.Top + depth);
    case TScreenEdge::Bottom:
        break;
    }
    return Rect(area.Left, area.Bottom - depth, area.Right, area.Bottom);
}

// Whether the window stands as a bar along the monitor's edge: on the monitor, within the depth from its edge
// and touching it, and running along at least half of it.
bool BarAlong(const TRect& window, const TRect& monitor, TScreenEdge edge, int depth)
{
    const TRect strip = StripAlong(monitor, edge, depth);
    const bool vertical = edge == TScreenEdge::Left || edge == TScreenEdge::Right;
    const bool touches = edge == TScreenEdge::Left    ? window.Left == monitor.Left
                         : edge == TScreenEdge::Right ? window.Right == monitor.Right
                         : edge == TScreenEdge::Top   ? window.Top == monitor.Top
                                                      : window.Bottom == monitor.Bottom;
    // Staying within the strip rules out larger unframed windows: one covering a whole 1920x1080
    // monitor touches the bottom edge, but starts far above a strip 30 deep.
    const bool within = window.Left >= strip.Left && window.Right <= strip.Right && window.Top >= strip.Top &&
                        window.Bottom <= strip.Bottom;
    const int length = vertical ? window.Height() : window.Width();
    const int monitorLength = vertical ? monitor.Height() : monitor.Width();
    // Doubling the length avoids the rounding of a halved odd number: along 1921 pixels, 960 is
    // too short and 961 is enough.
    return touches && within && 2 * length >= monitorLength;
}

} // namespace

std::vector<TReservedStrip> StripsOfWorkArea(const TWindowManagerBars& bars,
                                             const std::vector<TReservedStrip>& strips)
{
    // One monitor without any overlap is enough to give up on all edges, since the work area then
    // does not describe the whole desktop.
    if (std::any_of(bars.Monitors.begin(), bars.Monitors.end(),
                    [&bars](const TRect& monitor) { return OverlapArea(monitor, bars.WorkArea) == 0; }))
        return {};
    std::vector<TReservedStrip> found;
    for (const TScreenEdge edge :
         {TScreenEdge::Left, TScreenEdge::Right, TScreenEdge::Top, TScreenEdge::Bottom}) {
        const int depth = WorkAreaDepth(bars.Desktop, bars.WorkArea, edge);
        const bool vertical = edge == TScreenEdge::Left || edge == TScreenEdge::Right;
        const int extent = vertical ? bars.Desktop.Width() : bars.Desktop.Height();
        // On a desktop 1080 high, a work area ending at 1050 has a depth of 30: more than the 0
        // reserved without strips and less than 270, so it is taken for a bar. If a known strip
        // already reaches 30, nothing is added and the space is not counted twice.
        if (depth <= ReservedDepth(bars.Desktop, edge, strips) || depth >= extent / 4)
            continue;
        // Remembers how many strips there were, to tell below whether any monitor gave one for
        // this edge.
        const size_t before = found.size();
        // A bar from 300 to 1620 at the bottom of a monitor 1920 wide reserves the monitor's full
        // width at that depth, not just the part under the bar.
        for (const TRect& monitor : bars.Monitors)
            if (std::any_of(bars.Unframed.begin(), bars.Unframed.end(),
                            [&](const TRect& window) { return BarAlong(window, monitor, edge, depth); }))
                found.push_back({edge, StripAlong(monitor, edge, depth)});
        if (found.size() == before)
            found.push_back({edge, StripAlong(bars.Desktop, edge, depth)});
    }
    return found;
}

TFrameExtents FrameInToolkitPixels(const TFrameExtents& device, double scale)
{
    const auto up = [scale](int pixels) { return ToToolkitPixels(pixels, scale, true); };
    return TFrameExtents{up(device.Left), up(device.Top), up(device.Right), up(device.Bottom)};
}

int ToToolkitPixels(int distance, double scale, bool roundUp)
{
    // A little is allowed for the scale's binary fraction: 110 pixels at 1.1 are 100 of the toolkit's.
    constexpr double slack = 1e-6;
    // The slack pulls a quotient within a millionth of a whole number onto it in both directions;
    // others round as asked, so 101 pixels at 2 are 51 up and 50 down. The scale must not be 0.
    const double pixels = distance / scale;
    return static_cast<int>(roundUp ? std::ceil(pixels - slack) : std::floor(pixels + slack));
}

TRect WorkAreaBesideStrips(const TRect& device, double scale, const std::vector<TReservedStrip>& strips)
{
    // Strips are tested against the whole monitor and only narrow the cut, so their order does not
    // matter and overlapping ones are not added together.
    TRect cut = device;
    for (const TReservedStrip& strip : strips) {
        const TRect& r = strip.Rect;
        const bool alongSide = SpansOverlap(r.Top, r.Bottom, device.Top, device.Bottom);
        const bool alongTopOrBottom = SpansOverlap(r.Left, r.Right, device.Left, device.Right);
        switch (strip.Edge) {
        case TScreenEdge::Left:
            // A strip starts at the desktop's edge and may cross other monitors. One from 0 to
            // 1960 cuts a monitor at 1920..3840 to begin at 1960, but leaves one at 0..1920 alone,
            // as 1960 is not inside it.
            if (alongSide && Inside(r.Right, device.Left, device.Right))
                cut.Left = std::max(cut.Left, r.Right);
            break;
        case TScreenEdge::Right:
            if (alongSide && Inside(r.Left, device.Left, device.Right))
                cut.Right = std::min(cut.Right, r.Left);
            break;
        case TScreenEdge::Top:
            if (alongTopOrBottom && Inside(r.Bottom, device.Top, device.Bottom))
                cut.Top = std::max(cut.Top, r.Bottom);
            break;
        case TScreenEdge::Bottom:
            if (alongTopOrBottom && Inside(r.Top, device.Top, device.Bottom))
                cut.Bottom = std::min(cut.Bottom, r.Top);
            break;
        }
    }
    // Only distances from the corner are scaled, not the corner. At 1.5, a monitor at 1920 cut at
    // 1960 has 40 pixels taken, 26.67 of the toolkit's, so its area begins at 1947.
    return Rect(device.Left + ToToolkitPixels(cut.Left - device.Left, scale, true),
                device.Top + ToToolkitPixels(cut.Top - device.Top, scale, true),
                device.Left + ToToolkitPixels(cut.Right - device.Left, scale, false),
                device.Top + ToToolkitPixels(cut.Bottom - device.Top, scale, false));
}

TRect MonitorWorkArea(const TRect& monitor, const TRect& told, const TRect& beside)
{
    if (OverlapArea(monitor, told) == 0)
        return beside;
    // Each edge takes whichever of the two lies further in, so a panel known to just one of the
    // sources still counts.
    return Rect(std::max(told.Left, beside.Left), std::max(told.Top, beside.Top),
                std::min(told.Right, beside.Right), std::min(told.Bottom, beside.Bottom));
}

TScreen::TScreen(TComponent* owner) : TComponent(owner) {}

// Defined here because the header only forward-declares TFont and TStrings, and unique_ptr needs
// the complete types to destroy them.
TScreen::~TScreen() = default;

// --- monitors ----------------------------------------------------------------------------------------------

const std::vector<std::unique_ptr<TMonitor>>& TScreen::UpdatedMonitors() const
{
    // Without a GUI application the list is empty, and the queries answer with no monitors instead
    // of asking the toolkit.
    const QList<QScreen*> screens = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                        ? QGuiApplication::screens()
                                        : QList<QScreen*>();
    const QScreen* primary = screens.isEmpty() ? nullptr : QGuiApplication::primaryScreen();
    const TDesktopReservations& reserved = DesktopReservations();
    // A copy, since the inferred strips are added for this call only and the reservations
    // themselves must stay as reported.
    std::vector<TReservedStrip> strips = reserved.Strips;
    if (reserved.WorkArea) {
        TWindowManagerBars bars{reserved.Desktop, *reserved.WorkArea, {}, reserved.Unframed};
        for (const QScreen* screen : screens)
            bars.Monitors.push_back(MonitorOnTheDevice(*screen));
        const std::vector<TReservedStrip> found = StripsOfWorkArea(bars, reserved.Strips);
        strips.insert(strips.end(), found.begin(), found.end());
    }
    // Monitors are reused by index and updated in place, so a pointer handed out earlier stays
    // valid until the number of screens falls below its index. It stands for a position in the
    // list and may describe another screen after a change.
    monitors_.resize(static_cast<size_t>(screens.size()));
    for (int i = 0; i < screens.size(); ++i) {
        auto& monitor = monitors_[static_cast<size_t>(i)];
        if (!monitor)
            monitor = std::make_unique<TMonitor>();
        monitor->number_ = i;
        monitor->primary_ = screens[i] == primary;
        monitor->bounds_ = FromQRect(screens[i]->geometry());
        // The toolkit knows the desktop's work area only where there is one monitor, and then without the
        // monitor's own scale; the panels' strips and the window manager's bars tell each monitor's.
        const TRect beside =
            WorkAreaBesideStrips(MonitorOnTheDevice(*screens[i]), screens[i]->devicePixelRatio(), strips);
        const TRect told = FromQRect(screens[i]->availableGeometry());
        monitor->workArea_ = MonitorWorkArea(monitor->bounds_, told, beside);
    }
    return monitors_;
}

int TScreen::MonitorCount() const
{
    return static_cast<int>(UpdatedMonitors().size());
}

TMonitor* TScreen::Monitors(int index) const
{
    const auto& monitors = UpdatedMonitors();
    // The range is checked against the list just refreshed, so an index from an earlier count can
    // fail here once a monitor is gone.
    if (index < 0 || index >= static_cast<int>(monitors.size()))
        ThrowListIndexError(index);
    return monitors[static_cast<size_t>(index)].get();
}

TMonitor* TScreen::PrimaryMonitor() const
{
    for (const auto& monitor : UpdatedMonitors())
        if (monitor->Primary())
            return monitor.get();
    return nullptr;
}

TMonitor* TScreen::MonitorFromRect(const TRect& rect, TMonitorDefaultTo fallback) const
{
    const auto& monitors = UpdatedMonitors();
    std::vector<TRect> areas;
    for (const auto& monitor : monitors)
        areas.push_back(monitor->BoundsRect());
    const int index = NearestAreaIndex(areas, rect);
    if (index < 0)
        return nullptr;
    TMonitor* nearest = monitors[static_cast<size_t>(index)].get();
    // The same one-pixel probe as in NearestAreaIndex; an empty rectangle has no overlap, and a
    // point on a monitor would otherwise count as being on none.
    const TRect probe = rect.Width() > 0 && rect.Height() > 0 ? rect : Bounds(rect.Left, rect.Top, 1, 1);
    if (OverlapArea(nearest->BoundsRect(), probe) > 0 || fallback == mdNearest)
        return nearest;
    return fallback == mdPrimary ? PrimaryMonitor() : nullptr;
}

TMonitor* TScreen::MonitorFromPoint(TPoint point, TMonitorDefaultTo fallback) const
{
    return MonitorFromRect(Bounds(point.X, point.Y, 1, 1), fallback);
}

TMonitor* TScreen::MonitorFromWindow(HWND window, TMonitorDefaultTo fallback) const
{
    TRect rect;
    // Without a rectangle there is nothing to measure from, so mdNearest gets the primary monitor
    // here as well.
    if (!GetWindowRect(window, rect))
        return fallback == mdNull ? nullptr : PrimaryMonitor();
    return MonitorFromRect(rect, fallback);
}

int TScreen::Width() const
{
    // There is no primary monitor while there is no GUI application; the size is then 0, and
    // WorkAreaRect is empty.
    const TMonitor* primary = PrimaryMonitor();
    return primary ? primary->Width() : 0;
}

int TScreen::Height() const
{
    const TMonitor* primary = PrimaryMonitor();
    return primary ? primary->Height() : 0;
}

TRect TScreen::WorkAreaRect() const
{
    const TMonitor* primary = PrimaryMonitor();
    return primary ? primary->WorkareaRect() : TRect{};
}

std::vector<TRect> TScreen::WorkAreas() const
{
    std::vector<TRect> workAreas;
    for (const auto& monitor : UpdatedMonitors())
        workAreas.push_back(monitor->WorkareaRect());
    return workAreas;
}

TRect TScreen::DesktopRect() const
{
    const auto& monitors = UpdatedMonitors();
    if (monitors.empty())
        return {};
    // Starts from a real monitor, because an empty rectangle would pull the origin into the
    // result. Monitors left of the primary may have negative coordinates: -1280..0 and 0..1920
    // give -1280..1920.
    TRect all = monitors.front()->BoundsRect();
    for (const auto& monitor : monitors) {
        const TRect r = monitor->BoundsRect();
        all = {std::min(all.Left, r.Left), std::min(all.Top, r.Top), std::max(all.Right, r.Right),
               std::max(all.Bottom, r.Bottom)};
    }
    return all;
}

// --- fonts -------------------------------------------------------------------------------------------------

TStrings* TScreen::Fonts() const
{
    // Read once and kept, so families installed later do not appear. The screen owns the list.
    if (!fonts_) {
        auto list = std::make_unique<TStringList>();
        for (const std::string& family : InstalledFontFamilies())
            list->Add(family);
        list->SetSorted(true);
        fonts_ = std::move(list);
    }
    return fonts_.get();
}

TFont* TScreen::HintFont() const
{
    // The first call belongs after the QApplication is made, since whatever font it yields is kept
    // from then on. The same holds for MenuFont.
    if (!hintFont_)
        hintFont_ = DesktopFont("QTipLabel");
    return hintFont_.get();
}

TFont* TScreen::MenuFont() const
{
    if (!menuFont_)
        menuFont_ = DesktopFont("QMenu");
    return menuFont_.get();
}

// --- cursors -----------------------------------------------------------------------------------------------

TCursor TScreen::Cursor() const
{
    // The cursor and its table are kept behind these functions, not in the screen, which has no
    // state of its own for them.
    return ScreenCursorOverride();
}

void TScreen::SetCursor(TCursor cursor)
{
    SetScreenCursorOverride(cursor);
}

HCURSOR TScreen::Cursors(TCursor index) const
{
    return CursorShape(index);
}

void TScreen::SetCursors(TCursor index, HCURSOR shape)
{
    RegisterCursorShape(index, shape);
}

// --- forms -------------------------------------------------------------------------------------------------

TCustomForm* TScreen::Forms(int index) const
{
    if (index < 0 || index >= FormCount())
        ThrowListIndexError(index);
    return forms_[static_cast<size_t>(index)];
}

TWinControl* TScreen::ActiveControl() const
{
    return activeForm_ ? activeForm_->ActiveControl() : nullptr;
}

void TScreen::AddForm(TCustomForm* form)
{
    // A new form goes to the back and comes to the front only through FormActivated.
    forms_.push_back(form);
}

void TScreen::RemoveForm(TCustomForm* form)
{
    // Removing a form that is not in the list changes nothing.
    forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
    // Cleared so that ActiveForm does not keep pointing at a form that is gone. No other form
    // takes its place until one is activated.
    if (activeForm_ == form)
        activeForm_ = nullptr;
}

void TScreen::FormActivated(TCustomForm* form)
{
    activeForm_ = form;
    auto it = std::find(forms_.begin(), forms_.end(), form);
    // Moves the form to the front and keeps the order of the rest: with A, B, C, activating C
    // gives C, A, B.
    if (it != forms_.end())
        std::rotate(forms_.begin(), it, it + 1);
}
